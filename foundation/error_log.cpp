#include "foundation/error_log.h"

#include "foundation/program_version.h"
#include "platform/sys/codepage.h"
#include "platform/sys/private_file.h"
#include "platform/sys/workstation.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <cstdio>
#include <mutex>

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

QString pathLocked(const LogState& s) {
  QString folder = s.folder.isEmpty() ? sys::programFolder() : s.folder;
  if (!folder.endsWith('/')) folder += '/';
  return folder + QLatin1String(error_log::kFileName);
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

}  // namespace error_log
