#pragma once
// Asking the program to end. Once asked, it really ends: no window may
// refuse any more. The request marks the application as ending (the
// message boxes and base dialogs stop waiting for an answer, the register
// forms drop an edit unasked) and, while the main loop runs, ends it and
// every loop nested in it at once (QCoreApplication::exit(): unlike quit(),
// which Qt 6 abandons when a window refuses its close; a loop started later
// returns at once). The current event's handler finishes first; the run
// then closes its windows and lets its databases go.

namespace aplicacao {

void SolicitaTerminacao();
bool TerminacaoSolicitada();
// Forgets an earlier request (tests that run several windows in one process).
void LimpaTerminacao();

// Runs the program's main event loop and answers its exit code. A request
// made before it starts means it does not run (0).
int ExecutaLacoPrincipal();

}  // namespace aplicacao
