#pragma once
// The 16-byte key of a passphrase, as the original's LMD key generator makes
// it: every value an installation stores enciphered depends on it, so it must
// be reproduced bit for bit.
#include <QByteArray>

namespace cipher {

// The key for `passphrase` (its single-byte text).
QByteArray passphraseKey(const QByteArray& passphrase);

// The first 256 bytes of the hexadecimal fraction of pi (24 3F 6A 88 ...),
// the generator's starting digest.
const QByteArray& piFractionBytes();

}  // namespace cipher
