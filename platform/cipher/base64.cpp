#include "platform/cipher/base64.h"

#include "platform/cipher/cbc_stream.h"

namespace cipher {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int sextet(char16_t c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

bool fail(QString* error, const char* text) {
  if (error) *error = QString::fromLatin1(text);
  return false;
}

}  // namespace

QByteArray encodeBase64(const QByteArray& bytes) {
  QByteArray out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData());
  const int n = bytes.size();
  for (int i = 0; i < n; i += 3) {
    const int rest = n - i;
    const unsigned v = unsigned(p[i]) << 16 | (rest > 1 ? unsigned(p[i + 1]) << 8 : 0u) |
                       (rest > 2 ? unsigned(p[i + 2]) : 0u);
    out.append(kAlphabet[v >> 18 & 63]);
    out.append(kAlphabet[v >> 12 & 63]);
    out.append(rest > 1 ? kAlphabet[v >> 6 & 63] : '=');
    out.append(rest > 2 ? kAlphabet[v & 63] : '=');
  }
  return out;
}

bool decodeBase64(const QString& text, QByteArray* bytes, QString* error) {
  const int n = text.size();
  // Characters first, so that a wrong character is named as such whatever the
  // length.
  for (int i = 0; i < n; ++i) {
    const char16_t c = text.at(i).unicode();
    if (sextet(c) >= 0) continue;
    const bool padding = c == '=' && (i == n - 1 || (i == n - 2 && text.at(n - 1) == QChar('=')));
    if (!padding || n % 4 != 0) return fail(error, kInvalidBase64Character);
  }
  if (n % 4 != 0) return fail(error, kInvalidFileFormat);

  QByteArray out;
  out.reserve(n / 4 * 3);
  for (int i = 0; i < n; i += 4) {
    int s[4];
    for (int j = 0; j < 4; ++j) s[j] = sextet(text.at(i + j).unicode());
    // Padding sits only in the last quad, at its third and fourth places.
    if (s[0] < 0 || s[1] < 0 || (s[2] < 0 && s[3] >= 0)) return fail(error, kInvalidBase64Character);
    const unsigned v = unsigned(s[0]) << 18 | unsigned(s[1]) << 12 |
                       unsigned(s[2] < 0 ? 0 : s[2]) << 6 | unsigned(s[3] < 0 ? 0 : s[3]);
    out.append(char(v >> 16));
    if (s[2] >= 0) out.append(char(v >> 8 & 0xFF));
    if (s[3] >= 0) out.append(char(v & 0xFF));
  }
  *bytes = out;
  return true;
}

}  // namespace cipher
