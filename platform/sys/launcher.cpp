#include "platform/sys/launcher.h"

#include <QFileInfo>
#include <QMimeDatabase>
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
  const QString absolute = QFileInfo(path).absoluteFilePath();
  if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
    return fail(error, QStringLiteral("Não foi possível abrir o documento %1: o programa xdg-open não está "
                                      "instalado (pacote xdg-utils).")
                           .arg(absolute));
  // Ask the desktop first whether some application opens this kind of
  // file: xdg-open itself may fail only after it was started, unseen.
  const QString mime = QMimeDatabase().mimeTypeForFile(absolute).name();
  QProcess query;
  query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), mime});
  if (query.waitForFinished(5000) && query.exitStatus() == QProcess::NormalExit &&
      query.readAllStandardOutput().trimmed().isEmpty())
    return fail(error, QStringLiteral("Nenhum programa desta área de trabalho abre o documento %1 (%2). Abra-o "
                                      "com um programa que leia esse tipo de arquivo.")
                           .arg(absolute, mime));
  return startProgram(QStringLiteral("xdg-open"), {absolute}, {}, error);
}

}  // namespace sys
