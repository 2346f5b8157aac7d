#pragma once
// The CBC stream format of the stored values, byte for byte as the original's
// cipher pack writes it:
//   C0 = IV ^ K, where IV is two 32-bit little-endian timer readings;
//   Ci = Pi ^ C(i-1) ^ K for every full 8-byte block of plain text;
//   one final block with the n mod 8 leftover bytes, zero-filled, whose byte 7
//   holds n mod 8 (a whole number of blocks gets an extra block with count 0).
// So the output is 8 * (n/8 + 2) bytes long.
#include "platform/cipher/block_constant.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace cipher {

// The two millisecond-timer readings that make the initialisation block.
struct IvReadings {
  std::uint32_t first = 0;
  std::uint32_t second = 0;
};

QByteArray encryptStream(const QByteArray& plain, const Block& k, IvReadings iv);

// The text of the one error the stream decoder raises.
inline constexpr const char* kInvalidFileFormat = "Invalid file format";

// Deciphers a stream. False (and `plain` untouched) when the stream is shorter
// than two blocks, is not a whole number of blocks, or its final count byte is
// above 7: a wrong key or a damaged value never yields bytes from outside the
// stream.
bool decryptStream(const QByteArray& data, const Block& k, QByteArray* plain);

}  // namespace cipher
