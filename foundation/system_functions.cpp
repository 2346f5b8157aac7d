#include "foundation/system_functions.h"

#include "platform/packet/packet.h"
#include "platform/sys/workstation.h"

#include <QFile>

static_assert(sizeof(kCabecalhoXmlExportacao) - 1 == 66);
static_assert(sizeof(packet::kStandardHeader) - 1 == 66);

QString DiretorioTemporario() { return sys::privateTempFolder(); }

QString NumeroSerieVolume(const QString& unidade) {
  if (unidade.trimmed().compare(QLatin1String("C"), Qt::CaseInsensitive) != 0) return {};
  return sys::workstationId();
}

bool ReescreveCabecalhoXml(const QString& caminho) {
  QFile file(caminho);
  if (!file.exists() || !file.open(QIODevice::ReadWrite)) return false;
  const QByteArray head = file.read(66);
  if (head != packet::kStandardHeader && head != kCabecalhoXmlExportacao) return false;
  if (!file.seek(0) || file.write(kCabecalhoXmlExportacao, 66) != 66) return false;
  return file.flush();
}
