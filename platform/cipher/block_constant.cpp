#include "platform/cipher/block_constant.h"

namespace cipher {
namespace {

// The initial P-array: the first 72 bytes of the hexadecimal fraction of pi.
constexpr std::uint8_t kPiBytes[72] = {
    0x24, 0x3F, 0x6A, 0x88, 0x85, 0xA3, 0x08, 0xD3, 0x13, 0x19, 0x8A, 0x2E,
    0x03, 0x70, 0x73, 0x44, 0xA4, 0x09, 0x38, 0x22, 0x29, 0x9F, 0x31, 0xD0,
    0x08, 0x2E, 0xFA, 0x98, 0xEC, 0x4E, 0x6C, 0x89, 0x45, 0x28, 0x21, 0xE6,
    0x38, 0xD0, 0x13, 0x77, 0xBE, 0x54, 0x66, 0xCF, 0x34, 0xE9, 0x0C, 0x6C,
    0xC0, 0xAC, 0x29, 0xB7, 0xC9, 0x7C, 0x50, 0xDD, 0x3F, 0x84, 0xD5, 0xB5,
    0xB5, 0x47, 0x09, 0x17, 0x92, 0x16, 0xD5, 0xD9, 0x89, 0x79, 0xFB, 0x1B,
};

std::uint32_t bigEndian(const std::uint8_t* p) {
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

void putLittleEndian(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = std::uint8_t(v >> (8 * i));
}

// With the round function cancelling, enciphering (L, R) gives
// (L ^ even, R ^ odd): the XOR of the even and of the odd P entries.
void foldP(const std::uint32_t (&p)[18], std::uint32_t& even, std::uint32_t& odd) {
  even = odd = 0;
  for (int i = 0; i < 18; i += 2) {
    even ^= p[i];
    odd ^= p[i + 1];
  }
}

}  // namespace

Block blockConstant(const QByteArray& key) {
  std::uint32_t p[18];
  const auto* k = reinterpret_cast<const std::uint8_t*>(key.constData());
  const int n = key.size();
  for (int i = 0; i < 18; ++i) {
    std::uint8_t kb[4];
    for (int j = 0; j < 4; ++j) kb[j] = n > 0 ? k[(4 * i + j) % n] : 0;
    p[i] = bigEndian(kPiBytes + 4 * i) ^ bigEndian(kb);
  }
  // The key schedule enciphers the running block (from zero) and stores it
  // over successive P pairs.
  std::uint32_t l = 0, r = 0, even, odd;
  for (int i = 0; i < 18; i += 2) {
    foldP(p, even, odd);
    l ^= even;
    r ^= odd;
    p[i] = l;
    p[i + 1] = r;
  }
  foldP(p, even, odd);
  Block out;
  putLittleEndian(out.data(), even);
  putLittleEndian(out.data() + 4, odd);
  return out;
}

void applyBlock(std::uint8_t* block, const Block& k) {
  for (int i = 0; i < 8; ++i) block[i] ^= k[i];
}

}  // namespace cipher
