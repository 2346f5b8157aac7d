#include "foundation/error_log.h"

#include "foundation/program_version.h"
#include "platform/sys/codepage.h"
#include "platform/sys/private_file.h"
#include "platform/sys/workstation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <mutex>

#include <sys/stat.h>
#include <unistd.h>

namespace {

struct LogState {
  std::mutex mutex;
  QString folder;
  std::function<QDateTime()> clock;
};

LogState& state() {
  static LogState s;
  return s;
}

QString withSlash(QString folder) {
  if (!folder.endsWith('/')) folder += '/';
  return folder;
}

QString homeFolderLocked(const LogState& s) {
  return withSlash(s.folder.isEmpty() ? sys::programFolder() : s.folder);
}

// The log can be written beside the program: the file when it exists, else
// the folder that would take it.
bool writableBeside(const QString& folder) {
  const QByteArray file = QFile::encodeName(folder + QLatin1String(error_log::kFileName));
  if (::access(file.constData(), F_OK) == 0) return ::access(file.constData(), W_OK) == 0;
  return ::access(QFile::encodeName(folder).constData(), W_OK) == 0;
}

// The user's state folder ($XDG_STATE_HOME, else ~/.local/state), then
// "gkuve" and the whole path of the program's folder, so that two
// installations never share one log.
QString userLogFolder(const QString& programFolder) {
  QString state = qEnvironmentVariable("XDG_STATE_HOME");
  if (!QDir::isAbsolutePath(state)) {
    const QString home = QDir::homePath();
    if (home.isEmpty() || home == QLatin1String("/")) return {};
    state = home + QStringLiteral("/.local/state");
  }
  return withSlash(QDir::cleanPath(state + QStringLiteral("/gkuve/") + programFolder));
}

QString pathLocked(const LogState& s) {
  const QString folder = homeFolderLocked(s);
  if (!writableBeside(folder)) {
    const QString own = userLogFolder(folder);
    if (!own.isEmpty()) return own + QLatin1String(error_log::kFileName);
  }
  return folder + QLatin1String(error_log::kFileName);
}

// Makes the folders of a log in the user's state folder, each new one
// private to the user (the log holds register data).
bool makeFolderOf(const QString& path) {
  const QString folder = QFileInfo(path).absolutePath();
  if (QFileInfo(folder).isDir()) return true;
  QString made;
  for (const QString& part : folder.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    made += QLatin1Char('/') + part;
    if (::mkdir(QFile::encodeName(made).constData(), 0700) != 0 && errno != EEXIST) return false;
  }
  return QFileInfo(folder).isDir();
}

bool writeEntry(const QStringList& body) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  try {
    const QDateTime now = s.clock ? s.clock() : QDateTime::currentDateTime();
    QStringList lines;
    lines << QString() << now.toString(QStringLiteral("dd/MM/yyyy - hh:mm:ss"))
          << QStringLiteral("Versão: ") + QLatin1String(kVersaoPrograma);
    lines << body << QString() << QString(88, '=');
    // Every line ends in CR LF, also the lines of a message that brings its
    // own breaks (a multi-line engine error, a CR before a key).
    QByteArray bytes;
    for (QString line : lines) {
      line.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
      for (const QString& part : line.split(QLatin1Char('\n'))) bytes += sys::toCp1252(part) + "\r\n";
    }

    // The log holds identifiers and rejected values: a new one is readable by
    // its owner only.
    QFile file(pathLocked(s));
    makeFolderOf(file.fileName());
    bool ok = file.open(QIODevice::WriteOnly | QIODevice::Append, sys::kOwnerOnly);
    ok = ok && file.write(bytes) == bytes.size();
    ok = ok && file.flush();
    file.close();
    ok = ok && file.error() == QFileDevice::NoError;
    if (!ok) {
      std::fprintf(stderr, "gkuve: não foi possível gravar %s: %s\n%s\n", qPrintable(file.fileName()),
                   qPrintable(file.errorString()), qPrintable(lines.join('\n')));
    }
    return ok;
  } catch (...) {
    return false;
  }
}

}  // namespace

bool GravaLogErro(const QString& mensagem) { return writeEntry({mensagem}); }

bool GravaLogErroSQL(const QString& unit, const QString& arquivo, const QString& mensagem, const QString& sql) {
  return writeEntry({QStringLiteral("unit: ") + unit, QStringLiteral("Arquivo: ") + arquivo,
                     QStringLiteral("Mensagem: ") + mensagem, QStringLiteral("SQL: ") + sql});
}

namespace error_log {

void setFolder(const QString& folder) {
  std::lock_guard lock(state().mutex);
  state().folder = folder;
}

void setClock(std::function<QDateTime()> clock) {
  std::lock_guard lock(state().mutex);
  state().clock = std::move(clock);
}

QString filePath() {
  std::lock_guard lock(state().mutex);
  return pathLocked(state());
}

bool restrictAccess() { return sys::restrictToOwner(filePath()); }

QString userFolder() {
  std::lock_guard lock(state().mutex);
  return userLogFolder(homeFolderLocked(state()));
}

QString displayName() {
  std::lock_guard lock(state().mutex);
  const QString path = pathLocked(state());
  return path == homeFolderLocked(state()) + QLatin1String(kFileName) ? QString::fromLatin1(kFileName) : path;
}

QString checkWritable() {
  QString path;
  QString home;
  {
    std::lock_guard lock(state().mutex);
    path = pathLocked(state());
    home = homeFolderLocked(state());
  }
  const QString beside = home + QLatin1String(kFileName);
  const QString folder = QFileInfo(path).absolutePath() + QLatin1Char('/');
  // Nothing is written here: a start that logs nothing leaves no log.
  if (path != beside ? makeFolderOf(path) && writableBeside(folder) : writableBeside(home)) return {};
  if (path == beside)
    return QStringLiteral("Não é possível gravar o registro de erros %1: os erros deste uso do programa não serão "
                          "registrados.")
        .arg(path);
  return QStringLiteral("Não é possível gravar o registro de erros nem na pasta do programa (%1) nem em %2: os erros "
                        "deste uso do programa não serão registrados.")
      .arg(home, path);
}

}  // namespace error_log
