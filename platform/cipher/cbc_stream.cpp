#include "platform/cipher/cbc_stream.h"

#include <cstring>

namespace cipher {
namespace {

using Bytes = std::uint8_t*;

void putLittleEndian(Bytes p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = std::uint8_t(v >> (8 * i));
}

// c = p ^ chain ^ k, and the result becomes the chain.
void chainBlock(Bytes block, Block& chain, const Block& k) {
  for (int i = 0; i < 8; ++i) {
    block[i] ^= chain[i] ^ k[i];
    chain[i] = block[i];
  }
}

}  // namespace

QByteArray encryptStream(const QByteArray& plain, const Block& k, IvReadings iv) {
  const int n = plain.size();
  const int full = n / 8;
  QByteArray out(8 * (full + 2), '\0');
  auto* o = reinterpret_cast<Bytes>(out.data());

  putLittleEndian(o, iv.first);
  putLittleEndian(o + 4, iv.second);
  applyBlock(o, k);
  Block chain;
  std::memcpy(chain.data(), o, 8);

  std::memcpy(o + 8, plain.constData(), std::size_t(n));
  for (int b = 1; b <= full; ++b) chainBlock(o + 8 * b, chain, k);
  Bytes last = o + 8 * (full + 1);  // leftovers already copied, rest is zero
  last[7] = std::uint8_t(n % 8);
  chainBlock(last, chain, k);
  return out;
}

bool decryptStream(const QByteArray& data, const Block& k, QByteArray* plain) {
  const int size = data.size();
  if (size < 16 || size % 8 != 0) return false;
  const auto* in = reinterpret_cast<const std::uint8_t*>(data.constData());
  const int blocks = size / 8;

  QByteArray out(8 * (blocks - 1), '\0');
  auto* o = reinterpret_cast<Bytes>(out.data());
  for (int b = 1; b < blocks; ++b)
    for (int i = 0; i < 8; ++i) o[8 * (b - 1) + i] = in[8 * b + i] ^ k[i] ^ in[8 * (b - 1) + i];

  const int count = o[8 * (blocks - 2) + 7];
  if (count > 7) return false;
  out.truncate(8 * (blocks - 2) + count);
  *plain = out;
  return true;
}

}  // namespace cipher
