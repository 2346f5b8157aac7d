#pragma once
// The establishment rule pass: one establishment, its sub-lists and its
// teams against the coded establishment and team rules. It builds the
// establishment findings into `criticas` (the caller stores them) and
// inserts team findings at once.
#include "consistency/armazem_criticas.h"
#include "foundation/types/consistencia_records.h"
#include "foundation/types/equipe.h"
#include "foundation/types/estabelecimento.h"

namespace consiste {

class BarraLaco;
class Contexto;
class ConsultasRegras;

// How the pass ended. Interrompida: a lookup whose failure ends the pass
// could not run (its message was shown and logged); the findings built
// before stay in the list, the later sections did not run, and the caller
// must not take the establishment as checked.
enum class Passagem { Completa, Interrompida };

namespace regras {

// `modo` 0 inside a full pass (the dialog's inner gauge `barra` is driven),
// any other value for one establishment. `criticas` comes back with one
// empty entry when nothing was found. The caller's records are never
// changed. Lookups that cannot run without a handler of their own, and date
// fields holding a text that is no date, throw: the run has then failed.
// `consultas`, when given, is the pass's lookup module (tests and benches
// read its counts); otherwise the pass makes its own.
Passagem RegrasEstabelecimento(Contexto& ctx, const TEstabelecimento& estabelecimento, int modo,
                               const TEquipe& equipe, TArraytrmorv02& criticas, BarraLaco* barra = nullptr,
                               ConsultasRegras* consultas = nullptr);

// The pass as the runs of one establishment take it: an interrupted pass
// throws FalhaConsistencia, so the run ends as failed and stores nothing.
consiste::RegrasEstabelecimento PassagemDaBiblioteca();

}  // namespace regras

}  // namespace consiste
