#pragma once
// The 16-byte key of a passphrase, as the original's LMD key generator makes
// it (the key every stored value of an installation depends on).
//
// Only keys checked against the original generator are given: the generator's
// final step (its own 128-bit block cipher) is not yet described in our cipher
// notes, and a key that differs by one bit would make every stored value
// unreadable. Until it is, a passphrase without a checked key is refused.
#include <QByteArray>

#include <optional>

namespace cipher {

// The key for `passphrase` (its single-byte text), or nothing when no checked
// key is known for it.
std::optional<QByteArray> passphraseKey(const QByteArray& passphrase);

}  // namespace cipher
