#include "platform/db/value_codec.h"
#include "platform/db/db_error.h"

#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace db::codec {

namespace {

// Days between the engine's day zero (17 November 1858) and the Julian day count.
constexpr qint64 kJulianOffset = 2400001;

[[noreturn]] void cannot(const Value& v, const char* what, const QString& where)
{
    throw DbError(QStringLiteral("Cannot convert \"%1\" to %2 for %3").arg(v.toString(), QLatin1String(what), where));
}

qint64 checked(__int128 x, const Value& v, const QString& where)
{
    if (x > std::numeric_limits<qint64>::max() || x < std::numeric_limits<qint64>::min())
        throw DbError(QStringLiteral("Number \"%1\" out of range for %2").arg(v.toString(), where));
    return qint64(x);
}

__int128 pow10(int n)
{
    __int128 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// scaled / 10^drop rounded half away from zero
__int128 roundDown(__int128 scaled, int drop)
{
    if (drop <= 0)
        return scaled * pow10(-drop);
    const __int128 p = pow10(drop);
    __int128 q = scaled / p, r = scaled % p;
    if (r < 0) r = -r;
    if (2 * r >= p)
        q += scaled < 0 ? -1 : 1;
    return q;
}

QDateTime parseDateTime(const QString& text)
{
    const QString t = text.trimmed();
    for (const char* f : {"yyyy-MM-ddThh:mm:ss.zzz", "yyyy-MM-ddThh:mm:ss", "yyyy-MM-dd hh:mm:ss.zzz",
                          "yyyy-MM-dd hh:mm:ss", "yyyy-MM-dd hh:mm", "dd/MM/yyyy hh:mm:ss", "dd/MM/yyyy hh:mm",
                          "dd.MM.yyyy hh:mm:ss"}) {
        const QDateTime dt = QDateTime::fromString(t, QString::fromLatin1(f));
        if (dt.isValid())
            return QDateTime(dt.date(), dt.time(), Qt::UTC);
    }
    for (const char* f : {"yyyy-MM-dd", "dd/MM/yyyy", "dd.MM.yyyy"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(f));
        if (d.isValid())
            return QDateTime(d, QTime(0, 0), Qt::UTC);
    }
    return {};
}

}  // namespace

QString textOf(const Value& v)
{
    return v.toString();
}

qint64 toScaled(const Value& v, int digits, const QString& where)
{
    switch (v.kind()) {
    case Value::Kind::Integer:
        return checked(__int128(v.toInt64()) * pow10(digits), v, where);
    case Value::Kind::Numeric:
        return checked(roundDown(__int128(v.scaled()), v.scale() - digits), v, where);
    case Value::Kind::Double: {
        const double x = std::round(v.toDouble() * std::pow(10.0, digits));
        if (!std::isfinite(x) || std::fabs(x) >= 9.2e18)
            throw DbError(QStringLiteral("Number \"%1\" out of range for %2").arg(v.toString(), where));
        return qint64(x);
    }
    case Value::Kind::Text: {
        static const QRegularExpression re(QStringLiteral("^\\s*([+-]?)(\\d*)(?:[.,](\\d*))?\\s*$"));
        const auto m = re.match(v.toString());
        if (!m.hasMatch() || (m.capturedLength(2) == 0 && m.capturedLength(3) == 0))
            cannot(v, "a number", where);
        const QString intPart = m.captured(2), frac = m.captured(3);
        if (intPart.size() + frac.size() > 36)
            throw DbError(QStringLiteral("Number \"%1\" out of range for %2").arg(v.toString(), where));
        __int128 x = 0;
        for (QChar c : intPart + frac)
            x = x * 10 + (c.unicode() - '0');
        if (m.captured(1) == QLatin1String("-"))
            x = -x;
        return checked(roundDown(x, int(frac.size()) - digits), v, where);
    }
    default:
        cannot(v, "a number", where);
    }
}

double toDouble(const Value& v, const QString& where)
{
    switch (v.kind()) {
    case Value::Kind::Integer:
    case Value::Kind::Numeric:
    case Value::Kind::Double:
        return v.toDouble();
    case Value::Kind::Text: {
        QString t = v.toString().trimmed();
        if (!t.contains(QLatin1Char('.')))
            t.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double x = t.toDouble(&ok);
        if (!ok)
            cannot(v, "a number", where);
        return x;
    }
    default:
        cannot(v, "a number", where);
    }
}

bool toBool(const Value& v, const QString& where)
{
    if (v.kind() == Value::Kind::Text) {
        const QString t = v.toString().trimmed().toLower();
        if (t == QLatin1String("true") || t == QLatin1String("1") || t == QLatin1String("s"))
            return true;
        if (t == QLatin1String("false") || t == QLatin1String("0") || t == QLatin1String("n"))
            return false;
        cannot(v, "a Boolean", where);
    }
    return toScaled(v, 0, where) != 0;
}

QDate toDate(const Value& v, const QString& where)
{
    switch (v.kind()) {
    case Value::Kind::Date:
    case Value::Kind::Timestamp:
        return v.toDate();
    case Value::Kind::Text: {
        const QDateTime dt = parseDateTime(v.toString());
        if (!dt.isValid())
            cannot(v, "a date", where);
        return dt.date();
    }
    default:
        cannot(v, "a date", where);
    }
}

QTime toTime(const Value& v, const QString& where)
{
    switch (v.kind()) {
    case Value::Kind::Time:
    case Value::Kind::Timestamp:
        return v.toTime();
    case Value::Kind::Text: {
        const QTime t = v.toTime();
        if (t.isValid())
            return t;
        const QDateTime dt = parseDateTime(v.toString());
        if (!dt.isValid())
            cannot(v, "a time", where);
        return dt.time();
    }
    default:
        cannot(v, "a time", where);
    }
}

QDateTime toDateTime(const Value& v, const QString& where)
{
    switch (v.kind()) {
    case Value::Kind::Timestamp:
    case Value::Kind::Date:
        return v.toDateTime();
    case Value::Kind::Text: {
        const QDateTime dt = parseDateTime(v.toString());
        if (!dt.isValid())
            cannot(v, "a timestamp", where);
        return dt;
    }
    default:
        cannot(v, "a timestamp", where);
    }
}

ISC_DATE encodeDate(const QDate& d, const QString& where)
{
    if (!d.isValid() || d.year() < 1 || d.year() > 9999)
        throw DbError(QStringLiteral("Date \"%1\" out of range for %2").arg(d.toString(Qt::ISODate), where));
    return ISC_DATE(d.toJulianDay() - kJulianOffset);
}

ISC_TIME encodeTime(const QTime& t)
{
    return ISC_TIME(t.msecsSinceStartOfDay()) * 10u;
}

QDate decodeDate(ISC_DATE d)
{
    return QDate::fromJulianDay(qint64(d) + kJulianOffset);
}

QTime decodeTime(ISC_TIME t)
{
    return QTime::fromMSecsSinceStartOfDay(int(t / 10u));
}

}  // namespace db::codec
