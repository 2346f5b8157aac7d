#include "platform/sys/workstation.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <mutex>

#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

namespace sys {
namespace {

QString withSlash(QString folder) {
  if (!folder.endsWith('/')) folder += '/';
  return folder;
}

QByteArray readMachineId() {
  for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
    QFile f(QString::fromLatin1(path));
    if (f.open(QIODevice::ReadOnly)) {
      const QByteArray id = f.readAll().trimmed();
      if (!id.isEmpty()) return id;
    }
  }
  return {};
}

}  // namespace

QString programFolder() {
  const QString home = qEnvironmentVariable("GKUVE_HOME");
  if (!home.isEmpty()) return withSlash(QDir::cleanPath(QDir(home).absolutePath()));
  const QFileInfo exe(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")));
  if (!exe.filePath().isEmpty()) return withSlash(exe.absolutePath());
  return withSlash(QDir::currentPath());
}

QString workstationId() {
  const QString forced = qEnvironmentVariable("GKUVE_ESTACAO").trimmed();
  if (!forced.isEmpty()) return forced.toUpper();
  const QByteArray id = readMachineId();
  if (id.isEmpty()) return {};
  // The machine id is a secret-ish identifier of the installation: publish
  // only 32 bits of a digest of it, as the original published a volume serial.
  const QByteArray digest =
      QCryptographicHash::hash("gkuve-estacao:" + id, QCryptographicHash::Sha256);
  return QString::fromLatin1(digest.left(4).toHex()).toUpper();
}

QString computerName() { return QSysInfo::machineHostName(); }

QString userName() {
  if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name) return QString::fromLocal8Bit(pw->pw_name);
  return qEnvironmentVariable("USER");
}

QString privateTempFolder() {
  static std::once_flag once;
  static QString folder;
  std::call_once(once, [] {
    QByteArray pattern = QFile::encodeName(QDir::tempPath() + QStringLiteral("/gkuve-XXXXXX"));
    if (char* made = mkdtemp(pattern.data())) folder = withSlash(QFile::decodeName(made));
  });
  return folder;
}

}  // namespace sys
