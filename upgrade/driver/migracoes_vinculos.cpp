// Beds, bank accounts, team names, incentives, evaluations, occupation
// codes and bonds; and the sequence by migration index.
#include "upgrade/driver/migracoes.h"
#include "upgrade/driver/migracoes_sql.h"

#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "foundation/progress_sink.h"
#include "history/write_scope.h"
#include "movement/exclusao_profissionais.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "upgrade/bed_counts.h"
#include "upgrade/data_repairs.h"
#include "upgrade/repair_frame.h"

#include <QDate>
#include <functional>

namespace migracao {

namespace {

using manutencao::executaReparo;
using namespace sql;

}  // namespace

// Three steps per pair, in a fixed order: add the old quantity to a matching new row, delete the
// old rows that were added, rename the rest. With 5 beds under 61 and 10 under 74 of the same bed
// type, 74 ends with 15; a NULL quantity counts as 0. The subselect must find at most one old row
// per establishment and bed type.
bool DeParaLeitos(TdmMain& dm)
{
    const QString rotulo = QStringLiteral("uAtualizaBases 561 ");
    return executaReparo(dm, rotulo, [&](db::Transaction& t) {
        for (const auto& [de, para] : {std::pair{"61", "74"}, std::pair{"62", "77"}, std::pair{"63", "80"}}) {
            // A bed of the new code (same bed type) takes the old one's
            // beds in place; the old row goes.
            executa(t,
                    QStringLiteral(
                        "update lmorv002 n set n.qtde_exist = coalesce(n.qtde_exist, 0) +"
                        "   coalesce((select o.qtde_exist from lmorv002 o where o.unidade_id = n.unidade_id"
                        "      and o.cod_leito = ? and o.codtpleito is not distinct from n.codtpleito), 0),"
                        "   n.status = '1', n.statusmov = '1', n.data_atu = ?"
                        " where n.cod_leito = ? and exists (select 1 from lmorv002 o where o.unidade_id = n.unidade_id"
                        "      and o.cod_leito = ? and o.codtpleito is not distinct from n.codtpleito)"),
                    {de, hoje(), para, de});
            // Uses the same match as the update above, seen from the old row, so what it deletes
            // has been added already. Run before the sum, it would lose the quantities.
            excluiRegistrando(
                t, rotulo, QStringLiteral("LMORV002"), QStringLiteral("leito %1 somado ao leito %2").arg(de, para),
                QStringLiteral("delete from lmorv002 o where o.cod_leito = ?"
                               "   and exists (select 1 from lmorv002 n where n.unidade_id = o.unidade_id"
                               "      and n.cod_leito = ? and n.codtpleito is not distinct from o.codtpleito)"),
                {de, para});
            // Old rows still here have no counterpart under the new code, so the rename does not
            // create a second row for the same bed type.
            executa(t,
                    QStringLiteral("update lmorv002 set cod_leito = ?, status = '1', statusmov = '1', data_atu = ?"
                                   " where cod_leito = ?"),
                    {para, hoje(), de});
        }
    });
}

// Copies accounts from lmorv011 to lmorv058 with their original date and user; the source rows
// stay. A NULL or empty account number is not copied.
bool MigraDadosBancarios(TdmMain& dm)
{
    return executaReparo(dm, QStringLiteral("uAtualizaBases 1147"), [](db::Transaction& t) {
        // One account per establishment: the one in place stays.
        executa(t, QStringLiteral("insert into lmorv058 (unidade_id, cod_banco, num_agenc, conta_cc, data_atu, usuario)"
                                  " select b.unidade_id, b.cod_banco, b.num_agenc, b.conta_cc, b.data_atu, b.usuario"
                                  "   from lmorv011 b where coalesce(b.conta_cc, '') <> ''"
                                  "    and not exists (select 1 from lmorv058 c where c.unidade_id = b.unidade_id)"));
    });
}

// Fills names that are empty text; a NULL name is not matched. The first non-empty area name for
// the team's municipality and area is used, and 'Eq' when there is none. The sequence lists this
// routine twice, and a second run finds nothing left to fill.
bool AtualizaNomeReferenciaEquipes(TdmMain& dm)
{
    return executaReparo(
        dm, QStringLiteral("uAtualizaBases - AtualizaNomeReferenciaEquipes - "), [](db::Transaction& t) {
            executa(t, QStringLiteral("update lmorv037 t set t.nm_referencia ="
                                      "   coalesce((select first 1 a.ds_area from lmorv041 a"
                                      "              where a.cod_mun = t.cod_mun and a.cod_area = t.cod_area"
                                      "                and a.ds_area <> ''), 'Eq')"
                                      " where t.nm_referencia = ''"));
        });
}

// Moves lmorv054 into lmorv053 under code 8104. Where the establishment already has 8104 with the
// same starting period, that row stays unchanged and the old one is dropped without being copied.
bool DeParaIncentivos8104(TdmMain& dm)
{
    const QString rotulo = QStringLiteral("uAtualizaBases 1613 ");
    return executaReparo(dm, rotulo, [&](db::Transaction& t) {
        // Shared by the insert and the delete, so both judge a match alike; the statement around
        // it must name its lmorv054 row o. The starting period is compared NULL-safe.
        const char* const mesmo =
            " from lmorv053 n where n.unidade_id = o.unidade_id and n.co_integrapuv = '8104'"
            "   and n.cmpt_inicial is not distinct from o.cmpt_inicial";
        executa(t,
                QStringLiteral("insert into lmorv053 (unidade_id, co_integrapuv, cmpt_inicial, cmpt_final,"
                               " nu_portaria, dt_lancamento, data_atu, usuario)"
                               " select o.unidade_id, '8104', o.cmpt_inicial, o.cmpt_final, o.nu_portaria,"
                               "        o.dt_lancamento, ?, o.usuario from lmorv054 o"
                               "  where not exists (select 1%1)")
                    .arg(QLatin1String(mesmo)),
                {hoje()});
        // Only rows now held by the incentive table go.
        executa(t, QStringLiteral("delete from lmorv054 o where exists (select 1%1)").arg(QLatin1String(mesmo)));
    });
}

bool AjustaCompetenciaIncentivo8106(TdmMain& dm)
{
    return executaReparo(dm, QStringLiteral("uAtualizaBases 10764 "), [](db::Transaction& t) {
        // The periods are year and month as six digits, so text order is time order: '201412' is
        // cut to '201311', '201305' stays. A NULL end is not matched and stays open.
        executa(t, QStringLiteral("update lmorv053 set cmpt_final = '201311'"
                                  " where co_integrapuv = '8106' and cmpt_final > '201311'"));
    });
}

// Turns evaluation columns of lmorv004 into rows of lmorv091, code '01' for one group and '02' for
// the other. An evaluation the establishment already has under that code is kept and not added
// again.
bool MigraAvaliacaoEstabelecimento(TdmMain& dm)
{
    return executaReparo(dm, QStringLiteral("uAtualizaBases 10736 "), [](db::Transaction& t) {
        executa(t,
                QStringLiteral("insert into lmorv091 (unidade_id, co_avaliacao, co_classificacao, dt_avaliacao,"
                               " data_atu, usuario)"
                               " select e.unidade_id, '01', '01', e.dtavaliacaoqelva, ?, 'MORV' from lmorv004 e"
                               "  where e.stavaliacaoqelva = '1' and not exists (select 1 from lmorv091 a"
                               "    where a.unidade_id = e.unidade_id and a.co_avaliacao = '01')"),
                {hoje()});
        // The classification is derived from ind_clasav: '1', '2' and '3' gain a leading zero, and
        // anything else, NULL included, becomes '04'.
        executa(t,
                QStringLiteral("insert into lmorv091 (unidade_id, co_avaliacao, co_classificacao, dt_avaliacao,"
                               " data_atu, usuario)"
                               " select e.unidade_id, '02',"
                               "        case e.ind_clasav when '1' then '01' when '2' then '02' when '3' then '03'"
                               "             else '04' end,"
                               "        e.dtacreditacao, ?, 'MORV' from lmorv004 e"
                               "  where e.ind_avalia = '1' and not exists (select 1 from lmorv091 a"
                               "    where a.unidade_id = e.unidade_id and a.co_avaliacao = '02')"),
                {hoje()});
        // Must come last, because both inserts read these columns. One flag at '1' is enough to
        // clear the columns of both groups.
        executa(t, QStringLiteral("update lmorv004 set stavaliacaoqelva = null, dtavaliacaoqelva = null,"
                                  " ind_avalia = null, ind_clasav = null, dtacreditacao = null"
                                  " where stavaliacaoqelva = '1' or ind_avalia = '1'"));
    });
}

bool AtualizaVinculoProfissional(TdmMain& dm)
{
    return executaReparo(dm, QStringLiteral("uAtualizaBases 1201 "), [](db::Transaction& t) {
        // Table names cannot be bound as parameters, so they are pasted in from this fixed list;
        // the five updates share one transaction.
        for (const char* tabela : {"lmorv021", "lmorv038", "lmorv039", "lmorv047", "lmorv068"})
            executa(t, QStringLiteral("update %1 set ind_vinc = '040100' where ind_vinc = '040101'").arg(tabela));
    });
}

// Counts lmorv018 before and after the removal, since the routine it calls answers success and not
// a number. The three steps are separate calls, so the removal does not share a transaction with
// either count.
bool ExcluiProfissionaisSemVinculo(TdmMain& dm)
{
    const QString rotulo = QStringLiteral("uAtualizaBases 1004 ");
    // The professionals removed leave their count in the log.
    qint64 antes = 0, depois = 0;
    // A mere select, yet run through executaReparo so that a database error is logged under the
    // same label and comes back as false.
    const auto conta = [&](qint64& n) {
        return executaReparo(dm, rotulo, [&](db::Transaction& t) {
            n = db::Query::scalar(t, QStringLiteral("select count(*) from lmorv018")).toInt64();
        });
    };
    // Evaluation from left to right gives the needed order, and the first failure skips the rest.
    // The movimento:: prefix selects the routine that does the removal rather than this one.
    if (!conta(antes) || !movimento::ExcluiProfissionaisSemVinculo(dm, false, rotulo) || !conta(depois))
        return false;
    registraExcluidas(rotulo, QStringLiteral("LMORV018"), antes - depois, QStringLiteral("profissionais sem vínculo"));
    return true;
}

namespace {

// Names one column that holds an occupation code. A table with two such columns has two entries,
// as lmorv038 and lmorv086 do, and each is rewritten by its own update.
struct ColunaCbo {
    const char* tabela;
    const char* coluna;
};

// The occupation-code columns, in the order the rewrites run them.
const ColunaCbo kColunasCbo[] = {
    {"lmorv021", "cod_cbo"}, {"lmorv034", "cbo"},     {"lmorv038", "cod_cbo"},         {"lmorv038", "cod_cbo_ch_compl"},
    {"lmorv039", "cod_cbo"}, {"lmorv047", "cod_cbo"}, {"lmorv068", "cod_cbo"},         {"lmorv082", "co_cbo"},
    {"lmorv084", "co_cbo"},  {"lmorv086", "co_cbo"},  {"lmorv086", "co_cbo_caps_ref"},
};

// Table, column and filtro become part of the text, while the codes are bound, new one first.
// filtro follows a finished condition, so it must be empty or start with " and". Twins are not
// looked for here; a caller that may meet them removes them beforehand, as DeParaCBO223620 does.
void trocaCbo(db::Transaction& t, const ColunaCbo& c, const db::Value& de, const db::Value& para,
              const char* filtro = "")
{
    executa(t, QStringLiteral("update %1 set %2 = ? where %2 = ?%3").arg(c.tabela, c.coluna, filtro), {para, de});
}

// Table-driven rewrite from a mapping table of the main database, on the
// main database or (historico) the history database; with the 2530 list
// the last three tables are left out.
bool reescreveCbos(TdmMain& dm, const QString& rotulo, const char* mapeamento, bool lista2900, bool historico)
{
    // The pairs are read into memory before the mode is switched, because the mapping table is in
    // the main database even when the rewrite targets the history.
    QList<QPair<db::Value, db::Value>> pares;
    if (!executaReparo(dm, rotulo, [&](db::Transaction& t) {
            db::Query q(t);
            q.prepare(QStringLiteral("select de, para from %1").arg(mapeamento));
            q.execute();
            while (q.next())
                pares << qMakePair(q.value(0), q.value(1));
        }))
        return false;
    // An empty mapping counts as success, and the history database is then not needed at all.
    if (pares.isEmpty())
        return true;
    // Remembers the table being rewritten, so that a failure can name it in the log after the
    // write has ended.
    QString tabela;
    if (historico) {
        dm.SetaModoHistorico(true);
        // Asks for the mode back because the switch may not take effect; going on would rewrite
        // the main database in place of the history.
        if (!dm.ModoHistorico()) {
            GravaLogErro(rotulo + QStringLiteral("Banco de dados histórico não conectado"));
            return false;
        }
    }
    const bool ok = runWrite(dm, false, rotulo, [&](db::Transaction& t) {
        // Pairs are applied one after another inside a single write, so a code produced by one
        // pair is matched by a later pair that starts from it: A to B followed by B to C turns A
        // into C.
        for (const auto& [de, para] : pares) {
            for (const ColunaCbo& c : kColunasCbo) {
                const QString nome = QString::fromLatin1(c.tabela);
                if (!lista2900 && (nome == "lmorv082" || nome == "lmorv084" || nome == "lmorv086"))
                    continue;
                tabela = nome.toUpper();
                trocaCbo(t, c, de, para);
            }
        }
        // Reached once the updates are done; a failure after this point belongs to no table, and
        // none is logged.
        tabela.clear();
    });
    if (!ok && !tabela.isEmpty())
        GravaLogErro(rotulo + QStringLiteral("\r") + tabela);
    // Runs after success and after a reported failure alike, so the routines that follow work on
    // the main database again.
    if (historico)
        dm.SetaModoHistorico(false);
    return ok;
}

}  // namespace

// Replaces 223620 by 223905 in two stages: first it deletes the rows of three tables that would
// repeat a row already under the new code, then it rewrites the columns. The tables compare
// different things: bonds by establishment, professional, bond and type, cooperative members by
// establishment and cooperative.
bool DeParaCBO223620(TdmMain& dm)
{
    const QString rotulo = QStringLiteral("uAtualizaBases 1804 ");
    return executaReparo(dm, rotulo, [&](db::Transaction& t) {
        // The rows that would repeat one already under the new code go; the
        // new-code row keeps its own hours.
        excluiRegistrando(t, rotulo, QStringLiteral("LMORV021"), QStringLiteral("vínculo já presente com o CBO 223905"),
                          QStringLiteral("delete from lmorv021 o where o.cod_cbo = '223620' and exists (select 1 from"
                                         "  lmorv021 n where n.cod_cbo = '223905' and n.unidade_id = o.unidade_id"
                                         "  and n.prof_id = o.prof_id and n.ind_vinc is not distinct from o.ind_vinc"
                                         "  and n.tp_puv_nao_puv is not distinct from o.tp_puv_nao_puv)"));
        // Considers open periods on both sides, meaning those with no cd_motivo_deslig; a closed
        // period under 223905 does not cause a deletion.
        excluiRegistrando(
            t, rotulo, QStringLiteral("LMORV068"), QStringLiteral("período já presente com o CBO 223905"),
            QStringLiteral("delete from lmorv068 o where o.cod_cbo = '223620'"
                           "  and coalesce(o.cd_motivo_deslig, '') = '' and exists (select 1 from"
                           "  lmorv068 n where n.cod_cbo = '223905' and coalesce(n.cd_motivo_deslig, '') = ''"
                           "  and n.unidade_id = o.unidade_id and n.prof_id = o.prof_id"
                           "  and n.ind_vinc is not distinct from o.ind_vinc"
                           "  and n.tp_puv_nao_puv is not distinct from o.tp_puv_nao_puv)"));
        excluiRegistrando(t, rotulo, QStringLiteral("LMORV034"),
                          QStringLiteral("cooperado já presente com o CBO 223905"),
                          QStringLiteral("delete from lmorv034 o where o.cbo = '223620' and exists (select 1 from"
                                         "  lmorv034 n where n.cbo = '223905' and n.unidade_id = o.unidade_id"
                                         "  and n.coop_id = o.coop_id)"));
        // Closed history periods keep the old code.
        for (const ColunaCbo& c : kColunasCbo) {
            const QString nome = QString::fromLatin1(c.tabela);
            if (nome == "lmorv082" || nome == "lmorv084" || nome == "lmorv086")
                continue;
            // The filter matches the open-period condition of the delete above. A closed lmorv068
            // row with 223620 therefore keeps that code, while an open one becomes 223905.
            trocaCbo(t, c, "223620", "223905", nome == "lmorv068" ? " and coalesce(cd_motivo_deslig, '') = ''" : "");
        }
    });
}

bool DeParaCBO2335C3(TdmMain& dm)
{
    return executaReparo(dm, QStringLiteral("uAtualizaBases 10080 "), [](db::Transaction& t) {
        for (const ColunaCbo& c : kColunasCbo) {
            const QString nome = QString::fromLatin1(c.tabela);
            // Leaves out the same three tables as DeParaCBO223620, but without a search for twins
            // beforehand.
            if (nome != "lmorv082" && nome != "lmorv084" && nome != "lmorv086")
                trocaCbo(t, c, "2335C3", "2235C3");
        }
    });
}

// For bonds that differ only in occupation code, adds the hours of the de1 row to the de2 row and
// deletes the de1 row. With 20 ambulatory hours under de1 and 10 under de2, de2 ends with 30. A
// de1 bond without a de2 counterpart is left alone. The sequence runs this before DeParaCBO2530,
// which rewrites codes without merging bonds.
bool SomaCargaHorariaCBO2530(TdmMain& dm)
{
    const QString rotulo = QStringLiteral("uAtualizaBases 10158 ");
    return executaReparo(dm, rotulo, [&](db::Transaction& t) {
        db::Query q(t);
        q.prepare(QStringLiteral("select de1, de2 from depara_dif_cbo_2530"));
        q.execute();
        QList<QPair<db::Value, db::Value>> pares;
        while (q.next())
            pares << qMakePair(q.value(0), q.value(1));
        // The pairs are already in memory, so the cursor is closed before the same transaction
        // starts to write.
        q.close();
        // Finds bond o that equals b in everything but the code. The placeholder decides which
        // code o has: de1 while summing, de2 while deleting.
        const char* const gemeo =
            " from lmorv021 o where o.unidade_id = b.unidade_id and o.prof_id = b.prof_id"
            "   and o.ind_vinc is not distinct from b.ind_vinc and o.tp_puv_nao_puv is not distinct from "
            "b.tp_puv_nao_puv"
            "   and o.cod_cbo = ?";
        for (const auto& [de1, de2] : pares) {
            // Becomes three assignments joined by commas, one per hours column. Each contains
            // gemeo and so adds one placeholder, and NULL hours count as 0.
            QString soma;
            for (const char* c : {"cg_horaamb", "cghorahosp", "cghoraoutr"})
                soma += QStringLiteral("%1b.%2 = coalesce(b.%2, 0) + coalesce((select o.%2%3), 0)")
                            .arg(soma.isEmpty() ? "" : ", ", c, gemeo);
            // Five placeholders in text order: de1 for each of the three sums, de2 for the row
            // that receives the hours, de1 for the test that a source row exists.
            executa(t,
                    QStringLiteral("update lmorv021 b set %1 where b.cod_cbo = ? and exists (select 1%2)")
                        .arg(soma, QLatin1String(gemeo)),
                    {de1, de1, de1, de2, de1});
            // The roles are now reversed: b is the de1 row and o the de2 row that has received its
            // hours.
            excluiRegistrando(t, rotulo, QStringLiteral("LMORV021"),
                              QStringLiteral("carga horária somada ao vínculo do CBO %1").arg(de2.toString()),
                              QStringLiteral("delete from lmorv021 b where b.cod_cbo = ? and exists (select 1%1)")
                                  .arg(QLatin1String(gemeo)),
                              {de1, de2});
        }
    });
}

// Main database, without lmorv082, lmorv084 and lmorv086.
bool DeParaCBO2530(TdmMain& dm)
{
    return reescreveCbos(dm, QStringLiteral("uAtualizaBases 10239 "), "depara_cbo_2530", false, false);
}

// The same pairs and columns as DeParaCBO2530, applied to the history database, which must be
// connected unless the mapping is empty.
bool DeParaCBO2530Complementar(TdmMain& dm)
{
    return reescreveCbos(dm, QStringLiteral("uAtualizaBases 10326 "), "depara_cbo_2530", false, true);
}

// Covers the whole of kColunasCbo, including the three tables the 2530 list leaves out.
bool DeParaCBO2900(TdmMain& dm)
{
    return reescreveCbos(dm, QStringLiteral("uAtualizaBases 10435 "), "depara_cbo_2900", true, false);
}

// History counterpart of DeParaCBO2900; it reads the mapping from the main database as well.
bool DeParaCBO2900Complementar(TdmMain& dm)
{
    return reescreveCbos(dm, QStringLiteral("uAtualizaBases 10550 "), "depara_cbo_2900", true, true);
}

namespace {

struct Passo {
    // Given the migration index of the source data, answers whether the step applies.
    std::function<bool(int)> portao;
    const char* legenda;  // nullptr: the previous caption stays
    // Returned by RotinasDaVersao and used as the log prefix for an escaped error, so it has to be
    // kept equal to the function in rotina by hand.
    const char* nome;
    bool (*rotina)(TdmMain&);
};

// The limit is included: ate(v, 5) accepts 5 and refuses 6, whereas the later gates written v < 30
// refuse 30 itself.
bool ate(int v, int limite)
{
    return v <= limite;
}

// The table is the running order, so moving an entry changes what later routines find. Gates are
// independent of one another, and data from an old version passes many of them. Two gates point
// the other way, v > 15 and v >= 49, and let newer data through: index 110 runs just
// AtualizaIndicadoresServico and ExcluiJustificativasSemVinculo.
const std::vector<Passo>& sequencia()
{
    static const std::vector<Passo> passos = {
        {[](int v) {
             return ate(v, 1);
         },
         "Fazendo o DE-PARA Serviço/Tipo Estabelecimento", "DeParaServicoTipoEstabelecimento",
         DeParaServicoTipoEstabelecimento},
        {[](int v) {
             return ate(v, 1);
         },
         "Fazendo o DE-PARA Serviço/Classificação", "DeParaServicoClassificacao", DeParaServicoClassificacao},
        {[](int v) {
             return ate(v, 1);
         },
         "Atualizando nomes de referência de equipes", "AtualizaNomeReferenciaEquipes", AtualizaNomeReferenciaEquipes},
        {[](int v) {
             // Index 2 reaches the routine only here; index 1 or lower has already run it in the
             // entry above.
             return ate(v, 2);
         },
         "Atualizando nomes de referência de equipes", "AtualizaNomeReferenciaEquipes", AtualizaNomeReferenciaEquipes},
        {[](int v) {
             return ate(v, 3);
         },
         "Fazendo o DE-PARA serviços excluídos", "DeParaServicosExcluidos", DeParaServicosExcluidos},
        {[](int v) {
             return ate(v, 3);
         },
         "Fazendo o DE-PARA serviços 015 excluídos", "DeParaServicos015Excluidos", DeParaServicos015Excluidos},
        {[](int v) {
             return ate(v, 5);
         },
         "Fazendo o DE-PARA serviço 121", "DeParaServico121", DeParaServico121},
        {[](int v) {
             return ate(v, 5);
         },
         "Fazendo o DE-PARA serviço excluído versão 2.2.00", "DeParaServicoExcluido2200", DeParaServicoExcluido2200},
        {[](int v) {
             return ate(v, 5);
         },
         "Fazendo o DE-PARA leitos 61,62 e 63", "DeParaLeitos", DeParaLeitos},
        {[](int v) {
             return ate(v, 5);
         },
         "Atualizando endereço complementar", "AtualizaEnderecoComplementar", AtualizaEnderecoComplementar},
        {[](int v) {
             return ate(v, 13);
         },
         "Fazendo o DE-PARA dados bancários", "MigraDadosBancarios", MigraDadosBancarios},
        {[](int v) {
             // A lower bound: index 15 skips the step, index 16 and later run it.
             return v > 15;
         },
         "Atualizando LMORV032", "AtualizaIndicadoresServico", AtualizaIndicadoresServico},
        {[](int v) {
             return ate(v, 20);
         },
         "Atualizando vínculo de profissionais", "AtualizaVinculoProfissional", AtualizaVinculoProfissional},
        {[](int v) {
             return ate(v, 22);
         },
         "Excluindo profissionais sem vínculo", "ExcluiProfissionaisSemVinculo", ExcluiProfissionaisSemVinculo},
        {[](int v) {
             return ate(v, 22);
         },
         "Excluindo serviço 138", "ExcluiServico138", ExcluiServico138},
        {[](int v) {
             return ate(v, 22);
         },
         "Incluindo serviço 155 na LMORV032", "IncluiServico155", IncluiServico155},
        {[](int v) {
             // With no caption of its own, the step runs under the last one shown. For index 25
             // that is "Atualizando LMORV032", since the entries in between do not apply.
             return ate(v, 26);
         },
         nullptr, "CorrigeIndVinc", CorrigeIndVinc},
        {[](int v) {
             return ate(v, 26);
         },
         nullptr, "CorrigeTipoEquipamento", CorrigeTipoEquipamento},
        {[](int v) {
             return v < 30;
         },
         "Fazendo o DE-PARA VAL-TO - Incentivos", "DeParaIncentivos8104", DeParaIncentivos8104},
        {[](int v) {
             return v < 30;
         },
         "Fazendo o DE-PARA CBO 223620 => 223905", "DeParaCBO223620", DeParaCBO223620},
        {[](int v) {
             return v < 30;
         },
         "Fazendo o DE-PARA Serv 121/012 => Serv 121/011", "DeParaServico121Classe012", DeParaServico121Classe012},
        {[](int v) {
             return v < 34;
         },
         "Fazendo o DE-PARA Serv 137/001 => Serv 122/007", "DeParaServico137", DeParaServico137},
        {[](int v) {
             return v < 37;
         },
         nullptr, "AtualizaCodEndCompl", AtualizaCodEndCompl},
        {[](int v) {
             return v < 43;
         },
         "DE-PARA CBO 2335-C3 => 2235-C3", "DeParaCBO2335C3", DeParaCBO2335C3},
        {[](int v) {
             return v >= 49;
         },
         nullptr, "ExcluiJustificativasSemVinculo", ExcluiJustificativasSemVinculo},
        {[](int v) {
             // The hours must be summed while the old codes are still in place, so this entry
             // stays ahead of the two 2530 rewrites that share its gate.
             return v < 51;
         },
         "Fazendo o DE-PARA de CBOs", "SomaCargaHorariaCBO2530", SomaCargaHorariaCBO2530},
        {[](int v) {
             return v < 51;
         },
         nullptr, "DeParaCBO2530", DeParaCBO2530},
        {[](int v) {
             return v < 51;
         },
         nullptr, "DeParaCBO2530Complementar", DeParaCBO2530Complementar},
        {[](int v) {
             return v < 59;
         },
         nullptr, "AtualizaSubTipoLMORV080", AtualizaSubTipoLMORV080},
        {[](int v) {
             return v < 68;
         },
         nullptr, "AtualizaNaturezaJuridica_LMORV004", AtualizaNaturezaJuridica_LMORV004},
        {[](int v) {
             return v < 68;
         },
         nullptr, "AtualizaNaturezaJuridica_LMORV005", AtualizaNaturezaJuridica_LMORV005},
        {[](int v) {
             // This entry and the four after it share one gate, so a given index selects the five
             // together, in this order.
             return v < 77;
         },
         nullptr, "AtualizaLeitosHabilitacao", AtualizaLeitosHabilitacao},
        {[](int v) {
             return v < 77;
         },
         nullptr, "AtualizaLeitosHabilitacaoSoma", AtualizaLeitosHabilitacaoSoma},
        {[](int v) {
             return v < 77;
         },
         nullptr, "AtualizaLeitosHabilitacao2", AtualizaLeitosHabilitacao2},
        {[](int v) {
             return v < 77;
         },
         nullptr, "ZeraLeitosSemHabilitacao", ZeraLeitosSemHabilitacao},
        {[](int v) {
             return v < 77;
         },
         nullptr, "ZeraLeitosSemHabilitacaoSoma", ZeraLeitosSemHabilitacaoSoma},
        {[](int v) {
             return v < 78;
         },
         nullptr, "AcertaLeito65", AcertaLeito65},
        {[](int v) {
             return v < 90;
         },
         nullptr, "AtualizaCoEquipe", AtualizaCoEquipe},
        {[](int v) {
             // Comes after the 2530 rewrite, so for an index below 51 it works on codes that
             // rewrite has already replaced.
             return v < 95;
         },
         "Fazendo DE-PARA de CBOs", "DeParaCBO2900", DeParaCBO2900},
        {[](int v) {
             return v < 95;
         },
         nullptr, "DeParaCBO2900Complementar", DeParaCBO2900Complementar},
        {[](int v) {
             return v < 96;
         },
         nullptr, "AtualizaSubTipoEquipe", AtualizaSubTipoEquipe},
        {[](int v) {
             return v < 102;
         },
         nullptr, "MigraAvaliacaoEstabelecimento", MigraAvaliacaoEstabelecimento},
        {[](int v) {
             return v < 102;
         },
         nullptr, "AjustaCompetenciaIncentivo8106", AjustaCompetenciaIncentivo8106},
        {[](int v) {
             return v < 106;
         },
         nullptr, "DeParaServico130", DeParaServico130},
        {[](int v) {
             return v < 110;
         },
         "De Para Tipo de Estab 73", "DePara_TipoEstab73_SubTipos004e005_TipoEstab73_SubTipo003",
         DePara_TipoEstab73_SubTipos004e005_TipoEstab73_SubTipo003},
    };
    return passos;
}

}  // namespace

// Reads the same table and gates as ExecutaMigracoes without running anything, so the two cannot
// disagree on the selection. Index 108, for example, gives three names: the two steps with a lower
// bound and the one for establishment type 73.
QStringList RotinasDaVersao(int indiceVersaoAnterior)
{
    QStringList r;
    for (const Passo& p : sequencia())
        if (p.portao(indiceVersaoAnterior))
            r << QString::fromLatin1(p.nome);
    return r;
}

bool ExecutaMigracoes(TdmMain& dm, int indiceVersaoAnterior, ProgressSink* progresso)
{
    bool ok = true;
    for (const Passo& p : sequencia()) {
        if (!p.portao(indiceVersaoAnterior))
            continue;
        // The captions contain accented letters, hence fromUtf8; the routine names are plain
        // ASCII.
        if (p.legenda)
            MostraEtapa(progresso, QString::fromUtf8(p.legenda));
        // Tested after the caption and before the call, so a failure stops the routines but not
        // the captions.
        if (!ok)
            continue;
        // Routines report failure by returning false. A DbError that still escapes one is logged
        // under the routine's name and treated the same way; exceptions of other types pass
        // through to the caller.
        try {
            ok = p.rotina(dm);
        } catch (const db::DbError& e) {
            GravaLogErro(QString::fromLatin1(p.nome) + QStringLiteral(" - ") + e.message());
            ok = false;
        }
    }
    return ok;
}

}  // namespace migracao
