// A full export of the fixture establishment as the establishment form
// starts it: the archive's name and contents, each packet against its
// table, the protocol, the statuses and the control rows it leaves.
#include "exportacao_ambiente.h"

#include "foundation/date_functions.h"
#include "foundation/system_functions.h"
#include "movement/pasta_exportacao.h"
#include "platform/report/renderer.h"
#include "platform/sys/codepage.h"
#include "support/test_paths.h"

#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include <QTemporaryDir>

using namespace exportacao_teste;

namespace {

// The rows of a select on the main database, each as canonical texts with
// the columns of `ignorar` blanked; sorted.
QList<QStringList> linhasBanco(const QString& banco, const QString& sql, const QList<db::Value>& params,
                               QStringList* colunas, const QStringList& ignorar)
{
    db::Database d;
    db::ConnectParams p;
    p.database = banco;
    d.attach(p);
    db::Transaction t(d);
    db::Query q(t);
    q.prepare(sql);
    for (int i = 0; i < params.size(); ++i)
        q.bind(i, params.at(i));
    q.execute();
    colunas->clear();
    for (int i = 0; i < q.columnCount(); ++i)
        colunas->append(q.column(i).alias.toUpper());
    QList<QStringList> linhas;
    while (q.next()) {
        QStringList l;
        for (int i = 0; i < q.columnCount(); ++i)
            l << (ignorar.contains(colunas->at(i)) ? QString() : canonico(q.value(i)));
        linhas << l;
    }
    std::sort(linhas.begin(), linhas.end());
    return linhas;
}

QList<QStringList> linhasPacote(const packet::Packet& p, QStringList* colunas, const QStringList& ignorar)
{
    colunas->clear();
    for (const packet::Field& f : p.fields)
        colunas->append(f.name.toUpper());
    QList<QStringList> linhas;
    for (const packet::Row& r : p.rows) {
        QStringList l;
        for (int i = 0; i < r.size(); ++i)
            l << (ignorar.contains(colunas->at(i)) ? QString() : canonico(r.at(i)));
        linhas << l;
    }
    std::sort(linhas.begin(), linhas.end());
    return linhas;
}

struct Esperado {
    QString sql;
    QList<db::Value> params;
};

}  // namespace

class ExportacaoCompleta : public Ambiente {};

TEST_F(ExportacaoCompleta, archiveProtocolStatusesAndControlRows)
{
    const QString sqlEquipe = " where cod_mun = '355030' and cod_area = '0001' and seq_equipe = '00000101'";
    TInfoExport info = infoFormulario();
    const QDateTime antes = QDateTime::currentDateTime();
    ASSERT_EQ(exporta(info), QString());
    EXPECT_EQ(info.valor_1, 1);
    EXPECT_EQ(info.valor_2, 0);
    EXPECT_EQ(info.valor_3, 1);
    EXPECT_EQ(info.texto_13, QString(".bck"));

    // "KUVES", the id, day, month, year, hour and minute of the export, the version.
    const QRegularExpression nome("^KUVES3550302077485(\\d{12})3040$");
    const auto m = nome.match(info.texto_11);
    ASSERT_TRUE(m.hasMatch()) << info.texto_11.toStdString();
    const QDateTime carimbo = QDateTime::fromString(m.captured(1), "ddMMyyyyhhmm");
    EXPECT_LE(qAbs(carimbo.secsTo(antes)), 120);
    const QString arquivo = info.texto_11 + ".bck";
    const QString protocolo = "exp_" + info.texto_11 + ".qrp";
    EXPECT_EQ(info.texto_12, QDir(destino).filePath(protocolo));
    EXPECT_EQ(arquivosDestino(), (QStringList{arquivo, protocolo}));
    // Both hold register data: readable by their owner only.
    for (const QString& f : {arquivo, protocolo})
        EXPECT_EQ(QFile::permissions(QDir(destino).filePath(f)) & ~(QFile::ReadUser | QFile::WriteUser),
                  QFile::ReadOwner | QFile::WriteOwner)
            << f.toStdString();

    // The archive: the 63 packets, the information file and the protocol.
    QTemporaryDir pasta;
    const QStringList conteudo = desempacota(QDir(destino).filePath(arquivo), pasta.path());
    QStringList esperado = TdmMov::PacotesArquivo();
    esperado << info.texto_11.toLower() + ".txt" << protocolo.toLower();
    esperado.sort();
    EXPECT_EQ(conteudo, esperado);
    EXPECT_EQ(TdmMov::PacotesArquivo().size(), 63);

    QFile infoTxt(QDir(pasta.path()).filePath(info.texto_11.toLower() + ".txt"));
    ASSERT_TRUE(infoTxt.open(QIODevice::ReadOnly));
    EXPECT_EQ(sys::fromCp1252(infoTxt.readAll()),
              (QStringList{"E", "1", "1", "SP", "355030", "MORV", "3.0.40", NumeroSerieVolume("C"),
                           "GKUVE SIMPLIFICADO", ""})
                  .join("\r\n"));

    // Each packet holds its table's rows of the exported establishment. The
    // status columns that the export changes after writing the packets are
    // compared apart.
    QMap<QString, Esperado> consultas;
    for (const QString& t : TdmMov::TabelasGenericas())
        consultas.insert(t.toLower(), {"select * from " + t + " where unidade_id = ?", {U}});
    consultas.insert("cmorv000", {"select * from cmorv000", {}});
    consultas.insert("lmorv000", {"select * from lmorv000", {}});
    consultas.insert("lmorv023", {"select * from lmorv023", {}});
    consultas.insert("lmorv024", {"select * from lmorv024", {}});
    consultas.insert("lmorv035", {"select * from lmorv035 where competencia = '201408'", {}});
    consultas.insert("lmorv018", {"select * from lmorv018 where prof_id = ?", {fixtures::kProfA}});
    consultas.insert("lmorv021", {"select e.kuve, v.* from lmorv021 v join lmorv004 e on e.unidade_id = v.unidade_id"
                                  " where v.prof_id = ?",
                                  {fixtures::kProfA}});
    consultas.insert("lmorv005", {"select * from lmorv005 where cnpj_mant = '11222333000181'", {}});
    consultas.insert("lmorv037", {"select * from lmorv037" + sqlEquipe, {}});
    for (const char* t : {"lmorv038", "lmorv043", "lmorv044", "lmorv059", "lmorv076", "lmorv077"})
        consultas.insert(t, {QString("select * from ") + t + sqlEquipe, {}});
    consultas.insert("lmorv041", {"select * from lmorv041 where cod_mun = '355030' and cod_area = '0001'", {}});
    consultas.insert("lmorv040", {"select * from lmorv040", {}});
    consultas.insert("lmorv055", {"select * from lmorv055 where nm_arquivo_exp = ?", {arquivo}});
    ASSERT_EQ(consultas.size(), 63);
    const QMap<QString, QString> statusAntes = {{"lmorv004", "STATUSMOV"}, {"lmorv005", "STATUS_MOV"},
                                                {"lmorv037", "STATUSMOV"}};
    int comLinhas = 0;
    for (auto it = consultas.constBegin(); it != consultas.constEnd(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        packet::Packet p;
        QString erro;
        ASSERT_TRUE(packet::readPacketFile(QDir(pasta.path()).filePath(it.key() + ".xml"), &p, &erro))
            << erro.toStdString();
        const QStringList ignorar = statusAntes.contains(it.key()) ? QStringList{statusAntes.value(it.key())}
                                                                   : QStringList{};
        QStringList colunasBanco, colunasPacote;
        const auto banco = linhasBanco(inst.bancos().main, it->sql, it->params, &colunasBanco, ignorar);
        EXPECT_EQ(linhasPacote(p, &colunasPacote, ignorar), banco);
        EXPECT_EQ(colunasPacote, colunasBanco);
        if (!banco.isEmpty())
            ++comLinhas;
        if (statusAntes.contains(it.key())) {
            const int c = p.fieldIndex(statusAntes.value(it.key()));
            for (const packet::Row& r : p.rows)
                EXPECT_EQ(r.at(c).toString(), QString("2"));
        }
    }
    EXPECT_GE(comLinhas, 30);

    // The protocol: in this edition only the group of this archive shows.
    const QStringList textos = textosRelatorio(info.texto_12);
    EXPECT_EQ(textos.filter("PROTOCOLO DE EXPORTAÇÃO COM CERTIDÃO NEGATIVA").size(), 1) << textos.join("|").toStdString();
    EXPECT_TRUE(textos.contains("ESTABELECIMENTO(S) EXPORTADO(S) NESTE ARQUIVO :"));
    EXPECT_TRUE(textos.contains("KUVE"));
    EXPECT_TRUE(textos.contains("2077485 - Clínica \"São José\" D'Ávila"));
    EXPECT_TRUE(textos.contains("TOTAL : 1"));
    EXPECT_EQ(textos.filter("TOTAL : ").size(), 1);
    EXPECT_TRUE(textos.contains("Nome do Arquivo : " + arquivo));
    EXPECT_TRUE(textos.contains("Município : 355030 - SÃO PAULO - SP"));
    EXPECT_TRUE(textos.contains("Competência : 08/2014"));
    EXPECT_TRUE(textos.filter("Tipo : ").isEmpty());
    EXPECT_TRUE(textos.filter("CERTIDÃO NEGATIVA (SEM").isEmpty());
    EXPECT_TRUE(textos.filter(QRegularExpression("^Data e Hora de geração da exportação : \\d\\d/\\d\\d/\\d{4} "
                                                 "\\d\\d:\\d\\d$"))
                    .size() == 1);

    // A picture of the protocol's first page, kept in the test output.
    {
        QFile f(info.texto_12);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QString erro;
        const auto paginas = report::decodeSavedReport(f.readAll(), &erro);
        ASSERT_TRUE(paginas && !paginas->pages.isEmpty()) << erro.toStdString();
        QImage imagem(1240, 1754, QImage::Format_RGB32);
        imagem.fill(Qt::white);
        QPainter pintor(&imagem);
        report::renderPage(pintor, paginas->pages.first(), QRectF(0, 0, imagem.width(), imagem.height()));
        pintor.end();
        const QString saida = testsupport::binaryDir() + "/tests/movement/output";
        QDir().mkpath(saida);
        imagem.save(saida + "/protocolo.png");
    }

    // Statuses: the establishment, its maintainer and its approved team go
    // to "3"; professionals and bonds keep theirs.
    EXPECT_EQ(linhas("select unidade_id || ':' || statusmov || ':' || coalesce(status, '-') from lmorv004"
                     " order by unidade_id"),
              (QStringList{"3550302077485:3:1", "3550302077777:1:-", "3550302088888:1:-", "3550302099999:1:-"}));
    EXPECT_EQ(valor("select status_mov from lmorv005"), QString("3"));
    EXPECT_EQ(linhas("select seq_equipe || ':' || statusmov from lmorv037 order by seq_equipe"),
              (QStringList{"00000101:3", "00000202:1"}));
    EXPECT_EQ(linhas("select prof_id || ':' || statusmov || ':' || coalesce(status, '-') from lmorv018"
                     " order by prof_id"),
              (QStringList{"0000011144477735:1:-", "0000052998224725:2:1", "0000052998224799:1:-"}));
    EXPECT_EQ(linhas("select distinct statusmov || ':' || status from lmorv021"), QStringList{"2:1"});
    EXPECT_EQ(valor("select indgestor || cod_mun || sigla_est from morvgest"), QString("E355030SP"));

    // Control rows: this archive's establishment, and the other active ones
    // as not exported.
    EXPECT_EQ(linhas("select competencia || '|' || cod_mun_gestor || '|' || unidade_id || '|' || destino || '|' ||"
                     " coalesce(kuve, '') || '|' || nome_fanta || '|' || nm_arquivo_exp || '|' || status || '|' ||"
                     " usuario || '|' || data_atu from lmorv055 order by unidade_id"),
              (QStringList{"201408|355030|3550302077485|1|2077485|  Clínica \"São José\" D'Ávila  |" + arquivo +
                               "|1|MORV|" + QDate::currentDate().toString(Qt::ISODate),
                           "201408|355030|3550302077777|1||Sem Código|" + arquivo + "|3|MORV|" +
                               QDate::currentDate().toString(Qt::ISODate),
                           "201408|355030|3550302088888|1|2088888|Consultório Vazio|" + arquivo + "|3|MORV|" +
                               QDate::currentDate().toString(Qt::ISODate)}));

    // Work tables and work files are gone.
    EXPECT_EQ(valor("select count(*) from infoexport"), QString("0"));
    EXPECT_EQ(valor("select count(*) from trmorv09"), QString("0"));
    EXPECT_TRUE(QDir(dm->PastaTemporaria()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_EQ(inst.log(), QString());
}

// The archive's name has the minute's resolution. An export never replaces
// an archive or a protocol: one that finds either under its names (a first
// export of the minute, or a file delivered while it ran) is refused, and
// the files found, the database and the selection marks stay as they were.
struct CasoNomeOcupado {
    const char* nome;
    bool arquivo;    // the archive's name is taken
    bool protocolo;  // the protocol's name is taken
    bool durante;    // taken while the export runs, before it names its files
};

void PrintTo(const CasoNomeOcupado& c, std::ostream* os) { *os << c.nome; }

class NomeOcupado : public Ambiente, public ::testing::WithParamInterface<CasoNomeOcupado> {
protected:
    // The folder's files with their bytes.
    QMap<QString, QByteArray> conteudoDestino() const
    {
        QMap<QString, QByteArray> m;
        for (const QString& n : arquivosDestino()) {
            QFile f(QDir(destino).filePath(n));
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            m.insert(n, f.readAll());
        }
        return m;
    }
    void grava(const QString& nome, const QByteArray& bytes) const
    {
        QFile f(QDir(destino).filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
};

TEST_P(NomeOcupado, refusedAndNothingReplaced)
{
    const CasoNomeOcupado& c = GetParam();
    TInfoExport primeira = infoFormulario();
    ASSERT_EQ(exporta(primeira), QString());
    const QMap<QString, QByteArray> entregues = conteudoDestino();
    const QByteArray bck = entregues.value(primeira.texto_11 + ".bck");
    const QByteArray qrp = entregues.value("exp_" + primeira.texto_11 + ".qrp");
    ASSERT_FALSE(bck.isEmpty());
    ASSERT_FALSE(qrp.isEmpty());
    for (const QString& n : arquivosDestino())
        ASSERT_TRUE(QFile::remove(QDir(destino).filePath(n)));

    // The first export's files, under the names of its minute and of the
    // next (the second export may begin after the minute turns).
    const QString prefixo = "KUVES" + QString(U);
    const QDateTime minuto = QDateTime::fromString(primeira.texto_11.mid(prefixo.size(), 12), "ddMMyyyyhhmm");
    ASSERT_TRUE(minuto.isValid()) << primeira.texto_11.toStdString();
    if (c.durante) {
        mov->AntesDaVerificacao = [&](const QString& parcial) {
            const QString nome = QFileInfo(parcial).fileName().chopped(kSufixoParcial.size() + 4);  // no ".bck"
            if (c.arquivo)
                grava(nome + ".bck", bck);
            if (c.protocolo)
                grava("exp_" + nome + ".qrp", qrp);
        };
    } else {
        for (const QDateTime& m : {minuto, minuto.addSecs(60)}) {
            const QString nome = prefixo + m.toString("ddMMyyyyhhmm") + "3040";
            if (c.arquivo)
                grava(nome + ".bck", bck);
            if (c.protocolo)
                grava("exp_" + nome + ".qrp", qrp);
        }
    }

    // The clerk corrects the establishment and exports again; an exclusion
    // of the competence is pending, and no mark is left from the first.
    executa({"update lmorv004 set statusmov = '2', status = null",
             "update lmorv018 set status = null", "update lmorv021 set status = null",
             "insert into lmorv035 (no_tabela, comp_chv1, unidade_id, no_estab, statusmov, status, competencia)"
             " values ('LMORV004', '2011111', '3550302011111', 'Excluído', '1', '2', '201408')"});
    auto semGestor = [](QMap<QString, QStringList> t) {
        t.remove("MORVGEST");  // rewritten from the edited establishment before anything else
        return t;
    };
    const auto tabelasAntes = semGestor(tabelas());
    const QMap<QString, QByteArray> arquivosAntes = c.durante ? QMap<QString, QByteArray>() : conteudoDestino();

    // A name found before the export begins is refused before any packet is written.
    bool pacotes = false;
    mov->AntesDosPacotes = [&](const QString&) { pacotes = true; };
    TInfoExport segunda = infoFormulario();
    const QString erro = exporta(segunda);
    EXPECT_EQ(pacotes, c.durante);
    const QString ocupado = c.arquivo ? segunda.texto_11 + ".bck" : "exp_" + segunda.texto_11 + ".qrp";
    EXPECT_EQ(erro, "Já existe o arquivo de exportação " + ocupado +
                        ", gerado neste minuto: aguarde um minuto e exporte novamente. Nada foi exportado.");
    EXPECT_EQ(segunda.valor_1, 3);
    EXPECT_EQ(segunda.texto_12, QString());

    QMap<QString, QByteArray> esperados = arquivosAntes;
    if (c.durante) {
        if (c.arquivo)
            esperados.insert(segunda.texto_11 + ".bck", bck);
        if (c.protocolo)
            esperados.insert("exp_" + segunda.texto_11 + ".qrp", qrp);
    }
    EXPECT_EQ(conteudoDestino(), esperados);
    EXPECT_EQ(semGestor(tabelas()), tabelasAntes);
    EXPECT_EQ(valor("select status from lmorv035 where unidade_id = '3550302011111'"), QString("2"));
    EXPECT_TRUE(inst.log().contains("uDmMov - ExportaBase - 012 - " + erro)) << inst.log().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Casos, NomeOcupado,
    ::testing::Values(CasoNomeOcupado{"archive_and_protocol", true, true, false},
                      CasoNomeOcupado{"archive", true, false, false},
                      CasoNomeOcupado{"protocol", false, true, false},
                      CasoNomeOcupado{"archive_meanwhile", true, false, true},
                      CasoNomeOcupado{"protocol_meanwhile", false, true, true}),
    [](const ::testing::TestParamInfo<CasoNomeOcupado>& i) { return std::string(i.param.nome); });

// The two repairs run before anything else, and what they repaired is what
// goes out.
TEST_F(ExportacaoCompleta, repairsRunFirst)
{
    executa({"update lmorv037 set nm_referencia = '' where seq_equipe = '00000101'",
             "insert into lmorv074 (prof_id, unidade_id, fl_artigo_port, ds_justificativa) values (?, ?, '1', 'Sem"
             " vínculo')"},
            {{}, {fixtures::kProfB, U}});
    TInfoExport info = infoFormulario();
    ASSERT_EQ(exporta(info), QString());
    const QString nome = valor("select nm_referencia from lmorv037 where seq_equipe = '00000101'");
    EXPECT_FALSE(nome.isEmpty());
    EXPECT_EQ(valor("select count(*) from lmorv074 where prof_id = ?", {fixtures::kProfB}), QString("0"));
    QTemporaryDir pasta;
    desempacota(QDir(destino).filePath(info.texto_11 + ".bck"), pasta.path());
    packet::Packet p;
    QString erro;
    ASSERT_TRUE(packet::readPacketFile(pasta.filePath("lmorv037.xml"), &p, &erro));
    ASSERT_EQ(p.rows.size(), 1);
    EXPECT_EQ(p.rows.first().at(p.fieldIndex("NM_REFERENCIA")).toString(), nome);
}

// A new installation's register has no competence until the program's first
// start opens one: its first export carries that one in its control row and
// its protocol.
class ExportacaoPrimeiraCompetencia : public Ambiente {
protected:
    void preparaBancos() override { dmtest::Instalacao::executa(inst.bancos().main, {"delete from kuvehist"}); }
};

TEST_F(ExportacaoPrimeiraCompetencia, carriesTheCompetenceTheStartOpened)
{
    const QString competencia = CompetenciaAnterior(QDate::currentDate());
    TInfoExport info = infoFormulario();
    ASSERT_EQ(exporta(info), QString());
    EXPECT_EQ(linhas("select distinct competencia from lmorv055 where nm_arquivo_exp = ?", {info.texto_11 + ".bck"}),
              QStringList{competencia});
    const QStringList textos = textosRelatorio(info.texto_12);
    EXPECT_TRUE(textos.contains("Competência : " + CompetenciaParaMesAno(competencia))) << textos.join("|").toStdString();
}
