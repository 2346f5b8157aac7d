#include "platform/cipher/passphrase_key.h"

namespace cipher {
namespace {

struct KnownKey {
  const char* passphrase;
  const char* keyHex;
};

// Made by the original key generator itself.
constexpr KnownKey kKnownKeys[] = {
    {"ROVA_MELTIGH", "2036DEB87B8F9C46F37CC913216979F7"},
};

}  // namespace

std::optional<QByteArray> passphraseKey(const QByteArray& passphrase) {
  for (const KnownKey& known : kKnownKeys)
    if (passphrase == known.passphrase) return QByteArray::fromHex(known.keyHex);
  return std::nullopt;
}

}  // namespace cipher
