#include "records/row_values.h"

#include "schema/build/column_value.h"

#include <QDate>
#include <QDateTime>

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

}  // namespace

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
        text = value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        break;
    case db::Value::Kind::Timestamp:
        text = value.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
        break;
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
    case schema::ColumnType::Timestamp:
        return schema::columnValue(column, text);
    case schema::ColumnType::Varchar:
        break;
    }
    if (kind == fields::Kind::Competence)
        return db::Value(competenceToColumn(text));
    return db::Value(text);
}

db::Value columnValue(const ColumnField& column, const void* record)
{
    return columnValue(column.field->text(record), column.field->kind, *column.catalogue);
}

}  // namespace records
