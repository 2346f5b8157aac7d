#pragma once
// The error log: every failure the data layer catches is written, as one
// dated entry, to "gkuve_erro.log" in the program's folder (Windows-1252
// text, CRLF line ends, appended to and never truncated). The log is created
// readable by its owner only (mode 0600). Where the program's folder cannot
// be written (a folder whose rights were changed after the installation), the log is the
// user's own: gkuve_erro.log under $XDG_STATE_HOME (else ~/.local/state),
// "gkuve/" and the program folder's whole path, e.g.
// ~/.local/state/gkuve/opt/gkuve/gkuve_erro.log.
//
// The writers never throw. When the log cannot be written they answer false
// and send the entry to standard error, so that the failure being reported is
// never hidden by the log's own.
#include <QDateTime>
#include <QString>

#include <functional>

// Entry: empty line, "dd/mm/yyyy - hh:nn:ss", "Versão: 3.0.40", the message,
// empty line, 88 "=".
bool GravaLogErro(const QString& mensagem);

// Entry: empty line, time stamp, version, "unit: ", "Arquivo: ", "Mensagem: ",
// "SQL: " lines, empty line, 88 "=".
bool GravaLogErroSQL(const QString& unit, const QString& arquivo, const QString& mensagem, const QString& sql);

// Where and when the log writes; tests point it at their own folder and clock.
namespace error_log {

inline constexpr char kFileName[] = "gkuve_erro.log";

// Empty folder (the default): the program's folder. A folder that cannot be
// written sends the log to the user's own place, as the program's does.
void setFolder(const QString& folder);
void setClock(std::function<QDateTime()> clock);  // empty: the current local time
QString filePath();

// How messages name the log: "gkuve_erro.log" when it lies in the program's
// folder, else its whole path.
QString displayName();

// Whether the log can be written where it goes (making the user's folders
// for it when it goes there; the log itself is not made): empty when it
// can, else one sentence saying that no place could be written. The start
// tells it once.
QString checkWritable();

// The user's own folder of this installation (the log's place when the
// program's folder cannot be written), with a trailing "/"; empty when the
// user has no home folder. Other files the program writes beside itself
// go there too in that case.
QString userFolder();

// Narrows an existing log to its owner (a log of an earlier version was
// readable by everyone); the program calls it at start. True when the log is
// private or absent.
bool restrictAccess();

}  // namespace error_log
