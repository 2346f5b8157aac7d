#pragma once
// The small text tests the warning rules share: filled, occurs within a
// list text, a whole number (a text that is none counts 0) and a date field
// known to be filled (a text that is no date means the record cannot be
// checked: it throws).
#include <QDate>
#include <QString>

#include <stdexcept>

namespace consiste::textos
{

inline bool preenchido(const QString& s)
{
    return !s.trimmed().isEmpty();
}

// The value is not empty and is found within the list text.
inline bool ocorre(const QString& valor, const QString& lista)
{
    return !valor.isEmpty() && lista.contains(valor);
}

inline int numero(const QString& s)
{
    bool ok = false;
    const int n = s.trimmed().toInt(&ok);
    return ok ? n : 0;
}

inline QDate data(const QString& s)
{
    const QDate d = QDate::fromString(s.trimmed(), "dd/MM/yyyy");
    if (!d.isValid())
        throw std::invalid_argument(("data inválida: " + s).toStdString());
    return d;
}

}  // namespace consiste::textos
