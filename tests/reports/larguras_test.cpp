// Every list report and every fill-in sheet with the widest values their
// columns can hold: each descriptive text column of the register filled to
// its catalogue length with the widest capital letter, then every list and
// sheet code launched as the main window would launch it, the sheets of
// "Todas as Fichas", the two register forms' "Imprimir" and the blank
// sheets. The sheets also with the sample set as the installation ships
// it. No text may run into the next column or out of its box, overprint
// another or pass the frame.
#include <QApplication>

#include "fichas_fixture.h"
#include "reports/fichas_em_branco.h"
#include "reports/lancador_relatorios.h"
#include "reports/preview_dialog.h"
#include "reports/rl_protocolo_exportacao.h"
#include "platform/report/page_store.h"
#include "platform/report/preview_widget.h"
#include "schema/catalogue.h"

using fichas::Fichas;
using namespace reports;

namespace {

const auto* kApp = ::testing::AddGlobalTestEnvironment(new fichas::Aplicacao);

// A launcher whose option dialogs answer "Total" (no filter) and, for the
// service reports, the fixture's service 121/002. The sheets of "Todas as
// Fichas" open a preview instead of going to the printer.
class LancadorTotal : public LancadorRelatorios {
public:
    using LancadorRelatorios::LancadorRelatorios;

protected:
    bool escolhe(Dialogo, int, SelecaoRelatorio& s) override
    {
        s = SelecaoRelatorio{};
        s.tipo = QStringLiteral("T");
        s.servico = QStringLiteral("121");
        s.dsServico = QStringLiteral("SERVIÇO");
        s.classificacao = QStringLiteral("002");
        s.dsClassificacao = QStringLiteral("CLASSIFICAÇÃO");
        return true;
    }
    bool imprimeDoLote(TfrmRlPadrao& ficha) override
    {
        ficha.QuickRep1.clock = reports::testing::fixedNow;
        return ficha.Executa(true, true);
    }
};

// The codes the launcher runs as fill-in sheets ("Todas as Fichas" among them).
const QList<int> kFichas = {2011010, 2011020, 2011030, 2011040, 2011050, 2011060,
                            2011070, 2011160, 2011080, 2015000, 2012000};

// The pages of every preview open now, closing them.
QList<report::PreparedReport> recolhePrevias()
{
    QList<report::PreparedReport> paginas;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* previa = qobject_cast<TfrmDlgPreviewRls*>(w)) {
            paginas << *previa->QRPreview1->store()->pages();
            previa->close();
            delete previa;
        }
    return paginas;
}

// Every sheet as a clerk reaches it, on the installation's main database:
// each sheet code of the report menu with "Total", the two register forms'
// "Imprimir" (the establishment form prints the basic sheet, the
// professional form the professional sheet, through these launcher calls)
// for every active establishment and every professional, and every blank sheet. One line
// per text that does not stay in its box; the codes that printed nothing
// in `semDados`.
QStringList faltasDasFichas(TdmConsultas& consultas, const QString& banco, QStringList& semDados)
{
    QStringList faltas;
    const auto confere = [&](const QString& onde) {
        const QList<report::PreparedReport> paginas = recolhePrevias();
        if (paginas.isEmpty())
            semDados << onde;
        for (const report::PreparedReport& p : paginas)
            for (const QString& falta : reports::testing::textosQueInvadem(p))
                faltas << onde + ": " + falta;
    };
    LancadorTotal lancador(consultas, Pesquisador{});
    for (int codigo : kFichas) {
        lancador.ChamaRelatorio(codigo);
        confere(QString::number(codigo));
    }
    for (const QStringList& e : testsupport::selectOnFile(banco, "select unidade_id, nome_fanta from lmorv004 where coalesce(cd_motivo_desab, '') = ''")) {
        lancador.ChamaRlModBasico(e.value(0), QString(), QString(), e.value(1), true);
        confere("Imprimir do estabelecimento " + e.value(0));
    }
    for (const QStringList& p : testsupport::selectOnFile(banco, "select cpf_prof, prof_id, nome_prof from lmorv018")) {
        lancador.ChamaRlFichaProf(QString(), QString(), p.value(0), p.value(1), QString(), p.value(2), true);
        confere("Imprimir do profissional " + p.value(0));
    }
    for (const FichaEmBranco& f : fichasEmBranco()) {
        std::unique_ptr<FichaCadastro> ficha = f.cria();
        ficha->emBranco = true;
        if (!ficha->QuickRep1.prepare()) {
            faltas << f.arquivo + ": " + ficha->QuickRep1.lastError();
            continue;
        }
        for (const QString& falta : reports::testing::textosQueInvadem(*ficha->QuickRep1.store()->pages()))
            faltas << f.arquivo + ": " + falta;
    }
    return faltas;
}

// Descriptive texts: names, descriptions, addresses, telephones, messages.
// Codes, keys, dates and flags keep their fixture values (their widths are
// fixed).
bool descritiva(const schema::Table& t, const schema::Column& c)
{
    if (!c.isText() || t.primaryKey.contains(c.name))
        return false;
    for (const schema::ForeignKey& fk : schema::foreignKeys())
        if ((fk.table == t.name && fk.columns.contains(c.name)) ||
            (fk.referencedTable == t.name && fk.referencedColumns.contains(c.name)))
            return false;
    static const QStringList marcas = {"NOME",    "NM_",        "NO_",         "DS_",       "DESC",
                                       "R_SOCIAL", "LOGRADOURO", "COMPLEMENT",  "BAIRRO",    "MENSAGEM",
                                       "USUARIO", "JUSTIFICATIVA", "REFERENCIA", "E_MAIL",   "CAMPO",
                                       "IDENTIFICA", "TELEFONE", "FAX"};
    for (const QString& m : marcas)
        if (c.name.startsWith(m) || c.name.contains(QLatin1Char('_') + m))
            return true;
    return false;
}

}  // namespace

class Larguras : public Fichas {
protected:
    void SetUp() override
    {
        Fichas::SetUp();
        comData();
        QStringList comandos;
        QList<QList<db::Value>> valores;
        for (const schema::Table& t : schema::tables(schema::DatabaseId::Main))
            for (const schema::Column& c : t.columns)
                if (descritiva(t, c)) {
                    comandos << QStringLiteral("update %1 set %2 = ? where %2 is not null").arg(t.name, c.name);
                    valores << QList<db::Value>{QString(c.length, QLatin1Char('W'))};
                }
        dmtest::Instalacao::executa(inst.bancos().main, comandos, valores);
    }

    // Rows that give every list something to show besides the register
    // fixture: an exported establishment, professional and maintainer, a
    // deleted establishment, findings, duplicates, generic occupations and
    // a public-only agreement, the national lists, a dismissed member.
    void comData()
    {
        const QString u = fixtures::kUnidadeId, vazia = fixtures::kUnidadeIdVazia;
        const QString e3 = "3550302055555";
        const char* vinculo = "insert into lmorv021 (unidade_id, prof_id, cod_cbo, tp_puv_nao_puv, ind_vinc,"
                              " cghoraoutr, cg_horaamb, cghorahosp) values (?, ?, ?, 'N', ?, 0, 8, 0)";
        QStringList sql = {
            "insert into lmorv005 (cnpj_mant, r_social, status_mov, data_atu) values"
            " ('99888777000166', 'Exportada', '3', '2014-08-02')",
            "insert into lmorv004 (unidade_id, kuve, nome_fanta, codmungest, cd_motivo_desab, statusmov, cnpj_mant, cnpj)"
            " values (?, '2055555', 'Exportado', '355030', '', '3', '99888777000166', '11222333000262')",
            vinculo,
            "update lmorv018 set statusmov = '3' where prof_id = ?",
            "insert into lmorv035 (no_tabela, comp_chv1, comp_chv2, no_estab, dt_excl, usuario)"
            " values ('LMORV004', '2066666', '0000AAAA', 'Excluído', '2014-08-01', 'MORV')",
            "insert into mensagem (cod_mens, mensagem) values ('0101', 'CAMPO OBRIGATÓRIO')",
            "insert into trmorv02 (unidade_id, ocorrencia, campo) values (?, '0101', 'Nome Fantasia')",
            "update lmorv004 set cnpj = '11222333000262' where unidade_id = ?",
            "insert into nmorv041 (cd_serv, cd_class, sequencial, cd_ativ) values ('121', '002', 1, '225125')",
            "insert into nmorv026 (cod_cbo, descricao, indprofiss, tp_cbo_saude) values"
            " ('1999A2', 'GENÉRICO DE NÍVEL MÉDIO', '1', 'S')",
            vinculo,
            "insert into lmorv006 (unidade_id, codatprest, cod_conven, status, statusmov) values (?, '01', '01', '1', '2')",
            vinculo,
            "insert into nmorv096 (nu_cpf, co_municipio) values (?, '355030')",
            "insert into nmorv097 (co_kuve, co_municipio, co_area, co_criterio_lotacao, co_equipe)"
            " values (?, '355030', '0001', '1', '0000123456')",
            "update lmorv038 set fl_equipeminima = 'N'",
            "update lmorv038 set dt_desligamento = '2013-01-31' where prof_id = ?",
        };
        QList<QList<db::Value>> valores = {{},
                                           {e3},
                                           {e3, fixtures::kProfB, "225125", "010101"},
                                           {fixtures::kProfB},
                                           {},
                                           {},
                                           {u},
                                           {vazia},
                                           {},
                                           {},
                                           {u, fixtures::kProfB, "1999A2", "010101"},
                                           {vazia},
                                           {vazia, fixtures::kProfB, "251510", "020100"},
                                           {fixtures::kCpfA},
                                           {fixtures::kKuve},
                                           {},
                                           {fixtures::kProfB}};
        for (const char* tabela : {"nmorv071", "nmorv075", "nmorv077"}) {
            sql << QString("insert into %1 (cpf_prof, co_kuve, no_fantasia, ind_vinculacao, co_cbo,"
                           " co_esfera_administrativa, co_municipio_gestor, dt_entrada)"
                           " values (?, ?, 'CLINICA', '010101', '225125', '01', '355030', '2000-02-01')")
                       .arg(tabela);
            valores << QList<db::Value>{fixtures::kCpfA, fixtures::kKuve};
        }
        dmtest::Instalacao::executa(inst.bancos().main, sql, valores);
    }
};

TEST_F(Larguras, NenhumTextoInvadeOutroNemPassaDaMoldura)
{
    LancadorTotal lancador(*consultas, Pesquisador{});
    QStringList semDados;
    for (const LinhaRelatorio& linha : tabelaRelatorios()) {
        if (kFichas.contains(linha.codigo) || linha.formulario.isEmpty())
            continue;
        env->messages.clear();
        lancador.ChamaRelatorio(linha.codigo);
        const QList<report::PreparedReport> paginas = recolhePrevias();
        if (paginas.isEmpty())
            semDados << QString::number(linha.codigo);
        for (const report::PreparedReport& p : paginas)
            for (const QString& falta : reports::testing::textosQueInvadem(p))
                ADD_FAILURE() << linha.codigo << " " << linha.formulario.toStdString() << ": " << falta.toStdString();
    }
    // Every list was checked with rows, except the repeated maintainer CNPJs:
    // the CNPJ is the maintainers' key, so that list can only be empty.
    EXPECT_EQ(semDados, QStringList{"2015040"});
}

TEST_F(Larguras, NenhumaFichaPassaDaCaixaNemDaPagina)
{
    // Every value at its widest: set smaller, wrapped, its box grown where
    // it must, but never out of its box.
    QStringList semDados;
    const QStringList faltas = faltasDasFichas(*consultas, inst.bancos().main, semDados);
    EXPECT_EQ(faltas.join('\n').toStdString(), "");
    // Every sheet had something to show.
    EXPECT_EQ(semDados, QStringList{});
}

TEST(LargurasAmostra, FichasDaAmostraComoInstalada)
{
    // The sample set as the installation ships it, with its own long names
    // (the council "CONSELHO REGIONAL DE MEDICINA (AMOSTRA)" of the bond).
    dmtest::Instalacao inst(testsupport::DatabaseSet::Sample);
    auto dm = dmtest::conectado();
    dm->SetaUsuarioAtual("MORV");
    TdmConsultas consultas(*dm);
    auto env = reports::testing::installEnvironment(inst.pasta());
    QStringList semDados;
    const QStringList faltas = faltasDasFichas(consultas, inst.bancos().main, semDados);
    EXPECT_EQ(faltas.join('\n').toStdString(), "");
    for (const char* impressa : {"2011010", "2012000", "2011080"})
        EXPECT_FALSE(semDados.contains(impressa)) << impressa;
}

TEST(LargurasProtocolo, ProtocoloDeExportacaoNaoInvade)
{
    // The export protocol lists names and file names: every group with the
    // widest ones, and the header lines with the widest municipality.
    const auto largo = [](const char* tabela, const char* coluna) {
        return QString(schema::table(tabela)->column(coluna)->length, QLatin1Char('W'));
    };
    auto env = reports::testing::installEnvironment(QDir::tempPath());
    protocolo::Dados d;
    d.simplificado = false;
    d.linhaTipo = "Tipo : " + largo("NMORV005", "NOME_MUN");
    d.linhaDataHora = "Data e Hora de geração da exportação : 05/10/2014 15:30";
    d.linhaArquivo = "Nome do Arquivo : " + largo("LMORV055", "NM_ARQUIVO_EXP");
    d.linhaMunicipio = "Município : 355030 - " + largo("NMORV005", "NOME_MUN") + " - SP";
    d.linhaCompetencia = "Competência : 10/2014";
    d.competencia = "10/2014";
    for (int tipo = 1; tipo <= 6; ++tipo)
        d.grupos << protocolo::Grupo{tipo, {{"9999999 - " + largo("LMORV004", "NOME_FANTA"), largo("NMORV046", "DS_EQUIPE")},
                                            {"9999999 - " + largo("LMORV004", "NOME_FANTA"), "31/12/2014"}}};
    TfrmRlProtocoloExportacao rl;
    rl.Prepara(d);
    rl.QuickRep1.clock = reports::testing::fixedNow;
    ASSERT_TRUE(rl.QuickRep1.prepare());
    EXPECT_EQ(reports::testing::textosQueInvadem(*rl.QuickRep1.store()->pages()).join('\n').toStdString(), "");
}
