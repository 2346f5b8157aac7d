#include "platform/db/value.h"

#include <QLocale>
#include <cmath>

namespace db {

namespace {

qint64 pow10(int n)
{
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

QString numericText(qint64 scaled, int scale)
{
    if (scale <= 0)
        return QString::number(scaled * pow10(-scale));
    const bool negative = scaled < 0;
    // Work on the unsigned magnitude so that INT64_MIN does not overflow.
    const quint64 magnitude = negative ? quint64(0) - quint64(scaled) : quint64(scaled);
    QString digits = QString::number(magnitude).rightJustified(scale + 1, QLatin1Char('0'));
    digits.insert(digits.size() - scale, QLatin1Char('.'));
    return negative ? QLatin1Char('-') + digits : digits;
}

QString timeText(const QTime& t)
{
    return t.msec() ? t.toString(QStringLiteral("hh:mm:ss.zzz")) : t.toString(QStringLiteral("hh:mm:ss"));
}

}  // namespace

Value::Value() = default;
Value::Value(const QString& text) : m_kind(Kind::Text), m_v(text) {}
Value::Value(const char* utf8) : Value(QString::fromUtf8(utf8)) {}
Value::Value(int v) : m_kind(Kind::Integer), m_v(qint64(v)) {}
Value::Value(qint64 v) : m_kind(Kind::Integer), m_v(v) {}
Value::Value(double v) : m_kind(Kind::Double), m_v(v) {}

Value::Value(const QDate& d)
{
    if (d.isValid()) {
        m_kind = Kind::Date;
        m_v = d;
    }
}

Value::Value(const QTime& t)
{
    if (t.isValid()) {
        m_kind = Kind::Time;
        m_v = t;
    }
}

Value::Value(const QDateTime& dt)
{
    if (dt.isValid()) {
        m_kind = Kind::Timestamp;
        m_v = QDateTime(dt.date(), dt.time(), Qt::UTC);
    }
}

Value Value::numeric(qint64 scaled, int scale)
{
    Value v;
    v.m_kind = Kind::Numeric;
    v.m_v = scaled;
    v.m_scale = scale;
    return v;
}

Value Value::blob(const QByteArray& bytes)
{
    Value v;
    v.m_kind = Kind::Blob;
    v.m_v = bytes;
    return v;
}

QString Value::toString() const
{
    switch (m_kind) {
    case Kind::Null: return {};
    case Kind::Text: return std::get<QString>(m_v);
    case Kind::Integer: return QString::number(std::get<qint64>(m_v));
    case Kind::Numeric: return numericText(std::get<qint64>(m_v), m_scale);
    case Kind::Double: return QString::number(std::get<double>(m_v), 'g', QLocale::FloatingPointShortest);
    case Kind::Date: return std::get<QDate>(m_v).toString(QStringLiteral("yyyy-MM-dd"));
    case Kind::Time: return timeText(std::get<QTime>(m_v));
    case Kind::Timestamp: {
        const QDateTime& dt = std::get<QDateTime>(m_v);
        return dt.date().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('T') + timeText(dt.time());
    }
    case Kind::Blob: return QString::fromLatin1(std::get<QByteArray>(m_v));
    }
    return {};
}

qint64 Value::toInt64() const
{
    switch (m_kind) {
    case Kind::Integer: return std::get<qint64>(m_v);
    case Kind::Numeric: return m_scale >= 0 ? std::get<qint64>(m_v) / pow10(m_scale)
                                            : std::get<qint64>(m_v) * pow10(-m_scale);
    case Kind::Double: return qint64(std::get<double>(m_v));
    case Kind::Text: {
        const QString t = std::get<QString>(m_v).trimmed();
        bool ok = false;
        const qint64 v = t.toLongLong(&ok);
        return ok ? v : qint64(t.toDouble());
    }
    default: return 0;
    }
}

int Value::toInt() const
{
    return int(toInt64());
}

double Value::toDouble() const
{
    switch (m_kind) {
    case Kind::Integer: return double(std::get<qint64>(m_v));
    case Kind::Numeric: return double(std::get<qint64>(m_v)) / std::pow(10.0, m_scale);
    case Kind::Double: return std::get<double>(m_v);
    case Kind::Text: return std::get<QString>(m_v).trimmed().toDouble();
    default: return 0.0;
    }
}

QDate Value::toDate() const
{
    switch (m_kind) {
    case Kind::Date: return std::get<QDate>(m_v);
    case Kind::Timestamp: return std::get<QDateTime>(m_v).date();
    case Kind::Text: {
        const QString t = std::get<QString>(m_v).trimmed();
        QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
        if (!d.isValid())
            d = QDate::fromString(t.left(10), QStringLiteral("dd/MM/yyyy"));
        return d;
    }
    default: return {};
    }
}

QTime Value::toTime() const
{
    switch (m_kind) {
    case Kind::Time: return std::get<QTime>(m_v);
    case Kind::Timestamp: return std::get<QDateTime>(m_v).time();
    case Kind::Text: {
        const QString t = std::get<QString>(m_v).trimmed();
        QTime r = QTime::fromString(t, QStringLiteral("hh:mm:ss.zzz"));
        if (!r.isValid())
            r = QTime::fromString(t, QStringLiteral("hh:mm:ss"));
        return r;
    }
    default: return {};
    }
}

QDateTime Value::toDateTime() const
{
    switch (m_kind) {
    case Kind::Timestamp: return std::get<QDateTime>(m_v);
    case Kind::Date: return QDateTime(std::get<QDate>(m_v), QTime(0, 0), Qt::UTC);
    case Kind::Text: {
        const QString t = std::get<QString>(m_v).trimmed();
        for (const char* f : {"yyyy-MM-ddThh:mm:ss.zzz", "yyyy-MM-ddThh:mm:ss", "yyyy-MM-dd hh:mm:ss.zzz",
                              "yyyy-MM-dd hh:mm:ss", "dd/MM/yyyy hh:mm:ss"}) {
            QDateTime dt = QDateTime::fromString(t, QString::fromLatin1(f));
            if (dt.isValid())
                return QDateTime(dt.date(), dt.time(), Qt::UTC);
        }
        const QDate d = toDate();
        return d.isValid() ? QDateTime(d, QTime(0, 0), Qt::UTC) : QDateTime();
    }
    default: return {};
    }
}

QByteArray Value::toBlob() const
{
    switch (m_kind) {
    case Kind::Blob: return std::get<QByteArray>(m_v);
    case Kind::Null: return {};
    default: return toString().toUtf8();
    }
}

qint64 Value::scaled() const
{
    return (m_kind == Kind::Numeric || m_kind == Kind::Integer) ? std::get<qint64>(m_v) : toInt64();
}

int Value::scale() const
{
    return m_kind == Kind::Numeric ? m_scale : 0;
}

bool Value::operator==(const Value& other) const
{
    return m_kind == other.m_kind && m_scale == other.m_scale && m_v == other.m_v;
}

}  // namespace db
