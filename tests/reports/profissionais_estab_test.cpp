// The professional lists by establishment on the register fixture.
#include "fichas_fixture.h"
#include "reports/rl_profissionais_estab.h"

using fichas::Fichas;
using namespace reports;

namespace {

const auto* kApp = ::testing::AddGlobalTestEnvironment(new fichas::Aplicacao);

// The second establishment, managed by Campinas, agrees with the public
// system only; both professionals are bound there outside it, and the
// second one has no bond in it anywhere else.
void segundoEstab(const dmtest::Instalacao& inst)
{
    const char* vinculo = "insert into lmorv021 (unidade_id, prof_id, cod_cbo, tp_puv_nao_puv, ind_vinc, cghoraoutr,"
                          " cg_horaamb, cghorahosp) values (?, ?, ?, 'N', '020100', 0, 8, 0)";
    dmtest::Instalacao::executa(
        inst.bancos().main,
        {"update lmorv004 set codmungest = '350950' where unidade_id = ?",
         "insert into lmorv006 (unidade_id, codatprest, cod_conven, status, statusmov) values (?, '01', '01', '1', '2')",
         vinculo, vinculo},
        {{fixtures::kUnidadeIdVazia},
         {fixtures::kUnidadeIdVazia},
         {fixtures::kUnidadeIdVazia, fixtures::kProfA, "225125"},
         {fixtures::kUnidadeIdVazia, fixtures::kProfB, "251510"}});
}


}  // namespace


const QString kTitulosEstab = "|CPF|JUX|NOME|CBO|DT ENTRADA|";

TEST_F(Fichas, ProfissionaisPorEstabelecimentoUmaPaginaPorMunicipio)
{
    segundoEstab(inst);
    TfrmRlProfPorEstab rl(*consultas);
    rl.Prepara("", "", "");
    ASSERT_TRUE(prepara(rl));
    EXPECT_EQ(rl.qrlInfoAdicional->text, "");
    // Each municipality on its own page; one line per bond, an empty entry
    // date where the bond has no open period, the count per establishment.
    const QString t = todas(rl);
    EXPECT_TRUE(t.contains("Relatório de Profissionais por Estabelecimento|"));
    EXPECT_TRUE(t.contains("|MUNICÍPIO : IBGE : 350950 - CAMPINAS|KUVE : 2088888 - Consultório Vazio" + kTitulosEstab +
                           "11144477735|José Ribeiro|251510 - PSICÓLOGO CLÍNICO|"
                           "52998224725|898001234567890|Maria D'Ávila Conceição|225125 - MÉDICO CLÍNICO|"
                           "Total de Profissionais:|2|#|"))
        << t.toStdString();
    EXPECT_TRUE(t.contains("|MUNICÍPIO : IBGE : 355030 - SÃO PAULO|KUVE : 2077485 - Clínica \"São José\" D'Ávila" +
                           kTitulosEstab +
                           "52998224725|898001234567890|Maria D'Ávila Conceição|225125 - MÉDICO CLÍNICO|01/02/2010|"
                           "52998224725|898001234567890|Maria D'Ávila Conceição|251510 - PSICÓLOGO CLÍNICO|"
                           "Total de Profissionais:|2|#|"))
        << t.toStdString();
    EXPECT_EQ(paginas(rl).pages.size(), 2);
    const QString falha = reports::testing::compareGolden(pdf(rl).toUtf8(), "profissionais_por_estab.txt");
    EXPECT_TRUE(falha.isEmpty()) << falha.toStdString();

    // A municipality filter prints no municipality heading; an
    // establishment filter still prints the establishment heading.
    TfrmRlProfPorEstab mun(*consultas);
    mun.Prepara("", "355030", "355030 - SÃO PAULO");
    ASSERT_TRUE(prepara(mun));
    EXPECT_EQ(mun.qrlInfoAdicional->text, "Município : 355030 - SÃO PAULO");
    EXPECT_FALSE(todas(mun).contains("MUNICÍPIO : IBGE"));
    EXPECT_FALSE(todas(mun).contains("José Ribeiro"));
    TfrmRlProfPorEstab estab(*consultas);
    estab.Prepara(fixtures::kUnidadeIdVazia, "", "2088888 - Consultório Vazio");
    ASSERT_TRUE(prepara(estab));
    EXPECT_EQ(estab.qrlInfoAdicional->text, "Estab : 2088888 - Consultório Vazio");
    EXPECT_TRUE(todas(estab).contains("|KUVE : 2088888 - Consultório Vazio|"));
    EXPECT_FALSE(todas(estab).contains("São José"));

    // Deactivated establishments are in no list.
    dmtest::Instalacao::executa(inst.bancos().main, {"update lmorv004 set cd_motivo_desab = '01'"});
    TfrmRlProfPorEstab nada(*consultas);
    nada.Prepara("", "", "");
    confirmaSemDados(nada);
}

TEST_F(Fichas, ProfissionaisPuvENaoPuv)
{
    segundoEstab(inst);
    // The flag is the professional's own; anything but "S" is "Não".
    dmtest::Instalacao::executa(inst.bancos().main, {"update lmorv018 set tp_puv_nao_puv = '' where prof_id = ?"},
                                {{fixtures::kProfB}});
    TfrmRlProfPuvNaoPuv rl(*consultas);
    rl.Prepara("", "", "");
    ASSERT_TRUE(prepara(rl));
    const QString t = todas(rl);
    EXPECT_TRUE(t.contains("Relatório de Profissionais PUV e não PUV|"));
    // A professional bound to two establishments counts in both.
    EXPECT_TRUE(t.contains("|Município : 350950 - CAMPINAS|KUVE : 2088888 - Consultório Vazio|CPF|JUX|Nome|PUV|"
                           "11144477735|José Ribeiro|Não|52998224725|898001234567890|Maria D'Ávila Conceição|Sim|"
                           "Total de Profissionais : 2|"
                           "Município : 355030 - SÃO PAULO|KUVE : 2077485 - Clínica \"São José\" D'Ávila|CPF|JUX|"
                           "Nome|PUV|52998224725|898001234567890|Maria D'Ávila Conceição|Sim|"
                           "Total de Profissionais : 1|Total Geral de Profissionais : 3|#|"))
        << t.toStdString();
    const QString falha = reports::testing::compareGolden(pdf(rl).toUtf8(), "profissionais_puv.txt");
    EXPECT_TRUE(falha.isEmpty()) << falha.toStdString();

    TfrmRlProfPuvNaoPuv estab(*consultas);
    estab.Prepara(fixtures::kUnidadeId, "", "2077485 - Clínica");
    ASSERT_TRUE(prepara(estab));
    EXPECT_EQ(estab.qrlInfoAdicional->text, "Estab : 2077485 - Clínica");
    EXPECT_TRUE(todas(estab).contains("Total de Profissionais : 1|Total Geral de Profissionais : 1|"));

    TfrmRlProfPuvNaoPuv nada(*consultas);
    nada.Prepara("", "999999", "");
    confirmaSemDados(nada);
}

TEST_F(Fichas, ProfissionaisNaoPuvEmEstabExclusivoPuv)
{
    segundoEstab(inst);
    TfrmRlProfNaoPuvEmEstabPUV rl(*consultas);
    rl.Prepara("", "", "Total");
    ASSERT_TRUE(prepara(rl));
    EXPECT_EQ(rl.qrlInfoAdicional->text, "Total");
    // The first professional has a public-system bond elsewhere: left out.
    const QString t = todas(rl);
    EXPECT_TRUE(t.contains("|Município : IBGE : 350950 - CAMPINAS|CPF|JUX|Nome|CBO|Estabelecimento|"
                           "11144477735|José Ribeiro|251510|2088888 - Consultório Vazio|Total de Profissionais : 1|#|"))
        << t.toStdString();
    EXPECT_FALSE(t.contains("Maria"));

    // Another agreement besides the public one leaves the establishment out.
    dmtest::Instalacao::executa(
        inst.bancos().main,
        {"insert into lmorv006 (unidade_id, codatprest, cod_conven, status, statusmov) values (?, '02', '02', '1', '2')"},
        {{fixtures::kUnidadeIdVazia}});
    TfrmRlProfNaoPuvEmEstabPUV nada(*consultas);
    nada.Prepara("", "", "");
    confirmaSemDados(nada);
}
