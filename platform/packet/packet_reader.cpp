#include "platform/packet/packet_reader.h"

#include "platform/packet/packet_values.h"
#include "platform/sys/codepage.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QStringView>

namespace packet {
namespace {

// A small parser for the subset of XML a packet uses: a declaration,
// elements with attributes, no text content.
class Parser {
 public:
  explicit Parser(QString text) : s_(std::move(text)) {}

  bool run(Packet* packet, QString* error) {
    Packet out;
    bool sawRoot = false, sawFields = false;
    QStringList stack;
    while (true) {
      skipSpace();
      if (pos_ >= s_.size()) break;
      if (s_.at(pos_) != '<') return fail(error, QStringLiteral("texto fora de um elemento"));
      if (startsWith("<?")) {
        if (!skipPast("?>")) return fail(error, QStringLiteral("declaração sem fim"));
        continue;
      }
      if (startsWith("<!--")) {
        if (!skipPast("-->")) return fail(error, QStringLiteral("comentário sem fim"));
        continue;
      }
      if (startsWith("</")) {
        pos_ += 2;
        const QString name = readName();
        skipSpace();
        if (name.isEmpty() || !consume('>') || stack.isEmpty() || stack.last() != name)
          return fail(error, QStringLiteral("fim de elemento inesperado"));
        stack.removeLast();
        continue;
      }
      ++pos_;
      const QString name = readName();
      if (name.isEmpty()) return fail(error, QStringLiteral("elemento sem nome"));
      QList<std::pair<QString, QString>> attrs;
      bool selfClosing = false;
      while (true) {
        skipSpace();
        if (consume('>')) break;
        if (startsWith("/>")) {
          pos_ += 2;
          selfClosing = true;
          break;
        }
        const QString attr = readName();
        skipSpace();
        if (attr.isEmpty() || !consume('=')) return fail(error, QStringLiteral("atributo malformado"));
        skipSpace();
        QString value;
        if (!readValue(&value)) return fail(error, QStringLiteral("valor de atributo malformado"));
        attrs.append({attr, value});
      }

      const QString parent = stack.isEmpty() ? QString() : stack.last();
      if (stack.isEmpty()) {
        if (name != "DATAPACKET" || sawRoot) return fail(error, QStringLiteral("elemento DATAPACKET ausente"));
        sawRoot = true;
      } else if (name == "FIELD" && parent == "FIELDS" && stack.size() == 3 && stack[1] == "METADATA") {
        Field field;
        if (!readField(attrs, &field, error)) return false;
        out.fields.append(field);
        sawFields = true;
      } else if (name == "FIELDS" && parent == "METADATA") {
        sawFields = true;
      } else if (name == "ROW" && parent == "ROWDATA" && stack.size() == 2) {
        Row row;
        if (!readRow(out.fields, attrs, &row, error)) return false;
        out.rows.append(row);
      }
      if (!selfClosing) stack.append(name);
    }
    if (!sawRoot || !stack.isEmpty()) return fail(error, QStringLiteral("pacote incompleto"));
    if (!sawFields) return fail(error, QStringLiteral("pacote sem a lista de campos"));
    *packet = out;
    return true;
  }

 private:
  static bool fail(QString* error, const QString& what) {
    if (error) *error = QStringLiteral("Pacote XML inválido: %1").arg(what);
    return false;
  }

  static QString attr(const QList<std::pair<QString, QString>>& attrs, const QString& name) {
    for (const auto& [k, v] : attrs)
      if (k.compare(name, Qt::CaseInsensitive) == 0) return v;
    return {};
  }

  static bool readField(const QList<std::pair<QString, QString>>& attrs, Field* field, QString* error) {
    field->name = attr(attrs, QStringLiteral("attrname"));
    const auto type = typeFromName(attr(attrs, QStringLiteral("fieldtype")), attr(attrs, QStringLiteral("SUBTYPE")));
    if (field->name.isEmpty() || !type)
      return fail(error, QStringLiteral("campo \"%1\" de tipo desconhecido").arg(field->name));
    field->type = *type;
    field->width = attr(attrs, QStringLiteral("WIDTH")).toInt();
    field->decimals = attr(attrs, QStringLiteral("DECIMALS")).toInt();
    field->required = attr(attrs, QStringLiteral("required")).compare("true", Qt::CaseInsensitive) == 0;
    return true;
  }

  static bool readRow(const QList<Field>& fields, const QList<std::pair<QString, QString>>& attrs, Row* row,
                      QString* error) {
    row->reserve(fields.size());
    // Writers put the values in field order, skipping NULLs: the next
    // attribute is tried first.
    qsizetype next = 0;
    for (const Field& f : fields) {
      const std::pair<QString, QString>* found = nullptr;
      if (next < attrs.size() && attrs[next].first == f.name) {
        found = &attrs[next++];
      } else {
        for (const auto& a : attrs)
          if (a.first == f.name) found = &a;
      }
      if (!found)
        for (const auto& a : attrs)
          if (a.first.compare(f.name, Qt::CaseInsensitive) == 0) found = &a;
      if (!found) {
        row->append(QVariant());
        continue;
      }
      const auto value = parseValue(f, found->second);
      if (!value) return fail(error, QStringLiteral("valor inválido no campo %1").arg(f.name));
      row->append(*value);
    }
    return true;
  }

  bool startsWith(const char* t) const { return QStringView(s_).mid(pos_).startsWith(QLatin1String(t)); }

  bool skipPast(const char* t) {
    const int at = s_.indexOf(QLatin1String(t), pos_);
    if (at < 0) return false;
    pos_ = at + int(qstrlen(t));
    return true;
  }

  void skipSpace() {
    while (pos_ < s_.size() && (s_.at(pos_) == ' ' || s_.at(pos_) == '\t' || s_.at(pos_) == '\r' || s_.at(pos_) == '\n'))
      ++pos_;
  }

  bool consume(char c) {
    if (pos_ < s_.size() && s_.at(pos_) == QChar(c)) {
      ++pos_;
      return true;
    }
    return false;
  }

  QString readName() {
    const int start = pos_;
    while (pos_ < s_.size()) {
      const QChar c = s_.at(pos_);
      if (c.isLetterOrNumber() || c == '_' || c == '-' || c == '.' || c == ':') ++pos_;
      else break;
    }
    return s_.mid(start, pos_ - start);
  }

  bool readValue(QString* value) {
    if (pos_ >= s_.size()) return false;
    const QChar quote = s_.at(pos_);
    if (quote != '"' && quote != '\'') return false;
    const int end = s_.indexOf(quote, pos_ + 1);
    if (end < 0) return false;
    const QString raw = s_.mid(pos_ + 1, end - pos_ - 1);
    pos_ = end + 1;
    if (raw.contains('<')) return false;
    return decodeReferences(raw, value);
  }

  static bool decodeReferences(const QString& raw, QString* out) {
    static const QHash<QString, QChar> named = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    if (!raw.contains(QLatin1Char('&'))) {
      *out = raw;
      return true;
    }
    out->clear();
    for (int i = 0; i < raw.size(); ++i) {
      if (raw.at(i) != '&') {
        out->append(raw.at(i));
        continue;
      }
      const int semi = raw.indexOf(';', i);
      if (semi < 0) return false;
      const QString ref = raw.mid(i + 1, semi - i - 1);
      if (ref.startsWith('#')) {
        bool ok = false;
        const uint code = ref.startsWith(QLatin1String("#x"), Qt::CaseInsensitive) ? ref.mid(2).toUInt(&ok, 16)
                                                                                     : ref.mid(1).toUInt(&ok, 10);
        if (!ok || code == 0 || code > 0x10FFFF) return false;
        const char32_t c = code;
        out->append(QString::fromUcs4(&c, 1));
      } else if (named.contains(ref)) {
        out->append(named.value(ref));
      } else {
        return false;
      }
      i = semi;
    }
    return true;
  }

  QString s_;
  int pos_ = 0;
};

// Text declared UTF-8 is read as such; anything else (no declaration, as the
// client data set writes it, or ISO-8859-1 after the export's header rewrite)
// as Windows-1252.
QString decode(const QByteArray& bytes) {
  static const QRegularExpression decl(QStringLiteral("^\\s*<\\?xml[^>]*encoding\\s*=\\s*[\"']([^\"']+)[\"']"));
  const QString head = QString::fromLatin1(bytes.left(200));
  const auto m = decl.match(head);
  if (m.hasMatch() && m.captured(1).compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0)
    return QString::fromUtf8(bytes);
  return sys::fromCp1252(bytes);
}

}  // namespace

bool readPacket(const QByteArray& bytes, Packet* packet, QString* error) {
  return Parser(decode(bytes)).run(packet, error);
}

bool readPacketFile(const QString& path, Packet* packet, QString* error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    if (error) *error = QStringLiteral("Erro ao abrir o arquivo %1: %2").arg(path, file.errorString());
    return false;
  }
  return readPacket(file.readAll(), packet, error);
}

}  // namespace packet
