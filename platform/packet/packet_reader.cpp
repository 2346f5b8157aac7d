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

// One attribute of the element being read: its name and its value, both
// pointing into the packet's text unless the value held references, which
// are decoded into `decoded`.
struct Attribute {
  QStringView name;
  QStringView value;
  QString decoded;
};
using Attributes = std::vector<Attribute>;

// A small parser for the subset of XML a packet uses: a declaration,
// elements with attributes, no text content. Names and values are read in
// place; only the row values themselves are copied out.
class Parser {
 public:
  explicit Parser(QString text) : s_(std::move(text)) {}

  // Reads the packet into `packet`; with none, reads it only to check it.
  bool run(Packet* packet, QString* error) {
    Packet out;
    bool sawRoot = false, sawFields = false;
    std::vector<QStringView> stack;
    Attributes attrs;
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
        const QStringView name = readName();
        skipSpace();
        if (name.isEmpty() || !consume('>') || stack.empty() || stack.back() != name)
          return fail(error, QStringLiteral("fim de elemento inesperado"));
        stack.pop_back();
        continue;
      }
      ++pos_;
      const QStringView name = readName();
      if (name.isEmpty()) return fail(error, QStringLiteral("elemento sem nome"));
      attrs.clear();
      bool selfClosing = false;
      while (true) {
        skipSpace();
        if (consume('>')) break;
        if (startsWith("/>")) {
          pos_ += 2;
          selfClosing = true;
          break;
        }
        const QStringView attr = readName();
        skipSpace();
        if (attr.isEmpty() || !consume('=')) return fail(error, QStringLiteral("atributo malformado"));
        skipSpace();
        Attribute a{attr, {}, {}};
        if (!readValue(&a)) return fail(error, QStringLiteral("valor de atributo malformado"));
        attrs.push_back(std::move(a));
        if (!attrs.back().decoded.isNull()) attrs.back().value = attrs.back().decoded;
      }

      const QStringView parent = stack.empty() ? QStringView() : stack.back();
      if (stack.empty()) {
        if (name != u"DATAPACKET" || sawRoot) return fail(error, QStringLiteral("elemento DATAPACKET ausente"));
        sawRoot = true;
      } else if (name == u"FIELD" && parent == u"FIELDS" && stack.size() == 3 && stack[1] == u"METADATA") {
        Field field;
        if (!readField(attrs, &field, error)) return false;
        out.fields.append(field);
        sawFields = true;
      } else if (name == u"FIELDS" && parent == u"METADATA") {
        sawFields = true;
      } else if (name == u"ROW" && parent == u"ROWDATA" && stack.size() == 2) {
        if (packet) {
          Row row;
          if (!readRow(out.fields, attrs, &row, error)) return false;
          out.rows.append(std::move(row));
        } else if (!readRow(out.fields, attrs, nullptr, error)) {
          return false;
        }
      }
      if (!selfClosing) stack.push_back(name);
    }
    if (!sawRoot || !stack.empty()) return fail(error, QStringLiteral("pacote incompleto"));
    if (!sawFields) return fail(error, QStringLiteral("pacote sem a lista de campos"));
    if (packet) *packet = std::move(out);
    return true;
  }

 private:
  static bool fail(QString* error, const QString& what) {
    if (error) *error = QStringLiteral("Pacote XML inválido: %1").arg(what);
    return false;
  }

  static QString attr(const Attributes& attrs, QLatin1String name) {
    for (const Attribute& a : attrs)
      if (a.name.compare(name, Qt::CaseInsensitive) == 0) return a.value.toString();
    return {};
  }

  static bool readField(const Attributes& attrs, Field* field, QString* error) {
    field->name = attr(attrs, QLatin1String("attrname"));
    const auto type = typeFromName(attr(attrs, QLatin1String("fieldtype")), attr(attrs, QLatin1String("SUBTYPE")));
    if (field->name.isEmpty() || !type)
      return fail(error, QStringLiteral("campo \"%1\" de tipo desconhecido").arg(field->name));
    field->type = *type;
    field->width = attr(attrs, QLatin1String("WIDTH")).toInt();
    field->decimals = attr(attrs, QLatin1String("DECIMALS")).toInt();
    field->required = attr(attrs, QLatin1String("required")).compare("true", Qt::CaseInsensitive) == 0;
    return true;
  }

  // The row's values in `row`; with no row, each value is only checked.
  static bool readRow(const QList<Field>& fields, const Attributes& attrs, Row* row, QString* error) {
    if (row) row->reserve(fields.size());
    // Writers put the values in field order, skipping NULLs: the next
    // attribute is tried first.
    size_t next = 0;
    for (const Field& f : fields) {
      const Attribute* found = nullptr;
      if (next < attrs.size() && attrs[next].name == f.name) {
        found = &attrs[next++];
      } else {
        for (const Attribute& a : attrs)
          if (a.name == f.name) found = &a;
      }
      if (!found)
        for (const Attribute& a : attrs)
          if (a.name.size() == f.name.size() && a.name.compare(f.name, Qt::CaseInsensitive) == 0) found = &a;
      if (!row) {
        // Any text is a string or memo value.
        const bool texto = f.type == FieldType::String || f.type == FieldType::Memo;
        if (found && !texto && !parseValue(f, found->value))
          return fail(error, QStringLiteral("valor inválido no campo %1").arg(f.name));
        continue;
      }
      if (!found) {
        row->append(QVariant());
        continue;
      }
      auto value = parseValue(f, found->value);
      if (!value) return fail(error, QStringLiteral("valor inválido no campo %1").arg(f.name));
      row->append(std::move(*value));
    }
    return true;
  }

  bool startsWith(const char* t) const { return QStringView(s_).mid(pos_).startsWith(QLatin1String(t)); }

  bool skipPast(const char* t) {
    const qsizetype at = s_.indexOf(QLatin1String(t), pos_);
    if (at < 0) return false;
    pos_ = at + qsizetype(qstrlen(t));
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

  static bool nameChar(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80)
      return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u == '-' ||
             u == '.' || u == ':';
    return c.isLetterOrNumber();
  }

  QStringView readName() {
    const qsizetype start = pos_;
    while (pos_ < s_.size() && nameChar(s_.at(pos_))) ++pos_;
    return QStringView(s_).mid(start, pos_ - start);
  }

  bool readValue(Attribute* a) {
    if (pos_ >= s_.size()) return false;
    const QChar quote = s_.at(pos_);
    if (quote != '"' && quote != '\'') return false;
    const qsizetype end = s_.indexOf(quote, pos_ + 1);
    if (end < 0) return false;
    const QStringView raw = QStringView(s_).mid(pos_ + 1, end - pos_ - 1);
    pos_ = end + 1;
    if (raw.contains(u'<')) return false;
    a->value = raw;
    if (!raw.contains(u'&')) return true;
    return decodeReferences(raw, &a->decoded);
  }

  static bool decodeReferences(QStringView raw, QString* out) {
    static const QHash<QString, QChar> named = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    out->clear();
    out->reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
      if (raw.at(i) != '&') {
        out->append(raw.at(i));
        continue;
      }
      const qsizetype semi = raw.indexOf(u';', i);
      if (semi < 0) return false;
      const QStringView ref = raw.mid(i + 1, semi - i - 1);
      if (ref.startsWith(u'#')) {
        bool ok = false;
        const uint code = ref.startsWith(QLatin1String("#x"), Qt::CaseInsensitive) ? ref.mid(2).toUInt(&ok, 16)
                                                                                     : ref.mid(1).toUInt(&ok, 10);
        if (!ok || code == 0 || code > 0x10FFFF) return false;
        if (code <= 0xFFFF && !QChar::isSurrogate(code)) {
          // Every character of the 16-bit range as it is, U+FEFF included.
          out->append(QChar(char16_t(code)));
        } else {
          const char32_t c = code;
          out->append(QString::fromUcs4(&c, 1));
        }
      } else if (const auto it = named.constFind(ref.toString()); it != named.cend()) {
        out->append(*it);
      } else {
        return false;
      }
      i = semi;
    }
    return true;
  }

  QString s_;
  qsizetype pos_ = 0;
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
  // Windows-1252 differs from Latin-1 only in the bytes 0x80..0x9F, which
  // are rare in a packet: converted as Latin-1, those few are put right.
  QString text = QString::fromLatin1(bytes);
  const char* b = bytes.constData();
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const auto c = static_cast<unsigned char>(b[i]);
    if (c >= 0x80 && c < 0xA0) text[i] = sys::fromCp1252(QByteArray(1, b[i])).at(0);
  }
  return text;
}

bool readFile(const QString& path, QByteArray* bytes, QString* error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    if (error) *error = QStringLiteral("Erro ao abrir o arquivo %1: %2").arg(path, file.errorString());
    return false;
  }
  *bytes = file.readAll();
  return true;
}

}  // namespace

bool readPacket(const QByteArray& bytes, Packet* packet, QString* error) {
  Packet unused;
  return Parser(decode(bytes)).run(packet ? packet : &unused, error);
}

bool readPacketFile(const QString& path, Packet* packet, QString* error) {
  QByteArray bytes;
  return readFile(path, &bytes, error) && readPacket(bytes, packet, error);
}

bool checkPacket(const QByteArray& bytes, QString* error) {
  return Parser(decode(bytes)).run(nullptr, error);
}

bool checkPacketFile(const QString& path, QString* error) {
  QByteArray bytes;
  return readFile(path, &bytes, error) && checkPacket(bytes, error);
}

}  // namespace packet
