#pragma once
// Opening documents and starting programs: always a program and its argument
// list, never a command line for a shell.
#include <QString>
#include <QStringList>

namespace sys {

// Starts `program` (a path, or a name found on PATH) with `arguments`, detached,
// in `workingFolder` (empty: the current folder). False with a Portuguese
// message in `error` when the program does not exist or does not start.
bool startProgram(const QString& program, const QStringList& arguments,
                  const QString& workingFolder = {}, QString* error = nullptr);

// Opens a document or folder with the desktop's default application
// (xdg-open). False with a message when the file is missing or nothing can
// open it.
bool openDocument(const QString& path, QString* error = nullptr);

}  // namespace sys
