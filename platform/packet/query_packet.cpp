#include "platform/packet/query_packet.h"

#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/transaction.h"

#include <ibase.h>

namespace packet {
namespace {

// Digits of a scaled integer column of each storage size.
int precisionOf(int sqlType) {
  switch (sqlType) {
    case SQL_SHORT: return 4;
    case SQL_LONG: return 9;
    default: return 18;
  }
}

}  // namespace

Field fieldOf(const db::Column& column, int bytesPerCharacter) {
  Field f;
  f.name = column.alias.isEmpty() ? column.name : column.alias;
  f.required = !column.nullable;
  switch (column.sqlType) {
    case SQL_VARYING:
    case SQL_TEXT:
      if (column.kind == db::Value::Kind::Blob) {
        f.type = FieldType::Blob;
      } else {
        f.type = FieldType::String;
        f.width = column.length / qMax(bytesPerCharacter, 1);
      }
      break;
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
      if (column.scale > 0) {
        f.type = FieldType::Fixed;
        f.width = precisionOf(column.sqlType);
        f.decimals = column.scale;
      } else {
        f.type = column.sqlType == SQL_SHORT ? FieldType::Int16
                 : column.sqlType == SQL_LONG ? FieldType::Int32
                                              : FieldType::Int64;
      }
      break;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT: f.type = FieldType::Double; break;
    case SQL_TYPE_DATE: f.type = FieldType::Date; break;
    case SQL_TYPE_TIME: f.type = FieldType::Time; break;
    case SQL_TIMESTAMP: f.type = FieldType::DateTime; break;
    case SQL_BOOLEAN: f.type = FieldType::Boolean; break;
    case SQL_BLOB: f.type = column.subType == 1 ? FieldType::Memo : FieldType::Blob; break;
    default: f.type = FieldType::String; break;
  }
  return f;
}

QVariant variantOf(const db::Value& value, FieldType type) {
  using Kind = db::Value::Kind;
  switch (value.kind()) {
    case Kind::Null: return {};
    case Kind::Text: return value.toString();
    case Kind::Integer:
      if (type == FieldType::Boolean) return value.toInt64() != 0;
      return qlonglong(value.toInt64());
    case Kind::Numeric: return value.toString();
    case Kind::Double: return value.toDouble();
    case Kind::Date: return value.toDate();
    case Kind::Time: return value.toTime();
    case Kind::Timestamp: return value.toDateTime();
    case Kind::Blob: return value.toBlob();
  }
  return {};
}

bool packetFromQuery(db::Query& query, Packet* packet, QString* error) {
  try {
    const QString charset = query.transaction().database().params().charset.toUpper();
    const int bytesPerCharacter = charset == "UTF8" ? 4 : charset == "UNICODE_FSS" ? 3 : 1;
    query.execute();
    Packet p;
    for (const db::Column& c : query.columns()) p.fields.append(fieldOf(c, bytesPerCharacter));
    while (query.next()) {
      Row row;
      row.reserve(p.fields.size());
      for (int i = 0; i < p.fields.size(); ++i) row.append(variantOf(query.value(i), p.fields[i].type));
      p.rows.append(row);
    }
    query.close();
    *packet = p;
    return true;
  } catch (const db::DbError& e) {
    if (error) *error = e.message();
    return false;
  }
}

}  // namespace packet
