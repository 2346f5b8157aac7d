#pragma once
// Little-endian integers and raw byte runs over a QIODevice, with every
// short read or write turned into an ArchiveError.

#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace bck {

// What the archive routines throw among themselves; TBackupFile catches it
// before anything leaves the component.
struct ArchiveError {
    QString message;
};

inline const char* const kReadError = "Stream read error";
inline const char* const kWriteError = "Stream write error";

qint32 readInt32(QIODevice& in);
// Reads exactly n bytes; fails without allocating when a seekable input
// holds fewer than n bytes.
QByteArray readBytes(QIODevice& in, qint64 n);
void readInto(QIODevice& in, char* buffer, qint64 n);
// Moves n bytes forward (reads them away on a sequential device).
void skipBytes(QIODevice& in, qint64 n);

void writeInt32(QIODevice& out, qint32 value);
void writeBytes(QIODevice& out, const char* data, qint64 n);
inline void writeBytes(QIODevice& out, const QByteArray& data) { writeBytes(out, data.constData(), data.size()); }

}  // namespace bck
