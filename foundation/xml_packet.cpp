#include "foundation/xml_packet.h"

#include "foundation/system_functions.h"
#include "foundation/user_messages.h"
#include "platform/packet/packet_writer.h"

#include <QFile>

bool GravaPacoteXml(const packet::Packet& pacote, const QString& arquivo) {
  QString error;
  if (!packet::writePacketFile(pacote, arquivo, &error)) {
    userMessages().mensagemSimples(QFile::exists(arquivo) ? error : QStringLiteral("Erro ao gerar arquivo ") + arquivo);
    return false;
  }
  if (!ReescreveCabecalhoXml(arquivo)) {
    userMessages().mensagemSimples(QStringLiteral("Erro ao processar arquivo ") + arquivo);
    return false;
  }
  return true;
}
