#pragma once
// Files that hold register data (the error log, movement archives and their
// protocols, saved reports) are readable and writable by their owner only.
#include <QFile>
#include <QString>

namespace sys {

inline constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Opens `file` with `mode` (a writing mode): a file it creates is made with
// mode 0600, an existing one is narrowed to 0600 first. False when the file
// cannot be opened or narrowed (the file's error string says why).
bool openOwnerOnly(QFile& file, QIODevice::OpenMode mode);

// Narrows an existing file to mode 0600; true when it is so, or when there
// is no such file.
bool restrictToOwner(const QString& path);

}  // namespace sys
