#pragma once
// Which open period of the unbinding history (LMORV068 without an end date)
// is a bond's (LMORV021) when none carries the bond's own key.
//
// A bond's key holds its public-system flag, which earlier versions (and the
// professional's form, which sets it anew on every bond it writes) may have
// changed on the bond without its period: the period under the other flag
// is still that bond's. The professional's save takes it so (the lowest
// numbered) and re-flags it in place; the period's own key (establishment,
// professional, number) never holds the flag. The upgrade's repairs give it
// to the bond the same way, rather than taking it for a period without a
// bond.
#include "platform/db/value.h"

#include <QList>

namespace db {
class Transaction;
}

namespace manutencao {

struct PeriodoRetomado {
    // The bond's key: unidade_id, prof_id, cod_cbo, ind_vinc, tp_puv_nao_puv.
    QList<db::Value> vinculo;
    // The number (seq_profdesvinc) of the open period it takes.
    db::Value seq;
};

// The bonds (of the establishment `unidadeId`, or of every establishment
// when it is NULL) that have no open period under their own key, each with
// the open period it takes: of the open periods of the same establishment,
// professional, occupation and bond code that no bond matches on all five
// columns, the one with the lowest number; a period whose flag is empty or
// NULL only when exactly one bond has those four columns. A period goes to
// one bond at most; a bond without such a period is not listed. Nothing is
// written. Throws db::DbError.
QList<PeriodoRetomado> PeriodosRetomados(db::Transaction& t, const db::Value& unidadeId);

}  // namespace manutencao
