#include "platform/packet/packet_writer.h"

#include "platform/packet/packet_values.h"
#include "platform/sys/codepage.h"

#include <QFile>

#include <cstdio>

namespace packet {
namespace {

// Attribute text in Windows-1252 bytes: markup characters and control
// characters as references, and characters that Windows-1252 cannot hold as
// numeric references, so that nothing is lost. An unpaired surrogate is
// taken as U+FFFD.
void appendEscapedText(QByteArray& out, const char16_t* u, qsizetype n) {
  for (qsizetype i = 0; i < n; ++i) {
    char32_t c = u[i];
    if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(u[i + 1])) {
      c = QChar::surrogateToUcs4(u[i], u[i + 1]);
      ++i;
    } else if (QChar::isSurrogate(c)) {
      c = 0xFFFD;
    }
    switch (c) {
      case '&': out += "&amp;"; continue;
      case '<': out += "&lt;"; continue;
      case '>': out += "&gt;"; continue;
      case '"': out += "&quot;"; continue;
      case '\'': out += "&apos;"; continue;
      default: break;
    }
    if (c >= 0x20 && (c < 0x80 || (c >= 0xA0 && c <= 0xFF))) {
      out += char(c);
      continue;
    }
    if (c >= 0x20 && c <= 0xFFFF) {
      const QString one{QChar(char16_t(c))};
      if (sys::fitsCp1252(one)) {
        out += sys::toCp1252(one);
        continue;
      }
    }
    out += "&#";
    out += QByteArray::number(quint32(c));
    out += ';';
  }
}

// Appends `text` as attribute text. Plain printable ASCII, which most names
// and values are, is copied byte for byte.
void appendEscaped(QByteArray& out, const QString& text) {
  const qsizetype start = out.size();
  const qsizetype n = text.size();
  out.resize(start + n);
  char* p = out.data() + start;
  const char16_t* u = reinterpret_cast<const char16_t*>(text.constData());
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = u[i];
    if (c < 0x20 || c > 0x7E || c == '&' || c == '<' || c == '>' || c == '"' || c == '\'') {
      out.truncate(start + i);
      appendEscapedText(out, u + i, n - i);
      return;
    }
    p[i] = char(c);
  }
}

// ` name="value"`.
void appendAttribute(QByteArray& out, const QString& name, const QString& value) {
  out += ' ';
  appendEscaped(out, name);
  out += "=\"";
  appendEscaped(out, value);
  out += '"';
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
  // Built straight into Windows-1252 bytes: every character of the text has
  // its byte (the escaping leaves only those), so this is the same as
  // converting the whole text at the end.
  QByteArray out;
  out.reserve(qsizetype(sizeof kStandardHeader) + 256 + 24 * packet.fields.size() * (packet.rows.size() + 1));
  out += kStandardHeader;
  out += "<METADATA><FIELDS>";
  for (const Field& f : packet.fields) {
    const TypeName tn = typeName(f.type);
    out += "<FIELD";
    appendAttribute(out, QStringLiteral("attrname"), f.name);
    appendAttribute(out, QStringLiteral("fieldtype"), tn.fieldtype);
    if (f.required) appendAttribute(out, QStringLiteral("required"), QStringLiteral("true"));
    if (!tn.subtype.isEmpty()) appendAttribute(out, QStringLiteral("SUBTYPE"), tn.subtype);
    if (f.type == FieldType::Fixed) appendAttribute(out, QStringLiteral("DECIMALS"), QString::number(f.decimals));
    if ((f.type == FieldType::String || f.type == FieldType::Fixed) && f.width > 0)
      appendAttribute(out, QStringLiteral("WIDTH"), QString::number(f.width));
    out += "/>";
  }
  out += "</FIELDS><PARAMS/></METADATA><ROWDATA>";
  for (int r = 0; r < packet.rows.size(); ++r) {
    const Row& row = packet.rows[r];
    if (row.size() != packet.fields.size())
      return fail(error, QStringLiteral("Linha %1 do pacote com %2 valores para %3 campos")
                             .arg(r + 1).arg(row.size()).arg(packet.fields.size()));
    out += "<ROW";
    for (int c = 0; c < row.size(); ++c) {
      if (row[c].isNull()) continue;
      const auto value = formatValue(packet.fields[c], row[c]);
      if (!value)
        return fail(error, QStringLiteral("Valor inválido para o campo %1 na linha %2")
                               .arg(packet.fields[c].name).arg(r + 1));
      appendAttribute(out, packet.fields[c].name, *value);
    }
    out += "/>";
  }
  out += "</ROWDATA></DATAPACKET>";
  *bytes = std::move(out);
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
