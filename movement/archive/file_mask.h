#pragma once
// File masks of a backup list: "*" any run of characters, "?" any one
// character, letters compared without regard to case; "*.*" is every file.

#include <QString>

namespace bck {

bool hasWildcards(const QString& mask);
bool matchesMask(const QString& mask, const QString& name);

}  // namespace bck
