// The whole-database repairs: each on a small database with rows that need
// it and rows that do not (before -> after of the table it repairs).
#include "falha_injetada.h"
#include "foundation/dm_main_fixture.h"
#include "upgrade/data_repairs.h"

#include <functional>

using dmtest::Instalacao;

namespace {

// One database for every repair. The bond-indicator and equipment foreign
// keys are dropped, as they are while an upgrade reloads its tables.
void registro(const Instalacao& inst)
{
    // Rows come in groups, one per repair, and most groups pair a row to change with one to keep.
    // The teams are the densest: in area 0001 team 1 has a null name and a named area, team 4 is
    // of type 05 and team 5 already has a name; area 0002 has a blank name, and 0003 has no area
    // row at all. Teams of area 0005 serve the subtype repair. A row added here can show up in
    // several expected lists below, because their queries read whole tables or ranges of them.
    Instalacao::executa(
        inst.bancos().main,
        {
            "alter table lmorv021 drop constraint fklmorv021_4",
            "alter table lmorv020 drop constraint fklmorv020_2",
            "insert into nmorv026 (cod_cbo) values ('223293')",
            "insert into nmorv058 (ind_vinc) values ('010101')",
            "insert into nmorv025 (codtpequip) values ('1')",
            "insert into nmorv025 (codtpequip) values ('2')",
            "insert into nmorv023 (cod_equip, codtpequip) values ('01', '1')",
            "insert into nmorv023 (cod_equip, codtpequip) values ('02', '2')",
            "insert into nmorv046 (tp_equipe) values ('01')",
            "insert into nmorv046 (tp_equipe) values ('05')",
            "insert into nmorv046 (tp_equipe) values ('70')",
            "insert into nmorv055 (tp_unid_id, cd_subtipo) values ('81', '001')",
            "insert into nmorv055 (tp_unid_id, cd_subtipo) values ('81', '002')",
            "insert into nmorv086 (nu_cnpj, co_natureza_jur) values ('11', '1023')",
            "insert into nmorv086 (nu_cnpj, co_natureza_jur) values ('22', '2062')",
            "insert into nmorv089 (nu_cpf, co_municipio) values ('11111111111', '355030')",
            "insert into nmorv089 (nu_cpf, co_municipio) values ('22222222222', '999999')",
            "insert into nmorv094 (tp_equipe) values ('70')",
            // E1P with professional "1" concatenates like E1 with P1.
            "insert into lmorv004 (unidade_id, pfpj_ind, cnpj, cnpj_mant, co_natureza_jur) values ('E1', '3', '11', '99', 'X')",
            "insert into lmorv004 (unidade_id, pfpj_ind, cnpj, cnpj_mant, co_natureza_jur) values ('E2', '3', '', '22', 'X')",
            "insert into lmorv004 (unidade_id, pfpj_ind, cnpj, cnpj_mant, co_natureza_jur) values ('E3', '1', '11', '', 'X')",
            "insert into lmorv004 (unidade_id, pfpj_ind, cnpj, cnpj_mant, co_natureza_jur) values ('E4', '3', '33', '', 'X')",
            "insert into lmorv004 (unidade_id, co_natureza_jur) values ('E1P', 'X')",
            "insert into lmorv005 (cnpj_mant, co_natureza_jur) values ('22', 'X')",
            "insert into lmorv005 (cnpj_mant, co_natureza_jur) values ('44', 'X')",
            "insert into lmorv018 (prof_id, cpf_prof) values ('P1', '11111111111')",
            "insert into lmorv018 (prof_id, cpf_prof) values ('P2', '22222222222')",
            "insert into lmorv018 (prof_id, cpf_prof) values ('1', '33333333333')",
            "insert into lmorv021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_puv_nao_puv)"
            " values ('E1', 'P1', '223293', '010101', '1')",
            "insert into lmorv021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_puv_nao_puv)"
            " values ('E1', 'P2', '223293', '999999', '1')",
            "insert into lmorv020 (unidade_id, cod_equip, codtpequip) values ('E1', '01', '1')",
            "insert into lmorv020 (unidade_id, cod_equip, codtpequip) values ('E2', '01', '9')",
            "insert into lmorv020 (unidade_id, cod_equip, codtpequip) values ('E3', '03', '1')",
            "insert into lmorv074 (prof_id, unidade_id, fl_artigo_port) values ('P1', 'E1', '1')",
            "insert into lmorv074 (prof_id, unidade_id, fl_artigo_port) values ('P1', 'E2', '1')",
            "insert into lmorv074 (prof_id, unidade_id, fl_artigo_port) values ('1', 'E1P', '1')",
            "insert into lmorv075 (prof_id, unidade_id, fl_artigo_port, sq_justificativa) values ('P2', 'E1', '1', 1)",
            "insert into lmorv075 (prof_id, unidade_id, fl_artigo_port, sq_justificativa) values ('P1', 'E2', '1', 1)",
            "insert into lmorv068 (unidade_id, prof_id, seq_profdesvinc, cod_cbo, ind_vinc, tp_puv_nao_puv,"
            " dt_desligamento, cd_motivo_deslig, competencia) values ('E1', 'P1', 1, '223293', '010101', '1', null, null, '')",
            "insert into lmorv068 (unidade_id, prof_id, seq_profdesvinc, cod_cbo, ind_vinc, tp_puv_nao_puv,"
            " dt_desligamento, cd_motivo_deslig, competencia) values ('E1', 'P1', 2, '223293', '010101', '2', null, null, '')",
            "insert into lmorv068 (unidade_id, prof_id, seq_profdesvinc, cod_cbo, ind_vinc, tp_puv_nao_puv,"
            " dt_desligamento, cd_motivo_deslig, competencia) values ('E1', 'P1', 3, '223293', '010101', '2', '2020-05-10', '01', '')",
            "insert into lmorv068 (unidade_id, prof_id, seq_profdesvinc, dt_desligamento, cd_motivo_deslig, competencia)"
            " values ('E1', 'P1', 4, '2021-11-30', '10', '')",
            "insert into lmorv068 (unidade_id, prof_id, seq_profdesvinc, dt_desligamento, cd_motivo_deslig, competencia)"
            " values ('E1', 'P1', 5, '2021-11-30', null, '')",
            "insert into lmorv068 (unidade_id, prof_id, seq_profdesvinc, dt_desligamento, cd_motivo_deslig, competencia)"
            " values ('E1', 'P1', 6, '2021-11-30', '01', null)",
            "insert into lmorv068 (unidade_id, prof_id, seq_profdesvinc, dt_desligamento, cd_motivo_deslig, competencia)"
            " values ('E1', 'P1', 7, '2019-01-02', '02', '201801')",
            "insert into lmorv052 (unidade_id, tp_unid_id, cd_subtipo) values ('E1', '81', '002')",
            "insert into lmorv052 (unidade_id, tp_unid_id, cd_subtipo) values ('E1', '81', '001')",
            "insert into lmorv080 (unidade_id, seq_base, cd_subtipo) values ('E1', '1', '999')",
            "insert into lmorv080 (unidade_id, seq_base, cd_subtipo) values ('E2', '1', '999')",
            "insert into lmorv041 (cod_mun, cod_area, ds_area) values ('355030', '0001', 'AREA UM')",
            "insert into lmorv041 (cod_mun, cod_area, ds_area) values ('355030', '0002', '   ')",
            "insert into lmorv037 (cod_mun, cod_area, seq_equipe, unidade_id, tp_equipe, nm_referencia, co_equipe)"
            " values ('355030', '0001', '1', 'E1', '01', null, null)",
            "insert into lmorv037 (cod_mun, cod_area, seq_equipe, unidade_id, tp_equipe, nm_referencia, co_equipe)"
            " values ('355030', '0002', '1', 'E1', '01', '  ', 'OLD')",
            "insert into lmorv037 (cod_mun, cod_area, seq_equipe, unidade_id, tp_equipe, nm_referencia)"
            " values ('355030', '0003', '1', 'E1', '01', '')",
            "insert into lmorv037 (cod_mun, cod_area, seq_equipe, unidade_id, tp_equipe, nm_referencia)"
            " values ('355030', '0001', '4', 'E1', '05', '')",
            "insert into lmorv037 (cod_mun, cod_area, seq_equipe, unidade_id, tp_equipe, nm_referencia)"
            " values ('355030', '0001', '5', 'E1', '01', 'NOME')",
            "insert into lmorv037 (cod_mun, cod_area, seq_equipe, unidade_id, tp_equipe, co_sub_tipo_equipe)"
            " values ('355030', '0005', '1', 'E2', '70', null)",
            "insert into lmorv037 (cod_mun, cod_area, seq_equipe, unidade_id, tp_equipe, co_sub_tipo_equipe)"
            " values ('355030', '0005', '2', 'E2', '70', '')",
            "insert into lmorv037 (cod_mun, cod_area, seq_equipe, unidade_id, tp_equipe, co_sub_tipo_equipe)"
            " values ('355030', '0005', '3', 'E2', '70', '03')",
            "insert into lmorv038 (cod_mun, cod_area, seq_equipe, prof_id, unidade_id) values ('355030', '0005', '1', 'P1', 'E2')",
            "insert into lmorv038 (cod_mun, cod_area, seq_equipe, prof_id, unidade_id) values ('355030', '0005', '2', 'P2', 'E2')",
            "insert into co_equipe_2870 (cod_mun, cod_area, seq_equipe, co_equipe) values ('355030', '0001', '1', '1234')",
            "insert into co_equipe_2870 (cod_mun, cod_area, seq_equipe, co_equipe) values ('355030', '0009', '1', '9999')",
        });
}

// Each row of a select as "a|b|c" (NULL shows as "<null>").
QStringList linhas(const Instalacao& inst, const QString& sql)
{
    // Turns a query into one line per row, which keeps the expected tables short and makes a
    // failed comparison readable.
    QStringList r;
    // "{competencia}" becomes "coalesce(competencia, '<null>')". Several repairs treat null and
    // empty text differently, and the marker keeps the two apart in the result. Each brace in the
    // text is replaced, so a query cannot use braces for anything else.
    const QString comNulos = QString(sql).replace("{", "coalesce(").replace("}", ", '<null>')");
    for (const QStringList& l : testsupport::selectOnFile(inst.bancos().main, comNulos))
        r << l.join('|');
    return r;
}

// One repair with the query that shows its effect and the rows expected before and after it. The
// query needs a fixed order, since the lists are compared position by position.
struct Caso {
    const char* nome;
    std::function<bool(TdmMain&)> reparo;
    const char* consulta;  // {x} shows a NULL of x as "<null>"
    // Rows that must stay as they are belong in both lists. The query may leave out rows that
    // serve another repair, as the team name case does with cod_area < '0005'.
    QStringList antes, depois;
};

}  // namespace

// The reasons behind some rows: 999999 is not in nmorv058 and becomes 000000. Equipment 01 gets
// its type 1 from nmorv023, while 03 is unknown there and loses its type. The justification of E1P
// and 1 goes although its text joins to the same E1P1 as a real bond, so the keys must be compared
// column by column. Of the open terminations, 2 goes because its flag 2 matches no bond; 3 has the
// same flag but a date, and stays.
TEST(DataRepairs, EachRepairChangesTheRowsThatNeedItAndNoOthers)
{
    // More worked rows: termination 3, dated 2020-05-10 with reason 01, gets 202005; 4 has reason
    // 10, 5 has none, 6 has a null competence and 7 a filled one, so they stay. E1 takes 1023
    // through its own CNPJ 11 and E2, whose own is empty, 2062 through cnpj_mant 22. E3 has the
    // known CNPJ 11 but pfpj_ind 1, and ends up empty. In area 0005, the null subtype becomes 02
    // and the empty one 01; the first team's member is listed in nmorv089 under the team's own
    // 355030, the second's under 999999.
    const Caso casos[] = {
        {"CorrigeIndVinc", CorrigeIndVinc, "select prof_id, ind_vinc from lmorv021 order by 1",
         {"P1|010101", "P2|999999"}, {"P1|010101", "P2|000000"}},
        {"CorrigeNomeEquipes", CorrigeNomeEquipes,
         "select cod_area, seq_equipe, {nm_referencia} from lmorv037 where cod_area < '0005' order by 1, 2",
         {"0001|1|<null>", "0001|4|", "0001|5|NOME", "0002|1|", "0003|1|"},
         {"0001|1|AREA UM", "0001|4|Equipe", "0001|5|NOME", "0002|1|Equipe", "0003|1|Equipe"}},
        {"CorrigeTipoEquipamento", CorrigeTipoEquipamento,
         "select unidade_id, cod_equip, codtpequip from lmorv020 order by 1",
         {"E1|01|1", "E2|01|9", "E3|03|1"}, {"E1|01|1", "E2|01|1", "E3|03|"}},
        {"ExcluiJustificativasSemVinculo", ExcluiJustificativasSemVinculo,
         "select 'a', unidade_id, prof_id from lmorv074 union all select 'b', unidade_id, prof_id from lmorv075"
         " order by 1, 2, 3",
         {"a|E1|P1", "a|E1P|1", "a|E2|P1", "b|E1|P2", "b|E2|P1"}, {"a|E1|P1", "b|E1|P2"}},
        {"ExcluiDesligamentosAbertosSemVinculo", ExcluiDesligamentosAbertosSemVinculo,
         "select seq_profdesvinc from lmorv068 where seq_profdesvinc <= 3 order by 1", {"1", "2", "3"}, {"1", "3"}},
        {"AtualizaCompetenciaDesligamento", AtualizaCompetenciaDesligamento,
         "select seq_profdesvinc, {competencia} from lmorv068 where seq_profdesvinc >= 3 order by 1",
         {"3|", "4|", "5|", "6|<null>", "7|201801"}, {"3|202005", "4|", "5|", "6|<null>", "7|201801"}},
        {"AtualizaSubTipoLMORV080", AtualizaSubTipoLMORV080,
         "select unidade_id, cd_subtipo from lmorv080 order by 1", {"E1|999", "E2|999"}, {"E1|001", "E2|"}},
        {"AtualizaNaturezaJuridica_LMORV004", AtualizaNaturezaJuridica_LMORV004,
         "select unidade_id, co_natureza_jur from lmorv004 order by 1",
         {"E1|X", "E1P|X", "E2|X", "E3|X", "E4|X"}, {"E1|1023", "E1P|", "E2|2062", "E3|", "E4|"}},
        {"AtualizaNaturezaJuridica_LMORV005", AtualizaNaturezaJuridica_LMORV005,
         "select cnpj_mant, co_natureza_jur from lmorv005 order by 1", {"22|X", "44|X"}, {"22|2062", "44|"}},
        {"AtualizaCoEquipe", AtualizaCoEquipe,
         "select cod_area, seq_equipe, {co_equipe} from lmorv037 where cod_area < '0003' order by 1, 2",
         {"0001|1|<null>", "0001|4|<null>", "0001|5|<null>", "0002|1|OLD"},
         {"0001|1|1234", "0001|4|<null>", "0001|5|<null>", "0002|1|OLD"}},
        {"AtualizaSubTipoEquipe", AtualizaSubTipoEquipe,
         "select cod_area, seq_equipe, {co_sub_tipo_equipe} from lmorv037 where cod_area in ('0001', '0005')"
         " order by 1, 2",
         {"0001|1|<null>", "0001|4|<null>", "0001|5|<null>", "0005|1|<null>", "0005|2|", "0005|3|03"},
         {"0001|1|<null>", "0001|4|<null>", "0001|5|<null>", "0005|1|02", "0005|2|01", "0005|3|03"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new database for each case keeps one repair from seeing what another has changed, so
        // cases can be added or moved freely.
        Instalacao inst;
        registro(inst);
        // Checks the seed before the repair runs. If registro changes, the case fails here and not
        // with a misleading result after the repair.
        EXPECT_EQ(linhas(inst, c.consulta), c.antes);
        auto dm = dmtest::conectado();
        EXPECT_TRUE(c.reparo(*dm));
        EXPECT_EQ(linhas(inst, c.consulta), c.depois);
        // Each repair has to end its own transaction on success; none is begun here for it.
        EXPECT_FALSE(dm->ibtUpdates().active());
        // A second run finds nothing more to do.
        EXPECT_TRUE(c.reparo(*dm));
        EXPECT_EQ(linhas(inst, c.consulta), c.depois);
        // Checked after both runs, so a repair that returns true but logs an error still fails.
        EXPECT_EQ(inst.log(), "");
    }
}

TEST(DataRepairs, EmptyMappingTableChangesNothing)
{
    Instalacao inst;
    registro(inst);
    // Without mapping rows, a repair that wrote whatever the lookup returns would blank the code
    // OLD. The expectation is that the codes stay as they are, nulls included.
    Instalacao::executa(inst.bancos().main, {"delete from co_equipe_2870"});
    // Unlike the case above, this reads the teams of all areas.
    const QString sql = "select cod_area, seq_equipe, {co_equipe} from lmorv037 order by 1, 2";
    const QStringList antes = linhas(inst, sql);
    auto dm = dmtest::conectado();
    EXPECT_TRUE(AtualizaCoEquipe(*dm));
    EXPECT_EQ(linhas(inst, sql), antes);
}

TEST(DataRepairs, AFaultInTheMiddleLeavesTheTablesAsBefore)
{
    Instalacao inst;
    registro(inst);
    // The legal nature is first emptied everywhere, then written from the
    // domain: the write for E2 fails.
    falha::injeta(inst.bancos().main, "lmorv004", "update", "new.co_natureza_jur = '2062'");
    // E2 is the one establishment that gets 2062, through its cnpj_mant 22, so the fault leaves
    // the emptying step and E1's 1023 alone.
    const QString sql = "select unidade_id, co_natureza_jur from lmorv004 order by 1";
    const QStringList antes = linhas(inst, sql);
    auto dm = dmtest::conectado();
    EXPECT_FALSE(AtualizaNaturezaJuridica_LMORV004(*dm));
    // All rows must read X again. Empty values here would mean that the first step had been
    // committed apart from the second, and the old legal natures would be lost.
    EXPECT_EQ(linhas(inst, sql), antes);
    // The log entry names the routine and a step number, followed by the database's own message.
    EXPECT_TRUE(inst.log().contains("uDmMain - AtualizaNaturezaJuridica_LMORV004 - 001 - "));
    EXPECT_TRUE(inst.log().contains("falha injetada"));
    EXPECT_FALSE(dm->ibtUpdates().active());
}

TEST(DataRepairs, TeamSubtypesKeepTheFirstPassWhenTheSecondFails)
{
    Instalacao inst;
    registro(inst);
    // The value 01 is written by the second pass and 02 by the first, so this condition lets the
    // first one through.
    falha::injeta(inst.bancos().main, "lmorv037", "update", "new.co_sub_tipo_equipe = '01'");
    auto dm = dmtest::conectado();
    EXPECT_FALSE(AtualizaSubTipoEquipe(*dm));
    // Unlike the legal nature repair, this one keeps what was done before the fault: team 1 has
    // its 02, team 2 still has the empty subtype, and team 3 was filled from the start. The passes
    // are therefore committed separately, and a failed run can leave the table half done.
    EXPECT_EQ(linhas(inst, "select seq_equipe, {co_sub_tipo_equipe} from lmorv037 where cod_area = '0005' order by 1"),
              (QStringList{"1|02", "2|", "3|03"}));
    EXPECT_TRUE(inst.log().contains("uDmMain 10156"));
}

TEST(DataRepairs, OpenHistoryVersionsOfOneBondEndOneAfterAnother)
{
    Instalacao inst;
    QStringList sql;
    // One version of a bond in the history. The establishment, flag and indicator are the same for
    // all rows and written directly in the insert, as is the end 999912, which marks a version as
    // open.
    struct Versao {
        const char *prof, *cbo, *inicio, *dtHist;
    };
    // P1: three open versions; P2: one; P3: two equal in every column.
    const Versao versoes[] = {
        {"P1", "223293", "202001", "2020-01-05"}, {"P1", "223293", "202006", "2020-06-05"},
        {"P1", "223293", "202003", "2020-03-05"}, {"P2", "223293", "202001", "2020-01-05"},
        {"P3", "223293", "202101", "2021-01-05"}, {"P3", "223293", "202101", "2021-01-05"},
    };
    for (const Versao& v : versoes)
        sql << QString("insert into lmorv021 (unidade_id, prof_id, cod_cbo, tp_puv_nao_puv, ind_vinc, cmpt_ini,"
                       " cmpt_fim, dt_hist) values ('E1', '%1', '%2', '1', '010101', '%3', '999912', '%4')")
                   .arg(v.prof, v.cbo, v.inicio, v.dtHist);
    // These rows go into the history database and not into the main one that the other repairs
    // work on.
    Instalacao::executa(inst.bancos().history, sql);
    auto dm = dmtest::conectado();
    EXPECT_TRUE(CorrigeHistoricoVinculos(*dm));
    // The data module must not be left in history mode, or later work through it would go to the
    // wrong database.
    EXPECT_FALSE(dm->ModoHistorico());
    QStringList r;
    // The third sort column matters for P3, whose two rows share professional and start and differ
    // only in the end they are given.
    for (const QStringList& l : testsupport::selectOnFile(
             inst.bancos().history, "select prof_id, cmpt_ini, cmpt_fim from lmorv021 order by 1, 2, 3"))
        r << l.join('|');
    // Each version ends where the next one starts and the last stays open: P1's 202001 ends at
    // 202003, 202003 at 202006, and 202006 keeps 999912. P2's single version is not touched. P3's
    // two rows were equal in every column, so no condition on column values can pick one of them;
    // still, exactly one must be closed, at its own start 202101.
    EXPECT_EQ(r, (QStringList{"P1|202001|202003", "P1|202003|202006", "P1|202006|999912", "P2|202001|999912",
                              "P3|202101|202101", "P3|202101|999912"}));
}
