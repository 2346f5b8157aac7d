#include "schema/build/column_value.h"
#include "platform/db/db_error.h"
#include <QDateTime>

namespace schema {

namespace {

[[noreturn]] void invalid(const Column& column, const QString& text, const char* kind) {
    throw db::DbError(QString("Valor inválido para %1 (%2): \"%3\"").arg(column.name, QString::fromUtf8(kind), text));
}

QDate readDate(const QString& t) {
    QDate d = QDate::fromString(t, "dd/MM/yyyy");
    if (!d.isValid()) d = QDate::fromString(t, Qt::ISODate);
    return d;
}

QDateTime readTimestamp(const QString& t) {
    for (const char* format : {"dd/MM/yyyy hh:mm:ss", "dd/MM/yyyy hh:mm:ss.zzz", "dd/MM/yyyy hh:mm"}) {
        QDateTime dt = QDateTime::fromString(t, QString::fromLatin1(format));
        if (dt.isValid()) return dt;
    }
    if (QDate d = readDate(t); d.isValid()) return QDateTime(d, QTime(0, 0));
    return QDateTime::fromString(t, Qt::ISODate);
}

}  // namespace

db::Value columnValue(const Column& column, const QString& text) {
    if (column.isText()) return db::Value(text);
    const QString t = text.trimmed();
    if (t.isEmpty()) return db::Value();
    switch (column.type) {
    case ColumnType::Integer: {
        bool ok = false;
        int v = t.toInt(&ok);
        if (!ok) invalid(column, text, "inteiro");
        return db::Value(v);
    }
    case ColumnType::Date: {
        QDate d = readDate(t);
        if (!d.isValid()) invalid(column, text, "data");
        return db::Value(d);
    }
    case ColumnType::Timestamp: {
        QDateTime dt = readTimestamp(t);
        if (!dt.isValid()) invalid(column, text, "data e hora");
        return db::Value(dt);
    }
    case ColumnType::Varchar: break;
    }
    return db::Value(text);
}

}  // namespace schema
