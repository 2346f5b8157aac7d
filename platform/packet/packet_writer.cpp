#include "platform/packet/packet_writer.h"

#include "platform/packet/packet_values.h"
#include "platform/sys/codepage.h"

#include <QFile>

#include <cstdio>

namespace packet {
namespace {

// Attribute text: markup characters and control characters as references,
// and characters that Windows-1252 cannot hold as numeric references, so that
// nothing is lost.
QString escaped(const QString& text) {
  // Most values are plain printable ASCII and go out as they are.
  bool simples = true;
  for (QChar ch : text) {
    const char16_t u = ch.unicode();
    if (u < 0x20 || u > 0x7E || u == '&' || u == '<' || u == '>' || u == '"' || u == '\'') {
      simples = false;
      break;
    }
  }
  if (simples) return text;
  QString out;
  out.reserve(text.size());
  const auto codepoints = text.toUcs4();
  for (char32_t c : codepoints) {
    switch (c) {
      case '&': out += QLatin1String("&amp;"); continue;
      case '<': out += QLatin1String("&lt;"); continue;
      case '>': out += QLatin1String("&gt;"); continue;
      case '"': out += QLatin1String("&quot;"); continue;
      case '\'': out += QLatin1String("&apos;"); continue;
      default: break;
    }
    const QString ch = QString::fromUcs4(&c, 1);
    if (c < 0x20 || !sys::fitsCp1252(ch))
      out += QStringLiteral("&#%1;").arg(quint32(c));
    else
      out += ch;
  }
  return out;
}

QString attribute(const QString& name, const QString& value) {
  return QLatin1Char(' ') + name + QLatin1String("=\"") + escaped(value) + QLatin1Char('"');
}

bool fail(QString* error, const QString& text) {
  if (error) *error = text;
  return false;
}

}  // namespace

int Packet::fieldIndex(const QString& name) const {
  for (int i = 0; i < fields.size(); ++i)
    if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

bool writePacket(const Packet& packet, QByteArray* bytes, QString* error) {
  QString text;
  text += QLatin1String("<METADATA><FIELDS>");
  for (const Field& f : packet.fields) {
    const TypeName tn = typeName(f.type);
    text += QLatin1String("<FIELD") + attribute(QStringLiteral("attrname"), f.name) +
            attribute(QStringLiteral("fieldtype"), tn.fieldtype);
    if (f.required) text += attribute(QStringLiteral("required"), QStringLiteral("true"));
    if (!tn.subtype.isEmpty()) text += attribute(QStringLiteral("SUBTYPE"), tn.subtype);
    if (f.type == FieldType::Fixed)
      text += attribute(QStringLiteral("DECIMALS"), QString::number(f.decimals));
    if ((f.type == FieldType::String || f.type == FieldType::Fixed) && f.width > 0)
      text += attribute(QStringLiteral("WIDTH"), QString::number(f.width));
    text += QLatin1String("/>");
  }
  text += QLatin1String("</FIELDS><PARAMS/></METADATA><ROWDATA>");
  for (int r = 0; r < packet.rows.size(); ++r) {
    const Row& row = packet.rows[r];
    if (row.size() != packet.fields.size())
      return fail(error, QStringLiteral("Linha %1 do pacote com %2 valores para %3 campos")
                             .arg(r + 1).arg(row.size()).arg(packet.fields.size()));
    text += QLatin1String("<ROW");
    for (int c = 0; c < row.size(); ++c) {
      if (row[c].isNull()) continue;
      const auto value = formatValue(packet.fields[c], row[c]);
      if (!value)
        return fail(error, QStringLiteral("Valor inválido para o campo %1 na linha %2")
                               .arg(packet.fields[c].name).arg(r + 1));
      text += attribute(packet.fields[c].name, *value);
    }
    text += QLatin1String("/>");
  }
  text += QLatin1String("</ROWDATA></DATAPACKET>");
  *bytes = QByteArray(kStandardHeader) + sys::toCp1252(text);
  return true;
}

bool writePacketFile(const Packet& packet, const QString& path, QString* error) {
  QByteArray bytes;
  if (!writePacket(packet, &bytes, error)) return false;
  // Written whole under a temporary name, then renamed over the target: a
  // failed write leaves no partial file. Packets are work files that a job
  // packs and deletes, so they are not forced to the disk one by one.
  const QString temporario = path + QStringLiteral(".gravando");
  QFile file(temporario);
  const bool escrito = file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() &&
                       file.flush();
  const QString motivo = file.errorString();
  file.close();
  if (!escrito || std::rename(QFile::encodeName(temporario).constData(), QFile::encodeName(path).constData()) != 0) {
    QFile::remove(temporario);
    return fail(error, QStringLiteral("Erro ao gravar o arquivo %1: %2").arg(path, escrito ? QStringLiteral("rename") : motivo));
  }
  return true;
}

}  // namespace packet
