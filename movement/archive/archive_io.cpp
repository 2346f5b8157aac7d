#include "movement/archive/archive_io.h"

#include <algorithm>

namespace bck {
namespace {

[[noreturn]] void failRead() { throw ArchiveError{QString::fromLatin1(kReadError)}; }

bool knownShort(QIODevice& in, qint64 n) {
    return !in.isSequential() && n > in.size() - in.pos();
}

}  // namespace

void readInto(QIODevice& in, char* buffer, qint64 n) {
    if (n < 0 || knownShort(in, n)) failRead();
    qint64 done = 0;
    while (done < n) {
        const qint64 got = in.read(buffer + done, n - done);
        if (got <= 0) {
            if (got == 0 && in.isSequential() && in.waitForReadyRead(-1)) continue;
            failRead();
        }
        done += got;
    }
}

qint32 readInt32(QIODevice& in) {
    unsigned char b[4];
    readInto(in, reinterpret_cast<char*>(b), 4);
    return static_cast<qint32>(quint32(b[0]) | quint32(b[1]) << 8 | quint32(b[2]) << 16 | quint32(b[3]) << 24);
}

QByteArray readBytes(QIODevice& in, qint64 n) {
    if (n < 0 || knownShort(in, n)) failRead();
    QByteArray result;
    // A sequential input grows the buffer only as its bytes arrive, so a
    // wild length in a damaged archive cannot claim memory it never fills.
    constexpr qint64 piece = 64 * 1024;
    while (result.size() < n) {
        const qint64 take = std::min(piece, n - result.size());
        const qsizetype at = result.size();
        result.resize(at + take);
        readInto(in, result.data() + at, take);
    }
    return result;
}

void skipBytes(QIODevice& in, qint64 n) {
    if (n < 0 || knownShort(in, n)) failRead();
    if (!in.isSequential()) {
        if (!in.seek(in.pos() + n)) failRead();
        return;
    }
    char scratch[4096];
    while (n > 0) {
        const qint64 take = std::min<qint64>(n, sizeof scratch);
        readInto(in, scratch, take);
        n -= take;
    }
}

void writeInt32(QIODevice& out, qint32 value) {
    const quint32 v = static_cast<quint32>(value);
    const char b[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char((v >> 24) & 0xff)};
    writeBytes(out, b, 4);
}

void writeBytes(QIODevice& out, const char* data, qint64 n) {
    if (n > 0 && out.write(data, n) != n) throw ArchiveError{QString::fromLatin1(kWriteError)};
}

}  // namespace bck
