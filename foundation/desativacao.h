#pragma once
// What makes an establishment active, in one place: it has no deactivation
// reason (`cd_motivo_desab`). A NULL reason, an empty one and one of blanks
// all mean "none": rows that came by an import, from an old database or by
// hand carry NULL, and every reader, report, export and rule must count them
// alike. Statements take the SQL conditions below; code that holds a loaded
// record asks desativado().

#include <QString>
#include <QStringView>

namespace desativacao {

namespace detalhe {
inline QString coluna(QStringView alias)
{
    return alias.isEmpty() ? QStringLiteral("cd_motivo_desab")
                           : alias.toString() + QStringLiteral(".cd_motivo_desab");
}
}  // namespace detalhe

// "The establishment (of table alias `alias`, or unqualified) is active".
// The engine compares texts blank-padded, so a reason of blanks equals ''.
inline QString sqlAtivo(QStringView alias = {})
{
    return QStringLiteral("coalesce(%1, '') = ''").arg(detalhe::coluna(alias));
}

// "The establishment is deactivated": the exact negation of sqlAtivo.
inline QString sqlDesativado(QStringView alias = {})
{
    return QStringLiteral("coalesce(%1, '') <> ''").arg(detalhe::coluna(alias));
}

// Whether a loaded reason deactivates its establishment: anything but blanks.
inline bool desativado(const QString& motivo)
{
    for (const QChar c : motivo)
        if (c != u' ')
            return true;
    return false;
}

}  // namespace desativacao
