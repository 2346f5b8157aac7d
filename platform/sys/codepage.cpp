#include "platform/sys/codepage.h"

#include <array>

namespace sys {
namespace {

// Unicode of the bytes 0x80..0x9F; the undefined ones keep their own value.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

int byteOf(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == c) return 0x80 + i;
  return -1;
}

}  // namespace

QByteArray toCp1252(const QString& text, char replacement) {
  QByteArray out;
  out.reserve(text.size());
  for (QChar ch : text) {
    const int b = byteOf(ch.unicode());
    out.append(b < 0 ? replacement : static_cast<char>(b));
  }
  return out;
}

QString fromCp1252(const QByteArray& bytes) { return decode(bytes, Encoding::Cp1252); }

QString decode(QByteArrayView bytes, Encoding encoding) {
  if (encoding == Encoding::Utf8) return QString::fromUtf8(bytes);
  QString out;
  out.reserve(bytes.size());
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    out.append(QChar(b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t(b)));
  }
  return out;
}

bool fitsCp1252(const QString& text) {
  for (QChar ch : text)
    if (byteOf(ch.unicode()) < 0) return false;
  return true;
}

void EncodingDetector::feed(QByteArrayView bytes) {
  for (char ch : bytes) {
    if (invalid_) return;
    const auto b = static_cast<unsigned char>(ch);
    if (expected_ > 0) {
      if (b < low_ || b > high_) {
        invalid_ = true;
        return;
      }
      --expected_;
      low_ = 0x80;
      high_ = 0xBF;
      continue;
    }
    if (b < 0x80) continue;
    nonAscii_ = true;
    // The lead byte fixes how many continuation bytes follow and, for a
    // few leads, a narrower range for the first of them (no overlong
    // forms, no surrogates, nothing above U+10FFFF).
    if (b >= 0xC2 && b <= 0xDF) {
      expected_ = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
      expected_ = 2;
      if (b == 0xE0) low_ = 0xA0;
      if (b == 0xED) high_ = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      expected_ = 3;
      if (b == 0xF0) low_ = 0x90;
      if (b == 0xF4) high_ = 0x8F;
    } else {
      invalid_ = true;
    }
  }
}

Encoding EncodingDetector::result() const {
  return nonAscii_ && !invalid_ && expected_ == 0 ? Encoding::Utf8 : Encoding::Cp1252;
}

Encoding detectEncoding(QByteArrayView bytes) {
  EncodingDetector detector;
  detector.feed(bytes);
  return detector.result();
}

QString decodeText(QByteArrayView bytes) {
  const Encoding encoding = detectEncoding(bytes);
  if (encoding == Encoding::Utf8 && bytes.startsWith("\xEF\xBB\xBF")) bytes = bytes.sliced(3);
  return decode(bytes, encoding);
}

}  // namespace sys
