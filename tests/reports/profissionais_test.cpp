// The professional reports on the register fixture.
#include "fichas_fixture.h"
#include "reports/rl_profissionais_cbo.h"

using fichas::Fichas;
using namespace reports;

namespace {

const auto* kApp = ::testing::AddGlobalTestEnvironment(new fichas::Aplicacao);

const QString kCabecalho = "Profissional|CPF|JUX|Amb.|Hosp.|Outros|Total";

}  // namespace

// Two more bonds of occupation 225125 in the second establishment: one with
// employment (code 01...), one autonomous (any other code).
void maisVinculos(const dmtest::Instalacao& inst, const QString& vinculoB = "020100")
{
    dmtest::Instalacao::executa(
        inst.bancos().main,
        {"insert into lmorv021 (unidade_id, prof_id, cod_cbo, tp_puv_nao_puv, ind_vinc, cghoraoutr, cg_horaamb,"
         " cghorahosp) values (?, ?, '225125', 'S', ?, ?, ?, ?)",
         "insert into lmorv021 (unidade_id, prof_id, cod_cbo, tp_puv_nao_puv, ind_vinc, cghoraoutr, cg_horaamb,"
         " cghorahosp) values (?, ?, '225125', 'S', ?, ?, ?, ?)"},
        {{fixtures::kUnidadeIdVazia, fixtures::kProfA, "010101", 2, 4, 0},
         {fixtures::kUnidadeIdVazia, fixtures::kProfB, vinculoB, 0, 8, 1}});
}

const QString kCabecalhoHoras = "Com vínculo|Autônomos|TOTAL|Amb|Outros|Hosp|Profissionais|Amb|Outros|Hosp|"
                                "Profissionais|Amb|Outros|Hosp|Profissionais";

TEST_F(Fichas, CargaHorariaPorEstabelecimentoSeparaVinculosEAutonomos)
{
    maisVinculos(inst);
    TfrmRlCargaHorProfPuv rl(*consultas);
    rl.Prepara("", "", "Total", TfrmRlCargaHorProfPuv::kPorEstabelecimento);
    ASSERT_TRUE(prepara(rl));
    const QString t = textos(rl, 0);
    EXPECT_TRUE(t.contains("Carga Horária Profissionais PUV por Estabelecimento"));
    EXPECT_TRUE(t.contains(kCabecalhoHoras)) << t.toStdString();
    // Each group's line: employment, autonomous, total (amb, other, hosp,
    // bonds); the totals of one group never reach the next.
    EXPECT_TRUE(t.contains("|SÃO PAULO|Clínica \"São José\" D'Ávila|"
                           "225125 - MÉDICO CLÍNICO|20|0|10|1|0|0|0|0|20|0|10|1|"
                           "251510 - PSICÓLOGO CLÍNICO|0|0|0|0|16|4|0|1|16|4|0|1|"
                           "Consultório Vazio|"
                           "225125 - MÉDICO CLÍNICO|4|2|0|1|8|0|1|1|12|2|1|2"))
        << t.toStdString();
    EXPECT_EQ(t.count("SÃO PAULO|"), 1);
    const QString falha = reports::testing::compareGolden(pdf(rl).toUtf8(), "carga_horaria_estab.txt");
    EXPECT_TRUE(falha.isEmpty()) << falha.toStdString();

    // Two establishments of one trading name are one group.
    dmtest::Instalacao::executa(inst.bancos().main, {"update lmorv004 set nome_fanta = 'Clínica' where unidade_id in (?, ?)"},
                                {{fixtures::kUnidadeId, fixtures::kUnidadeIdVazia}});
    TfrmRlCargaHorProfPuv nome(*consultas);
    nome.Prepara("", "", "", TfrmRlCargaHorProfPuv::kPorEstabelecimento);
    ASSERT_TRUE(prepara(nome));
    const QString n = textos(nome, 0);
    EXPECT_TRUE(n.contains("|Clínica|225125 - MÉDICO CLÍNICO|24|2|10|2|8|0|1|1|32|2|11|3|251510")) << n.toStdString();
    EXPECT_EQ(n.count("|Clínica|"), 1);
}

TEST_F(Fichas, CargaHorariaPorMunicipioSemEstabelecimentos)
{
    maisVinculos(inst);
    TfrmRlCargaHorProfPuv rl(*consultas);
    // The establishment filter does not apply to the municipality report.
    rl.Prepara(fixtures::kUnidadeId, "", "Total", TfrmRlCargaHorProfPuv::kPorMunicipio);
    ASSERT_TRUE(prepara(rl));
    const QString t = textos(rl, 0);
    EXPECT_TRUE(t.contains("Carga Horária Profissionais PUV por Município"));
    EXPECT_TRUE(t.contains("|SÃO PAULO|225125 - MÉDICO CLÍNICO|24|2|10|2|8|0|1|1|32|2|11|3|"
                           "251510 - PSICÓLOGO CLÍNICO|0|0|0|0|16|4|0|1|16|4|0|1"))
        << t.toStdString();
    EXPECT_FALSE(t.contains("Consultório Vazio"));
    EXPECT_FALSE(t.contains("Clínica"));

    // Under a municipality filter no municipality heading prints.
    TfrmRlCargaHorProfPuv sp(*consultas);
    sp.Prepara("", "355030", "Município 355030", TfrmRlCargaHorProfPuv::kPorMunicipio);
    ASSERT_TRUE(prepara(sp));
    const QString s = textos(sp, 0);
    EXPECT_FALSE(s.contains("SÃO PAULO")) << s.toStdString();
    EXPECT_TRUE(s.contains("225125 - MÉDICO CLÍNICO|24|"));

    // A deactivated establishment contributes nothing; no bond left: no data.
    dmtest::Instalacao::executa(inst.bancos().main, {"update lmorv004 set cd_motivo_desab = '01'"});
    TfrmRlCargaHorProfPuv nenhum(*consultas);
    nenhum.Prepara("", "", "", TfrmRlCargaHorProfPuv::kPorEstabelecimento);
    env->messages.clear();
    nenhum.Executa(true, true);
    ASSERT_EQ(env->messages.size(), 1);
    EXPECT_TRUE(nenhum.previews().isEmpty());
}

TEST_F(Fichas, ProfissionaisPorCboComHorasSomadas)
{
    TfrmRlProfPorEsp rl(*consultas);
    rl.Prepara("", "", "Total");
    ASSERT_TRUE(prepara(rl));
    EXPECT_EQ(rl.qrlInfoAdicional->text, "Total");
    const QString t = textos(rl, 0);
    EXPECT_TRUE(t.contains("Profissionais por CBO"));
    EXPECT_TRUE(t.contains(kCabecalho)) << t.toStdString();
    // Hours in the columns' order (ambulatory, hospital, other, total); an
    // empty hospital sum prints 0.
    EXPECT_TRUE(t.contains("225125 - MÉDICO CLÍNICO|Maria D'Ávila Conceição|52998224725|898001234567890|20|10|0|30|"
                           "251510 - PSICÓLOGO CLÍNICO|Maria D'Ávila Conceição|52998224725|898001234567890|16|0|4|20"))
        << t.toStdString();
}

TEST_F(Fichas, ProfissionaisPorCboSomaVinculosEIgnoraDesativados)
{
    // A second bond of the same occupation elsewhere adds to the same line;
    // another professional of the occupation gets his own line under the
    // same heading.
    maisVinculos(inst, "010101");
    TfrmRlProfPorEsp rl(*consultas);
    rl.Prepara("", "355030", "SÃO PAULO");
    ASSERT_TRUE(prepara(rl));
    const QString t = textos(rl, 0);
    EXPECT_TRUE(t.contains("225125 - MÉDICO CLÍNICO|José Ribeiro|11144477735|8|1|0|9|"
                           "Maria D'Ávila Conceição|52998224725|898001234567890|24|10|2|36|251510"))
        << t.toStdString();
    EXPECT_EQ(t.count("225125 - "), 1);

    // One establishment: its register code heads the information line.
    TfrmRlProfPorEsp um(*consultas);
    um.Prepara(fixtures::kUnidadeIdVazia, "", "Consultório Vazio");
    ASSERT_TRUE(prepara(um));
    EXPECT_EQ(um.qrlInfoAdicional->text, "2088888 - Consultório Vazio");
    EXPECT_FALSE(textos(um, 0).contains("251510"));

    // A deactivated establishment contributes nothing.
    dmtest::Instalacao::executa(inst.bancos().main,
                                {"update lmorv004 set cd_motivo_desab = '01' where unidade_id = ?"},
                                {{fixtures::kUnidadeIdVazia}});
    TfrmRlProfPorEsp ativos(*consultas);
    ativos.Prepara("", "", "");
    ASSERT_TRUE(prepara(ativos));
    const QString a = textos(ativos, 0);
    EXPECT_FALSE(a.contains("José Ribeiro"));
    EXPECT_TRUE(a.contains("898001234567890|20|10|0|30|")) << a.toStdString();
}

TEST_F(Fichas, ProfissionaisPorCboSemDados)
{
    TfrmRlProfPorEsp rl(*consultas);
    rl.Prepara("", "350950", "CAMPINAS");
    env->messages.clear();
    rl.Executa(true, true);
    ASSERT_EQ(env->messages.size(), 1);
    EXPECT_TRUE(rl.previews().isEmpty());
}
