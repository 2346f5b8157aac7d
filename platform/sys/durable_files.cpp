#include "platform/sys/durable_files.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sys {

int renameNoReplace(const QString& from, const QString& to)
{
    const QByteArray de = QFile::encodeName(from);
    const QByteArray para = QFile::encodeName(to);
    if (::renameat2(AT_FDCWD, de.constData(), AT_FDCWD, para.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return errno;
    // A file system without the flag: a hard link is refused as well when
    // the name exists.
    if (::link(de.constData(), para.constData()) != 0)
        return errno;
    ::unlink(de.constData());
    return 0;
}

QString numberedName(const QString& path, int number)
{
    if (number <= 1)
        return path;
    const QFileInfo info(path);
    const QString nome = info.fileName();
    const int ponto = nome.lastIndexOf(u'.');
    const QString base = ponto > 0 ? nome.left(ponto) : nome;
    const QString extensao = ponto > 0 ? nome.mid(ponto) : QString();
    const QString pasta = path.left(path.size() - nome.size());
    return pasta + base + u'_' + QString::number(number) + extensao;
}

QString renameToFreeName(const QString& from, const QString& path, int* error)
{
    int erro = EEXIST;
    for (int n = 1; n < 10000 && erro == EEXIST; ++n) {
        const QString nome = numberedName(path, n);
        erro = renameNoReplace(from, nome);
        if (erro == 0) {
            syncFolder(QFileInfo(nome).path());
            return nome;
        }
    }
    if (error)
        *error = erro;
    return QString();
}

bool removeIfPresent(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return true;
    return QFile::remove(path);
}

bool renameReplacing(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool copyOwnerAndMode(const QString& from, const QString& to)
{
    struct stat modelo;
    if (::stat(QFile::encodeName(from).constData(), &modelo) != 0)
        return false;
    const QByteArray destino = QFile::encodeName(to);
    // The owner first: a change of owner may clear bits the mode then sets.
    const bool dono = ::chown(destino.constData(), modelo.st_uid, modelo.st_gid) == 0;
    return ::chmod(destino.constData(), modelo.st_mode & 07777) == 0 && dono;
}

bool syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace sys
