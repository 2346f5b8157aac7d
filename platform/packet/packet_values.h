#pragma once
// How field types and values are written in a packet (shared by the writer
// and the reader).
#include "platform/packet/packet.h"

#include <optional>

namespace packet {

struct TypeName {
  QString fieldtype;
  QString subtype;  // empty when the type has none
};

TypeName typeName(FieldType type);
std::optional<FieldType> typeFromName(const QString& fieldtype, const QString& subtype);

// The attribute text of a non-null value; nothing when it does not fit.
std::optional<QString> formatValue(const Field& field, const QVariant& value);
// The value of an attribute text; nothing when it is not a value of the type.
std::optional<QVariant> parseValue(const Field& field, const QString& text);
std::optional<QVariant> parseValue(const Field& field, QStringView text);

}  // namespace packet
