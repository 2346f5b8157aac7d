#pragma once
// Writing one table's rows as the XML data packet of the movement archive.
#include "platform/packet/packet.h"

#include <QString>

// Writes `pacote` to `arquivo` and rewrites its header for ISO-8859-1 (see
// ReescreveCabecalhoXml). On failure shows, in the plain message dialog,
// "Erro ao gerar arquivo " or "Erro ao processar arquivo " followed by the
// file name, or the writer's own message, and answers false.
bool GravaPacoteXml(const packet::Packet& pacote, const QString& arquivo);
