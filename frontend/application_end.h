#pragma once
// Asking the program to end. The request is remembered and a quit is
// posted to the event loop: the current event finishes first, and a
// request made before the loop runs ends it as soon as it starts (start-up
// does not start it at all then).

namespace aplicacao {

void SolicitaTerminacao();
bool TerminacaoSolicitada();
// Forgets an earlier request (tests that run several windows in one process).
void LimpaTerminacao();

}  // namespace aplicacao
