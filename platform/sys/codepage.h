#pragma once
// Single-byte Windows-1252 text: the code page of the files that peers of the
// original Windows program read and write (error log, settings file, text
// exports, enciphered values, XML data packets).
#include <QByteArray>
#include <QByteArrayView>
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

// How a text handed over by another system is read: as UTF-8 when its
// bytes are valid UTF-8 and hold at least one byte above 127, else as
// Windows-1252 (a text of plain ASCII reads the same either way).
enum class Encoding { Cp1252, Utf8 };

// Looks at the bytes of a text piece by piece (a character may be split
// between two pieces) and tells, after the last piece, how to read it.
class EncodingDetector {
public:
    void feed(QByteArrayView bytes);
    Encoding result() const;

private:
    int expected_ = 0;  // continuation bytes still due
    unsigned char low_ = 0x80, high_ = 0xBF;  // range of the next one
    bool nonAscii_ = false;
    bool invalid_ = false;
};

// The encoding of a whole text, by the rule above.
Encoding detectEncoding(QByteArrayView bytes);
// The characters of `bytes` in that encoding.
QString decode(QByteArrayView bytes, Encoding encoding);
// A whole text read by the rule above, a UTF-8 byte-order mark dropped.
QString decodeText(QByteArrayView bytes);

}  // namespace sys
