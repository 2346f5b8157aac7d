#include "platform/sys/workstation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>

#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

namespace sys {
namespace {

QString withSlash(QString folder) {
  if (!folder.endsWith('/')) folder += '/';
  return folder;
}

}  // namespace

QString programFolder() {
  const QString home = qEnvironmentVariable("GKUVE_HOME");
  if (!home.isEmpty()) return withSlash(QDir::cleanPath(QDir(home).absolutePath()));
  const QFileInfo exe(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")));
  if (!exe.filePath().isEmpty()) return withSlash(exe.absolutePath());
  return withSlash(QDir::currentPath());
}

QString computerName() { return QSysInfo::machineHostName(); }

QString userName() {
  if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name) return QString::fromLocal8Bit(pw->pw_name);
  return qEnvironmentVariable("USER");
}

namespace {

std::string g_tempFolder;  // plain bytes: removed at exit, after Qt may be gone

void removeTempFolderAtExit() {
  if (g_tempFolder.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(g_tempFolder, ignored);
}

}  // namespace

QString privateTempFolder() {
  static std::once_flag once;
  static QString folder;
  std::call_once(once, [] {
    // The name carries the process id, so that a later run can tell a
    // folder whose run is gone.
    QByteArray pattern =
        QFile::encodeName(QDir::tempPath() + QStringLiteral("/gkuve-%1-XXXXXX").arg(qint64(getpid())));
    if (char* made = mkdtemp(pattern.data())) {
      folder = withSlash(QFile::decodeName(made));
      g_tempFolder = made;
      std::atexit(removeTempFolderAtExit);
    }
  });
  return folder;
}

int removeAbandonedTempFolders() {
  int removed = 0;
  const QDir temp(QDir::tempPath());
  const QString mine = privateTempFolder();
  for (const QFileInfo& f : temp.entryInfoList({QStringLiteral("gkuve-*-??????")}, QDir::Dirs | QDir::NoDotAndDotDot)) {
    if (f.isSymLink() || f.ownerId() != getuid() || withSlash(f.absoluteFilePath()) == mine) continue;
    bool ok = false;
    const qint64 owner = f.fileName().section(QLatin1Char('-'), 1, 1).toLongLong(&ok);
    if (!ok || owner <= 0) continue;
    if (::kill(pid_t(owner), 0) == 0 || errno != ESRCH) continue;  // its process still runs
    if (QDir(f.absoluteFilePath()).removeRecursively()) ++removed;
  }
  return removed;
}

}  // namespace sys
