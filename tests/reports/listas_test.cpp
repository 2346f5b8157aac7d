// The address list and the two service reports on the register fixture.
#include "fichas_fixture.h"
#include "reports/rl_listas_estabelecimentos.h"

using fichas::Fichas;
using namespace reports;

// With both filters empty the report prints neither the municipality heading nor its subtotal, so
// the total at the end is the only count expected.
TEST_F(Fichas, EnderecosSemMunicipioSemCabecalhoNemTotalDoMunicipio)
{
    TfrmRlEndUnidades rl(*consultas);
    rl.Prepara("", "");
    // A failed preparation ends the test here, so the texts below are read from prepared pages
    // only.
    ASSERT_TRUE(prepara(rl));
    const QString t = textos(rl, 0);
    EXPECT_TRUE(t.contains("Relação de Endereços das Unidades"));
    EXPECT_TRUE(t.contains("Clínica \"São José\" D'Ávila|End|Avenida Paulista 1000|Bairro|Bela Vista|Cep|01310100"))
        << t.toStdString();
    EXPECT_TRUE(t.contains("Consultório Vazio"));
    EXPECT_TRUE(t.contains("Sem Código"));  // a NULL deactivation reason is active
    EXPECT_FALSE(t.contains("Total de Unidades do Município"));
    EXPECT_FALSE(t.contains("|Município|"));
    EXPECT_EQ(rl.TotalGeral, 3);
    // The bar right after the label keeps the municipality total from matching, as that label goes
    // on with "do Município".
    EXPECT_TRUE(t.contains("Total de Unidades|3"));
}

TEST_F(Fichas, EnderecosDeUmMunicipio)
{
    TfrmRlEndUnidades rl(*consultas);
    rl.Prepara("", "355030");
    ASSERT_TRUE(prepara(rl));
    const QString t = textos(rl, 0);
    EXPECT_TRUE(t.contains("Município|SÃO PAULO|")) << t.toStdString();
    EXPECT_TRUE(t.contains("Total de Unidades do Município|3"));
    // A municipality without establishments: the no-data message only.
    TfrmRlEndUnidades vazio(*consultas);
    vazio.Prepara("", "350950");
    // Cleared so that the count after Executa is of this run alone.
    env->messages.clear();
    vazio.Executa(true, true);
    ASSERT_EQ(env->messages.size(), 1);
    EXPECT_TRUE(vazio.previews().isEmpty());
}

TEST_F(Fichas, CboPorServicoEClassificacaoAgrupadoPorGrupo)
{
    // Code 225125 comes from both nmorv041 and nmorv093 under 121/002, and 22310, one digit
    // shorter, comes from nmorv041_temp. The row with the empty classification holds 251510, which
    // is looked for in the second report only.
    dmtest::Instalacao::executa(
        inst.bancos().main,
        {"insert into nmorv041 (cd_serv, cd_class, sequencial, cd_ativ) values ('121', '002', 1, '225125')",
         "insert into nmorv041 (cd_serv, cd_class, sequencial, cd_ativ) values ('121', '002', 2, '223505')",
         "insert into nmorv093 (cd_serv, cd_class, sequencial, cd_ativ) values ('121', '002', 1, '225125')",
         "insert into nmorv041_temp (cd_serv, cd_class, sequencial, cd_ativ, descricao) values ('121', '002', 1, '22310', 'MÉDICO RESIDENTE')",
         "insert into nmorv041 (cd_serv, cd_class, sequencial, cd_ativ) values ('121', '', 3, '251510')"});
    TfrmRlEquipesSrvClass rl(*consultas);
    rl.Prepara("121", "DIAGNÓSTICO POR IMAGEM", "002", "ULTRASSONOGRAFIA");
    ASSERT_TRUE(prepara(rl));
    EXPECT_EQ(rl.qrlInfoAdicional->text, "Serv/Class : 121-DIAGNÓSTICO POR IMAGEM / 002-ULTRASSONOGRAFIA");
    const QString t = textos(rl, 0);
    // The same occupation in two tables is listed once; a code of another
    // length shows its description in parentheses.
    EXPECT_TRUE(t.contains("Grupo 1|225125 - MÉDICO CLÍNICO|22310 (MÉDICO RESIDENTE)|Grupo 2|223505 - ENFERMEIRO"))
        << t.toStdString();
    EXPECT_EQ(t.count("225125"), 1);
    // An empty classification is compared as the empty text.
    TfrmRlEquipesSrvClass semClasse(*consultas);
    semClasse.Prepara("121", "X", "", "");
    ASSERT_TRUE(prepara(semClasse));
    EXPECT_TRUE(textos(semClasse, 0).contains("Grupo 3|251510 - PSICÓLOGO CLÍNICO"));
}

TEST_F(Fichas, EstabelecimentosPorServicoEspecializado)
{
    TfrmRlEstabServEspec rl(*consultas);
    rl.Prepara("", "", "", "");
    ASSERT_TRUE(prepara(rl));
    EXPECT_EQ(rl.qrlInfoAdicional->text, "");
    const QString t = textos(rl, 0);
    EXPECT_TRUE(t.contains("Município : IBGE : 355030 - SÃO PAULO|KUVE : 2077485 - Clínica \"São José\" D'Ávila|"
                           "114 - SAÚDE BUCAL  x  001 - ATENDIMENTO ODONTOLÓGICO|"
                           "121 - DIAGNÓSTICO POR IMAGEM  x  002 - ULTRASSONOGRAFIA|"
                           "131 - OFTALMOLOGIA  x  001 - DIAGNÓSTICO EM OFTALMOLOGIA"))
        << t.toStdString();
    // Three services are listed under one establishment heading: it is printed once and not again
    // for each service.
    EXPECT_EQ(t.count("KUVE : "), 1);
    TfrmRlEstabServEspec um(*consultas);
    // The third argument is a single blank and the text after it is empty; the information line
    // must still show the service description alone, with nothing added behind it.
    um.Prepara("131", "OFTALMOLOGIA", " ", "");
    ASSERT_TRUE(prepara(um));
    EXPECT_EQ(um.qrlInfoAdicional->text, "OFTALMOLOGIA");
    EXPECT_FALSE(textos(um, 0).contains("SAÚDE BUCAL"));
    // A deactivated establishment is never listed.
    dmtest::Instalacao::executa(inst.bancos().main,
                                {"update lmorv004 set cd_motivo_desab = '01' where unidade_id = ?"},
                                {{fixtures::kUnidadeId}});
    TfrmRlEstabServEspec nenhum(*consultas);
    nenhum.Prepara("", "", "", "");
    env->messages.clear();
    nenhum.Executa(true, true);
    // The unfiltered list above had this one establishment only, so deactivating it leaves no
    // data, and Executa has to say so in exactly one message.
    EXPECT_EQ(env->messages.size(), 1);
}
