#pragma once
#include "platform/packet/packet.h"

#include <QByteArray>
#include <QString>

namespace packet {

// The packet's bytes. Fails (false, message in `error`) when a row has the
// wrong number of values or a value does not fit its field's type.
bool writePacket(const Packet& packet, QByteArray* bytes, QString* error);

// Writes the packet to `path` (replacing it). False with a message on any
// failure; a failed write leaves no partial file behind.
bool writePacketFile(const Packet& packet, const QString& path, QString* error);

}  // namespace packet
