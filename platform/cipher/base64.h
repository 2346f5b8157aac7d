#pragma once
// Base64 of the stored values: standard alphabet, "=" padding, no line
// breaks. The decoder is strict: it refuses what the original's decoder
// silently misread (characters outside the alphabet, a misplaced "=", a
// length that is not a multiple of 4).
#include <QByteArray>
#include <QString>

namespace cipher {

inline constexpr const char* kInvalidBase64Character = "Invalid Base64 Character";

QByteArray encodeBase64(const QByteArray& bytes);

// False with the error text: kInvalidBase64Character for a character outside
// the alphabet or a misplaced "=", "Invalid file format" for a length that is
// not a multiple of 4.
bool decodeBase64(const QString& text, QByteArray* bytes, QString* error);

}  // namespace cipher
