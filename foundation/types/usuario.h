#pragma once
// A local user with its rights.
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

// One local user; the three columns are stored enciphered, rights in
// ACESSOSUSUARIO. Table USUARIOS.
struct TUsuario {
    QString a;  // user name
    QString b;  // password
    QString c;  // "S": all rights
    QString nome_anterior;  // previous name when renaming
    QStringList acessos;  // function codes the user may run

    bool operator==(const TUsuario&) const = default;
};

namespace fields {
template <>
const Table& tableOf<TUsuario>();
}  // namespace fields
