#pragma once
// What the process needs around the program's run: Qt's own Portuguese
// texts for the stock dialogs, and an orderly end on SIGTERM, SIGINT and
// SIGHUP (the handler only wakes the event loop; the program then asks to end,
// closes its windows and detaches its databases as when the user closes
// it, except that no window may refuse).

#include <functional>

class QCoreApplication;

namespace processo {

// The program's name and version. No display name is set: the window
// system would add it to every window title, and titles are the captions
// alone.
void IdentificaAplicacao();

// Loads Qt's Brazilian Portuguese translations from the system's Qt
// translations folder. False when they are not installed.
bool CarregaTraducoesQt(QCoreApplication& app);

// Every file and folder the process makes from now on is its owner's
// alone, whatever the umask the program was started with: backups, work
// databases and work folders hold the register from their first byte. A
// file meant for other users gets its mode explicitly where it is made.
void ArquivosSoDoDono();

// On SIGTERM, SIGINT or SIGHUP, `aoTerminar` runs in the event loop. One
// handler for the process; a second call replaces the action. SIGHUP is
// left ignored when the process was started with it ignored (nohup).
void TrataSinaisTerminacao(std::function<void()> aoTerminar);

// Whether `sinal` (SIGTERM, SIGINT or SIGHUP) has reached the process.
bool SinalRecebido(int sinal);

}  // namespace processo
