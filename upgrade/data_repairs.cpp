/*
 * Holds separate data repairs, each wrapped in executaReparo or runWrite with its own log label
 * and answering whether it succeeded. Most of them are set-based SQL statements in which a
 * subquery finds the right value and the where clause limits the rows touched.
 * CorrigeHistoricoVinculos differs: it switches the TdmMain to history mode and walks the bond
 * versions row by row. Where a repair has several statements, their order usually matters, because
 * a later one acts on what the earlier ones left.
 */
#include "upgrade/data_repairs.h"

#include "foundation/dm_consultas.h"
#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "history/write_scope.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "upgrade/periodos_vinculo.h"
#include "upgrade/repair_frame.h"

using manutencao::executaReparo;

namespace {

void executa(db::Transaction& t, const char* sql, const QList<db::Value>& valores = {})
{
    db::Query::exec(t, QString::fromLatin1(sql), valores);
}

// Starts at "from" so that a select list can be put in front. The update in CorrigeIndVinc spells
// out the same conditions, so the two have to be changed together.
const char* const kVinculoDesconhecido =
    " from lmorv021 b where b.ind_vinc is not null"
    "   and not exists (select 1 from nmorv058 n where n.ind_vinc = b.ind_vinc)";

}  // namespace

bool CorrigeIndVinc(TdmMain& dm)
{
    return executaReparo(dm, QStringLiteral("uDmMain 10407"), [&](db::Transaction& t) {
        const QString onde = QString::fromLatin1(kVinculoDesconhecido);
        // Without an unknown indicator the update is not issued at all. Bonds with a null
        // indicator are neither counted nor changed.
        if (db::Query::scalar(t, "select count(*)" + onde).toInt64() == 0)
            return;
        db::Query::exec(t, "update lmorv021 b set b.ind_vinc = '000000' where b.ind_vinc is not null"
                           "   and not exists (select 1 from nmorv058 n where n.ind_vinc = b.ind_vinc)");
    });
}

bool CorrigeNomeEquipes(TdmMain& dm)
{
    // Empty after trimming at the right: the engine compares text with its
    // trailing blanks ignored, so "= ''" holds for a name of blanks only.
    return executaReparo(dm, QStringLiteral("uDmMain - CorrigeNomeEquipes - 001 - "), [&](db::Transaction& t) {
        // Takes the description of the team's area, skipping blank ones; if none is found,
        // coalesce supplies 'Equipe'. Only the team types admitted by FiltroTiposEquipe get an
        // area name.
        db::Query::exec(t, "update lmorv037 t set t.nm_referencia ="
                           "   coalesce((select first 1 a.ds_area from lmorv041 a"
                           "              where a.cod_mun = t.cod_mun and a.cod_area = t.cod_area"
                           "                and a.ds_area <> ''), 'Equipe')"
                           " where coalesce(t.nm_referencia, '') = ''" +
                               TdmConsultas::FiltroTiposEquipe());
        // Has to run second: it names all teams still blank, whatever their type, and would leave
        // the update above nothing to fill if it ran first.
        executa(t, "update lmorv037 set nm_referencia = 'Equipe' where coalesce(nm_referencia, '') = ''");
    });
}

bool CorrigeHistoricoVinculos(TdmMain& dm)
{
    const QString rotulo = QStringLiteral("uDmMain - CorrigeHistoricoVinculos - 001 - ");
    dm.SetaModoHistorico(true);
    // Asking for history mode does not guarantee it, so it is read back. Returning here needs no
    // reset, since the mode is off.
    if (!dm.ModoHistorico()) {
        GravaLogErro(rotulo + QStringLiteral("Banco de dados histórico não conectado"));
        return false;
    }
    const bool ok = runWrite(dm, false, rotulo, [&](db::Transaction& t) {
        // Every open version of the bonds that have more than one, newest
        // first within each bond.
        db::Query q(t);
        // A bond is identified here by its first four columns, and '999912' marks a version as
        // open. The descending sort is what lets the loop below take each version's end from the
        // row before it.
        q.prepare(QStringLiteral(
            "select h.unidade_id, h.prof_id, h.cod_cbo, h.tp_puv_nao_puv, h.d_tercvur, h.ind_vinc, h.cg_horaamb,"
            "       h.cmpt_ini, h.dt_hist"
            "  from lmorv021 h"
            " where h.cmpt_fim = '999912'"
            "   and (select count(*) from lmorv021 o where o.cmpt_fim = '999912'"
            "          and o.unidade_id is not distinct from h.unidade_id and o.prof_id is not distinct from h.prof_id"
            "          and o.cod_cbo is not distinct from h.cod_cbo"
            "          and o.tp_puv_nao_puv is not distinct from h.tp_puv_nao_puv) > 1"
            " order by h.unidade_id, h.prof_id, h.cod_cbo, h.tp_puv_nao_puv, h.dt_hist desc, h.cmpt_ini desc"));
        q.execute();
        QList<QList<db::Value>> versoes;
        while (q.next()) {
            QList<db::Value> v;
            // The order of these nine columns is also the order of the placeholders in `fecha`:
            // indexes 0 to 3 identify the bond and index 7 is the starting competence.
            for (int i = 0; i < 9; ++i)
                v << q.value(i);
            versoes << v;
        }
        q.close();
        // One version at a time (rows 1): two open versions equal in every
        // column still leave one of them open.
        db::Query fecha(t);
        // Parameter 0 is the new end; parameters 1 to 9 pick the version by all the columns read,
        // with null matching null.
        fecha.prepare(QStringLiteral(
            "update lmorv021 set cmpt_fim = ?"
            " where cmpt_fim = '999912' and unidade_id is not distinct from ? and prof_id is not distinct from ?"
            "   and cod_cbo is not distinct from ? and tp_puv_nao_puv is not distinct from ?"
            "   and d_tercvur is not distinct from ? and ind_vinc is not distinct from ?"
            "   and cg_horaamb is not distinct from ? and cmpt_ini is not distinct from ?"
            "   and dt_hist is not distinct from ? rows 1"));
        QList<db::Value> anterior;
        db::Value inicioMaisNovo;
        for (const QList<db::Value>& v : versoes) {
            // The first version of each bond, which is the newest, fails this test and therefore
            // stays open.
            const bool mesmoVinculo = !anterior.isEmpty() && anterior.mid(0, 4) == v.mid(0, 4);
            if (mesmoVinculo) {
                // Each older version ends at the start of the next newer one. With starts 202305,
                // 202301 and 202210, the first stays open, the second ends at 202305 and the third
                // at 202301.
                fecha.bind(0, inicioMaisNovo);
                for (int i = 0; i < 9; ++i)
                    fecha.bind(i + 1, v.at(i));
                fecha.execute();
            }
            // Set for the first version of a bond too, so a start never carries over from the
            // previous bond.
            inicioMaisNovo = v.at(7);
            anterior = v;
        }
    });
    // Done whether runWrite succeeded or not; otherwise later work on the same TdmMain would go on
    // in history mode.
    dm.SetaModoHistorico(false);
    return ok;
}

bool CorrigeTipoEquipamento(TdmMain& dm)
{
    return executaReparo(dm, QStringLiteral("uDmMain 12532"), [&](db::Transaction& t) {
        // Only pairs of equipment and type unknown to nmorv023 are changed. They take the lowest
        // type listed for that equipment: with types 2 and 5 listed and 9 stored, the row gets 2.
        // Equipment not listed at all gets an empty type, and rows with a null in either column
        // are left alone.
        executa(t, "update lmorv020 e set e.codtpequip ="
                   "   coalesce((select first 1 n.codtpequip from nmorv023 n where n.cod_equip = e.cod_equip"
                   "              order by n.codtpequip), '')"
                   " where e.cod_equip is not null and e.codtpequip is not null"
                   "   and not exists (select 1 from nmorv023 n"
                   "                    where n.cod_equip = e.cod_equip and n.codtpequip = e.codtpequip)");
    });
}

bool ExcluiJustificativasSemVinculo(TdmMain& dm)
{
    // No read transaction: two deletes in one write transaction.
    return runWrite(dm, false, QStringLiteral("uDmMain 9046"), [&](db::Transaction& t) {
        // A justification is kept as long as the professional has some bond in the same
        // establishment; occupation and indicator are not compared.
        for (const char* sql :
             {"delete from lmorv074 j where not exists (select 1 from lmorv021 b"
              "  where b.unidade_id = j.unidade_id and b.prof_id = j.prof_id)",
              "delete from lmorv075 j where not exists (select 1 from lmorv021 b"
              "  where b.unidade_id = j.unidade_id and b.prof_id = j.prof_id)"})
            executa(t, sql);
    });
}

bool ExcluiDesligamentosAbertosSemVinculo(TdmMain& dm)
{
    // The list is built once, before the first update, so changing the flags does not affect which
    // periods are visited.
    return executaReparo(dm, QStringLiteral("uDmMain 9109"), [&](db::Transaction& t) {
        // A bond without a period under its own flag takes its period under
        // the other: the period keeps its number and entry date and takes
        // the bond's flag. Only the periods then left without any bond go.
        for (const manutencao::PeriodoRetomado& p : manutencao::PeriodosRetomados(t, db::Value()))
            executa(t, "update lmorv068 set tp_puv_nao_puv = ? where unidade_id = ? and prof_id = ? and seq_profdesvinc = ?",
                    {p.vinculo.at(4), p.vinculo.at(0), p.vinculo.at(1), p.seq});
        // Must follow the updates above: before them, a period about to take its bond's flag would
        // match no bond and be deleted. Periods with a leaving date are kept in any case.
        executa(t, "delete from lmorv068 d where d.dt_desligamento is null"
                   "   and not exists (select 1 from lmorv021 b"
                   "                    where b.unidade_id = d.unidade_id and b.prof_id = d.prof_id"
                   "                      and b.cod_cbo = d.cod_cbo and b.ind_vinc = d.ind_vinc"
                   "                      and b.tp_puv_nao_puv = d.tp_puv_nao_puv)");
    });
}

bool AtualizaCompetenciaDesligamento(TdmMain& dm)
{
    return executaReparo(dm, QStringLiteral("uDmMain 9157"), [&](db::Transaction& t) {
        // Builds year and month as six digits, so a leaving date of 7 March 2015 gives '201503';
        // lpad adds the zero to a one-digit month. Only an empty competence is filled: a null one,
        // a reason of '10' or a null reason leaves the row out.
        executa(t, "update lmorv068 set competencia ="
                   "   lpad(cast(extract(year from dt_desligamento) as varchar(4)), 4, '0')"
                   "   || lpad(cast(extract(month from dt_desligamento) as varchar(2)), 2, '0')"
                   " where dt_desligamento is not null and cd_motivo_deslig <> '10' and competencia = ''");
    });
}

bool AtualizaSubTipoLMORV080(TdmMain& dm)
{
    return executaReparo(dm, QStringLiteral("uDmMain 8997"), [&](db::Transaction& t) {
        // Replaces the stored subtype even when one is set. If the establishment has several in
        // lmorv052, the one with the lowest tp_unid_id is taken, then the lowest subtype; with
        // none the value becomes empty. Rows whose establishment is not in lmorv004 are not
        // touched.
        executa(t, "update lmorv080 r set r.cd_subtipo ="
                   "   coalesce((select first 1 s.cd_subtipo from lmorv052 s where s.unidade_id = r.unidade_id"
                   "              order by s.tp_unid_id, s.cd_subtipo), '')"
                   " where exists (select 1 from lmorv004 e where e.unidade_id = r.unidade_id)");
    });
}

bool AtualizaNaturezaJuridica_LMORV004(TdmMain& dm)
{
    return executaReparo(dm, QStringLiteral("uDmMain - AtualizaNaturezaJuridica_LMORV004 - 001 - "),
                         [&](db::Transaction& t) {
        // Cleared for all rows first, so an establishment that finds no match below ends empty
        // instead of keeping an earlier code.
        executa(t, "update lmorv004 set co_natureza_jur = ''");
        // By the establishment's own CNPJ, or without one by the maintainer's.
        for (const char* cnpj : {"e.cnpj", "e.cnpj_mant"}) {
            // The two filters exclude each other. An establishment with a CNPJ of its own that is
            // not in nmorv086 stays empty; it does not fall back to the maintainer's.
            const QString filtro = QString::fromLatin1(cnpj) == QLatin1String("e.cnpj")
                                       ? QStringLiteral("coalesce(e.cnpj, '') <> ''")
                                       : QStringLiteral("coalesce(e.cnpj, '') = ''");
            // The column name goes in twice as %1, in the subquery and in the exists test. Without
            // that test, rows with no match would be set to null instead of staying empty. Rows
            // whose pfpj_ind is not '3' are passed over.
            db::Query::exec(t, QStringLiteral("update lmorv004 e set e.co_natureza_jur ="
                                              "   (select first 1 n.co_natureza_jur from nmorv086 n where n.nu_cnpj = %1)"
                                              " where e.pfpj_ind = '3' and %2"
                                              "   and exists (select 1 from nmorv086 n where n.nu_cnpj = %1)")
                                   .arg(QLatin1String(cnpj), filtro));
        }
    });
}

bool AtualizaNaturezaJuridica_LMORV005(TdmMain& dm)
{
    return executaReparo(dm, QStringLiteral("uDmMain - AtualizaNaturezaJuridica_LMORV005 - 001 - "),
                         [&](db::Transaction& t) {
        // As with the establishments, clearing first keeps no old code for a maintainer missing
        // from nmorv086.
        executa(t, "update lmorv005 set co_natureza_jur = ''");
        // The exists test limits the update to maintainers that have a match; the others keep the
        // empty value just written.
        executa(t, "update lmorv005 m set m.co_natureza_jur ="
                   "   (select first 1 n.co_natureza_jur from nmorv086 n where n.nu_cnpj = m.cnpj_mant)"
                   " where exists (select 1 from nmorv086 n where n.nu_cnpj = m.cnpj_mant)");
    });
}

bool AtualizaCoEquipe(TdmMain& dm)
{
    return executaReparo(dm, QStringLiteral("uDmMain 10050"), [&](db::Transaction& t) {
        // Teams are matched by municipality, area and sequence together. The exists test repeats
        // the subquery's condition so that teams not in co_equipe_2870 keep their code instead of
        // getting null.
        executa(t, "update lmorv037 t set t.co_equipe ="
                   "   (select first 1 c.co_equipe from co_equipe_2870 c"
                   "     where c.cod_mun = t.cod_mun and c.cod_area = t.cod_area and c.seq_equipe = t.seq_equipe)"
                   " where exists (select 1 from co_equipe_2870 c"
                   "     where c.cod_mun = t.cod_mun and c.cod_area = t.cod_area and c.seq_equipe = t.seq_equipe)");
    });
}

bool AtualizaSubTipoEquipe(TdmMain& dm)
{
    const QString rotulo = QStringLiteral("uDmMain 10156");
    // Shared by both passes: only teams without a subtype whose team type appears in nmorv094 are
    // eligible.
    const char* const semSubtipo =
        " where coalesce(t.co_sub_tipo_equipe, '') = ''"
        "   and exists (select 1 from nmorv094 s where s.tp_equipe = t.tp_equipe)";
    // A member on the provision programme's list of the team's municipality.
    if (!executaReparo(dm, rotulo, [&](db::Transaction& t) {
            // One member is enough, but the CPF has to be listed for the team's own municipality;
            // a listing under another one does not count.
            db::Query::exec(t, "update lmorv037 t set t.co_sub_tipo_equipe = '02'" + QString::fromLatin1(semSubtipo) +
                                   "   and exists (select 1 from lmorv038 m"
                                   "                 join lmorv018 p on p.prof_id = m.prof_id"
                                   "                 join nmorv089 l on l.nu_cpf = p.cpf_prof"
                                   "                where m.cod_mun = t.cod_mun and m.cod_area = t.cod_area"
                                   "                  and m.seq_equipe = t.seq_equipe and l.co_municipio = t.cod_mun)");
        }))
        return false;
    // Runs after the '02' pass and gives '01' to the eligible teams still blank; in the reverse
    // order '01' would take them all. It is a separate executaReparo call, made only if the first
    // succeeded, so a failure here does not undo the '02' values.
    return executaReparo(dm, rotulo, [&](db::Transaction& t) {
        db::Query::exec(t, "update lmorv037 t set t.co_sub_tipo_equipe = '01'" + QString::fromLatin1(semSubtipo));
    });
}
