#include "platform/packet/packet_values.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>

namespace packet {
namespace {

constexpr const char* kDate = "yyyyMMdd";
constexpr const char* kTime = "hh:mm:sszzz";
constexpr const char* kDateTime = "yyyyMMdd'T'hh:mm:sszzz";

bool isInteger(FieldType t) {
  return t == FieldType::Int16 || t == FieldType::Int32 || t == FieldType::Int64;
}

std::optional<qlonglong> toInteger(const QVariant& v) {
  bool ok = false;
  const qlonglong n = v.toLongLong(&ok);
  if (!ok) return std::nullopt;
  return n;
}

bool inRange(FieldType t, qlonglong n) {
  if (t == FieldType::Int16) return n >= -32768 && n <= 32767;
  if (t == FieldType::Int32) return n >= -2147483648LL && n <= 2147483647LL;
  return true;
}

// Dates go out and come back as eight digits, once per value of every date
// column: done by hand for the years that have exactly four digits, and by
// the general formatter and parser otherwise.
QString dateDigits(const QDate& d) {
  int y = 0, m = 0, dia = 0;
  d.getDate(&y, &m, &dia);
  if (y < 1 || y > 9999) return d.toString(QString::fromLatin1(kDate));
  const char16_t digits[8] = {char16_t('0' + y / 1000),     char16_t('0' + y / 100 % 10),
                              char16_t('0' + y / 10 % 10),  char16_t('0' + y % 10),
                              char16_t('0' + m / 10),       char16_t('0' + m % 10),
                              char16_t('0' + dia / 10),     char16_t('0' + dia % 10)};
  return QString(reinterpret_cast<const QChar*>(digits), 8);
}

QDate dateFromDigits(QStringView text) {
  if (text.size() == 8) {
    int n[8];
    bool digits = true;
    for (int i = 0; i < 8 && digits; ++i) {
      const char16_t c = text.at(i).unicode();
      digits = c >= '0' && c <= '9';
      n[i] = c - '0';
    }
    if (digits) {
      const QDate d(n[0] * 1000 + n[1] * 100 + n[2] * 10 + n[3], n[4] * 10 + n[5], n[6] * 10 + n[7]);
      if (d.isValid() && d.year() >= 1) return d;
    }
  }
  return QDate::fromString(text.toString(), QString::fromLatin1(kDate));
}

bool isDecimalText(QStringView s) {
  static const QRegularExpression re(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
  return re.match(s).hasMatch();
}

}  // namespace

TypeName typeName(FieldType type) {
  switch (type) {
    case FieldType::String: return {QStringLiteral("string"), {}};
    case FieldType::Int16: return {QStringLiteral("i2"), {}};
    case FieldType::Int32: return {QStringLiteral("i4"), {}};
    case FieldType::Int64: return {QStringLiteral("i8"), {}};
    case FieldType::Fixed: return {QStringLiteral("fixed"), {}};
    case FieldType::Double: return {QStringLiteral("r8"), {}};
    case FieldType::Date: return {QStringLiteral("date"), {}};
    case FieldType::Time: return {QStringLiteral("time"), {}};
    case FieldType::DateTime: return {QStringLiteral("dateTime"), {}};
    case FieldType::Boolean: return {QStringLiteral("boolean"), {}};
    case FieldType::Memo: return {QStringLiteral("bin.hex"), QStringLiteral("Text")};
    case FieldType::Blob: return {QStringLiteral("bin.hex"), QStringLiteral("Binary")};
  }
  return {};
}

std::optional<FieldType> typeFromName(const QString& fieldtype, const QString& subtype) {
  const QString t = fieldtype.toLower();
  if (t == "string" || t == "string.uni") return FieldType::String;
  if (t == "i1" || t == "ui1" || t == "i2" || t == "ui2") return FieldType::Int16;
  if (t == "i4" || t == "ui4") return FieldType::Int32;
  if (t == "i8" || t == "ui8") return FieldType::Int64;
  if (t == "fixed" || t == "fixedfmt") return FieldType::Fixed;
  if (t == "r8") return FieldType::Double;
  if (t == "date") return FieldType::Date;
  if (t == "time") return FieldType::Time;
  if (t == "datetime" || t == "sqldatetime") return FieldType::DateTime;
  if (t == "boolean") return FieldType::Boolean;
  if (t == "bin.hex") {
    const QString s = subtype.toLower();
    return s == "text" || s == "widetext" ? FieldType::Memo : FieldType::Blob;
  }
  return std::nullopt;
}

std::optional<QString> formatValue(const Field& field, const QVariant& value) {
  const FieldType t = field.type;
  if (isInteger(t)) {
    const auto n = toInteger(value);
    if (!n || !inRange(t, *n)) return std::nullopt;
    return QString::number(*n);
  }
  switch (t) {
    case FieldType::String:
    case FieldType::Memo:
      return value.toString();
    case FieldType::Fixed: {
      if (value.typeId() == QMetaType::QString) {
        const QString s = value.toString().trimmed();
        if (!isDecimalText(s)) return std::nullopt;
        return s;
      }
      bool ok = false;
      const double d = value.toDouble(&ok);
      if (!ok) return std::nullopt;
      return QString::number(d, 'f', field.decimals);
    }
    case FieldType::Double: {
      bool ok = false;
      const double d = value.toDouble(&ok);
      if (!ok) return std::nullopt;
      return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case FieldType::Date: {
      const QDate d = value.typeId() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate();
      if (!d.isValid()) return std::nullopt;
      return dateDigits(d);
    }
    case FieldType::Time: {
      const QTime tm = value.toTime();
      if (!tm.isValid()) return std::nullopt;
      return tm.toString(QString::fromLatin1(kTime));
    }
    case FieldType::DateTime: {
      const QDateTime dt = value.typeId() == QMetaType::QDate ? value.toDate().startOfDay() : value.toDateTime();
      if (!dt.isValid()) return std::nullopt;
      return dt.toString(QString::fromLatin1(kDateTime));
    }
    case FieldType::Boolean:
      return value.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case FieldType::Blob:
      return QString::fromLatin1(value.toByteArray().toBase64());
    default:
      return std::nullopt;
  }
}

std::optional<QVariant> parseValue(const Field& field, const QString& text) {
  // Text shares the attribute's string.
  if (field.type == FieldType::String || field.type == FieldType::Memo) return QVariant(text);
  return parseValue(field, QStringView(text));
}

std::optional<QVariant> parseValue(const Field& field, QStringView text) {
  const FieldType t = field.type;
  if (isInteger(t)) {
    bool ok = false;
    const qlonglong n = text.toLongLong(&ok);
    if (!ok || !inRange(t, n)) return std::nullopt;
    return QVariant(n);
  }
  switch (t) {
    case FieldType::String:
    case FieldType::Memo:
      return QVariant(text.toString());
    case FieldType::Fixed:
      if (!isDecimalText(text)) return std::nullopt;
      return QVariant(text.toString());
    case FieldType::Double: {
      bool ok = false;
      const double d = text.toDouble(&ok);
      if (!ok) return std::nullopt;
      return QVariant(d);
    }
    case FieldType::Date: {
      const QDate d = dateFromDigits(text);
      if (!d.isValid()) return std::nullopt;
      return QVariant(d);
    }
    case FieldType::Time: {
      const QTime tm = QTime::fromString(text.toString(), QString::fromLatin1(kTime));
      if (!tm.isValid()) return std::nullopt;
      return QVariant(tm);
    }
    case FieldType::DateTime: {
      const QDateTime dt = QDateTime::fromString(text.toString(), QString::fromLatin1(kDateTime));
      if (!dt.isValid()) return std::nullopt;
      return QVariant(dt);
    }
    case FieldType::Boolean: {
      const QString u = text.toString().toUpper();
      if (u != "TRUE" && u != "FALSE") return std::nullopt;
      return QVariant(u == "TRUE");
    }
    case FieldType::Blob: {
      auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
      if (!decoded) return std::nullopt;
      return QVariant(*decoded);
    }
    default:
      return std::nullopt;
  }
}

}  // namespace packet
