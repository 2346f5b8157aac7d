#pragma once
// The Windows-1252 single-byte code page in which the archive keeps its
// texts (title and names). Qt 6.4 has no converter for it.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace bck {

// A character the code page cannot hold becomes '?', as the Windows
// conversion does. The five bytes the code page leaves undefined (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) stand for the control characters of the same
// value, so they survive a round trip.
QByteArray toCp1252(const QString& text);
QString fromCp1252(QByteArrayView bytes);

}  // namespace bck
