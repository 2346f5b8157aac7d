#pragma once
// A packet from a query: the fields from the statement's column metadata (so
// that joined and computed columns get their own types), the rows from its
// cursor.
#include "platform/db/query.h"
#include "platform/packet/packet.h"

namespace packet {

// The packet field of a result column. Text lengths arrive in bytes of the
// connection's character set: `bytesPerCharacter` turns them into characters
// (4 for the program's UTF8 connections).
Field fieldOf(const db::Column& column, int bytesPerCharacter = 4);
QVariant variantOf(const db::Value& value, FieldType type);

// Runs the prepared and bound `query` and reads every row (text widths in
// characters of the connection's character set). False, with the database's
// message in `error`, when the statement fails.
bool packetFromQuery(db::Query& query, Packet* packet, QString* error);

}  // namespace packet
