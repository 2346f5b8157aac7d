// The deletions of the process runner: a municipality's establishments, and
// professionals without a bond.
#include "exportacao_ambiente.h"

using namespace exportacao_teste;

// Runs the deletions against the fixture's database. Faults come from a trigger inside the
// database, so the code under test meets them in the middle of its own work.
class ExclusoesProcesso : public Ambiente {
protected:
    // A statement that fails inside the deletion, as a database fault would.
    void falhaAoExcluir(const QString& tabela, const QString& condicao)
    {
        // The exception is created first because the trigger body names it. Both names are fixed,
        // so a test can call this once per database.
        executa({"create exception e_teste 'falha de teste'"});
        // The condition goes into the trigger body as written and is evaluated for each row about
        // to be deleted, so it may read old.unidade_id and the like.
        executa({"create trigger t_teste for " + tabela + " before delete as begin if (" + condicao +
                 ") then exception e_teste; end"});
    }
};

TEST_F(ExclusoesProcesso, municipalityLosesEveryEstablishmentWithACode)
{
    // A municipality with nothing to delete counts as success: the call returns true and no table
    // changes.
    const auto antes = tabelas();
    EXPECT_TRUE(mov->ExcluiMunicipio("350950"));
    EXPECT_EQ(tabelas(), antes);

    EXPECT_TRUE(mov->ExcluiMunicipio("355030"));
    // The one without a register code selects no id and stays.
    EXPECT_EQ(linhas("select unidade_id from lmorv004"), QStringList{kSemCodigo});
    // The rows that hang on the establishments go too, and lmorv035 keeps no record of an
    // exclusion.
    EXPECT_EQ(valor("select count(*) from lmorv021"), QString("0"));
    EXPECT_EQ(valor("select count(*) from lmorv037"), QString("0"));
    EXPECT_EQ(valor("select count(*) from lmorv035"), QString("0"));
    EXPECT_EQ(diario(), QStringList());
    EXPECT_EQ(inst.log(), QString());
}

TEST_F(ExclusoesProcesso, aFailingEstablishmentKeepsTheWholeMunicipality)
{
    // One row alone is refused, so others of 355030 may already be deleted when the fault comes.
    // Comparing whole tables shows that those come back as well.
    falhaAoExcluir("lmorv004", "old.unidade_id = '3550302099999'");
    const auto antes = tabelas();
    EXPECT_FALSE(mov->ExcluiMunicipio("355030"));
    EXPECT_EQ(tabelas(), antes);
    EXPECT_TRUE(inst.log().contains("uDmMov 1010 ")) << inst.log().toStdString();
}

TEST_F(ExclusoesProcesso, professionalsWithoutAnyBond)
{
    // The parameter lists pair with the statements by position: the second alone has a
    // placeholder, filled with U. The first professional has a bond ended on 2013-12-31, the other
    // has nothing.
    executa({"insert into lmorv018 (prof_id, cpf_prof, nome_prof) values ('0000000000000001', '00000000191', 'Só"
             " Desligado')",
             "insert into lmorv068 (unidade_id, prof_id, seq_profdesvinc, cod_cbo, ind_vinc, tp_puv_nao_puv,"
             " competencia, dt_entrada, dt_desligamento) values (?, '0000000000000001', 1, '225125', '010101', 'S',"
             " '201401', '2010-01-01', '2013-12-31')",
             "insert into lmorv018 (prof_id, cpf_prof, nome_prof) values ('0000000000000002', '00000000272', 'Sem"
             " Nada')"},
            {{}, {U}, {}});
    EXPECT_TRUE(mov->ExcluiProfissionaisSemVinculo());
    // A bond, a team membership or an ended bond keeps a professional.
    EXPECT_EQ(linhas("select prof_id from lmorv018 order by prof_id"),
              (QStringList{"0000000000000001", fixtures::kProfB, fixtures::kProfA}));
    EXPECT_EQ(inst.log(), QString());
}

TEST_F(ExclusoesProcesso, aFailingDeletionOfProfessionalsKeepsThemAll)
{
    // The condition holds for any row, so the first professional to be deleted raises the
    // exception.
    falhaAoExcluir("lmorv018", "1 = 1");
    const QStringList antes = linhas("select prof_id from lmorv018 order by prof_id");
    EXPECT_FALSE(mov->ExcluiProfissionaisSemVinculo());
    EXPECT_EQ(linhas("select prof_id from lmorv018 order by prof_id"), antes);
    EXPECT_TRUE(inst.log().contains("uDmMov 0031 ")) << inst.log().toStdString();
}
