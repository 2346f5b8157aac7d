#pragma once
#include "platform/packet/packet.h"

#include <QByteArray>
#include <QString>

namespace packet {

// Reads a packet written by writePacket, with either header (the standard
// one or the ISO-8859-1 one that the export puts in its place; text declared
// as ISO-8859-1 is read as Windows-1252, its superset). False with a
// Portuguese message in `error` for anything that is not a well-formed packet.
bool readPacket(const QByteArray& bytes, Packet* packet, QString* error);
bool readPacketFile(const QString& path, Packet* packet, QString* error);

// The same reading without keeping the rows: true exactly when readPacket
// would read the packet.
bool checkPacket(const QByteArray& bytes, QString* error);
bool checkPacketFile(const QString& path, QString* error);

}  // namespace packet
