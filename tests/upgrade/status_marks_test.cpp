// The validation stamp and the team status mark.
#include "foundation/dm_main_fixture.h"
#include "upgrade/status_marks.h"

using dmtest::Instalacao;

namespace {

// Seeds E1 with two teams and E2 with one, all with status '2', so that a mark of '1' shows on
// each team it reaches. The establishments get neither a status nor a validation date here, and
// the tests below depend on that.
void estabelecimentosComEquipes(const Instalacao& inst)
{
    Instalacao::executa(inst.bancos().main,
                        {"insert into lmorv004 (unidade_id, kuve) values ('E1', '0000001')",
                         "insert into lmorv004 (unidade_id, kuve) values ('E2', '0000002')",
                         "insert into lmorv037 (cod_mun, cod_area, seq_equipe, unidade_id, statusmov)"
                         " values ('355030', '0001', '00000001', 'E1', '2')",
                         "insert into lmorv037 (cod_mun, cod_area, seq_equipe, unidade_id, statusmov)"
                         " values ('355030', '0001', '00000002', 'E1', '2')",
                         "insert into lmorv037 (cod_mun, cod_area, seq_equipe, unidade_id, statusmov)"
                         " values ('355030', '0002', '00000001', 'E2', '2')"});
}

// Gives each team as "establishment:status", such as "E1:2". The fixed order lets callers compare
// whole lists. E1's two teams yield equal texts, so a mark that reached just one of them would
// show as one changed entry.
QStringList statusEquipes(const Instalacao& inst)
{
    return Instalacao::consulta(inst.bancos().main,
                                "select unidade_id || ':' || statusmov from lmorv037 order by unidade_id, seq_equipe");
}

}  // namespace

TEST(StatusMarks, ValidationStampReachesTheTrimmedIdOnly)
{
    Instalacao inst;
    estabelecimentosComEquipes(inst);
    auto dm = dmtest::conectado();
    // The second taken off leaves room for a stamp read back without its fraction: one written at
    // 10:00:00.700 and read as 10:00:00 would lie before a start taken at 10:00:00.500.
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    EXPECT_TRUE(GravaDtValidacao(*dm, "  E1 ", false));
    // Matching no row is not a failure, so the answer is still true.
    EXPECT_TRUE(GravaDtValidacao(*dm, "NAOEXISTE", false));  // changes nothing
    const QStringList stamps =
        Instalacao::consulta(inst.bancos().main, "select dt_validacao from lmorv004 order by unidade_id");
    ASSERT_EQ(stamps.size(), 2);
    EXPECT_GE(QDateTime::fromString(stamps.at(0), Qt::ISODate), antes);
    EXPECT_EQ(stamps.at(1), "");
}

// An id limits the mark to the teams of that establishment, while an empty id marks the teams of
// all of them.
TEST(StatusMarks, TeamMarkOfOneEstablishmentOrOfAll)
{
    struct Caso {
        QString id;
        QStringList esperado;
    };
    const Caso casos[] = {
        {"E1", {"E1:1", "E1:1", "E2:2"}},
        {"", {"E1:1", "E1:1", "E2:1"}},
    };
    for (const Caso& c : casos) {
        // Each case needs its own installation: E1's teams, left at '1' by the first case, would
        // hide whether the empty id reaches them.
        Instalacao inst;
        estabelecimentosComEquipes(inst);
        auto dm = dmtest::conectado();
        EXPECT_TRUE(GravaStatusMovEquipes(*dm, c.id, "1", false));
        EXPECT_EQ(statusEquipes(inst), c.esperado) << c.id.toStdString();
    }
}

// With the last argument true, the functions write in the transaction already open and do not end
// it. The rollback by FinalizaTransacao(false) must therefore undo both the mark and the stamp.
TEST(StatusMarks, InTheCallersTransactionTheCallerDecides)
{
    Instalacao inst;
    estabelecimentosComEquipes(inst);
    auto dm = dmtest::conectado();
    QString usuario;
    ASSERT_TRUE(dm->IniciaTransacao(usuario));
    EXPECT_TRUE(GravaStatusMovEquipes(*dm, "E2", "1", true));
    EXPECT_TRUE(GravaDtValidacao(*dm, "E2", true));
    // Had either call ended the transaction, the rollback below would have nothing left to undo.
    EXPECT_TRUE(dm->ibtUpdates().active());
    dm->FinalizaTransacao(false);
    EXPECT_EQ(statusEquipes(inst), (QStringList{"E1:2", "E1:2", "E2:2"}));
    EXPECT_EQ(Instalacao::consulta(inst.bancos().main, "select dt_validacao from lmorv004 where unidade_id = 'E2'"),
              QStringList{""});
}

TEST(StatusMarks, FailureIsLoggedAndAnswersFalse)
{
    Instalacao inst;
    estabelecimentosComEquipes(inst);
    auto dm = dmtest::conectado();
    // A status longer than its column cannot be stored.
    EXPECT_FALSE(GravaStatusMovEquipes(*dm, "E1", "123", false));
    EXPECT_TRUE(inst.log().contains("uDmMain 9328 "));
    EXPECT_EQ(statusEquipes(inst), (QStringList{"E1:2", "E1:2", "E2:2"}));
}

// An establishment is marked when any establishment with the same register code has a team. E1B
// thus follows E1, and E4 follows E3 through the empty code. E5 stays at '3' despite its own team,
// because in SQL a NULL code equals nothing, not even itself.
TEST(StatusMarks, GlobalMarksOfTeamsAndOfEstablishmentsWithTeams)
{
    Instalacao inst;
    // E1 and E1B share a register code, E3/E4 have an empty one, E5/E6 none.
    QStringList sql;
    // The second entry is a finished SQL literal with its own quotes, so that null can be inserted
    // as a real NULL.
    const char* const estabs[][2] = {{"E1", "'0000001'"}, {"E1B", "'0000001'"}, {"E2", "'0000002'"},
                                     {"E3", "''"},        {"E4", "''"},         {"E5", "null"},
                                     {"E6", "null"}};
    for (const auto& e : estabs)
        sql << QString("insert into lmorv004 (unidade_id, kuve, statusmov) values ('%1', %2, '3')").arg(e[0], e[1]);
    int seq = 0;
    for (const char* comEquipe : {"E1", "E3", "E5"})
        sql << QString("insert into lmorv037 (cod_mun, cod_area, seq_equipe, unidade_id, statusmov)"
                       " values ('355030', '0001', '%1', '%2', '3')")
                   .arg(++seq)
                   .arg(comEquipe);
    Instalacao::executa(inst.bancos().main, sql);
    auto dm = dmtest::conectado();

    EXPECT_TRUE(GravaStatusMov_LMORV004_ComEquipes(*dm, false));
    EXPECT_EQ(Instalacao::consulta(inst.bancos().main,
                                   "select unidade_id || ':' || statusmov from lmorv004 order by unidade_id"),
              (QStringList{"E1:1", "E1B:1", "E2:3", "E3:1", "E4:1", "E5:3", "E6:3"}));
    // The first call marks establishments only; the teams wait for the call below.
    EXPECT_EQ(Instalacao::consulta(inst.bancos().main, "select distinct statusmov from lmorv037"), QStringList{"3"});

    EXPECT_TRUE(GravaStatusMov_LMORV037(*dm, false));
    EXPECT_EQ(Instalacao::consulta(inst.bancos().main, "select distinct statusmov from lmorv037"), QStringList{"1"});
}

TEST(StatusMarks, GlobalMarksInTheCallersTransactionLeaveTheEndToIt)
{
    Instalacao inst;
    estabelecimentosComEquipes(inst);
    auto dm = dmtest::conectado();
    QString usuario;
    ASSERT_TRUE(dm->IniciaTransacao(usuario));
    EXPECT_TRUE(GravaStatusMov_LMORV037(*dm, true));
    EXPECT_TRUE(GravaStatusMov_LMORV004_ComEquipes(*dm, true));
    EXPECT_TRUE(dm->ibtUpdates().active());
    dm->FinalizaTransacao(false);
    EXPECT_EQ(statusEquipes(inst), (QStringList{"E1:2", "E1:2", "E2:2"}));
    // The seed gives establishments no status, so the test counts the '1' marks left after the
    // rollback instead of comparing old values.
    EXPECT_EQ(Instalacao::consulta(inst.bancos().main, "select count(*) from lmorv004 where statusmov = '1'"),
              QStringList{"0"});
}
