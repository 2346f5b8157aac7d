#include "platform/sys/private_file.h"

#include <QFileInfo>

#include "platform/sys/durable_files.h"

#include <unistd.h>

namespace sys {

bool restrictToOwner(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return true;
    if ((info.permissions() & ~(kOwnerOnly | QFileDevice::ReadUser | QFileDevice::WriteUser)) == 0)
        return true;
    return QFile::setPermissions(path, kOwnerOnly);
}

bool openOwnerOnly(QFile& file, QIODevice::OpenMode mode)
{
    // An existing file keeps its mode on open: narrow it before any byte is
    // written.
    if (!restrictToOwner(file.fileName()))
        return false;
    return file.open(mode, kOwnerOnly);
}

OwnerOnlySaveFile::OwnerOnlySaveFile(const QString& path)
    : path_(path), work_(path + QStringLiteral(".parcial"))
{
}

OwnerOnlySaveFile::~OwnerOnlySaveFile()
{
    if (committed_)
        return;
    work_.close();
    removeIfPresent(work_.fileName());
}

bool OwnerOnlySaveFile::open()
{
    error_.clear();
    // A new file, never one that is there already (made by whom, and open
    // by whom, is not known): it has mode 0600 before its first byte.
    if (!removeIfPresent(work_.fileName())) {
        error_ = QStringLiteral("o arquivo de trabalho \"%1\" não pôde ser substituído.").arg(work_.fileName());
        return false;
    }
    return work_.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerOnly);
}

bool OwnerOnlySaveFile::commit()
{
    if (!work_.isOpen())
        return false;
    // A close that succeeds clears an earlier error: asked before it.
    bool written = work_.flush() && work_.error() == QFileDevice::NoError;
    if (written)
        ::fsync(work_.handle());  // on disk before it takes the target's name
    else
        error_ = work_.errorString();
    work_.close();
    if (written && work_.error() != QFileDevice::NoError) {
        written = false;
        error_ = work_.errorString();
    }
    if (!written)
        return false;
    if (!renameReplacing(work_.fileName(), path_)) {
        error_ = QStringLiteral("o arquivo \"%1\" não pôde ser gravado.").arg(path_);
        return false;
    }
    committed_ = true;
    return true;
}

}  // namespace sys
