#pragma once
// Rewrites what a zip archive declares of an entry, as a hostile tool may:
// the uncompressed size in the entry's local header and in the central
// directory (both, so that the archive stays self-consistent). For small
// archives without Zip64 fields, as the tests make them.
#include <QByteArray>
#include <QFile>
#include <QString>

namespace testsupport {

// True when both records of `entry` were found and rewritten.
inline bool declareEntrySize(const QString& zipPath, const QByteArray& entry, quint32 size)
{
    QFile f(zipPath);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    QByteArray z = f.readAll();
    const auto u16 = [&](int at) { return int(quint8(z[at])) | int(quint8(z[at + 1])) << 8; };
    const auto put32 = [&](int at, quint32 v) {
        for (int i = 0; i < 4; ++i)
            z[at + i] = char((v >> (8 * i)) & 0xff);
    };
    int found = 0;
    // Local header: signature, name length at 26, extra at 28, name at 30,
    // uncompressed size at 22. Central record: name length at 28, name at
    // 46, uncompressed size at 24.
    for (int at = z.indexOf("PK\x03\x04"); at >= 0; at = z.indexOf("PK\x03\x04", at + 4)) {
        if (at + 30 > z.size() || z.mid(at + 30, u16(at + 26)) != entry)
            continue;
        put32(at + 22, size);
        ++found;
        break;
    }
    for (int at = z.indexOf("PK\x01\x02"); at >= 0; at = z.indexOf("PK\x01\x02", at + 4)) {
        if (at + 46 > z.size() || z.mid(at + 46, u16(at + 28)) != entry)
            continue;
        put32(at + 24, size);
        ++found;
        break;
    }
    if (found != 2)
        return false;
    f.seek(0);
    return f.write(z) == z.size();
}

}  // namespace testsupport
