#include "records/row_values.h"

#include "platform/sys/codepage.h"
#include "schema/build/column_value.h"

#include <QDate>
#include <QDateTime>
#include <QHash>

namespace records {

namespace {

bool blank(QChar c)
{
    return c.unicode() <= 0x20;
}

// A whole number, or 0 when the text holds none.
int wholeNumber(const QString& text)
{
    bool ok = false;
    const int n = trimmed(text).toInt(&ok);
    return ok ? n : 0;
}

// "dd/mm/yyyy" and "dd/mm/yyyy hh:nn:ss", written digit by digit: a load
// formats a date in nearly every row.
void digits(char16_t*& out, int value, int width)
{
    for (int i = width - 1; i >= 0; --i) {
        out[i] = char16_t(u'0' + value % 10);
        value /= 10;
    }
    out += width;
}

QString dateText(const QDate& d, const QTime* t)
{
    if (!d.isValid())
        return QString();
    QString s(t ? 19 : 10, Qt::Uninitialized);
    char16_t* p = reinterpret_cast<char16_t*>(s.data());
    digits(p, d.day(), 2);
    *p++ = u'/';
    digits(p, d.month(), 2);
    *p++ = u'/';
    digits(p, d.year(), 4);
    if (t) {
        *p++ = u' ';
        digits(p, t->hour(), 2);
        *p++ = u':';
        digits(p, t->minute(), 2);
        *p++ = u':';
        digits(p, t->second(), 2);
    }
    return s;
}

// Letters whose stroke or bar is part of the letter, so that Unicode gives
// them no decomposition.
QString semDecomposicao(char32_t c)
{
    static const QHash<char32_t, char> bases{
        {U'Ł', 'L'}, {U'ł', 'l'}, {U'Đ', 'D'}, {U'đ', 'd'}, {U'Ħ', 'H'}, {U'ħ', 'h'}, {U'Ŧ', 'T'},
        {U'ŧ', 't'}, {U'ı', 'i'}, {U'Ɨ', 'I'}, {U'ɨ', 'i'}, {U'ƀ', 'b'}, {U'Ƀ', 'B'},
    };
    const auto it = bases.constFind(c);
    return it == bases.constEnd() ? QString() : QString(QLatin1Char(*it));
}

bool isMark(char32_t c)
{
    const QChar::Category k = QChar::category(c);
    return k == QChar::Mark_NonSpacing || k == QChar::Mark_SpacingCombining || k == QChar::Mark_Enclosing;
}

}  // namespace

namespace {

QString codigoDe(const QString& caractere)
{
    return QStringLiteral("U+") + QString::number(caractere.toUcs4().value(0), 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

}  // namespace

TextoForaDoCodigo::TextoForaDoCodigo(const QString& coluna, const QString& caractere)
    : db::DbError(QStringLiteral("Caractere fora do código de página (%1) em %2").arg(codigoDe(caractere), coluna)),
      m_coluna(coluna),
      m_caractere(caractere)
{
}

QString TextoForaDoCodigo::codigo() const
{
    return codigoDe(m_caractere);
}

bool foldToCp1252(const QString& text, QString& folded, QString* recusado)
{
    if (sys::fitsCp1252(text)) {
        folded = text;
        return true;
    }
    // Composed first, so that a letter typed with a separate accent ("e" and
    // a combining acute) stays the code page's own letter.
    const QList<uint> codigos = text.normalized(QString::NormalizationForm_C).toUcs4();
    QString out;
    out.reserve(text.size());
    for (uint u : codigos) {
        const char32_t c = char32_t(u);
        const QString ch = QString::fromUcs4(&c, 1);
        if (sys::fitsCp1252(ch)) {
            out += ch;
            continue;
        }
        QString base = semDecomposicao(c);
        if (base.isEmpty()) {
            for (uint d : ch.normalized(QString::NormalizationForm_KD).toUcs4())
                if (!isMark(char32_t(d))) {
                    const char32_t dc = char32_t(d);
                    base += QString::fromUcs4(&dc, 1);
                }
        }
        // An accent left over on its own goes with the fold.
        if (base.isEmpty() && isMark(c))
            continue;
        if (base.isEmpty() || !sys::fitsCp1252(base)) {
            if (recusado)
                *recusado = ch;
            return false;
        }
        out += base;
    }
    folded = out;
    return true;
}

QString trimmed(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && blank(text.at(begin)))
        ++begin;
    while (end > begin && blank(text.at(end - 1)))
        --end;
    if (begin == 0 && end == text.size())
        return text;
    return text.mid(begin, end - begin);
}

QString competenceFromColumn(const QString& stored)
{
    const QString t = trimmed(stored);
    return t.mid(4, 2) + QLatin1Char('/') + t.left(4);
}

QString competenceToColumn(const QString& shown)
{
    // "/" is how an empty column reads: it goes back empty, never as "/".
    const QString t = trimmed(shown);
    if (t.isEmpty() || t == QLatin1String("/"))
        return QString();
    return t.mid(3, 4) + t.left(2);
}

QString fieldText(const db::Value& value, fields::Kind kind, Trim trim)
{
    QString text;
    switch (value.kind()) {
    case db::Value::Kind::Null:
        break;
    case db::Value::Kind::Date:
        text = dateText(value.toDate(), nullptr);
        break;
    case db::Value::Kind::Timestamp: {
        const QDateTime stamp = value.toDateTime();
        const QTime time = stamp.time();
        text = dateText(stamp.date(), &time);
        break;
    }
    default:
        text = value.toString();
        if (trim == Trim::Yes)
            text = trimmed(text);
        break;
    }
    if (kind == fields::Kind::Competence)
        return competenceFromColumn(text);
    return text;
}

db::Value columnValue(const QString& text, fields::Kind kind, const schema::Column& column)
{
    switch (column.type) {
    case schema::ColumnType::Integer:
        // A count the user left empty or typed with letters is stored as 0.
        return db::Value(wholeNumber(text));
    case schema::ColumnType::Date:
    case schema::ColumnType::Timestamp: {
        const db::Value v = schema::columnValue(column, text);
        // No column stores a year before 1 ("01/01/-001").
        const int ano = v.kind() == db::Value::Kind::Date        ? v.toDate().year()
                        : v.kind() == db::Value::Kind::Timestamp ? v.toDateTime().date().year()
                                                                 : 1;
        if (ano < 1)
            throw db::DbError(QStringLiteral("Data inválida em %1: \"%2\"").arg(column.name, text));
        return v;
    }
    case schema::ColumnType::Varchar:
        break;
    }
    if (kind == fields::Kind::Competence)
        return db::Value(competenceToColumn(text));
    QString folded;
    QString recusado;
    if (!foldToCp1252(text, folded, &recusado))
        throw TextoForaDoCodigo(column.name, recusado);
    return db::Value(folded);
}

db::Value columnValue(const ColumnField& column, const void* record)
{
    return columnValue(column.field->text(record), column.field->kind, *column.catalogue);
}

}  // namespace records
