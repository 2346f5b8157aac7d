#pragma once
// How one value is written in a work file and read back. The work files are
// the upgrade's own, so every value must come back as it was stored: a
// backslash, TAB, CR or LF inside a value is escaped ("\\", "\t", "\r",
// "\n"), so no value can split a field or a line, and a NULL is written as
// "\N", which no text can produce. The escape characters are ASCII, so the
// forms hold in the Windows-1252 bytes of the file as in its text.
#include <QList>
#include <QString>
#include <QStringList>

namespace atualizacao {

// One field of a work-file line as read back: its text, or NULL.
struct CampoTrabalho {
    QString texto;
    bool nulo = false;
};

// The field form of a text value (its escapes applied).
QString EscapaCampo(const QString& texto);

// The field written for NULL.
QString CampoNulo();

// A field read from a line, its escapes undone; "\N" is NULL. A backslash
// before any other character is taken as it stands.
CampoTrabalho LeCampo(const QString& campo);

}  // namespace atualizacao
