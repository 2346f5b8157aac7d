#include "platform/sys/private_file.h"

#include <QFileInfo>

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

}  // namespace sys
