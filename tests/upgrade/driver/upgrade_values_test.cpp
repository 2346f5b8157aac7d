// What a whole upgrade does to the values it carries: every text, NULL and
// moment comes back as it was stored, in the main and the history database,
// except where a cleaning rule says otherwise; and the national rows of the
// old database that the template lacks stay, in tables without a key too.
#include "instalacao_antiga.h"

#include "platform/archive/zip_archive.h"

#include <QDateTime>

using dmtest::Instalacao;

namespace {

constexpr int kIndice = 111;

// A value as the test reads it back: NULL told from the empty text, the
// control characters made visible.
QString mostra(const db::Value& v)
{
    if (v.isNull())
        return QStringLiteral("<NULL>");
    QString t = v.toString();
    t.replace(u'\\', QStringLiteral("\\\\")).replace(u'\t', QStringLiteral("\\t"));
    t.replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
    return u'[' + t + u']';
}

// Every row of a table, every column the old version had, typed as stored.
QList<QStringList> linhas(const QString& banco, schema::DatabaseId id, const QString& tabela, const QString& ordem)
{
    QStringList colunas;
    for (const schema::Column& c : schema::table(id, tabela)->columns)
        if (c.sinceIndex <= kIndice)
            colunas << c.name;
    QList<QStringList> saida;
    for (const QList<db::Value>& valores :
         testsupport::selectValuesOnFile(banco, "select " + colunas.join(", ") + " from " + tabela + " order by " + ordem)) {
        QStringList linha;
        for (int i = 0; i < valores.size(); ++i)
            linha << colunas.at(i) + u'=' + mostra(valores.at(i));
        saida << linha;
    }
    return saida;
}

void atualiza(const Instalacao& inst)
{
    antiga::envelhece(inst.bancos().main, kIndice);
    antiga::envelhece(inst.bancos().history, kIndice, schema::DatabaseId::History);
    antiga::Modulos m;
    ASSERT_TRUE(m.atualizacao->IdentificaVersao(atualizacao::VersaoDoIndice(kIndice)));
    ASSERT_TRUE(m.atualizacao->AtualizaBase(nullptr, false)) << inst.log().toStdString();
    m.dm->DesconectaBd();
}

TEST(ValoresAtualizacao, everyValueComesBackAsStored)
{
    const struct {
        const char* caso;
        db::Value valor;
    } casos[] = {
        {"CR LF", "SALA 1\r\nANDAR 2"},
        {"LF", "SALA 1\nANDAR 2"},
        {"CR", "SALA 1\rANDAR 2"},
        {"TAB", "BLOCO\tA"},
        {"blanks around", "  DOIS LADOS  "},
        {"backslashes", "C:\\PASTA\\N"},
        {"the NULL mark as text", "\\N"},
        {"breaks only", "\t\r\n"},
        {"empty", ""},
        {"NULL", db::Value()},
    };
    Instalacao inst;
    testsupport::copyTemplateArchive(inst.pasta());
    QStringList principal, historico;
    QList<QList<db::Value>> pPrincipal, pHistorico;
    int n = 0;
    for (const auto& c : casos) {
        const QString id = QString("V%1").arg(n, 2, 10, QChar('0'));
        // Whole seconds for the first, a fraction of a second for the others.
        const db::Value validacao(QDateTime(QDate(2014, 8, 22), QTime(10, 5, 7, n ? 100 + n : 0), Qt::UTC));
        const db::Value vazioOuNulo = n % 2 ? db::Value() : db::Value("");
        principal << "insert into lmorv004 (unidade_id, r_social, dt_validacao) values (?, ?, ?)"
                  << "insert into lmorv037 (cod_mun, cod_area, seq_equipe, unidade_id, nm_referencia, "
                     "tp_pop_assist_geral, nu_ch_amb_uom, usuario) values ('355030', '0001', ?, 'V00', ?, ?, '1', 'U')";
        pPrincipal << QList<db::Value>{id, c.valor, validacao} << QList<db::Value>{id, c.valor, vazioOuNulo};
        historico << "insert into lmorv004 (unidade_id, r_social, dt_validacao, cmpt_ini, cmpt_fim, dt_hist) "
                     "values (?, ?, ?, '201401', '999912', '2014-02-03')"
                  << "insert into lmorv037 (cod_mun, cod_area, seq_equipe, unidade_id, nm_referencia, "
                     "tp_pop_assist_geral, nu_ch_amb_uom, usuario, cmpt_ini, cmpt_fim, dt_hist) "
                     "values ('355030', '0001', ?, 'V00', ?, ?, '1', 'U', '201401', '999912', '2014-02-03')";
        pHistorico << QList<db::Value>{id, c.valor, validacao} << QList<db::Value>{id, c.valor, vazioOuNulo};
        ++n;
    }
    Instalacao::executa(inst.bancos().main, principal, pPrincipal);
    Instalacao::executa(inst.bancos().history, historico, pHistorico);

    struct Tabela {
        schema::DatabaseId id;
        QString banco, nome, ordem;
    };
    const Tabela tabelas[] = {
        {schema::DatabaseId::Main, inst.bancos().main, "LMORV004", "unidade_id"},
        {schema::DatabaseId::Main, inst.bancos().main, "LMORV037", "seq_equipe"},
        {schema::DatabaseId::History, inst.bancos().history, "LMORV004", "unidade_id"},
        {schema::DatabaseId::History, inst.bancos().history, "LMORV037", "seq_equipe"},
    };
    QList<QList<QStringList>> antes;
    for (const Tabela& t : tabelas)
        antes << linhas(t.banco, t.id, t.nome, t.ordem);
    ASSERT_EQ(antes.first().size(), n);

    atualiza(inst);

    for (int i = 0; i < int(std::size(tabelas)); ++i) {
        const Tabela& t = tabelas[i];
        SCOPED_TRACE((t.id == schema::DatabaseId::Main ? "principal " : "historico ") + t.nome.toStdString());
        QList<QStringList> esperado = antes.at(i);
        // The one cleaning rule these rows meet: a team without a name is
        // called "Equipe".
        if (t.nome == "LMORV037")
            for (QStringList& linha : esperado)
                for (QString& campo : linha)
                    if (campo == "NM_REFERENCIA=<NULL>" || campo == "NM_REFERENCIA=[]" ||
                        campo == "NM_REFERENCIA=[\\t\\r\\n]")
                        campo = "NM_REFERENCIA=[Equipe]";
        const QList<QStringList> depois = linhas(t.banco, t.id, t.nome, t.ordem);
        ASSERT_EQ(depois.size(), esperado.size());
        for (int l = 0; l < depois.size(); ++l)
            EXPECT_EQ(depois.at(l), esperado.at(l)) << casos[l].caso;
    }
}

// Both tables have no primary key. The template's list of one holds fewer
// rows than the old database's: the old rows it lacks come over, each as
// often as the old table holds it beyond the template's, never twice for
// one row both hold. The other's holds as many: it is taken as the newer
// list and the old one's rows stay behind.
TEST(ValoresAtualizacao, nationalRowsWithoutKeyThatTheTemplateLacksStay)
{
    Instalacao inst;
    {
        // A template whose lists hold rows of their own.
        const auto pasta = testsupport::makeTempDir();
        const testsupport::TestDatabases modelo = testsupport::copyDatabases(pasta->path() + "/");
        Instalacao::executa(modelo.main,
                            {"insert into nmorv044 values ('01', '1', 'S', 'COMUM')",
                             "insert into nmorv044 values ('02', '2', 'N', 'SO NO MODELO')",
                             "insert into nmorv085 values ('1', 'NOVA')",
                             "insert into nmorv085 values ('2', 'DOIS')"});
        const archive::ZipResult r =
            archive::createZip(inst.pasta() + "template_bd.zip", {modelo.main, modelo.history});
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    Instalacao::executa(inst.bancos().main,
                        {"insert into nmorv044 values ('01', '1', 'S', 'COMUM')",
                         "insert into nmorv044 values ('03', '3', 'S', 'SO NA ANTIGA')",
                         "insert into nmorv044 values ('03', '3', 'S', 'SO NA ANTIGA')",
                         "insert into nmorv044 values ('04', '4', 'S', null)",
                         "insert into nmorv085 values ('1', 'VELHA')",
                         "insert into nmorv085 values ('2', 'DOIS')"});

    atualiza(inst);

    auto conteudo = [&](const QString& tabela) {
        QStringList saida;
        for (const QStringList& l : linhas(inst.bancos().main, schema::DatabaseId::Main, tabela, "1, 2"))
            saida << l.join(' ');
        return saida;
    };
    EXPECT_EQ(conteudo("NMORV044"),
              (QStringList{"CD_PREST=[01] COD_ESFADM=[1] RETEN_TRIB=[S] DS_PREST=[COMUM]",
                           "CD_PREST=[02] COD_ESFADM=[2] RETEN_TRIB=[N] DS_PREST=[SO NO MODELO]",
                           "CD_PREST=[03] COD_ESFADM=[3] RETEN_TRIB=[S] DS_PREST=[SO NA ANTIGA]",
                           "CD_PREST=[03] COD_ESFADM=[3] RETEN_TRIB=[S] DS_PREST=[SO NA ANTIGA]",
                           "CD_PREST=[04] COD_ESFADM=[4] RETEN_TRIB=[S] DS_PREST=<NULL>"}));
    EXPECT_EQ(conteudo("NMORV085"), (QStringList{"CO_NATUREZA_JUR=[1] DS_NATUREZA_JUR=[NOVA]",
                                                 "CO_NATUREZA_JUR=[2] DS_NATUREZA_JUR=[DOIS]"}));
}

}  // namespace
