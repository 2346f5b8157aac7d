// Loading a professional with his bonds and ended bonds, and the report
// iteration over professionals.
#include "registros_fixture.h"

using registros::Registros;

TEST_F(Registros, FixtureProfessionalLoadsAsItsGoldenDescription)
{
    TProfissional p;
    ASSERT_TRUE(consultas->CarregaProfissional(fixtures::kProfA, "", true, false, p)) << inst.log().toStdString();
    registros::comparaComDourado(fields::describe(p), "profissional.txt");

    // By CPF when the id is empty: the first professional holding it.
    TProfissional porCpf;
    ASSERT_TRUE(consultas->CarregaProfissional("", fixtures::kCpfA, true, false, porCpf));
    EXPECT_EQ(porCpf, p);

    // With both, the id wins.
    ASSERT_TRUE(consultas->CarregaProfissional(fixtures::kProfB, fixtures::kCpfA, true, false, p));
    EXPECT_EQ(p.nome_prof, "José Ribeiro");
    EXPECT_TRUE(p.vinculos.isEmpty() && p.vinculos_desligados.isEmpty());

    // Without bonds when not asked for.
    ASSERT_TRUE(consultas->CarregaProfissional(fixtures::kProfA, "", false, false, p));
    EXPECT_TRUE(p.vinculos.isEmpty() && p.vinculos_desligados.isEmpty());
}

TEST_F(Registros, UnknownProfessionalGivesTheClearedRecord)
{
    TProfissional p;
    ASSERT_TRUE(consultas->CarregaProfissional(fixtures::kProfA, "", true, false, p));
    // Nothing of the earlier professional survives: not his ended bonds either.
    EXPECT_FALSE(consultas->CarregaProfissional("0000000000000000", "", true, false, p));
    EXPECT_EQ(fields::describe(p), fields::describe(TProfissional{}));
    // A key holding quotes is a value like any other.
    EXPECT_FALSE(consultas->CarregaProfissional("' or '1'='1", "", true, false, p));
    EXPECT_EQ(p.prof_id, "");
}

TEST_F(Registros, EntryDateOfTheOpenPeriod)
{
    const QString u = fixtures::kUnidadeId;
    EXPECT_EQ(consultas->BuscaDataEntradaVinculo(u, fixtures::kProfA, "225125", "010101", "S", ""), "01/02/2010");
    EXPECT_EQ(consultas->BuscaDataEntradaVinculo(u, fixtures::kProfA, "225125", "010101", "S", "01/02/2010"),
              "01/02/2010");
    EXPECT_EQ(consultas->BuscaDataEntradaVinculo(u, fixtures::kProfA, "225125", "010101", "S", "01/02/2000"), "");
    // Every period of this bond has ended.
    EXPECT_EQ(consultas->BuscaDataEntradaVinculo(u, fixtures::kProfA, "251510", "020100", "N", ""), "");
}

TEST_F(Registros, ProfessionalReportIteration)
{
    struct Caso {
        QString unidadeId, codMunGest, cpf, profId, situacao;
        QStringList nomes;
    };
    const Caso casos[] = {
        {"", "", "", "", "", {"José Ribeiro", "Maria Conceição (duplicada)", "Maria D'Ávila Conceição"}},
        {fixtures::kUnidadeId, "", "", "", "", {"Maria D'Ávila Conceição"}},
        {"", "355030", "", "", "2", {"Maria D'Ávila Conceição"}},
        {"", "", fixtures::kCpfA, "", "", {"Maria Conceição (duplicada)", "Maria D'Ávila Conceição"}},
        {"", "", "", fixtures::kProfB, "", {"José Ribeiro"}},
        {"", "", "", "", "3", {"José Ribeiro", "Maria Conceição (duplicada)"}},  // without bonds
        {"", "", "", "", "4", {"Maria Conceição (duplicada)", "Maria D'Ávila Conceição"}},  // sharing a CPF
        {"", "", "", "", "1", {"Maria D'Ávila Conceição"}},
    };
    for (const Caso& c : casos) {
        QStringList nomes;
        if (consultas->AbreProfissionaisRl(c.unidadeId, c.codMunGest, c.cpf, c.profId, c.situacao)) {
            TProfissional p;
            while (consultas->ProximoProfissionalRl(QString(), p))
                nomes << p.nome_prof;
        }
        EXPECT_EQ(nomes, c.nomes) << c.situacao.toStdString() << " " << c.unidadeId.toStdString();
        EXPECT_FALSE(dm->TransacaoConsultaAtiva());
    }
    EXPECT_FALSE(consultas->AbreProfissionaisRl("", "", "00000000000", "", ""));

    // Status "2": the professionals not awaiting approval; their bonds
    // limited to one establishment when asked.
    ASSERT_TRUE(consultas->AbreProfissionais("", "", fixtures::kCpfA, "", "", "2", true));
    TProfissional p;
    EXPECT_TRUE(consultas->ProximoProfissional(fixtures::kUnidadeIdVazia, true, true, p));
    EXPECT_EQ(p.prof_id, fixtures::kProfA);
    EXPECT_TRUE(p.vinculos.isEmpty() && p.vinculos_desligados.isEmpty());
    EXPECT_FALSE(consultas->ProximoProfissional(fixtures::kUnidadeIdVazia, true, true, p));
    EXPECT_EQ(p.nome_prof, "");
}

TEST_F(Registros, ProfessionalWithoutNameDoesNotEndTheWalk)
{
    // Ordered by name, the nameless professional comes first: the walk still
    // reads him and every one after him, and only the answer tells the end.
    dmtest::Instalacao::executa(inst.bancos().main, {"update lmorv018 set nome_prof = '' where prof_id = ?"},
                                {{QString(fixtures::kProfB)}});
    ASSERT_TRUE(consultas->AbreProfissionaisRl("", "", "", "", ""));
    QStringList ids;
    TProfissional p;
    while (consultas->ProximoProfissionalRl(QString(), p))
        ids << p.prof_id;
    EXPECT_EQ(ids.size(), 3);
    EXPECT_EQ(ids.value(0), fixtures::kProfB);
    EXPECT_EQ(p.prof_id, "");
    EXPECT_FALSE(dm->TransacaoConsultaAtiva());
}
