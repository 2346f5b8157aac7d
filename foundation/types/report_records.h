#pragma once
// A report line.
//
// Texts hold the value as its column holds it, trimmed: codes and quantities as
// digits, flags "S"/"N" or "1"/"2", dates "dd/mm/yyyy", competences "YYYYMM"
// unless a field's table entry says "MM/YYYY". An empty text is "not filled".
// cmpt_ini, cmpt_fim and dt_hist are the history interval of a row, filled
// only when a history competence is selected; lInfoBd is True on elements
// read from the database.

#include "foundation/types/field_table.h"

#include <QList>
#include <QString>
#include <QStringList>

// One report line, or the chosen row of the lookup dialog: thirteen positional texts.
struct TInfoRl {
    QString valor1;
    QString valor2;
    QString valor3;
    QString valor4;
    QString valor5;
    QString valor6;
    QString valor7;
    QString valor8;
    QString valor9;
    QString valor10;
    QString valor11;
    QString valor12;
    QString valor13;

    bool operator==(const TInfoRl&) const = default;
};

namespace fields {
template <>
const Table& tableOf<TInfoRl>();
}  // namespace fields
