#include "platform/cipher/passphrase_key.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace cipher {
namespace {

using u32 = std::uint32_t;

// Hexadecimal digit `d` (0-based, after the point) of pi by the
// Bailey-Borwein-Plouffe formula. Double precision is ample for the 512
// digits we need, and computing them avoids a hand-typed table.
double bbpSeries(int j, int d) {
  double s = 0;
  for (int k = 0; k <= d; ++k) {
    const long m = 8L * k + j;
    long result = 1 % m, base = 16 % m;
    for (long e = d - k; e; e >>= 1) {
      if (e & 1) result = result * base % m;
      base = base * base % m;
    }
    s += double(result) / double(m);
    s -= std::floor(s);
  }
  for (int k = d + 1;; ++k) {
    const double term = std::pow(16.0, d - k) / (8.0 * k + j);
    if (term < 1e-17) break;
    s += term;
    s -= std::floor(s);
  }
  return s;
}

int piHexDigit(int d) {
  double x = 4 * bbpSeries(1, d) - 2 * bbpSeries(4, d) - bbpSeries(5, d) - bbpSeries(6, d);
  x -= std::floor(x);
  return int(x * 16);
}

u32 loadLe(const std::uint8_t* p) { return u32(p[0]) | u32(p[1]) << 8 | u32(p[2]) << 16 | u32(p[3]) << 24; }

void storeLe(std::uint8_t* p, u32 v) {
  for (int i = 0; i < 4; ++i) p[i] = std::uint8_t(v >> (8 * i));
}

// One round of the generator's 128-bit mixer. Step seven really XORs c with
// d >> 15 (not c >> 15): values in the field depend on that.
void mixRound(u32& a, u32& b, u32& c, u32& d) {
  a += d; d += a; a ^= a >> 7;
  b += a; a += b; b ^= b << 13;
  c += b; b += c; c ^= c >> 17;
  d += c; c += d; d ^= d << 9;
  a += d; d += a; a ^= a >> 3;
  b += a; a += b; b ^= b << 7;
  c += b; b += c; c ^= d >> 15;
  d += c; c += d; d ^= d << 11;
}

// The 16-byte key area, mixed each time eight input bytes have gone in.
void mixKeyArea(std::array<std::uint8_t, 16>& key) {
  u32 a = loadLe(&key[12]), b = loadLe(&key[8]), c = loadLe(&key[4]), d = loadLe(&key[0]);
  for (int round = 0; round < 4; ++round) mixRound(a, b, c, d);
  storeLe(&key[0], a);
  storeLe(&key[4], b);
  storeLe(&key[8], c);
  storeLe(&key[12], d);
}

// The generator's own 128-bit block cipher: 8 Feistel rounds over two
// 64-bit halves, with 16 sub-keys grown from the key and four salts.
class LayeredBlockCipher {
 public:
  explicit LayeredBlockCipher(const std::array<std::uint8_t, 16>& key) {
    static constexpr u32 kSalts[4] = {0x55555555u, 0xAAAAAAAAu, 0x33333333u, 0xCCCCCCCCu};
    for (int i = 0; i < 4; ++i) {
      u32 a = loadLe(&key[0]), c = loadLe(&key[4]), e = loadLe(&key[8]), g = loadLe(&key[12]);
      u32 b = kSalts[i], d = kSalts[i], f = kSalts[i], h = kSalts[i];
      for (int round = 0; round < 8; ++round) {
        a ^= b << 11; d += a; b += c;
        b ^= c >> 2;  e += b; c += d;
        c ^= d << 8;  f += c; d += e;
        d ^= e >> 16; g += d; e += f;
        e ^= f << 10; h += e; f += g;
        f ^= g >> 4;  a += f; g += h;
        g ^= h << 8;  b += g; h += a;
        h ^= a >> 9;  c += h; a += b;
      }
      const u32 words[8] = {a, b, c, d, e, f, g, h};
      for (int j = 0; j < 8; ++j) subKeys_[8 * i + j] = words[j];
    }
  }

  void encrypt(std::uint8_t* block) const {
    u32 r0 = loadLe(block), r1 = loadLe(block + 4), l0 = loadLe(block + 8), l1 = loadLe(block + 12);
    for (int round = 0; round < kRounds; ++round) {
      u32 a = r0, b = subKeys_[2 * round], c = r1, d = subKeys_[2 * round + 1];
      mixRound(a, b, c, d);
      std::swap(a, c);
      std::swap(b, d);
      mixRound(a, b, c, d);
      const u32 w0 = l0 ^ a ^ b, w1 = l1 ^ c ^ d;
      l0 = r0;
      l1 = r1;
      r0 = w0;
      r1 = w1;
    }
    storeLe(block, l0);
    storeLe(block + 4, l1);
    storeLe(block + 8, r0);
    storeLe(block + 12, r1);
  }

 private:
  static constexpr int kRounds = 8;
  u32 subKeys_[32];
};

}  // namespace

const QByteArray& piFractionBytes() {
  static const QByteArray bytes = [] {
    QByteArray out(256, '\0');
    for (int i = 0; i < 256; ++i) out[i] = char(piHexDigit(2 * i) << 4 | piHexDigit(2 * i + 1));
    return out;
  }();
  return bytes;
}

QByteArray passphraseKey(const QByteArray& passphrase) {
  std::array<std::uint8_t, 256> digest;
  const QByteArray& pi = piFractionBytes();
  for (int i = 0; i < 256; ++i) digest[i] = std::uint8_t(pi[i]);
  std::array<std::uint8_t, 16> key;
  key.fill(0x55);
  int digestIndex = 0, keyIndex = 0;
  auto feed = [&](std::uint8_t byte) {
    digest[digestIndex] ^= byte;
    digestIndex = (digestIndex + 1) % 256;
    key[keyIndex] ^= byte;
    if (++keyIndex == 8) {
      mixKeyArea(key);
      keyIndex = 0;
    }
  };
  for (char ch : passphrase) feed(std::uint8_t(ch));
  // Padding: 0x01 then zeros up to the next mix (a full eight when aligned).
  const int padding = 8 - keyIndex;
  feed(0x01);
  for (int i = 1; i < padding; ++i) feed(0x00);

  // The digest is enciphered block by block; the key is its first 16 bytes,
  // so only the first block is needed.
  const LayeredBlockCipher cipher(key);
  cipher.encrypt(digest.data());
  return QByteArray(reinterpret_cast<const char*>(digest.data()), 16);
}

}  // namespace cipher
