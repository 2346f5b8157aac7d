#pragma once
// XML data packets in the client data set's packet format: a DATAPACKET of
// version 2.0 holding METADATA (the FIELDS with their names, types and widths,
// then PARAMS) and ROWDATA (one ROW per row, each value an attribute named
// after its field; a NULL value has no attribute). The whole packet is one
// line of Windows-1252 text starting with the format's 66-byte header.
#include <QList>
#include <QString>
#include <QVariant>

namespace packet {

enum class FieldType {
  String,    // "string" with WIDTH (characters)
  Int16,     // "i2"
  Int32,     // "i4"
  Int64,     // "i8"
  Fixed,     // "fixed" with WIDTH (precision) and DECIMALS (scale)
  Double,    // "r8"
  Date,      // "date", value yyyymmdd
  Time,      // "time", value hh:nn:sszzz
  DateTime,  // "dateTime", value yyyymmddThh:nn:sszzz
  Boolean,   // "boolean", value TRUE or FALSE
  Memo,      // "bin.hex" SUBTYPE "Text": text
  Blob,      // "bin.hex" SUBTYPE "Binary": Base64 of the bytes
};

struct Field {
  QString name;
  FieldType type = FieldType::String;
  int width = 0;     // String: characters; Fixed: precision
  int decimals = 0;  // Fixed: digits after the point
  bool required = false;

  bool operator==(const Field&) const = default;
};

// Row values, one per field, in field order. A null QVariant is NULL.
// Values the writer takes, and the reader gives, per type: String and Memo
// QString; Int16/32/64 qlonglong (any integer on writing); Fixed QString of
// the decimal value ("12.34"; a number is formatted with the field's
// decimals); Double double; Date QDate; Time QTime; DateTime QDateTime;
// Boolean bool; Blob QByteArray.
using Row = QList<QVariant>;

struct Packet {
  QList<Field> fields;
  QList<Row> rows;

  int fieldIndex(const QString& name) const;  // case-insensitive; -1 if none
};

// The header the writer produces: exactly 66 bytes.
inline constexpr char kStandardHeader[] =
    "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\">";

}  // namespace packet
