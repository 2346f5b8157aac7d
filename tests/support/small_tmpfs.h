#pragma once
// A small file system of its own over a folder, for the tests of a full
// disk: a tmpfs of the given size mounted on the folder while the object
// lives. Mounting needs root (as the test machines run); elsewhere
// mounted() is false and the test skips.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <sys/mount.h>

namespace testsupport {

class SmallTmpfs {
public:
    SmallTmpfs(const QString& folder, qint64 bytes) : m_folder(QFile::encodeName(folder))
    {
        const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0700";
        m_mounted = ::mount("tmpfs", m_folder.constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) == 0;
    }
    ~SmallTmpfs()
    {
        if (m_mounted)
            ::umount2(m_folder.constData(), MNT_DETACH);
    }
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;

    bool mounted() const { return m_mounted; }

private:
    QByteArray m_folder;
    bool m_mounted = false;
};

}  // namespace testsupport
