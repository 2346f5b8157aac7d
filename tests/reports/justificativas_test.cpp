// The justification, health-card and unbound-professional lists on the
// register fixture.
#include "fichas_fixture.h"
#include "reports/rl_justificativas.h"

using fichas::Fichas;
using namespace reports;

namespace {

const auto* kApp = ::testing::AddGlobalTestEnvironment(new fichas::Aplicacao);

}  // namespace

TEST_F(Fichas, JustificativasPorProfissional)
{
    // A second justification at a deactivated establishment, and one of the
    // duplicate professional.
    const QString ins = "insert into lmorv074 (prof_id, unidade_id, fl_artigo_port, ds_justificativa) values (?, ?, ?, ?)";
    dmtest::Instalacao::executa(inst.bancos().main, {ins, ins},
            {{fixtures::kProfA, "3550302099999", "1", "Atende em unidade fechada"},
             {"0000052998224799", fixtures::kUnidadeIdVazia, "2", "Plantão"}});

    TfrmRlJustificativasPorProf rl(*consultas);
    rl.Prepara("", "");
    ASSERT_TRUE(prepara(rl));
    EXPECT_EQ(rl.qrlInfoAdicional->text, "Seleção: Todos");
    const QString t = todas(rl);
    EXPECT_TRUE(t.contains("Relatório de Justificativas por Profissional|")) << t.toStdString();
    // By name; each professional's justifications by trade name; the
    // deactivated establishment marked.
    EXPECT_TRUE(t.contains("|Profissional :  CPF :|52998224725|JUX :|Nome :|Maria Conceição (duplicada)|"
                           "Estabelecimento :|KUVE : 2088888 - Consultório Vazio|Artigo :|2|Justificativa :|Plantão|"
                           "Profissional :  CPF :|52998224725|JUX :|898001234567890|Nome :|Maria D'Ávila Conceição|"
                           "Estabelecimento :|KUVE : 2077485 - "))
        << t.toStdString();
    EXPECT_TRUE(t.contains("|Artigo :|3|Justificativa :|Justificativa com 'aspas' e acentuação|"
                           "Estabelecimento :|KUVE : 2099999 - Desativado       (ESTABELECIMENTO DESATIVADO)|"
                           "Artigo :|1|Justificativa :|Atende em unidade fechada|#|"))
        << t.toStdString();
    EXPECT_FALSE(t.contains("José Ribeiro"));
    const QString falha = reports::testing::compareGolden(pdf(rl).toUtf8(), "justificativas.txt");
    EXPECT_TRUE(falha.isEmpty()) << falha.toStdString();

    // One professional by his id.
    TfrmRlJustificativasPorProf um(*consultas);
    um.Prepara("0000052998224799", "52998224725 - Maria Conceição (duplicada)");
    ASSERT_TRUE(prepara(um));
    EXPECT_EQ(um.qrlInfoAdicional->text, "Seleção: Profissional : 52998224725 - Maria Conceição (duplicada)");
    const QString u = todas(um);
    EXPECT_TRUE(u.contains("Plantão"));
    EXPECT_FALSE(u.contains("Maria D'Ávila"));

    // Nobody with a justification.
    dmtest::Instalacao::executa(inst.bancos().main, {"delete from lmorv074"});
    TfrmRlJustificativasPorProf vazio(*consultas);
    vazio.Prepara("", "");
    confirmaSemDados(vazio);
}

TEST_F(Fichas, ProfissionaisComESemCartao)
{
    // The same CPF and name under a second id, its card empty where the
    // first one's is null, prints once; the duplicate of another name apart.
    dmtest::Instalacao::executa(inst.bancos().main,
                                {"insert into lmorv018 (prof_id, cpf_prof, nome_prof, cod_jux) values (?, ?, ?, '')"},
                                {{"0000011144477799", fixtures::kCpfB, "José Ribeiro"}});

    TfrmRlProfJUX com(*consultas);
    com.Prepara(true);
    ASSERT_TRUE(prepara(com));
    EXPECT_EQ(com.qrlTituloRelat->text, "Profissionais com JUX");
    EXPECT_TRUE(todas(com).contains("|CPF|NOME|JUX|52998224725|Maria D'Ávila Conceição|898001234567890|TOTAL: 1|#|"))
        << todas(com).toStdString();

    TfrmRlProfJUX sem(*consultas);
    sem.Prepara(false);
    ASSERT_TRUE(prepara(sem));
    EXPECT_EQ(sem.qrlTituloRelat->text, "Profissionais sem JUX");
    const QString s = todas(sem);
    EXPECT_TRUE(s.contains("Profissionais sem JUX|Hora: 15:30:12|Versão: 3.0.40|CPF|NOME|11144477735|José Ribeiro|52998224725|"
                           "Maria Conceição (duplicada)|TOTAL: 2|#|"))
        << s.toStdString();

    // Every professional with a card: the list without card has no data.
    dmtest::Instalacao::executa(inst.bancos().main, {"update lmorv018 set cod_jux = '700000000000001'"});
    TfrmRlProfJUX vazio(*consultas);
    vazio.Prepara(false);
    confirmaSemDados(vazio);
}

TEST_F(Fichas, ProfissionaisSemVinculo)
{
    TfrmRlProfSemVinc rl(*consultas);
    ASSERT_TRUE(prepara(rl));
    EXPECT_EQ(rl.qrlTituloRelat->text, "Profissionais sem Vínculo ativo");
    // Those without a bond, by name; a professional whose bonds all ended
    // would be listed as well.
    const QString t = todas(rl);
    EXPECT_TRUE(t.contains("|CPF|JUX|NOME|11144477735|José Ribeiro|52998224725|Maria Conceição (duplicada)|"
                           "TOTAL: 2|#|"))
        << t.toStdString();
    EXPECT_FALSE(t.contains("Maria D'Ávila"));

    // A professional whose bonds all ended (rows only among the ended ones) is listed.
    dmtest::Instalacao::executa(inst.bancos().main, {"delete from lmorv021"});
    TfrmRlProfSemVinc encerrados(*consultas);
    ASSERT_TRUE(prepara(encerrados));
    EXPECT_TRUE(todas(encerrados).contains("Maria D'Ávila Conceição|TOTAL: 3|#|")) << todas(encerrados).toStdString();

    // Every professional with a bond: no data.
    const QString vinculo = "insert into lmorv021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_puv_nao_puv) values (?, ?, '225125', '010101', 'S')";
    dmtest::Instalacao::executa(inst.bancos().main, {vinculo, vinculo, vinculo},
            {{fixtures::kUnidadeId, fixtures::kProfA},
             {fixtures::kUnidadeId, fixtures::kProfB},
             {fixtures::kUnidadeId, "0000052998224799"}});
    TfrmRlProfSemVinc vazio(*consultas);
    confirmaSemDados(vazio);
}
