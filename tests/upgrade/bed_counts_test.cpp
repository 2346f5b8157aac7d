// Public-system bed counts from qualifications: the seven routines in the
// order the qualification import runs them, on one small database.
#include "falha_injetada.h"
#include "foundation/dm_main_fixture.h"
#include "upgrade/bed_counts.h"

#include <QDate>

using dmtest::Instalacao;

namespace {

// One row of lmorv002, with the fields in the column order of the select in linhasLeitos. Seed
// data and expected tables share it, so the same literal reads alike in both places.
struct Leito {
    const char *unidade, *leito, *tipo;
    int exist, contr, puv;
    const char* usuario;
};

// Reads the bed table as one line of text per row, such as "E1 75 1 10 0 1 U". The sort over
// establishment, bed code and bed type fixes the order that the comparisons below rely on.
QStringList linhasLeitos(const Instalacao& inst)
{
    QStringList linhas;
    for (const QStringList& l : testsupport::selectOnFile(
             inst.bancos().main, "select unidade_id, cod_leito, codtpleito, qtde_exist, qtde_contr, qtde_puv, usuario"
                                 " from lmorv002 order by unidade_id, cod_leito, codtpleito"))
        linhas << l.join(' ');
    return linhas;
}

// Formats rows the way linhasLeitos reads them. Nothing is sorted here, so the caller must list
// the rows by establishment, bed code and bed type, or equal tables would compare as different.
QStringList esperado(std::initializer_list<Leito> leitos)
{
    QStringList linhas;
    for (const Leito& l : leitos)
        linhas << QString("%1 %2 %3 %4 %5 %6 %7")
                      .arg(l.unidade, l.leito, l.tipo)
                      .arg(l.exist)
                      .arg(l.contr)
                      .arg(l.puv)
                      .arg(l.usuario);
    return linhas;
}

// Open competence 202305. E1 and E2 hold qualifications, E3 only stale
// beds; the correction table knows E1, E2 and an establishment that is gone.
void leitosEHabilitacoes(const Instalacao& inst)
{
    // Clearing the table first leaves 202305 as the one competence the routines can find.
    QStringList sql = {"delete from kuvehist",
                       "insert into kuvehist (competencia, usuario) values ('202305', 'MORV')"};
    // The list also holds codes without a seeded bed, such as 78, 87 and 93, because the routines
    // are expected to insert rows for them.
    for (const char* l : {"65", "74", "75", "76", "77", "78", "79", "80", "81", "82", "83", "85", "86", "87", "92", "93"})
        sql << QString("insert into nmorv001 (cod_leito) values ('%1')").arg(l);
    for (const char* h : {"0636", "2601", "2602", "2603", "2604", "2605", "2606", "2610", "2611", "2696", "2802", "2803"})
        sql << QString("insert into nmorv051 (cd_habilitacao) values ('%1')").arg(h);
    for (const char* e : {"E1", "E2", "E3"})
        sql << QString("insert into lmorv004 (unidade_id) values ('%1')").arg(e);
    // Every row starts with a public count (the sixth value) above zero, so that zeroing a bed
    // shows. The type 1 bed 74 of E1 sits beside qualification 2696, which is expected to produce
    // a type 3 row and leave this one at 9.
    const Leito leitos[] = {
        {"E1", "75", "1", 10, 0, 1, "U"}, {"E1", "75", "3", 10, 0, 1, "U"}, {"E1", "74", "1", 9, 0, 9, "U"},
        {"E1", "65", "1", 2, 0, 2, "U"},  {"E2", "76", "3", 5, 0, 2, "U"},  {"E2", "82", "1", 6, 0, 1, "U"},
        {"E3", "75", "3", 8, 0, 8, "U"},  {"E3", "81", "3", 3, 0, 3, "U"},  {"E3", "92", "3", 1, 0, 1, "U"},
    };
    for (const Leito& l : leitos)
        sql << QString("insert into lmorv002 (unidade_id, cod_leito, codtpleito, qtde_exist, qtde_contr, qtde_puv,"
                       " usuario) values ('%1', '%2', '%3', %4, %5, %6, '%7')")
                   .arg(l.unidade, l.leito, l.tipo)
                   .arg(l.exist)
                   .arg(l.contr)
                   .arg(l.puv)
                   .arg(l.usuario);
    // The field final holds a complete SQL literal, quotes included, because the insert below puts
    // %3 in unquoted. That is how one row can carry null.
    struct Habilitacao {
        const char *unidade, *codigo, *final;
        int leitos;
    };
    // The end dates lie around the open competence 202305: 2610 ends in that very month and still
    // counts, 2611 ends in 202304 and does not. E3's one qualification has a null end and gives it
    // nothing: no row is added and its beds go to zero.
    const Habilitacao habilitacoes[] = {
        {"E1", "2601", "'202312'", 5}, {"E1", "2603", "'202306'", 3}, {"E1", "2603", "'202312'", 7},
        {"E1", "2602", "'202312'", 2}, {"E1", "2610", "'202305'", 3}, {"E1", "2696", "'202312'", 6},
        {"E1", "2802", "'202312'", 4}, {"E1", "2803", "'202312'", 3}, {"E2", "0636", "'202312'", 4},
        {"E2", "2604", "'202301'", 9}, {"E2", "2605", "'202312'", 4}, {"E2", "2611", "'202304'", 5},
        {"E2", "2802", "'202312'", 12}, {"E3", "2606", "null", 2},
    };
    for (const Habilitacao& h : habilitacoes)
        sql << QString("insert into lmorv045 (unidade_id, co_habilitacao, cmpt_final, qt_leitos)"
                       " values ('%1', '%2', %3, %4)")
                   .arg(h.unidade, h.codigo, h.final)
                   .arg(h.leitos);
    for (const char* a : {"('E1', 10)", "('E2', 10)", "('GONE', 5)"})
        sql << QString("insert into acerto_leito65 (unidade_id, qtde_puv) values %1").arg(a);
    Instalacao::executa(inst.bancos().main, sql);
}

}  // namespace

TEST(BedCounts, QualificationsGiveThePublicSystemBeds)
{
    Instalacao inst;
    leitosEHabilitacoes(inst);
    auto dm = dmtest::conectado();

    // The routines run on each other's results and the table is compared once, after the last.
    // When a row is wrong, its user column narrows the search: U marks a seeded row, MORV or
    // VERSAO_2840 a row that was added.
    EXPECT_TRUE(AtualizaLeitosHabilitacao(*dm));
    EXPECT_TRUE(AtualizaLeitosHabilitacaoSoma(*dm));
    EXPECT_TRUE(AtualizaLeitosHabilitacao2(*dm));
    // This call zeroes E3's beds 75 and 92 but not 81, which is left to the Soma variant after it;
    // the next test runs this one alone and finds 81 still at 3.
    EXPECT_TRUE(ZeraLeitosSemHabilitacao(*dm));
    EXPECT_TRUE(ZeraLeitosSemHabilitacaoSoma(*dm));
    EXPECT_TRUE(AcertaLeito65(*dm));
    EXPECT_TRUE(AcertaLeito65Habilitacao(*dm));

    // The whole table is compared, so surplus rows fail too. Zeroing changes the public count and
    // keeps the row and its existing beds: E3's bed 75 goes from 8 0 8 to 8 0 0. E1's seeded bed
    // 65 of type 1 must be gone, with a type 3 row in its place.
    EXPECT_EQ(linhasLeitos(inst),
              esperado({
                  {"E1", "65", "3", 3, 0, 3, "VERSAO_2840"},  // 10 of the correction less 4 + 3 of 2802/2803
                  {"E1", "74", "1", 9, 0, 9, "U"},            // another bed type: left alone, still qualified
                  {"E1", "74", "3", 0, 0, 6, "MORV"},         // typed qualification 2696
                  {"E1", "75", "1", 10, 0, 5, "U"},           // both bed types of 2601
                  {"E1", "75", "3", 10, 0, 5, "U"},
                  {"E1", "78", "3", 0, 0, 7, "MORV"},         // two rows of 2603: the last selected stays
                  {"E1", "81", "3", 0, 0, 5, "MORV"},         // 2602 + 2610 (valid in the open competence)
                  {"E1", "92", "3", 0, 0, 4, "MORV"},
                  {"E1", "93", "3", 0, 0, 3, "MORV"},
                  {"E2", "76", "3", 5, 0, 0, "U"},            // 2604 expired
                  {"E2", "82", "1", 6, 0, 4, "U"},            // 2605 only: 2611 expired
                  {"E2", "87", "2", 0, 0, 4, "MORV"},         // 0636: bed type 2
                  {"E2", "92", "3", 0, 0, 12, "MORV"},        // 12 beds of 2802 >= 10: no bed 65 left
                  {"E3", "75", "3", 8, 0, 0, "U"},            // no qualification
                  {"E3", "81", "3", 3, 0, 0, "U"},
                  {"E3", "92", "3", 1, 0, 0, "U"},
              }));
    // New rows carry today's date; the establishment that is gone got nothing.
    EXPECT_EQ(Instalacao::consulta(inst.bancos().main,
                                   "select distinct data_atu from lmorv002 where usuario in ('MORV', 'VERSAO_2840')"),
              QStringList{QDate::currentDate().toString(Qt::ISODate)});
    // Called without an outer transaction, the routines have to end the ones they begin.
    EXPECT_FALSE(dm->ibtUpdates().active());
}

TEST(BedCounts, EmptyCorrectionTableAndNoOpenCompetence)
{
    Instalacao inst;
    leitosEHabilitacoes(inst);
    // 190001 lies before any real competence, so E2's qualifications would count as expired if
    // some month were still used for the comparison.
    Instalacao::executa(inst.bancos().main, {"delete from acerto_leito65",
                                             "update lmorv045 set cmpt_final = '190001' where unidade_id = 'E2'"});
    // Taken after the changes above, so that it is the baseline for the calls and not for the
    // seeding.
    const QStringList antes = linhasLeitos(inst);
    auto dm = dmtest::conectado();
    // No competence, not even the one a start opens.
    Instalacao::executa(inst.bancos().main, {"delete from kuvehist"});
    EXPECT_TRUE(AcertaLeito65(*dm));
    EXPECT_TRUE(AcertaLeito65Habilitacao(*dm));
    EXPECT_EQ(linhasLeitos(inst), antes);
    // Without an open competence every dated qualification is valid.
    EXPECT_TRUE(ZeraLeitosSemHabilitacao(*dm));
    // In sort order the first six rows are the four of E1 and the two of E2, and they keep their
    // counts. E3, whose qualification has no end date, loses beds 75 and 92.
    const QStringList depois = antes.mid(0, 6) + QStringList{"E3 75 3 8 0 0 U", "E3 81 3 3 0 3 U", "E3 92 3 1 0 0 U"};
    EXPECT_EQ(linhasLeitos(inst), depois);
}

TEST(BedCounts, AFaultInTheMiddleLeavesTheBedsAsBefore)
{
    Instalacao inst;
    leitosEHabilitacoes(inst);
    // E1's beds are written first; the first write for E2 fails.
    falha::injeta(inst.bancos().main, "lmorv002", "insert or update", "new.unidade_id = 'E2'");
    const QStringList antes = linhasLeitos(inst);
    auto dm = dmtest::conectado();
    EXPECT_FALSE(AtualizaLeitosHabilitacao(*dm));
    // Part of the work was already written when the fault struck, so equality here proves a
    // rollback and not merely an early stop.
    EXPECT_EQ(linhasLeitos(inst), antes);
    // The log has to carry both the routine's own code and the text of the database error.
    EXPECT_TRUE(inst.log().contains("uDmMain 12061")) << inst.log().toStdString();
    EXPECT_TRUE(inst.log().contains("falha injetada"));
    EXPECT_FALSE(dm->ibtUpdates().active());
}
