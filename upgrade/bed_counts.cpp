/*
 * Derives the public-system bed count of lmorv002 from the qualification rows of lmorv045, with
 * the code pairs held in constant tables. The public routines pass their work to executaReparo,
 * which hands them the write transaction that their reads and writes then share. Counts are first
 * collected per establishment and then stored one at a time through gravaPuv, while the zeroing
 * routines use one update per bed code. Bed 65 is handled apart: AcertaLeito65 rebuilds it from
 * acerto_leito65, and AcertaLeito65Habilitacao lowers it only where such a row exists, so the
 * rebuild has to come first.
 */
#include "upgrade/bed_counts.h"

#include "foundation/dm_consultas.h"
#include "foundation/dm_main.h"
#include "platform/db/query.h"
#include "upgrade/repair_frame.h"

#include <QDate>

namespace {

// Codes are kept as text, so a leading zero as in "0636" survives and the values bind directly
// against the text columns.
struct LeitoHabilitacao {
    const char* habilitacao;
    const char* leito;
    // Used only when gravaPuv has to insert; an existing row keeps the type it has.
    const char* tipoNovo;  // bed type of a new row
};

// Qualifications with a bed code of their own.
const LeitoHabilitacao kSimples[] = {
    {"2601", "75", "3"}, {"2603", "78", "3"}, {"2604", "76", "3"}, {"2606", "79", "3"}, {"2607", "83", "3"},
    {"2608", "85", "3"}, {"2609", "86", "3"}, {"2802", "92", "3"}, {"2803", "93", "3"}, {"0636", "87", "2"},
};
// Qualifications whose beds are counted on bed type 3 only.
const LeitoHabilitacao kTipados[] = {{"2696", "74", "3"}, {"2697", "80", "3"}, {"2698", "77", "3"}};

// A bed code fed by exactly two qualifications, matching the two placeholders of the "in (?, ?)"
// lists it is bound to.
struct LeitoSomado {
    const char* leito;
    const char* habilitacoes[2];
};
const LeitoSomado kSomados[] = {{"81", {"2602", "2610"}}, {"82", {"2605", "2611"}}};

// The valid beds of two qualifications summed per establishment.
const char* const kSomaHabilitacoes =
    "select unidade_id, sum(qt_leitos) as totleitos from lmorv045"
    " where co_habilitacao in (?, ?) and cmpt_final >= ?"
    " group by unidade_id order by unidade_id";

// Every row of a selection of an establishment and a count.
QList<std::pair<QString, qint64>> unidadesEQuantidades(db::Transaction& t, const QString& sql,
                                                       const QList<db::Value>& valores)
{
    // The selection must yield the establishment in column 0 and the count in column 1; further
    // columns would be ignored.
    db::Query q(t);
    q.prepare(sql);
    // Positions start at 0, so `valores` must follow the order of the question marks in `sql`.
    for (int i = 0; i < valores.size(); ++i)
        q.bind(i, valores.at(i));
    q.execute();
    QList<std::pair<QString, qint64>> linhas;
    while (q.next())
        linhas.append({q.value(0).toString(), q.value(1).toInt64()});
    // The whole result is in memory before the caller writes its first row, so those writes cannot
    // change what is being iterated.
    return linhas;
}

// The open competence ("" when there is none), read in the read transaction
// the frame started.
QString competenciaAberta(TdmMain& dm) { return TdmConsultas(dm).LeCompetenciaAberta(false); }

// Inserts one bed row with the public-system count `puv`.
void insereLeito(db::Transaction& t, const QString& unidade, const QString& leito, const QString& tipo, qint64 exist,
                 qint64 puv, const QString& usuario)
{
    db::Query::exec(t,
                    QStringLiteral("insert into lmorv002 (unidade_id, cod_leito, codtpleito, qtde_exist, qtde_contr,"
                                   " qtde_puv, data_atu, usuario) values (?, ?, ?, ?, ?, ?, ?, ?)"),
                    {unidade, leito, tipo, exist, qint64(0), puv, QDate::currentDate(), usuario});
}

// Writes `puv` into the bed rows of that code (of bed type 3 only when
// `soTipo3`), or inserts one when there is none. The test runs in the write
// transaction, so a row this run inserted counts as existing.
void gravaPuv(db::Transaction& t, const QString& unidade, const QString& leito, const QString& tipoNovo, qint64 puv,
              bool soTipo3)
{
    // The same suffix goes into the count and the update, so both see the same rows. With
    // `soTipo3`, a bed 74 held only under type 2 counts as absent, and a type 3 row is inserted
    // beside it.
    const QString tipo = soTipo3 ? QStringLiteral(" and codtpleito = '3'") : QString();
    const qint64 existentes =
        db::Query::scalar(t, "select count(*) from lmorv002 where unidade_id = ? and cod_leito = ?" + tipo,
                          {unidade, leito})
            .toInt64();
    // Each matching row gets the full count, not a share: with `puv` 5, a bed code present under
    // types 2 and 3 ends with 5 on both rows.
    if (existentes > 0)
        db::Query::exec(t, "update lmorv002 set qtde_puv = ? where unidade_id = ? and cod_leito = ?" + tipo,
                        {puv, unidade, leito});
    else
        insereLeito(t, unidade, leito, tipoNovo, 0, puv, QStringLiteral("MORV"));
}

// One qualification per bed code: every valid row writes its beds in turn.
void atualizaPorHabilitacao(TdmMain& dm, db::Transaction& t, const LeitoHabilitacao& h, bool soTipo3)
{
    // The sort order decides the result, because each write replaces the one before. With valid
    // rows of 4 beds ending 202306 and 6 beds ending 202312, 4 is written first and 6 remains;
    // when the last competences are equal, the larger count remains.
    const auto linhas = unidadesEQuantidades(t,
                                             QStringLiteral("select unidade_id, qt_leitos from lmorv045"
                                                            " where co_habilitacao = ? and cmpt_final >= ?"
                                                            " order by unidade_id, cmpt_final, qt_leitos"),
                                             {QString::fromLatin1(h.habilitacao), competenciaAberta(dm)});
    for (const auto& [unidade, leitos] : linhas)
        gravaPuv(t, unidade, QString::fromLatin1(h.leito), QString::fromLatin1(h.tipoNovo), leitos, soTipo3);
}

// Sets the count 0 on the bed rows of `leito` whose establishment holds no
// valid row of the qualifications.
void zeraSemHabilitacao(TdmMain& dm, db::Transaction& t, const QString& leito, const QString& hab1,
                        const QString& hab2)
{
    // The row itself and its existing and contracted beds stay; only qtde_puv changes. The "<> 0"
    // test leaves rows already at 0 alone, and also those whose count is null. The bed type plays
    // no part, so each type of the bed code is covered.
    db::Query::exec(t,
                    QStringLiteral("update lmorv002 l set qtde_puv = 0"
                                   " where l.cod_leito = ? and l.qtde_puv <> 0"
                                   "   and not exists (select 1 from lmorv045 h where h.unidade_id = l.unidade_id"
                                   "                      and h.co_habilitacao in (?, ?) and h.cmpt_final >= ?)"),
                    {leito, hab1, hab2, competenciaAberta(dm)});
}

}  // namespace

bool AtualizaLeitosHabilitacao(TdmMain& dm)
{
    // All entries of kSimples share one transaction, so an error in a later qualification also
    // undoes the earlier ones.
    return manutencao::executaReparo(dm, QStringLiteral("uDmMain 12061"), [&](db::Transaction& t) {
        for (const LeitoHabilitacao& h : kSimples)
            atualizaPorHabilitacao(dm, t, h, false);
    });
}

bool AtualizaLeitosHabilitacaoSoma(TdmMain& dm)
{
    return manutencao::executaReparo(dm, QStringLiteral("uDmMain 12061"), [&](db::Transaction& t) {
        for (const LeitoSomado& s : kSomados) {
            // The sum takes in each valid row of both qualifications, unlike
            // atualizaPorHabilitacao, where the last row wins. With 3 beds under 2602 and 2 under
            // 2610, bed 81 gets 5.
            const auto somas = unidadesEQuantidades(
                t, QString::fromLatin1(kSomaHabilitacoes),
                {QString::fromLatin1(s.habilitacoes[0]), QString::fromLatin1(s.habilitacoes[1]), competenciaAberta(dm)});
            for (const auto& [unidade, total] : somas)
                gravaPuv(t, unidade, QString::fromLatin1(s.leito), QStringLiteral("3"), total, false);
        }
    });
}

bool AtualizaLeitosHabilitacao2(TdmMain& dm)
{
    return manutencao::executaReparo(dm, QStringLiteral("uDmMain 12145"), [&](db::Transaction& t) {
        // Passing true restricts both the existence test and the update to bed type 3, which is
        // also the type of a row inserted here.
        for (const LeitoHabilitacao& h : kTipados)
            atualizaPorHabilitacao(dm, t, h, true);
    });
}

bool ZeraLeitosSemHabilitacao(TdmMain& dm)
{
    return manutencao::executaReparo(dm, QStringLiteral("uDmMain 12237"), [&](db::Transaction& t) {
        QList<LeitoHabilitacao> todos(std::begin(kSimples), std::end(kSimples));
        todos.append(QList<LeitoHabilitacao>(std::begin(kTipados), std::end(kTipados)));
        // There is one qualification per bed here, so it is passed twice to fill both
        // placeholders; "in (x, x)" means the same as "= x".
        for (const LeitoHabilitacao& h : todos)
            zeraSemHabilitacao(dm, t, QString::fromLatin1(h.leito), QString::fromLatin1(h.habilitacao),
                               QString::fromLatin1(h.habilitacao));
    });
}

bool ZeraLeitosSemHabilitacaoSoma(TdmMain& dm)
{
    return manutencao::executaReparo(dm, QStringLiteral("uDmMain 12237"), [&](db::Transaction& t) {
        // Both codes go into one "not exists" test, so a single valid qualification of the pair is
        // enough to keep the count.
        for (const LeitoSomado& s : kSomados)
            zeraSemHabilitacao(dm, t, QString::fromLatin1(s.leito), QString::fromLatin1(s.habilitacoes[0]),
                               QString::fromLatin1(s.habilitacoes[1]));
    });
}

bool AcertaLeito65(TdmMain& dm)
{
    return manutencao::executaReparo(dm, QStringLiteral("uDmMain 9896"), [&](db::Transaction& t) {
        // The exists test drops corrections for establishments no longer in lmorv004, so no bed
        // row is created for them.
        const auto acertos = unidadesEQuantidades(
            t, QStringLiteral("select a.unidade_id, a.qtde_puv from acerto_leito65 a"
                              " where exists (select 1 from lmorv004 e where e.unidade_id = a.unidade_id)"
                              " order by a.unidade_id"),
            {});
        for (const auto& [unidade, puv] : acertos) {
            // Deleting first removes bed 65 under each type, leaving one type 3 row per
            // establishment. A second correction row for the same establishment would replace the
            // one just inserted.
            db::Query::exec(t, QStringLiteral("delete from lmorv002 where unidade_id = ? and cod_leito = '65'"),
                            {unidade});
            // Existing and public-system beds both start from the corrected count, unlike the rows
            // gravaPuv inserts with 0 existing.
            insereLeito(t, unidade, QStringLiteral("65"), QStringLiteral("3"), puv, puv,
                        QStringLiteral("VERSAO_2840"));
        }
    });
}

bool AcertaLeito65Habilitacao(TdmMain& dm)
{
    return manutencao::executaReparo(dm, QStringLiteral("uDmMain 9981"), [&](db::Transaction& t) {
        // Establishments without a valid 2802 or 2803 are not in this list, so their bed 65 stays
        // as it is.
        const auto somas = unidadesEQuantidades(t, QString::fromLatin1(kSomaHabilitacoes),
                                                {QStringLiteral("2802"), QStringLiteral("2803"), competenciaAberta(dm)});
        for (const auto& [unidade, total] : somas) {
            // The count the correction started from, when the establishment
            // still has a bed 65.
            db::Query o(t);
            o.prepare(QStringLiteral(
                "select first 1 a.qtde_puv as qtde_original from acerto_leito65 a"
                " where a.unidade_id = ?"
                "   and exists (select 1 from lmorv002 l where l.unidade_id = a.unidade_id and l.cod_leito = '65')"));
            o.bind(0, unidade);
            o.execute();
            // No row means there is no correction entry or no bed 65 left; either way there is
            // nothing to reduce.
            if (!o.next())
                continue;
            // The subtraction starts from the correction table, not from the current bed row, so
            // running it again does not subtract twice. With 10 corrected beds and 6 qualified
            // ones, both counts become 4; with 10 and 10 the difference is 0 and the bed is
            // deleted.
            const qint64 diferenca = o.value(0).toInt64() - total;
            // Closed before the delete or update, since the selection itself reads lmorv002.
            o.close();
            if (diferenca < 1)
                db::Query::exec(t, QStringLiteral("delete from lmorv002 where unidade_id = ? and cod_leito = '65'"),
                                {unidade});
            else
                db::Query::exec(t,
                                QStringLiteral("update lmorv002 set qtde_puv = ?, qtde_exist = ?"
                                               " where unidade_id = ? and cod_leito = '65'"),
                                {diferenca, diferenca, unidade});
        }
    });
}
