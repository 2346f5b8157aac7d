#pragma once
// File operations for runs that must survive a crash or a power cut, and
// that must never replace a file by accident.
#include <QString>

namespace sys {

// Renames `from` to `to` only when nothing is named `to`, in one step of the
// file system (no window between a check and the rename in which another
// writer could create `to`). Answers 0, or the error number (EEXIST when
// `to` exists).
int renameNoReplace(const QString& from, const QString& to);

// The `number`th name for a file meant to be `path`: `path` itself for 1,
// else "name_2.ext", "name_3.ext", ... (the number before the extension).
QString numberedName(const QString& path, int number);

// Gives the finished file `from` the first free one of `path`'s numbered
// names, each taken with renameNoReplace, so that no existing file is ever
// replaced. Answers the name taken, or an empty text with the error number
// in `error`.
QString renameToFreeName(const QString& from, const QString& path, int* error = nullptr);

// Deletes `path` when anything has that name (a dangling link too); false
// when it exists and stays.
bool removeIfPresent(const QString& path);

// Renames `from` to `to`, replacing a file named `to` in the same step
// (unlike QFile::rename, which refuses).
bool renameReplacing(const QString& from, const QString& to);

// Gives `to` the owner, group and permission bits of `from` (the file it
// takes the place of), so that whoever reached the old file reaches the new
// one. False when either is missing or one of them cannot be set (only
// root gives a file to another user); what could be set is set.
bool copyOwnerAndMode(const QString& from, const QString& to);

// Flushes a folder's entries (created, renamed and removed names) to disk.
bool syncFolder(const QString& folder);

}  // namespace sys
