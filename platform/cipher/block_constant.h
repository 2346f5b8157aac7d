#pragma once
// The block transform of the stored-value cipher.
//
// Values already stored by the original program were enciphered with LockBox
// 2's "Blowfish". That routine reads the S-boxes from a stale copy of the input
// block, so the round function cancels out and each 8-byte block is merely
// XORed with a constant derived from the key schedule. We must read and write
// exactly those bytes, so we compute that constant directly; the S-boxes never
// matter. Encryption and decryption are the same operation.
#include <QByteArray>

#include <array>
#include <cstdint>

namespace cipher {

using Block = std::array<std::uint8_t, 8>;

// The constant for `key` (its bytes are cycled over the 72 bytes of the
// initial P-array, as the Blowfish key schedule does). `key` must not be empty.
Block blockConstant(const QByteArray& key);

// block ^= k, in place.
void applyBlock(std::uint8_t* block, const Block& k);

}  // namespace cipher
