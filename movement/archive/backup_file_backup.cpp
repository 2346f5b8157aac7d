// Writing an archive: expanding the list, the header, the file records and
// their data blocks, and the change of volume.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>

#include "movement/archive/archive_io.h"
#include "movement/archive/archive_names.h"
#include "movement/archive/backup_file.h"
#include "movement/archive/cp1252.h"
#include "movement/archive/dos_date_time.h"
#include "movement/archive/file_mask.h"
#include "platform/sys/private_file.h"

using namespace bck;

namespace {

constexpr qint64 kVolumeReserve = 16484;  // a chunk is begun only below MaxSize minus this
const QByteArray kBlockMarker("EC2\0", 4);
const QByteArray kFileList("FILE:LIST");
const QByteArray kNextDisk("NEXT:DISK");

QDateTime lastWriteOf(QFile& open) {
    return open.fileTime(QFileDevice::FileModificationTime);
}

}  // namespace

void TBackupFile::AddFiles(const QString& entry) {
    QString e = entry.trimmed();
    // The switch " /s" closes the entry. "/" also separates folders here, so
    // it counts only standing apart after a blank.
    bool recurse = false;
    if (e.size() >= 3 && e.endsWith(u"/s", Qt::CaseInsensitive) && e[e.size() - 3].isSpace()) {
        recurse = true;
        e = e.left(e.size() - 2).trimmed();
    }
    e.replace(u'\\', u'/');
    if (e.isEmpty()) return;
    const QString absolute = QDir::current().absoluteFilePath(e);
    const qsizetype slash = absolute.lastIndexOf(u'/');
    expandFolder(QDir::cleanPath(absolute.left(slash + 1)), absolute.mid(slash + 1), recurse);
}

// Subfolders first (deepest files come first), then the folder's own files,
// each in name order.
void TBackupFile::expandFolder(const QString& folder, const QString& mask, bool recurse) {
    const QDir dir(folder);
    if (recurse) {
        const QStringList subs = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks,
                                               QDir::Name | QDir::IgnoreCase);
        for (const QString& sub : subs) expandFolder(dir.filePath(sub), mask, true);
    }
    if (mask.isEmpty()) return;
    if (!hasWildcards(mask) && QFileInfo(dir.filePath(mask)).isFile()) {
        addFound(dir.filePath(mask));
        return;
    }
    const QStringList files = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : files)
        if (matchesMask(mask, name)) addFound(dir.filePath(name));
}

void TBackupFile::addFound(const QString& path) {
    const QString name = storedNameOf(path);
    if (workingNames_.contains(name) || name == archiveKey_) return;
    // bmIncremental takes files whose archive attribute is set; this system
    // keeps no such attribute, so every file counts as changed.
    workingNames_.insert(name);
    working_.append(Item{path, name});
}

bool TBackupFile::writeFileIdList(const QList<QByteArray>& lines, const QString& folder) {
    QByteArray text;
    for (const QByteArray& line : lines) text += line + "\r\n";
    const QString path = folder + QStringLiteral("/FID.tmp");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size() || !file.flush())
        return false;
    file.close();
    working_.prepend(Item{path, QString::fromLatin1(kFileList)});
    totalSize_ += quint32(text.size());
    return true;
}

void TBackupFile::openVolume(const QString& path) {
    // An archive holds the whole register: readable by its owner only.
    volume_ = std::make_unique<QFile>(path);
    if (!sys::openOwnerOnly(*volume_, QIODevice::WriteOnly | QIODevice::Truncate)) {
        volume_.reset();
        throw ArchiveError{QString::fromLatin1(kWriteError)};
    }
    out_ = volume_.get();
}

void TBackupFile::closeVolume() {
    if (!volume_) return;
    const bool flushed = volume_->flush();
    volume_->close();
    const bool ok = flushed && volume_->error() == QFileDevice::NoError;
    volume_.reset();
    out_ = nullptr;
    if (!ok) throw ArchiveError{QString::fromLatin1(kWriteError)};
}

bool TBackupFile::Backup(const QStringList& list, const QString& archive) {
    resetRun();
    busy_ = true;
    toStream_ = archive == u":STREAM";
    archiveName_ = toStream_ ? QString() : QString(archive).replace(u'\\', u'/');
    archiveKey_ = toStream_ ? QString() : storedNameOf(archiveName_);
    working_.clear();
    workingNames_.clear();
    out_ = nullptr;
    std::unique_ptr<QTemporaryDir> idFolder;
    bool result = false;
    bool listInserted = false;

    try {
        for (const QString& entry : list) AddFiles(entry);

        cont_ = true;
        if (OnProgress) OnProgress(*this, QString(), 0, cont_);
        totalSize_ = 0;
        filesDone_ = 0;

        // Sizes (and, when asked, the file-ID lines) of the files there now.
        QList<QByteArray> idLines;
        for (const Item& item : std::as_const(working_)) {
            if (!QFileInfo(item.path).isFile()) continue;
            QFile file(item.path);
            if (!file.open(QIODevice::ReadOnly))
                throw ArchiveError{QStringLiteral("Cannot open file \"%1\". %2").arg(item.path, file.errorString())};
            totalSize_ += quint32(file.size());
            if (SaveFileID)
                idLines << toCp1252(item.name) + '\t' + QByteArray::number(toDosDateTime(lastWriteOf(file))) + '='
                               + QByteArray::number(file.size());
        }
        if (SaveFileID) {
            idFolder = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/gkuve-fid-XXXXXX"));
            listInserted = idFolder->isValid() && writeFileIdList(idLines, idFolder->path());
            if (!listInserted) record(7);
        }

        try {
            if (toStream_) {
                if (!BackupStream) throw ArchiveError{QString::fromLatin1(kWriteError)};
                out_ = BackupStream;
            } else {
                openVolume(archiveName_);
            }
            volumeNumber_ = 1;
            fileCount_ = qint32(working_.size() - (listInserted ? 1 : 0));
            const QByteArray title = toCp1252(BackupTitle);
            writeInt32(*out_, qint32(title.size()));
            writeBytes(*out_, title);
            writeInt32(*out_, qint32(totalSize_));
            writeInt32(*out_, fileCount_);
            processed_ = 0;
        } catch (const ArchiveError&) {
            record(4);
        }

        for (qsizetype i = 0; i < working_.size() && cont_; ++i) {
            const Item item = working_[i];
            if (!QFileInfo(item.path).isFile()) continue;  // gone since the list was made: no record
            const bool isList = listInserted && i == 0;
            const QByteArray name = isList ? kFileList : toCp1252(item.name);
            writeInt32(*out_, qint32(name.size()));
            writeBytes(*out_, name);
            currentFile_ = item.path;

            QFile source(item.path);
            bool opened = source.open(QIODevice::ReadOnly);
            if (opened) {
                try {
                    writeInt32(*out_, toDosDateTime(lastWriteOf(source)));
                } catch (const ArchiveError&) {
                    opened = false;
                }
            }
            if (!opened) {
                record(1);
                continue;
            }
            remaining_ = source.size();
            do {
                writeFileData(source);
            } while (remaining_ > 0 && cont_);
            if (!isList) ++filesDone_;
            // SetArchiveFlag: there is no archive attribute to clear here.
        }

        if (cont_) {
            try {
                writeInt32(*out_, 0);
                result = true;
            } catch (const ArchiveError&) {
                record(4);
            }
        }
    } catch (const ArchiveError& e) {
        raised_ = e.message;
        result = false;
    }

    try {
        closeVolume();
    } catch (const ArchiveError&) {
        if (raised_.isEmpty()) record(4);
        result = false;
    }
    out_ = nullptr;
    idFolder.reset();
    if (raised_.isEmpty() && OnProgress) OnProgress(*this, QString(), 100, cont_);
    busy_ = false;
    if (errorCode_) DoError(errorCode_);
    return result;
}

// One data block of the current file; when the volume is full, the
// continuation record and the next volume. A new volume always takes at
// least one chunk, so that a small MaxSize still moves the file on.
void TBackupFile::writeFileData(QFile& source) {
    QIODevice& out = *out_;
    const bool volumeStart = !toStream_ && out.pos() == 0;
    const int level = zlibLevel();
    try {
        writeBytes(out, kBlockMarker);
        bool first = true;
        while (remaining_ > 0 && cont_
               && (MaxSize == 0 || toStream_ || out.pos() < qint64(MaxSize) - kVolumeReserve || (first && volumeStart))) {
            first = false;
            const int want = int(std::min<qint64>(remaining_, kChunkSize));
            const qint64 got = source.read(inBuffer_.data(), want);
            if (got <= 0) throw ArchiveError{QString::fromLatin1(kReadError)};
            remaining_ -= got;
            processed_ += got;
            int packed = 0;
            switch (packChunk(inBuffer_.data(), int(got), level, outBuffer_.data(), packed)) {
            case PackResult::Compressed:
                writeInt32(out, packed);
                writeBytes(out, outBuffer_.data(), packed);
                break;
            case PackResult::Stored:
                writeInt32(out, qint32(-got));
                writeBytes(out, inBuffer_.data(), got);
                break;
            case PackResult::Failed:
                record(6);
                break;
            }
            if (!cont_) break;
            progress();
        }
        writeInt32(out, 0);
    } catch (const ArchiveError&) {
        record(4);
        try {
            writeInt32(out, 0);
        } catch (const ArchiveError&) {
        }
        return;
    }
    if (remaining_ <= 0 || !cont_) return;

    ++volumeNumber_;
    const QString digits = volumeDigits(volumeNumber_);
    try {
        writeInt32(out, 12);
        writeBytes(out, kNextDisk + digits.toLatin1());
        closeVolume();
    } catch (const ArchiveError&) {
        record(4);
        return;
    }
    if (!askForDisk(volumeNumber_, QString())) return;  // cancelled: the archive stays without end marker
    try {
        openVolume(volumeFileName(archiveName_, digits));
    } catch (const ArchiveError&) {
        record(4);
    }
}
