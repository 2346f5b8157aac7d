// The findings report: its selection and its pages.
#include "consist_fixture.h"

#include "consistency/catalogo_mensagens.h"
#include "consistency/relatorio_criticas.h"
#include "platform/report/page_store.h"
#include "platform/report/report.h"
#include "report_test_support.h"
#include "schema/catalogue.h"

using consisttest::Consist;
using namespace consiste;

namespace {

const QString U = fixtures::kUnidadeId;

}  // namespace

// The steps share one growing set of rows. The counts before the whole-base report rest on the
// first four alone; storing the team row any earlier would change the total of 3 and the counts by
// municipality.
TEST_F(Consist, ReportListsFindingsOnceOfKnownEstablishmentsAndOfProfessionalsWithoutBond)
{
    // The last value, unidade_no, holds the professional's key where the finding has one. The
    // third row carries the text Sem Vínculo where the others have an establishment id.
    const QString ins = "insert into trmorv02 (unidade_id, nome_mod, campo, status, ocorrencia, identifica, unidade_no) "
                        "values (?, ?, 'Campo', '1', ?, ?, ?)";
    executa({ins, ins, ins, ins},
            {{U, "MOD_BAS", "0040", "CNPJ", ""},
             {U, "MOD_BAS", "0040", "CNPJ", ""},  // stored twice, listed once
             {"Sem Vínculo", "MOD_PROF", "0120", "MARIA", fixtures::kProfA},
             {U, "MOD_XYZ", "0120", "OUTRO", fixtures::kProfA}});
    Contexto& c = conecta();
    ASSERT_TRUE(VerificaMensagens(c));
    QList<LinhaRelatorioCriticas> linhas;
    FiltroRelatorio todos;
    ASSERT_TRUE(c.dados().LinhasRelatorio(todos, linhas));
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas.at(0).ocorrencia, "0040");
    EXPECT_EQ(linhas.at(0).mensagem, "CNPJ Inválido");
    EXPECT_EQ(linhas.at(1).nomeMod, "MOD_XYZ");
    // A professional without bond: no establishment, after the municipalities.
    EXPECT_EQ(linhas.at(2).unidadeId, kSemVinculo);
    EXPECT_EQ(linhas.at(2).identifica, "MARIA");

    // Both rows with this professional's key are expected, though one is stored under MOD_XYZ:
    // with a professional given, MOD_PROF does not limit the result to rows whose nome_mod is
    // MOD_PROF.
    FiltroRelatorio prof;
    prof.modulo = "MOD_PROF";
    prof.profId = fixtures::kProfA;
    // The list still holds the three rows of the query before, so a size of 2 also shows that
    // LinhasRelatorio replaces its contents instead of adding to them.
    ASSERT_TRUE(c.dados().LinhasRelatorio(prof, linhas));
    EXPECT_EQ(linhas.size(), 2);

    // The dialog's municipality list offers them as an item of their own.
    const auto municipios = c.dados().MunicipiosArmazenados(false);
    ASSERT_TRUE(municipios);
    ASSERT_FALSE(municipios->isEmpty());
    EXPECT_EQ(municipios->last().texto, kSemVinculo);
    // 355030 has the CNPJ and OUTRO rows and the item without bond has MARIA, so choosing both
    // gives 2 + 1 = 3: the choices add up and do not exclude each other.
    struct PorMunicipio {
        QStringList municipios;
        int linhas;
    } const porMunicipio[] = {{{kSemVinculo}, 1}, {{"355030"}, 2}, {{"355030", kSemVinculo}, 3}, {{"330455"}, 0}};
    for (const PorMunicipio& m : porMunicipio) {
        FiltroRelatorio f;
        f.municipios = m.municipios;
        // 330455 selects nothing and the call still returns true: an empty list is a valid answer,
        // unlike the unknown module further down, which returns false.
        ASSERT_TRUE(c.dados().LinhasRelatorio(f, linhas));
        EXPECT_EQ(linhas.size(), m.linhas) << m.municipios.join(',').toStdString();
    }

    FiltroRelatorio codigos;
    codigos.codigos = {"0120"};
    // MARIA and OUTRO both have code 0120, but only OUTRO belongs to U, hence 1. The second entry
    // must count as an ordinary id that matches nothing; read as part of the condition, its quote
    // would change the result.
    codigos.unidades = {U, "' or 1=1 --"};
    ASSERT_TRUE(c.dados().LinhasRelatorio(codigos, linhas));
    EXPECT_EQ(linhas.size(), 1);

    FiltroRelatorio desconhecido;
    desconhecido.modulo = "MOD_OUTRO";
    EXPECT_FALSE(c.dados().LinhasRelatorio(desconhecido, linhas));

    // The whole base, with its summary; the unknown module under "Módulo Profissionais".
    RelatorioCriticas(c, todos, "TODOS ESTABELECIMENTOS", "Início: 01/08/2014", true);
    ASSERT_EQ(relatorios.size(), 1);
    const QStringList& t = relatorios.first();
    for (const QString texto : {"GKUVE", "VENTRIX VERSÃO:3.0.40", "RELATÓRIOS DE OCORRÊNCIAS", "TODOS ESTABELECIMENTOS",
                                 "Início: 01/08/2014", "Gestor: SIMPLIFICADO", "Módulo Básico", "Módulo Profissionais",
                                 "Identificador", "Código/Mensagem", "CNPJ Inválido", "ESTABELECIMENTOS                SUMÁRIO",
                                 "Rejeitados por Estabelecimento Criticado"})
        EXPECT_TRUE(t.contains(texto)) << texto.toStdString() << "\n" << t.join('\n').toStdString();
    EXPECT_TRUE(t.filter("Município: ").first().endsWith(" - SP")) << t.filter("Município").join('|').toStdString();
    // The contains check above would also pass with the finding printed twice; this count shows
    // that it is not.
    EXPECT_EQ(t.filter("CNPJ Inválido").size(), 1);
    EXPECT_TRUE(t.contains("Sem Vínculo"));
    EXPECT_TRUE(t.contains("MARIA"));

    // One team's findings.
    executa({"insert into trmorv02 (unidade_id, nome_mod, campo, status, ocorrencia, identifica, unidade_no) "
             "values (?, 'MOD_EQUIP', 'Equipe', '355030000100000101', '0213', 'EQUIPE AZUL', '')"},
            {{U}});
    relatorios.clear();
    // The call names MOD_BAS, yet the row expected is the one under MOD_EQUIP: it is found by the
    // team number, which that row keeps in status. The CNPJ finding of the same establishment has
    // status 1 and stays out.
    RelatorioCriticasEquipe(c, "MOD_BAS", U, "355030000100000101", "CONSISTÊNCIA EQUIPES", "");
    ASSERT_EQ(relatorios.size(), 1);
    EXPECT_TRUE(relatorios.first().contains("EQUIPE AZUL"));
    EXPECT_TRUE(relatorios.first().contains("Módulo Equipes"));
    EXPECT_FALSE(relatorios.first().contains("CNPJ Inválido"));
    EXPECT_FALSE(relatorios.first().contains("Total"));  // no summary for one establishment

    // A module the report does not know: the message, and the empty report still shown.
    relatorios.clear();
    RelatorioCriticas(c, desconhecido, "X", "", false);
    EXPECT_EQ(mensagens, QStringList{"Não Abriu Consulta do Relatório"});
    ASSERT_EQ(relatorios.size(), 1);
    EXPECT_TRUE(relatorios.first().contains("RELATÓRIOS DE OCORRÊNCIAS"));
}

TEST(RelatorioCriticasLayout, UnknownStateAndEmptyReportWithSummary)
{
    consisttest::garanteAplicacao();
    // The values go by position. The establishment id starts with 99, for which UFdoCodigo has no
    // state, so the municipality caption below ends right after its dash.
    LinhaRelatorioCriticas l{"CIDADE", "9950302077485", "ESTAB", "MOD_BAS", "IDENT", "CAMPO", "MSG", "2077485", "0001"};
    CabecalhoRelatorio cab;
    auto r = MontaRelatorioCriticas({l}, cab);
    ASSERT_TRUE(r->prepare());
    EXPECT_TRUE(r->store()->pages()->pageTexts(0).contains("Município: CIDADE - ")) << r->store()->pages()->pageTexts(0).join('\n').toStdString();

    cab.resumo = true;
    // The summary adds the three values itself: 2 + 3 + 4 gives the 9 looked for below, a number
    // that is not among the values passed in.
    cab.totais.valor1 = "2";
    cab.totais.valor2 = "3";
    cab.totais.valor3 = "4";
    auto vazio = MontaRelatorioCriticas({}, cab);
    ASSERT_TRUE(vazio->prepare());
    const QStringList t = vazio->store()->pages()->pageTexts(0);
    EXPECT_TRUE(t.contains("RELATÓRIOS DE OCORRÊNCIAS"));
    EXPECT_TRUE(t.contains("Total"));
    EXPECT_TRUE(t.contains("9"));
    EXPECT_EQ(DescricaoModulo("MOD_EQUIP"), "Módulo Equipes");
    EXPECT_EQ(DescricaoModulo("X"), "Módulo Profissionais");
}

TEST_F(Consist, ReportColumnsHoldTheWidestValues)
{
    // Every text of a finding at its column's catalogue length, in the
    // widest capital letter: nothing may run into the next column or past
    // the page.
    const auto largo = [](const char* tabela, const char* coluna) {
        // The length is read from the catalogue, so a column widened there is tested at its new
        // width without a change here.
        return QString(schema::table(tabela)->column(coluna)->length, QLatin1Char('W'));
    };
    LinhaRelatorioCriticas l;
    l.nomeMun = largo("NMORV005", "NOME_MUN");
    l.unidadeId = U;
    l.nomeFanta = largo("LMORV004", "NOME_FANTA");
    l.nomeMod = "MOD_BAS";
    l.identifica = largo("TRMORV02", "IDENTIFICA");
    l.campo = largo("TRMORV02", "CAMPO");
    l.mensagem = largo("MENSAGEM", "MENSAGEM");
    l.kuve = "9999999";
    l.ocorrencia = "9999";
    CabecalhoRelatorio cab;
    cab.titulo = "TODOS ESTABELECIMENTOS";
    const auto r = MontaRelatorioCriticas({l, l}, cab);
    ASSERT_TRUE(r->prepare());
    // Comparing the joined text with an empty one, instead of asking whether the list is empty,
    // makes a failure print the texts that overrun.
    EXPECT_EQ(reports::testing::textosQueInvadem(*r->store()->pages()).join('\n').toStdString(), "");
}
