#pragma once
// A database value as it crosses the layer: typed, with NULL distinct from
// empty text. Conversions between kinds are lenient (text parsed, NULL -> 0
// or an invalid date); binding a value to a parameter converts it to the
// parameter's type and throws db::DbError when that is impossible.
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <variant>

namespace db {

class Value {
public:
    enum class Kind {
        Null,
        Text,
        Integer,    // SMALLINT, INTEGER, BIGINT
        Numeric,    // NUMERIC/DECIMAL: a scaled int64 and its scale (digits after the point)
        Double,     // FLOAT, DOUBLE PRECISION
        Date,
        Time,
        Timestamp,
        Blob        // binary BLOB; text blobs read as Text
    };

    Value();  // NULL
    Value(const QString& text);
    Value(const char* utf8);
    Value(int v);
    Value(qint64 v);
    Value(double v);
    Value(const QDate& d);       // an invalid date binds as NULL
    Value(const QTime& t);       // an invalid time binds as NULL
    Value(const QDateTime& dt);  // the wall-clock date and time as given; invalid binds as NULL
    static Value numeric(qint64 scaled, int scale);  // 12.34 -> numeric(1234, 2)
    static Value blob(const QByteArray& bytes);

    Kind kind() const { return m_kind; }
    bool isNull() const { return m_kind == Kind::Null; }

    // text as is; integers in decimal; numeric "12.34"; double shortest form;
    // date "yyyy-MM-dd"; time "hh:mm:ss[.zzz]"; timestamp "yyyy-MM-ddThh:mm:ss[.zzz]";
    // blob as Latin-1 bytes; NULL -> ""
    QString toString() const;
    qint64 toInt64() const;   // NULL -> 0; text parsed (0 when not a number); numeric truncated
    int toInt() const;
    double toDouble() const;
    QDate toDate() const;          // date or the date of a timestamp; text "yyyy-MM-dd" or "dd/MM/yyyy"
    QTime toTime() const;
    QDateTime toDateTime() const;  // wall-clock fields with Qt::UTC spec (no DST gap can move them)
    QByteArray toBlob() const;     // blob bytes; text as UTF-8
    qint64 scaled() const;         // numeric: the scaled integer; integer: itself
    int scale() const;             // numeric: its scale; otherwise 0

    bool operator==(const Value& other) const;

private:
    Kind m_kind = Kind::Null;
    int m_scale = 0;
    std::variant<std::monostate, QString, qint64, double, QDate, QTime, QDateTime, QByteArray> m_v;
};

}  // namespace db
