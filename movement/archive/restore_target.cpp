#include "movement/archive/restore_target.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <sys/stat.h>

namespace bck {

FolderResult prepareFolder(const QString& root, const QStringList& steps) {
    if (!QFileInfo(root).isDir() && !QDir().mkpath(root)) return FolderResult::Missing;
    QString at = root;
    for (const QString& step : steps) {
        at += u'/' + step;
        const QFileInfo info(at);
        if (info.isSymLink()) return FolderResult::Unsafe;
        if (info.exists()) {
            if (!info.isDir()) return FolderResult::Missing;
            continue;
        }
        if (!QDir().mkdir(at)) return FolderResult::Missing;
    }
    return FolderResult::Ready;
}

namespace {

// The process's file-creation mask, read once without changing it (umask(2)
// would, for a moment, for every thread).
mode_t readUmask() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                const uint mask = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok) return static_cast<mode_t>(mask);
            }
        }
    }
    return 022;
}

mode_t currentUmask() {
    static const mode_t mask = readUmask();
    return mask;
}

}  // namespace

bool PendingFile::open(const QString& target) {
    discard();
    target_ = target;
    const QFileInfo info(target);
    file_ = std::make_unique<QTemporaryFile>(info.absolutePath() + QStringLiteral("/.restoring-XXXXXX"));
    if (!file_->open()) {
        file_.reset();
        return false;
    }
    return true;
}

bool PendingFile::commit(const std::optional<QDateTime>& lastWrite) {
    if (!file_) return false;
    bool ok = file_->flush();
    if (ok && lastWrite) file_->setFileTime(*lastWrite, QFileDevice::FileModificationTime);
    ok = ok && ::fchmod(file_->handle(), 0666 & ~currentUmask()) == 0;
    const QByteArray from = QFile::encodeName(file_->fileName());
    file_->close();
    ok = ok && file_->error() == QFileDevice::NoError;
    ok = ok && std::rename(from.constData(), QFile::encodeName(target_).constData()) == 0;
    file_->setAutoRemove(!ok);
    file_.reset();
    return ok;
}

void PendingFile::discard() {
    file_.reset();  // the temporary file removes itself
}

}  // namespace bck
