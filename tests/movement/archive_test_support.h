#pragma once
// Small helpers for the archive tests: byte builders for hand-made
// archives, files with a chosen last-write time, seeded random bytes.

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <initializer_list>
#include <random>

namespace archive_test {

inline QByteArray le32(qint32 v) {
    const quint32 u = quint32(v);
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i) b[i] = char((u >> (8 * i)) & 0xff);
    return b;
}

// A length-prefixed text.
inline QByteArray text(const QByteArray& s) { return le32(qint32(s.size())) + s; }

inline QByteArray hex(const char* h) { return QByteArray::fromHex(h); }

inline QByteArray compressedChunk(const QByteArray& z) { return le32(qint32(z.size())) + z; }
inline QByteArray storedChunk(const QByteArray& raw) { return le32(-qint32(raw.size())) + raw; }

inline QByteArray block(std::initializer_list<QByteArray> chunks) {
    QByteArray b("EC2\0", 4);
    for (const QByteArray& c : chunks) b += c;
    return b + le32(0);
}

inline QByteArray header(const QByteArray& title, qint32 total, qint32 count) {
    return text(title) + le32(total) + le32(count);
}

inline QByteArray record(const QByteArray& name, const QByteArray& dosDate, const QByteArray& dataBlock) {
    return text(name) + dosDate + dataBlock;
}

// 2024-03-15 13:45:30 local time and its DOS date-time, little-endian.
inline QDateTime fixedTime() { return QDateTime(QDate(2024, 3, 15), QTime(13, 45, 30)); }
inline QByteArray fixedDos() { return hex("af6d6f58"); }

inline void setLastWrite(const QString& path, const QDateTime& when) {
    QFile f(path);
    if (f.open(QIODevice::ReadWrite)) f.setFileTime(when, QFileDevice::FileModificationTime);
}

inline void writeFile(const QString& path, const QByteArray& bytes, const QDateTime& when = fixedTime()) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        f.write(bytes);
        f.close();
    }
    setLastWrite(path, when);
}

inline QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QByteArray randomBytes(qsizetype n, unsigned seed) {
    std::mt19937 gen(seed);
    QByteArray b(n, '\0');
    for (char& c : b) c = char(gen() & 0xff);
    return b;
}

// How an ASCII path is stored: "\" separators, lower case.
inline QByteArray storedName(const QString& path) {
    QString s = path;
    s.replace(u'/', u'\\');
    return s.toLower().toLatin1();
}

// Every entry below `folder`, relative, links not followed.
inline QStringList treeOf(const QString& folder) {
    QStringList out;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) out << QDir(folder).relativeFilePath(it.next());
    out.sort();
    return out;
}

}  // namespace archive_test
