#pragma once
// How paths become the names an archive stores, and how stored names become
// paths again without ever leaving the folder they are restored into.

#include <QString>
#include <QStringList>
#include <optional>

namespace bck {

// Letters A to Z lower-cased; accented and other characters kept.
QString lowerAscii(const QString& text);

// The name a file is stored under: its absolute, clean path with "\" for
// every separator, lower-cased as above (/Tmp/X/A.xml gives \tmp\x\a.xml).
QString storedNameOf(const QString& path);

// The part after the last "\", "/" or ":".
QString storedFilePart(const QString& storedName);

// The folders and file of a stored name read as a path below some folder:
// a drive ("c:") and leading separators are dropped, empty and "." steps
// are left out. Empty when a step is "..", when the file part is missing,
// "." or "..", or when a step holds a zero character.
std::optional<QStringList> safeRelativeSteps(const QString& storedName);

// The name of volume `digits` ("002"): the extension of the archive's name
// replaced by "." and the digits (x.bck gives x.002).
QString volumeFileName(const QString& archive, const QString& digits);

// The three digits of a volume number: the last three of "00" + number.
QString volumeDigits(quint16 volume);

}  // namespace bck
