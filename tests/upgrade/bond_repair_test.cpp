// The bond repair of team members and residence staff: each repair step,
// the rows it cannot repair, and the report's bytes.
#include "falha_injetada.h"
#include "foundation/dm_main_fixture.h"
#include "upgrade/bond_repair.h"
#include "support/test_paths.h"


using dmtest::Instalacao;

namespace {

// Belongs to P3, one of the two people whose rows stay unrepaired, so the report has to cope with
// a name of this length. P4, the other one, brings accented letters.
const char* const kNomeLongo = "MARIA APARECIDA DOS SANTOS OLIVEIRA DE ALBUQUERQUE";  // 50

// P1 has one bond, P2 two that differ in occupation, P3 two with the same
// occupation, P4 none.
void vinculos(const Instalacao& inst)
{
    QStringList sql;
    for (const char* cbo : {"223293", "225125", "322245"})
        sql << QString("insert into nmorv026 (cod_cbo) values ('%1')").arg(cbo);
    // No bond below uses 020101. It exists in the domain, so a member row may hold it, yet it
    // matches nobody's bond: that makes it the stale value.
    for (const char* ind : {"010101", "010102", "020101"})
        sql << QString("insert into nmorv058 (ind_vinc) values ('%1')").arg(ind);
    // Two teams of one area let the same person appear twice, which shows that a repair reaches
    // each of the rows and not just the first.
    sql << "insert into lmorv004 (unidade_id) values ('E1')"
        << "insert into lmorv039 (unidade_id, sq_residencia) values ('E1', 1)"
        << "insert into lmorv037 (cod_mun, cod_area, seq_equipe, unidade_id) values ('355030', '0001', '1', 'E1')"
        << "insert into lmorv037 (cod_mun, cod_area, seq_equipe, unidade_id) values ('355030', '0001', '2', 'E1')";
    const char* const profs[][3] = {{"P1", "11111111111", "ANA"},
                                    {"P2", "22222222222", "BRUNO"},
                                    {"P3", "33333333333", kNomeLongo},
                                    {"P4", "44444444444", "DÉBORA CONCEIÇÃO"}};
    for (const auto& p : profs)
        sql << QString("insert into lmorv018 (prof_id, cpf_prof, nome_prof) values ('%1', '%2', '%3')")
                   .arg(p[0], p[1], p[2]);
    // Professional, occupation, indicator and the tp_puv_nao_puv flag. P3's two bonds share the
    // occupation and differ in the other two values, so the occupation cannot decide between them.
    const char* const bonds[][4] = {{"P1", "223293", "010101", "1"}, {"P2", "223293", "010101", "1"},
                                    {"P2", "225125", "010102", "1"}, {"P3", "223293", "010101", "1"},
                                    {"P3", "223293", "010102", "2"}};
    for (const auto& b : bonds)
        sql << QString("insert into lmorv021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_puv_nao_puv)"
                       " values ('E1', '%1', '%2', '%3', '%4')")
                   .arg(b[0], b[1], b[2], b[3]);
    // Team, professional, occupation, indicator and flag. A repair copies the whole bond, not just
    // the indicator: P2's 225125 020101 2 becomes 225125 010102 1. P3's rows carry flag 3, which
    // neither of the two bonds has.
    const char* const membros[][5] = {
        {"1", "P1", "223293", "010101", "1"},  // equal to the bond: never changed
        {"2", "P1", "223293", "020101", "1"},  // only the indicator changed
        {"1", "P2", "225125", "020101", "2"},  // one bond of that occupation
        {"2", "P2", "225125", "020101", "2"},  // the same stale reference in another team
        {"1", "P3", "223293", "020101", "3"},  // two bonds, none singled out
        {"2", "P3", "223293", "020101", "3"},
        {"1", "P4", "322245", "010101", "1"},  // no bond at all
    };
    for (const auto& m : membros)
        sql << QString("insert into lmorv038 (cod_mun, cod_area, seq_equipe, prof_id, unidade_id, cod_cbo, ind_vinc,"
                       " tp_puv_nao_puv) values ('355030', '0001', '%1', '%2', 'E1', '%3', '%4', '%5')")
                   .arg(m[0], m[1], m[2], m[3], m[4]);
    // P1's residence row disagrees with the bond even in the occupation, 322245 against 223293. It
    // is still repaired, to 223293 010101 1, because there is just one bond it can mean.
    sql << "insert into lmorv047 (unidade_id, sq_residencia, prof_id, cod_cbo, ind_vinc, tp_puv_nao_puv)"
           " values ('E1', 1, 'P1', '322245', '020101', '2')"  // only the professional's one bond
        << "insert into lmorv047 (unidade_id, sq_residencia, prof_id, cod_cbo, ind_vinc, tp_puv_nao_puv)"
           " values ('E1', 1, 'P4', '322245', '010101', '1')";
    Instalacao::executa(inst.bancos().main, sql);
}

// Lists both reference tables together, with E and the team number or R and the residence number
// in front, so that one comparison covers them. The sort by prefix and professional sets the order
// of the expected lists.
QStringList referencias(const Instalacao& inst)
{
    QStringList r;
    for (const QStringList& l : testsupport::selectOnFile(
             inst.bancos().main,
             "select 'E' || seq_equipe, prof_id, cod_cbo, ind_vinc, tp_puv_nao_puv from lmorv038"
             " union all select 'R' || sq_residencia, prof_id, cod_cbo, ind_vinc, tp_puv_nao_puv from lmorv047"
             " order by 1, 2"))
        r << l.join(' ');
    return r;
}

// A file that cannot be opened reads as empty, the same as an empty one. Callers that compare two
// files must first check that one of them has content.
QByteArray le(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Takes the place of the program that would show the report: it notes the paths it is asked to
// open and answers with resposta, where false means that the editor did not start.
struct Abertura {
    QStringList caminhos;
    bool resposta = true;
    AbreDocumento funcao()
    {
        // The lambda captures this, so the Abertura must outlive the call it is passed to. The
        // second argument is ignored and left unset.
        return [this](const QString& c, QString*) {
            caminhos << c;
            return resposta;
        };
    }
};

}  // namespace

TEST(BondRepair, RepairsWhatOneBondExplainsAndReportsTheRest)
{
    Instalacao inst;
    vinculos(inst);
    auto dm = dmtest::conectado();
    Abertura abertura;
    QString usuario;
    ASSERT_TRUE(dm->IniciaTransacao(usuario));
    // The result counts the rows left unrepaired: P3 in two teams, P4 in one team and P4 in the
    // residence. Four rows are repaired as well, so this number alone does not tell the two apart;
    // the next test does, where it is 0 once P3 and P4 are removed.
    EXPECT_EQ(CorrigeVinculosProfissionais(*dm, true, abertura.funcao()), 4);
    EXPECT_TRUE(dm->ibtUpdates().active());  // the caller's to end
    dm->FinalizaTransacao(true);

    EXPECT_EQ(referencias(inst), (QStringList{
                                     "E1 P1 223293 010101 1",
                                     "E1 P2 225125 010102 1",
                                     "E1 P3 223293 020101 3",
                                     "E1 P4 322245 010101 1",
                                     "E2 P1 223293 010101 1",
                                     "E2 P2 225125 010102 1",
                                     "E2 P3 223293 020101 3",
                                     "R1 P1 223293 010101 1",
                                     "R1 P4 322245 010101 1",
                                 }));
    const QString relatorio = inst.pasta() + "ProfNaoCorrigidos.txt";
    const QByteArray golden = le(testsupport::sourceDir() + "/tests/upgrade/golden/ProfNaoCorrigidos.txt");
    // Without this check a golden file that was not found and a report that was not written would
    // both read as empty and compare equal.
    ASSERT_FALSE(golden.isEmpty());
    EXPECT_EQ(le(relatorio), golden);
    // Comparing the whole list also shows that the report was opened exactly once.
    EXPECT_EQ(abertura.caminhos, QStringList{relatorio});
    EXPECT_TRUE(inst.mensagens.entries.isEmpty());
    EXPECT_EQ(inst.log(), "");
}

TEST(BondRepair, TheReportIsWrittenOnlyWhenAskedAndNeeded)
{
    // The fields relatorio and tudoCorrigivel switch off one condition each: the report is not
    // asked for, or there is nothing to put in it.
    struct Caso {
        const char* nome;
        bool relatorio;
        bool tudoCorrigivel;
        bool escrito;
    };
    const Caso casos[] = {
        {"without a report (the upgrade's call)", false, false, false},
        {"nothing to report", true, true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Instalacao inst;
        vinculos(inst);
        // P3 and P4 are the ones that cannot be repaired. Without their rows the repairs still
        // take place but leave nothing to report.
        if (c.tudoCorrigivel)
            Instalacao::executa(inst.bancos().main, {"delete from lmorv038 where prof_id in ('P3', 'P4')",
                                                     "delete from lmorv047 where prof_id = 'P4'"});
        // A report left by an earlier run stays as it was.
        const QString relatorio = inst.pasta() + "ProfNaoCorrigidos.txt";
        // Known old content shows more than an absent file would: the call must neither overwrite
        // the report nor delete it.
        dmtest::escreve(relatorio, "anterior");
        auto dm = dmtest::conectado();
        Abertura abertura;
        QString usuario;
        ASSERT_TRUE(dm->IniciaTransacao(usuario));
        // The count does not depend on the report: the call without one still returns 4.
        EXPECT_EQ(CorrigeVinculosProfissionais(*dm, c.relatorio, abertura.funcao()), c.tudoCorrigivel ? 0 : 4);
        dm->FinalizaTransacao(true);
        EXPECT_EQ(le(relatorio), QByteArray("anterior"));
        EXPECT_TRUE(abertura.caminhos.isEmpty());
    }
}

TEST(BondRepair, AnEditorThatDoesNotStartIsReported)
{
    Instalacao inst;
    vinculos(inst);
    auto dm = dmtest::conectado();
    Abertura abertura;
    abertura.resposta = false;
    QString usuario;
    ASSERT_TRUE(dm->IniciaTransacao(usuario));
    CorrigeVinculosProfissionais(*dm, true, abertura.funcao());
    dm->FinalizaTransacao(true);
    // Has to stop the test on failure, since first() must not be called on an empty list.
    ASSERT_EQ(inst.mensagens.entries.size(), 1);
    EXPECT_EQ(inst.mensagens.entries.first().text, "Erro ao iniciar o Bloco de Notas.");
}

TEST(BondRepair, AFaultInTheMiddleIsLeftToTheCallersRollback)
{
    Instalacao inst;
    vinculos(inst);
    // The first repair of the residence table fails, after the team table's
    // repairs were written.
    falha::injeta(inst.bancos().main, "lmorv047", "update", "1 = 1");
    // Read before the transaction begins, as the state that the rollback has to restore.
    const QStringList antes = referencias(inst);
    auto dm = dmtest::conectado();
    QString usuario;
    ASSERT_TRUE(dm->IniciaTransacao(usuario));
    // -1 sets a failure apart from the counts, where 0 means that everything was repaired.
    EXPECT_EQ(CorrigeVinculosProfissionais(*dm, false), -1);
    EXPECT_TRUE(inst.log().contains("uDmMov - CorrigeVinculosTabela - 003 - "));
    // The repair leaves the transaction to its caller even after an error. Ending it with false
    // undoes the team rows that were already written.
    dm->FinalizaTransacao(false);
    EXPECT_EQ(referencias(inst), antes);
}

TEST(BondRepair, OnlyTheTwoReferenceTablesAndOnlyInACallersTransaction)
{
    Instalacao inst;
    auto dm = dmtest::conectado();
    CorrecaoVinculos estado;
    EXPECT_FALSE(CorrigeVinculosTabela(*dm, "LMORV038", estado));  // no transaction begun
    QString usuario;
    ASSERT_TRUE(dm->IniciaTransacao(usuario));
    // The table name is compared as a whole, so text that merely begins like a table name is
    // refused.
    EXPECT_FALSE(CorrigeVinculosTabela(*dm, "LMORV021; delete from lmorv004", estado));
    // The name is accepted in lower case too, and a table without rows counts as success.
    EXPECT_TRUE(CorrigeVinculosTabela(*dm, "lmorv047", estado));
    dm->FinalizaTransacao(true);
    // Neither the refused calls nor the empty table added a line to the shared state.
    EXPECT_EQ(estado.linhas.size(), 6);  // the heading only
}
