// The steps of the upgrade on small databases: the work files' bytes, the
// establishment key correction with the history renumbering, and the
// unbinding of professionals from deactivated establishments.
#include "instalacao_antiga.h"

#include "upgrade/driver/chaves_estabelecimento.h"
#include "upgrade/driver/desliga_vinculos.h"
#include "support/test_paths.h"

#include <QDir>
#include <QFile>

using dmtest::Instalacao;

namespace {

// A file that cannot be opened reads as a marker text rather than as nothing, so a check for an
// empty work file fails when the file was not written at all.
QByteArray le(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

// Compares a work file with its golden file (GKUVE_UPDATE_GOLDEN=1 writes it).
void comparaComGolden(const QString& arquivo, const QString& nome)
{
    const QString golden = testsupport::sourceDir() + "/tests/upgrade/golden/" + nome;
    // With the variable set, the golden file is overwritten first and then compared with the file
    // it was just copied from. Such a run records the bytes and does not check them, so the new
    // golden needs reading before it is kept.
    if (qEnvironmentVariableIsSet("GKUVE_UPDATE_GOLDEN")) {
        QFile f(golden);
        // A failed assertion returns from this helper only, and the calling test goes on to its
        // next file. The inner block also closes the file, which flushes it before the comparison
        // below reads it back.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(le(arquivo));
    }
    EXPECT_EQ(le(arquivo), le(golden)) << nome.toStdString();
}

// One database of the current layout is exported twice, and only the version index handed to the
// export differs. That index decides which columns and tables are written, so each index has its
// own golden files.
TEST(Exportacao, workFilesHaveTheirBytes)
{
    Instalacao inst;
    // The bond below names professional P1, for whom no row is inserted, so the foreign keys have
    // to go before the rows come in.
    antiga::ignora(inst.bancos().main, schema::dropForeignKeyStatements());
    // The values are the ones a text format can easily spoil: a tab and a line break inside a
    // name, blanks around a number, a negative number, a timestamp at midnight and rows that are
    // mostly null. In E3 the C++ escapes leave C:\SALA\N in the database, a backslash followed by
    // a letter.
    Instalacao::executa(
        inst.bancos().main,
        {"insert into lmorv004 (unidade_id, r_social, numero, data_exped, dt_validacao, data_atu, nu_latitude) "
         "values ('E1', 'CLÍNICA' || ascii_char(9) || 'UM' || ascii_char(13) || ascii_char(10) || 'FIM', ' 10 ', "
         "'2014-02-01', '2014-08-22 10:05:07', '2014-08-22', '-23.5')",
         "insert into lmorv004 (unidade_id, dt_validacao) values ('E2', '2014-08-22 00:00:00')",
         // A backslash and a fraction of a second come back as written.
         "insert into lmorv004 (unidade_id, r_social, dt_validacao) values ('E3', 'C:\\SALA\\N', "
         "'2014-08-22 10:05:07.250')",
         "insert into lmorv021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_puv_nao_puv, cghoraoutr, tp_preceptor, "
         "tp_residente, dt_iniativ) values ('E1', 'P1', '223293', '010101', '1', -4, '1', '0', '2013-12-31')"});
    auto dm = dmtest::conectado();
    for (int indice : {112, 62}) {
        // Each pass needs a fresh folder. Index 112 runs first and writes LMORV093.KUVE, and in a
        // shared folder that file would still be there when index 62 is checked for its absence.
        const auto pasta = testsupport::makeTempDir();
        atualizacao::Estado estado;
        estado.indiceVersaoAnterior = indice;
        // The export reads the old version from the state object, not from the database. The
        // folder needs its closing slash because file names are appended to it directly.
        atualizacao::Contexto contexto{*dm, nullptr, pasta->path() + "/", estado};
        ASSERT_TRUE(atualizacao::ExportaTabelas(contexto, atualizacao::Base::Principal));
        const QString sufixo = QString("_%1").arg(indice);
        comparaComGolden(contexto.pasta + "LMORV004.KUVE", "LMORV004" + sufixo + ".KUVE");
        comparaComGolden(contexto.pasta + "LMORV021.KUVE", "LMORV021" + sufixo + ".KUVE");
        // A table without rows gives an empty file; a table the version
        // did not have gives none.
        EXPECT_EQ(le(contexto.pasta + "LMORV039.KUVE"), QByteArray());
        // The table counts as present from index 106 on: 112 must write the file and 62 must not.
        EXPECT_EQ(QFile::exists(contexto.pasta + "LMORV093.KUVE"), indice >= 106);
    }
}

// The new key is codmungest followed by kuve, so 355030 and 2000001 give 3550302000001. An
// establishment that lacks either part keeps its temporary key, and the run still counts as a
// success.
TEST(CorrecaoChaves, temporaryKeysBecomeMunicipalityAndCode)
{
    Instalacao inst;
    // No key carries a change along: as while the upgrade runs it.
    antiga::ignora(inst.bancos().main, schema::dropForeignKeyStatements());
    // T1 and T5 can be renumbered, the second row already has its final key, T3 has an empty code
    // and T4 no municipality. The lmorv081 row names two establishments that both change, so both
    // of its columns have to follow, each to a different key.
    Instalacao::executa(
        inst.bancos().main,
        {"insert into lmorv004 (unidade_id, kuve, codmungest) values ('T1', '2000001', '355030')",
         "insert into lmorv004 (unidade_id, kuve, codmungest) values ('3550302000002', '2000002', '355030')",
         "insert into lmorv004 (unidade_id, kuve, codmungest) values ('T3', '', '355030')",
         "insert into lmorv004 (unidade_id, kuve, codmungest) values ('T4', '2000004', null)",
         "insert into lmorv004 (unidade_id, kuve, codmungest) values ('T5', '2000005', '355030')",
         "insert into lmorv081 (unidade_id, unidade_id_central, data_ativ) values ('T5', 'T1', '2014-01-01')",
         "insert into lmorv035 (no_tabela, comp_chv1, unidade_id) values ('LMORV004', 'T1', 'T1')",
         "insert into lmorv077 (cod_mun, cod_area, seq_equipe, kuve, unidade_id) values ('355030', '0001', '01', "
         "'2000001', 'T1')"});
    // Two versions of one establishment share the old key and differ in their period, so the
    // renumbering has to reach both rows and not just the current one.
    Instalacao::executa(
        inst.bancos().history,
        {"insert into lmorv004 (unidade_id, cmpt_ini, cmpt_fim) values ('T1', '201301', '201312')",
         "insert into lmorv004 (unidade_id, cmpt_ini, cmpt_fim) values ('T1', '201401', '999912')",
         "insert into lmorv042 (no_tabela, comp_chv1) values ('LMORV004', 'T1')"});
    {
        auto dm = dmtest::conectado();
        TdmHistorico historico(*dm);
        EXPECT_TRUE(atualizacao::CorrigeUnidadeId(*dm, historico)) << inst.log().toStdString();
    }
    // The keys are sorted as text, which puts the two unchanged temporary keys after the numeric
    // ones.
    EXPECT_EQ(Instalacao::consulta(inst.bancos().main, "select unidade_id from lmorv004 order by unidade_id"),
              (QStringList{"3550302000001", "3550302000002", "3550302000005", "T3", "T4"}));
    EXPECT_EQ(testsupport::selectOnFile(inst.bancos().main, "select unidade_id, unidade_id_central from lmorv081"),
              (QList<QStringList>{{"3550302000005", "3550302000001"}}));
    EXPECT_EQ(Instalacao::consulta(inst.bancos().main, "select unidade_id from lmorv035"), QStringList{"3550302000001"});
    // The team links follow their establishment.
    EXPECT_EQ(Instalacao::consulta(inst.bancos().main, "select unidade_id from lmorv077"), QStringList{"3550302000001"});
    // Every version in the history database, the journal keeps the former id.
    EXPECT_EQ(Instalacao::consulta(inst.bancos().history, "select unidade_id from lmorv004"),
              (QStringList{"3550302000001", "3550302000001"}));
    EXPECT_EQ(Instalacao::consulta(inst.bancos().history, "select comp_chv1 from lmorv042"), QStringList{"T1"});
}

// The renumbering of one establishment is all or nothing across its tables and across both
// databases. Here lmorv006 can take the new key but lmorv069 cannot, so the lmorv006 row must end
// up with T1 again.
TEST(CorrecaoChaves, aFailingStatementKeepsTheOldKeyEverywhere)
{
    Instalacao inst;
    antiga::ignora(inst.bancos().main, schema::dropForeignKeyStatements());
    // T1 would become 3550302000001, which lmorv069 already holds, so its update fails on a
    // duplicate key.
    Instalacao::executa(inst.bancos().main,
                        {"insert into lmorv004 (unidade_id, kuve, codmungest) values ('T1', '2000001', '355030')",
                         "insert into lmorv006 (unidade_id, codatprest, cod_conven) values ('T1', '02', '02')",
                         // a row of the new key in a later table: its key refuses the renumbering
                         "insert into lmorv069 (unidade_id) values ('3550302000001')",
                         "insert into lmorv069 (unidade_id) values ('T1')"});
    Instalacao::executa(inst.bancos().history,
                        {"insert into lmorv004 (unidade_id, cmpt_ini, cmpt_fim) values ('T1', '201401', '999912')"});
    {
        auto dm = dmtest::conectado();
        TdmHistorico historico(*dm);
        EXPECT_FALSE(atualizacao::CorrigeUnidadeId(*dm, historico));
    }
    // The log has to name the statement that failed, as the return value only says that something
    // did.
    EXPECT_TRUE(inst.log().contains("udmMain 123 update lmorv069"));
    EXPECT_EQ(Instalacao::consulta(inst.bancos().main, "select unidade_id from lmorv006"), QStringList{"T1"});
    // The history row has no conflict of its own. It keeps T1 because a key changed in one
    // database only would cut the establishment off from its earlier versions.
    EXPECT_EQ(Instalacao::consulta(inst.bancos().history, "select unidade_id from lmorv004"), QStringList{"T1"});
}

TEST(RenumeracaoHistorico, oneFailingStatementRollsBackTheOthers)
{
    Instalacao inst;
    // Indexes and primary keys go first, because Firebird refuses to drop a column that one of
    // them still uses.
    antiga::ignora(inst.bancos().history, schema::dropIndexStatements(schema::DatabaseId::History) +
                                              schema::dropPrimaryKeyStatements(schema::DatabaseId::History));
    // Without its unidade_id column, lmorv092 makes its own update fail while the lmorv004 row
    // could be renumbered without trouble.
    Instalacao::executa(inst.bancos().history,
                        {"insert into lmorv004 (unidade_id, cmpt_ini, cmpt_fim) values ('T1', '201401', '999912')",
                         "alter table lmorv092 drop unidade_id"});
    auto dm = dmtest::conectado();
    TdmHistorico historico(*dm);
    EXPECT_FALSE(historico.TrocaUnidadeId("T1", "N1"));
    // One failing statement gives one log entry; the other tables add none.
    EXPECT_EQ(inst.log().count("udmHistorico 2796 "), 1);
    EXPECT_TRUE(inst.log().contains("update LMORV092"));
    dm->DesconectaBd();
    EXPECT_EQ(Instalacao::consulta(inst.bancos().history, "select unidade_id from lmorv004"), QStringList{"T1"});
}

TEST(DesligamentoVinculos, bondsOfDeactivatedEstablishmentsBecomeClosedPeriods)
{
    Instalacao inst;
    // A fixed day keeps the 60-day limit exact whenever the test runs. From 22 June there are 8
    // days left in June, 31 in July and 22 in August, 61 in all; from 23 June there are 60, which
    // is not yet enough.
    const QDate hoje(2014, 8, 22);
    antiga::ignora(inst.bancos().main, schema::dropForeignKeyStatements());
    Instalacao::executa(
        inst.bancos().main,
        {// motive 05: whatever the date; motive 01: 61 days ago yes, 60 days ago not yet
         "insert into lmorv004 (unidade_id, cd_motivo_desab, data_atu) values ('D05', '05', '2014-08-21')",
         "insert into lmorv004 (unidade_id, cd_motivo_desab, data_atu) values ('D61', '01', '2014-06-22')",
         "insert into lmorv004 (unidade_id, cd_motivo_desab, data_atu) values ('D60', '01', '2014-06-23')",
         "insert into lmorv004 (unidade_id, cd_motivo_desab, data_atu) values ('ATV', '', '2014-01-01')",
         "insert into lmorv021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_puv_nao_puv, cghoraoutr, cg_horaamb) "
         "values ('D05', 'P1', '1', '010101', '1', 10, 20)",
         "insert into lmorv021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_puv_nao_puv) values ('D61', 'P1', '1', '010101', '1')",
         "insert into lmorv021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_puv_nao_puv) values ('D61', 'P2', '1', '010101', '1')",
         "insert into lmorv021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_puv_nao_puv) values ('D60', 'P1', '1', '010101', '1')",
         "insert into lmorv021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_puv_nao_puv) values ('ATV', 'P1', '1', '010101', '1')",
         // P2's open period at D61 is closed; P1 had period 4 elsewhere
         "insert into lmorv068 (unidade_id, prof_id, seq_profdesvinc, cod_cbo, ind_vinc, tp_puv_nao_puv, dt_entrada) "
         "values ('D61', 'P2', 7, '1', '010101', '1', '2010-03-01')",
         "insert into lmorv068 (unidade_id, prof_id, seq_profdesvinc, dt_desligamento) values ('X', 'P1', 4, '2012-01-01')"});
    {
        auto dm = dmtest::conectado();
        EXPECT_TRUE(atualizacao::DesligaVinculosProf_EstabDesativados(*dm, QString(), hoje)) << inst.log().toStdString();
    }
    // ATV has no deactivation motive and D60 is still within the limit, so both keep their bonds.
    EXPECT_EQ(Instalacao::consulta(inst.bancos().main, "select unidade_id from lmorv021 order by 1"),
              (QStringList{"ATV", "D60"}));
    // New periods are numbered per professional across establishments: P1 had 4 at X, so D05 gets
    // 5 and D61 gets 6, while P2 keeps 7 because an open period is closed in place. The leaving
    // date is the establishment's last update, not today. A new period has no entry date, the
    // bond's hours are carried over, and competencia is an empty text, not null.
    EXPECT_EQ(testsupport::selectOnFile(
                  inst.bancos().main,
                  "select unidade_id, prof_id, seq_profdesvinc, dt_entrada, dt_desligamento, cd_motivo_deslig, cghoraoutr, "
                  "cg_horaamb, coalesce(competencia, '<null>'), usuario from lmorv068 where unidade_id <> 'X' order by 1, 2"),
              (QList<QStringList>{
                  {"D05", "P1", "5", "", "2014-08-21", "10", "10", "20", "", "MORV_3.0.40"},
                  {"D61", "P1", "6", "", "2014-06-22", "10", "0", "0", "", "MORV_3.0.40"},
                  {"D61", "P2", "7", "2010-03-01", "2014-06-22", "10", "0", "0", "", "MORV_3.0.40"},
              }));
}

// A bond without an open period under its own key closes the one it has
// under the other flag (by its number, entry date kept, the bond's flag),
// unless a bond of that flag is there to own it.
TEST(DesligamentoVinculos, aBondClosesItsPeriodUnderTheOtherFlag)
{
    Instalacao inst;
    antiga::ignora(inst.bancos().main, schema::dropForeignKeyStatements());
    // Establishment, occupation and bond code are the same throughout, so within one professional
    // only the flag tells bonds and periods apart.
    const auto vinculo = [](const char* prof, const char* tp) {
        return QString("insert into lmorv021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_puv_nao_puv) "
                       "values ('D05', '%1', '225125', '010501', '%2')").arg(prof, tp);
    };
    // The third placeholder has no quotes in the statement, so that a null pointer becomes an SQL
    // null and not the text 'null'; a real flag brings its own quotes.
    const auto periodo = [](const char* prof, int seq, const char* tp, const char* entrada) {
        return QString("insert into lmorv068 (unidade_id, prof_id, seq_profdesvinc, cod_cbo, ind_vinc, tp_puv_nao_puv, "
                       "dt_entrada) values ('D05', '%1', %2, '225125', '010501', %3, '%4')")
            .arg(prof).arg(seq).arg(tp ? QString("'%1'").arg(tp) : QString("null"), entrada);
    };
    Instalacao::executa(
        inst.bancos().main,
        {"insert into lmorv004 (unidade_id, cd_motivo_desab, data_atu) values ('D05', '05', '2014-08-21')",
         // P1: the "S" period is the "S" bond's; the "N" bond gets a new one.
         vinculo("P1", "N"), vinculo("P1", "S"), periodo("P1", 1, "S", "2010-01-01"),
         // P2: the lower of two "S" periods; the other is left as it is.
         vinculo("P2", "N"), periodo("P2", 1, "S", "2011-01-01"), periodo("P2", 2, "S", "2011-02-01"),
         // P3: a period without a flag, of its only bond.
         vinculo("P3", "N"), periodo("P3", 1, nullptr, "2012-01-01")});
    {
        auto dm = dmtest::conectado();
        EXPECT_TRUE(atualizacao::DesligaVinculosProf_EstabDesativados(*dm, QString(), QDate(2014, 8, 22)))
            << inst.log().toStdString();
    }
    // All four bonds go, whether they closed a period of their own flag, took one over or needed a
    // new one.
    EXPECT_EQ(Instalacao::consulta(inst.bancos().main, "select count(*) from lmorv021"), QStringList{"0"});
    // P1's "N" bond may not take period 1, which the "S" bond owns, so it gets number 2 without an
    // entry date. P2's period 1 and P3's period change to the flag "N" as they close. A dash
    // stands for null, which shows that P2's period 2 is still open.
    EXPECT_EQ(testsupport::selectOnFile(
                  inst.bancos().main,
                  "select prof_id, seq_profdesvinc, tp_puv_nao_puv, coalesce(cast(dt_entrada as varchar(10)), '-'), "
                  "coalesce(cast(dt_desligamento as varchar(10)), '-'), coalesce(cd_motivo_deslig, '-') "
                  "from lmorv068 order by 1, 2"),
              (QList<QStringList>{
                  {"P1", "1", "S", "2010-01-01", "2014-08-21", "10"},
                  {"P1", "2", "N", "-", "2014-08-21", "10"},
                  {"P2", "1", "N", "2011-01-01", "2014-08-21", "10"},
                  {"P2", "2", "S", "2011-02-01", "-", "-"},
                  {"P3", "1", "N", "2012-01-01", "2014-08-21", "10"},
              }));
}

}  // namespace
