#pragma once
// The general functions that reach the machine: work folder, workstation id,
// and the header rewrite of exported XML data packets.
#include <QString>

// The program's private work folder under the system temporary folder, with
// its trailing separator (empty when it cannot be created).
QString DiretorioTemporario();

// The workstation id for drive "C": 8 upper-case hexadecimal digits (see
// sys::workstationId). Linux has no other volume letters: any other drive,
// or no id, gives an empty text.
QString NumeroSerieVolume(const QString& unidade);

// The 66 bytes that replace the standard header of an exported packet.
inline constexpr char kCabecalhoXmlExportacao[] =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>          <DATAPACKET >";

// Overwrites the first 66 bytes of an XML data packet with
// kCabecalhoXmlExportacao, leaving the rest untouched. False when the file
// cannot be opened or written, or when it does not begin with a packet header
// of that length (so that no other file is damaged).
bool ReescreveCabecalhoXml(const QString& caminho);
