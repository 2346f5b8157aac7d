// The workstation id: what tells the workstations of one installation apart
// (save marks, lock rows, backup names).
#include "platform/sys/durable_files.h"
#include "platform/sys/workstation.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSysInfo>

#include <cerrno>
#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

namespace sys {
namespace {

// Published: 32 bits of a digest, as the original published a volume
// serial (the machine id itself is a secret-ish identifier).
QString digestId(const QByteArray& seed) {
  const QByteArray digest = QCryptographicHash::hash("gkuve-estacao:" + seed, QCryptographicHash::Sha256);
  return QString::fromLatin1(digest.left(4).toHex()).toUpper();
}

QByteArray readMachineId(const QStringList& files) {
  for (const QString& path : files) {
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) {
      const QByteArray id = f.read(1024).trimmed();
      if (!id.isEmpty()) return id;
    }
  }
  return {};
}

// The id kept in the file, when it holds one.
QString readIdFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QString id = QString::fromLatin1(f.read(64).trimmed());
  static const QRegularExpression hex(QStringLiteral("^[0-9A-F]{8}$"));
  return hex.match(id).hasMatch() ? id : QString();
}

// Makes the file with a random id: written whole under a private name, then
// given its name only if nothing has it yet, so that a start never reads a
// half-written id and two starts at once agree on the first one made.
QString makeIdFile(const QString& folder, const QString& path) {
  const QString id = QStringLiteral("%1").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0')).toUpper();
  QByteArray work = QFile::encodeName(path + QStringLiteral(".XXXXXX"));
  const int fd = ::mkstemp(work.data());
  if (fd < 0) return {};
  const QByteArray text = id.toLatin1() + '\n';
  // Readable by every user of the installation, whatever the umask: a user
  // who could not read it would count as another workstation, and the
  // function locks a crashed run of the other left would never be cleared.
  // The id is published in every save mark; it is no register data.
  const bool written = ::fchmod(fd, 0644) == 0 &&
                       ::write(fd, text.constData(), size_t(text.size())) == text.size() && ::fsync(fd) == 0;
  ::close(fd);
  const QString workName = QFile::decodeName(work);
  const int error = written ? renameNoReplace(workName, path) : EIO;
  if (error == 0) {
    syncFolder(folder);
    return id;
  }
  QFile::remove(workName);
  return error == EEXIST ? readIdFile(path) : QString();
}

}  // namespace

QString workstationId(const QStringList& machineIdFiles, const QString& idFolder) {
  const QByteArray machineId = readMachineId(machineIdFiles);
  if (!machineId.isEmpty()) return digestId(machineId);
  if (!idFolder.isEmpty()) {
    const QString folder = QDir::cleanPath(idFolder);
    const QString path = folder + QLatin1Char('/') + QLatin1String(kWorkstationIdFile);
    QString id = readIdFile(path);
    if (id.isEmpty()) id = makeIdFile(folder, path);
    if (!id.isEmpty()) return id;
  }
  // Nowhere to keep an id: the host name's stands for it, stable across
  // starts (and as distinct as the host names are).
  return digestId("host:" + QSysInfo::machineHostName().toUtf8());
}

QString workstationId() {
  const QString forced = qEnvironmentVariable("GKUVE_ESTACAO").trimmed();
  if (!forced.isEmpty()) return forced.toUpper();
  return workstationId({QStringLiteral("/etc/machine-id"), QStringLiteral("/var/lib/dbus/machine-id")},
                       programFolder());
}

}  // namespace sys
