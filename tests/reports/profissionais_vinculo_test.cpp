// The professional lists by occupation and bond type on the register fixture.
#include "fichas_fixture.h"
#include "reports/rl_profissionais_vinculo.h"

using fichas::Fichas;
using namespace reports;

namespace {

const auto* kApp = ::testing::AddGlobalTestEnvironment(new fichas::Aplicacao);

// More bonds: the second professional as a physician in the
// second establishment (a celetist, code 010201), as a generic occupation in
// the first, and with a bond without a type (000000) in the second.
void maisVinculos(const dmtest::Instalacao& inst)
{
    const char* vinculo = "insert into lmorv021 (unidade_id, prof_id, cod_cbo, tp_puv_nao_puv, ind_vinc, cghoraoutr,"
                          " cg_horaamb, cghorahosp) values (?, ?, ?, 'N', ?, 0, 8, 0)";
    dmtest::Instalacao::executa(
        inst.bancos().main,
        {"insert into nmorv026 (cod_cbo, descricao, indprofiss, tp_cbo_saude) values"
         " ('1999A2', 'GENÉRICO DE NÍVEL MÉDIO', '1', 'S')",
         "insert into nmorv058 (cd_vinculacao, tp_vinculo, tp_subvinculo, ds_subvinculo, ind_vinc) values"
         " ('00', '00', '00', 'NÃO INFORMADO', '000000')",
         vinculo, vinculo, vinculo},
        {{}, {},
         {fixtures::kUnidadeIdVazia, fixtures::kProfB, "225125", "010201"},
         {fixtures::kUnidadeId, fixtures::kProfB, "1999A2", "010101"},
         {fixtures::kUnidadeIdVazia, fixtures::kProfB, "251510", "000000"}});
}


}  // namespace


const QString kMaria = "52998224725|898001234567890|Maria D'Ávila Conceição|";
const QString kJose = "11144477735|José Ribeiro|";

TEST_F(Fichas, ProfissionaisPorCbo)
{
    maisVinculos(inst);
    // Deactivated establishments are listed.
    dmtest::Instalacao::executa(inst.bancos().main, {"update lmorv004 set cd_motivo_desab = '01' where unidade_id = ?"},
                                {{fixtures::kUnidadeIdVazia}});
    const QString titulos = "CPF|JUX|NOME|ESTABELECIMENTO|";
    struct Caso {
        const char *estab, *mun, *cbo, *info, *selecao, *texto;
        int mestres;
    } casos[] = {
        {"", "", "", "", "",
         "|CBO :|1999A2 - GENÉRICO DE NÍVEL MÉDIO|CPF|JUX|NOME|ESTABELECIMENTO|11144477735|José Ribeiro|"
         "2077485 - Clínica \"São José\" D'Ávila|TOTAL: 1|CBO :|225125 - MÉDICO CLÍNICO|CPF|JUX|NOME|ESTABELECIMENTO|"
         "52998224725|898001234567890|Maria D'Ávila Conceição|2077485 - Clínica \"São José\" D'Ávila|"
         "11144477735|José Ribeiro|2088888 - Consultório Vazio|TOTAL: 2|CBO :|251510",
         3},
        {"", "", "225125", "225125 - MÉDICO", "CBO : 225125 - MÉDICO", "|CBO :|225125 - MÉDICO CLÍNICO|", 1},
        {"", "350950", "", "CAMPINAS", "Município : CAMPINAS", "", 0},
        {fixtures::kUnidadeIdVazia, "", "", "Vazio", "Estab : Vazio",
         "|CBO :|225125 - MÉDICO CLÍNICO|CPF|JUX|NOME|ESTABELECIMENTO|11144477735|José Ribeiro|"
         "2088888 - Consultório Vazio|TOTAL: 1|CBO :|251510 - PSICÓLOGO CLÍNICO|CPF|JUX|NOME|ESTABELECIMENTO|"
         "11144477735|José Ribeiro|2088888 - Consultório Vazio|TOTAL: 1|#|",
         2},
    };
    for (const Caso& c : casos) {
        TfrmRlProfPorCBO rl(*consultas);
        rl.Prepara(c.estab, c.mun, c.cbo, c.info);
        if (c.mestres == 0) {
            confirmaSemDados(rl);
            continue;
        }
        ASSERT_TRUE(prepara(rl)) << c.info;
        EXPECT_EQ(rl.qrlInfoAdicional->text, c.selecao);
        const QString t = todas(rl);
        EXPECT_TRUE(t.contains("Relatório de Profissionais por CBO|"));
        EXPECT_TRUE(t.contains(c.texto)) << c.info << "\n" << t.toStdString();
        EXPECT_EQ(t.count("|CBO :|"), c.mestres) << c.info;
        EXPECT_EQ(t.count(titulos), c.mestres) << c.info;
    }
}

TEST_F(Fichas, ProfissionaisComCboGenerico)
{
    TfrmRlProfPorCBO_1999A nenhum(*consultas);
    nenhum.Prepara("", "", "");
    confirmaSemDados(nenhum);

    maisVinculos(inst);
    TfrmRlProfPorCBO_1999A rl(*consultas);
    rl.Prepara("", "", "Total");
    ASSERT_TRUE(prepara(rl));
    EXPECT_EQ(rl.qrlInfoAdicional->text, "Total");
    EXPECT_EQ(paginas(rl).pages.size(), 1);
    const QString t = todas(rl);
    EXPECT_TRUE(t.contains("Profissionais com CBO 1999A1 e 1999A2|"));
    EXPECT_TRUE(t.contains("|CBO :|1999A2 - GENÉRICO DE NÍVEL MÉDIO|CPF|JUX|NOME|KUVE|" + kJose + "2077485|TOTAL: 1|#|"))
        << t.toStdString();
}

TEST_F(Fichas, ProfissionaisPorEstabelecimentoECbo)
{
    maisVinculos(inst);
    TfrmRlProfPorEstabPorCBO rl(*consultas);
    rl.Prepara("", "", "", "Total");
    ASSERT_TRUE(prepara(rl));
    const QString t = todas(rl);
    // The municipality and the establishment print once; a bond without an
    // open period has an empty entry date.
    const QString titulos = "|CPF|JUX|NOME|DATA ENTRADA|";
    EXPECT_TRUE(t.contains("|Município : 355030 - SÃO PAULO|CBO :|1999A2 - GENÉRICO DE NÍVEL MÉDIO|Estabelecimento: |"
                           "2077485 - Clínica \"São José\" D'Ávila" + titulos + kJose +
                           "TOTAL de Profissionais por CBO: 1|CBO :|225125 - MÉDICO CLÍNICO" + titulos + kMaria +
                           "01/02/2010|TOTAL de Profissionais por CBO: 1|CBO :|251510 - PSICÓLOGO CLÍNICO" + titulos +
                           kMaria + "TOTAL de Profissionais por CBO: 1|CBO :|225125 - MÉDICO CLÍNICO|Estabelecimento: |"
                           "2088888 - Consultório Vazio" + titulos + kJose + "TOTAL de Profissionais por CBO: 1|"))
        << t.toStdString();
    EXPECT_EQ(t.count("Município :"), 1);
    const QString falha = reports::testing::compareGolden(pdf(rl).toUtf8(), "profissionais_estab_cbo.txt");
    EXPECT_TRUE(falha.isEmpty()) << falha.toStdString();

    TfrmRlProfPorEstabPorCBO nada(*consultas);
    nada.Prepara("", "", "411010", "");
    confirmaSemDados(nada);
}

TEST_F(Fichas, ProfissionaisPorTipoDeVinculacao)
{
    maisVinculos(inst);
    // A bond type used only at a deactivated establishment: its page holds
    // the titles and no row nor total.
    dmtest::Instalacao::executa(inst.bancos().main, {"update lmorv004 set cd_motivo_desab = '01' where unidade_id = ?"},
                                {{fixtures::kUnidadeIdVazia}});
    TfrmRlProfPorTpVinculacao rl(*consultas);
    rl.Prepara("", "", "", "");
    ASSERT_TRUE(prepara(rl));
    const QString cab = "|Vinculação / Tipo / SubTipo :|";
    const QString titulos = "|CPF|JUX|NOME|KUVE|CBO|";
    const QStringList paginasEsperadas = {
        cab + "00-NÃO INFORMADO  /  00-NÃO INFORMADO  /  00-NÃO INFORMADO" + titulos + "#|",
        cab + "01-VÍNCULO EMPREGATÍCIO  /  01-ESTATUTÁRIO  /  01-SERVIDOR PRÓPRIO" + titulos + kJose +
            "2077485|1999A2 - GENÉRICO DE NÍVEL MÉDIO|" + kMaria + "2077485|225125 - MÉDICO CLÍNICO|TOTAL: 2|#|",
        cab + "01-VÍNCULO EMPREGATÍCIO  /  02-CLT  /  01-CELETISTA" + titulos + "#|",
        cab + "02-AUTÔNOMO  /  01-PESSOA FÍSICA  /  00-SEM SUBTIPO" + titulos + kMaria +
            "2077485|251510 - PSICÓLOGO CLÍNICO|TOTAL: 1|#|",
    };
    ASSERT_EQ(paginas(rl).pages.size(), paginasEsperadas.size());
    for (int i = 0; i < paginasEsperadas.size(); ++i) {
        const QString p = textos(rl, i) + "|#|";
        EXPECT_TRUE(p.contains(paginasEsperadas[i])) << i << "\n" << p.toStdString();
    }

    // The bond-code filter and the selection line.
    TfrmRlProfPorTpVinculacao filtro(*consultas);
    filtro.Prepara("", "", "020100", "020100 - AUTÔNOMO");
    ASSERT_TRUE(prepara(filtro));
    EXPECT_EQ(filtro.qrlInfoAdicional->text, "Vinculação : 020100 - AUTÔNOMO");
    EXPECT_EQ(paginas(filtro).pages.size(), 1);
    EXPECT_TRUE(textos(filtro, 0).contains("02-AUTÔNOMO"));

    TfrmRlProfPorTpVinculacao nada(*consultas);
    nada.Prepara("", "350950", "", "CAMPINAS");
    confirmaSemDados(nada);
}
