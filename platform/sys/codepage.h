#pragma once
// Single-byte Windows-1252 text: the code page of the files that peers of the
// original Windows program read and write (error log, settings file, text
// exports, enciphered values, XML data packets).
#include <QByteArray>
#include <QString>

namespace sys {

// Each character becomes its Windows-1252 byte; a character outside the code
// page becomes `replacement`.
QByteArray toCp1252(const QString& text, char replacement = '?');

// Each byte becomes its Windows-1252 character; the five bytes the code page
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the
// same value, so every byte string decodes and encodes back unchanged.
QString fromCp1252(const QByteArray& bytes);

// True when every character of `text` has a Windows-1252 byte.
bool fitsCp1252(const QString& text);

}  // namespace sys
