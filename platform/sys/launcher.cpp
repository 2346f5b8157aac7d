#include "platform/sys/launcher.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace sys {
namespace {

bool fail(QString* error, const QString& text) {
  if (error) *error = text;
  return false;
}

}  // namespace

bool startProgram(const QString& program, const QStringList& arguments,
                  const QString& workingFolder, QString* error) {
  QString path = program;
  if (!program.contains('/')) path = QStandardPaths::findExecutable(program);
  const QFileInfo info(path);
  if (path.isEmpty() || !info.exists())
    return fail(error, QStringLiteral("Programa não encontrado: %1").arg(program));
  if (!info.isFile() || !info.isExecutable())
    return fail(error, QStringLiteral("Arquivo não é um programa executável: %1").arg(program));
  if (!QProcess::startDetached(info.absoluteFilePath(), arguments, workingFolder))
    return fail(error, QStringLiteral("Não foi possível iniciar o programa: %1").arg(program));
  return true;
}

bool openDocument(const QString& path, QString* error) {
  if (!QFileInfo::exists(path))
    return fail(error, QStringLiteral("Arquivo não encontrado: %1").arg(path));
  return startProgram(QStringLiteral("xdg-open"), {QFileInfo(path).absoluteFilePath()}, {}, error);
}

}  // namespace sys
