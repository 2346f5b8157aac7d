// Reading an archive: the header, the records, the data blocks and the
// change of volume, with every target kept inside the restore folder.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "movement/archive/archive_io.h"
#include "movement/archive/archive_names.h"
#include "movement/archive/backup_file.h"
#include "movement/archive/cp1252.h"
#include "movement/archive/dos_date_time.h"
#include "movement/archive/restore_target.h"

using namespace bck;

namespace {

const char* const kCannotReadArchive = "Cannot read archive";
const char* const kInvalidArchiveType = "Invalid archive type";
const QByteArray kNextDisk("NEXT:DISK");
const QByteArray kFileList("FILE:LIST");

[[noreturn]] void fail(const char* message) { throw ArchiveError{QString::fromLatin1(message)}; }

bool wanted(TRestoreMode mode, bool exists, qint32 existing, qint32 archived) {
    switch (mode) {
    case rmAll: return true;
    case rmNoOverwrite: return !exists;
    case rmNewer: return !exists || existing < archived;
    case rmExisting: return exists;
    case rmExistingNewer: return exists && existing < archived;
    }
    return false;
}

}  // namespace

// One data block. True when its end was read; False when the run was
// cancelled or a chunk would not inflate (error 6). Throws on a wrong
// marker, a chunk longer than 16384 bytes, a short read or a failed write.
bool TBackupFile::readFileData(QIODevice& in, QIODevice* target, bool write) {
    char marker[4];
    readInto(in, marker, 4);
    if (QByteArray(marker, qstrnlen(marker, 4)) != "EC2") fail(kInvalidArchiveType);
    while (cont_) {
        const qint32 length = readInt32(in);
        if (length == 0) return true;
        const qint64 size = length < 0 ? -qint64(length) : qint64(length);
        if (size > kChunkSize) fail(kInvalidArchiveType);
        if (!write) {
            skipBytes(in, size);
            if (QCoreApplication::instance()) QCoreApplication::processEvents();
            continue;
        }
        readInto(in, inBuffer_.data(), size);
        qint64 produced = size;
        if (length > 0) {
            int inflated = 0;
            if (!unpackChunk(inBuffer_.data(), int(size), outBuffer_.data(), inflated)) {
                record(6);
                return false;
            }
            writeBytes(*target, outBuffer_.data(), inflated);
            produced = inflated;
        } else {
            writeBytes(*target, inBuffer_.data(), size);
        }
        processed_ += produced;
        progress();
    }
    return false;
}

bool TBackupFile::Restore(const QString& archive, const QString& folder) {
    resetRun();
    toStream_ = archive == u":STREAM";
    archiveName_ = toStream_ ? QString() : QString(archive).replace(u'\\', u'/');
    const bool folderGiven = !folder.isEmpty();
    const QString root = folderGiven ? QDir::cleanPath(QString(folder).replace(u'\\', u'/')) : QDir::currentPath();

    QIODevice* in = toStream_ ? RestoreStream : nullptr;
    if (toStream_ ? in == nullptr : !QFileInfo(archiveName_).isFile()) return false;
    busy_ = true;

    try {
        if (!toStream_) {
            volume_ = std::make_unique<QFile>(archiveName_);
            if (!volume_->open(QIODevice::ReadOnly)) fail(kCannotReadArchive);
            in = volume_.get();
        }
        bool titleRead = true;
        try {
            readBytes(*in, readInt32(*in));
        } catch (const ArchiveError&) {
            titleRead = false;
        }
        if (!titleRead) {
            volume_.reset();
            busy_ = false;
            return false;
        }
        try {
            totalSize_ = quint32(readInt32(*in));
            fileCount_ = readInt32(*in);
        } catch (const ArchiveError&) {
            fail(kCannotReadArchive);
        }
        processed_ = 0;
        restoreRecords(in, root, folderGiven);
    } catch (const ArchiveError& e) {
        raised_ = e.message;
    }
    pending_.reset();  // a file not complete when the run stopped is dropped
    volume_.reset();
    const bool result = raised_.isEmpty() && errorCode_ == 0 && cont_;
    if (raised_.isEmpty() && OnProgress) OnProgress(*this, QString(), 100, cont_);
    busy_ = false;
    if (errorCode_) DoError(errorCode_);
    return result;
}

// The record loop. A restored file stays under its temporary name until the
// next record shows it does not continue in another volume.
void TBackupFile::restoreRecords(QIODevice*& in, const QString& root, bool folderGiven) {
    bool restoring = false;  // the file of the last record is being written
    for (;;) {
        const qint32 length = readInt32(*in);
        if (length > 0) {
            const QByteArray name = readBytes(*in, length);
            if (name.startsWith(kNextDisk)) {
                openReadVolume(name, in);
                if (!cont_) return;
                if (restoring && pending_) {
                    bool ok = false;
                    try {
                        ok = readFileData(*in, &pending_->file(), true);
                    } catch (const ArchiveError&) {
                        pending_.reset();
                        throw;
                    }
                    if (!ok) pending_.reset();
                } else {
                    readFileData(*in, nullptr, false);
                }
            } else {
                commitPending();
                if (!cont_) return;
                restoring = restoreFileRecord(name, *in, root, folderGiven);
            }
        } else if (length == 0) {
            commitPending();
            return;
        }
        if (!cont_) return;
    }
}

// One file record: its target, the decision, and its data block written or
// skipped. Answers whether the file is being restored.
bool TBackupFile::restoreFileRecord(const QByteArray& rawName, QIODevice& in, const QString& root, bool folderGiven) {
    const QString name = fromCp1252(rawName);
    const qint32 archived = readInt32(in);
    if (rawName == kFileList) {
        readFileData(in, nullptr, false);
        return false;
    }

    // Without a folder the stored path is restored below the current folder;
    // with one, its file part (or, with RestoreFullPath, its folders too).
    const auto steps = safeRelativeSteps(folderGiven && !RestoreFullPath ? storedFilePart(name) : name);
    if (!steps) {
        record(1);  // a name that would lead out of the folder
        return false;
    }
    const QString planned = root + u'/' + steps->join(u'/');
    const QFileInfo existing(planned);
    const bool exists = existing.exists() || existing.isSymLink();
    bool decision = wanted(RestoreMode, exists, exists ? toDosDateTime(existing.lastModified()) : 0, archived);

    QString target = planned;
    if (OnRestoreFile) OnRestoreFile(*this, target, archived, decision);

    if (decision) {
        const FolderResult folderState = target == planned
                                             ? prepareFolder(root, steps->mid(0, steps->size() - 1))
                                             : prepareFolder(QFileInfo(target).absolutePath(), {});
        if (folderState == FolderResult::Unsafe) {
            record(1);
            return false;
        }
        decision = folderState == FolderResult::Ready;
    }
    if (!decision) {
        readFileData(in, nullptr, false);
        return false;
    }

    currentFile_ = target;
    pending_ = std::make_unique<PendingFile>();
    pendingDate_ = archived;
    if (!pending_->open(target)) {
        pending_.reset();
        record(1);
        return false;
    }
    bool ok = false;
    try {
        ok = readFileData(in, &pending_->file(), true);
    } catch (const ArchiveError&) {
        record(1);
    }
    if (!ok) {
        pending_.reset();
        return false;
    }
    ++filesDone_;
    return true;
}

void TBackupFile::commitPending() {
    if (!pending_) return;
    QString target = pending_->target();
    if (OnFileRestored) OnFileRestored(*this, target, pending_->file());
    if (!pending_->commit(fromDosDateTime(pendingDate_))) record(1);
    pending_.reset();
}

// A continuation record: the next volume, named by the record's three
// digits, takes over as the input.
void TBackupFile::openReadVolume(const QByteArray& record, QIODevice*& in) {
    const QByteArray digits = record.mid(kNextDisk.size(), 3);
    if (digits.size() != 3 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        fail(kInvalidArchiveType);
    if (toStream_) {  // a stream has no further volume
        cont_ = false;
        return;
    }
    volume_.reset();
    in = nullptr;
    const QString path = volumeFileName(archiveName_, QString::fromLatin1(digits));
    do {
        if (!askForDisk(quint16(digits.toUShort()), path)) return;
    } while (!QFileInfo(path).isFile());
    volume_ = std::make_unique<QFile>(path);
    if (!volume_->open(QIODevice::ReadOnly)) fail(kCannotReadArchive);
    in = volume_.get();
}
