#pragma once
// The frame every entry of the library runs in: its own data modules, the
// workstation lock row, the catalogue check, the work, and always the
// release of the lock row it wrote and of the modules. Nothing leaves it
// but the outcome.
#include "consistency/armazem_criticas.h"
#include "consistency/consiste.h"

#include <functional>
#include <stdexcept>

namespace consiste {

class Contexto;

// The professional as passed, then the checks of the whole base; a record
// without prof_id is refused ("Passagem de Dados Incompleta").
Resultado ConsisteProfIndiv(const TProfissional& profissional);
// The establishment re-read by its unidade_id, its professionals and the
// checks of the whole base: Limpo when none of them left a finding of it.
Resultado ConsisteEstabIndiv(const TEstabelecimento& estabelecimento, const RegrasEstabelecimento& regras);
// The establishment of the team's unidade_id, re-read, with the team in
// focus: Limpo when no finding carries the team's key.
Resultado ConsisteEquipe(const TEquipe& equipe, const RegrasEstabelecimento& regras);
// The consistency dialog, then the report it asked for, each phase on data
// modules and a lock row of its own. `regras`: the establishment rule pass
// (empty: the dialog refuses the establishment part).
void AbreFormConsist(const RegrasEstabelecimento& regras);
// The warning dialog, then the warning report that matches how it closed.
void AbreFormadvert();

// The guarded part of the frame on modules already connected: refuses when
// this workstation's lock row exists (leaving it) or cannot be written, or
// when `aposTrava` (run once the row is written) or the catalogue check
// fails; otherwise runs `trabalho` (true: clean) and removes the lock row
// it wrote. A RecusaConsistencia gives Recusado (the user was told why);
// other exceptions give Falhou and one error-log entry.
Resultado executaComTravaFn(Contexto& ctx, const std::function<bool(Contexto&)>& trabalho,
                            const std::function<bool(Contexto&)>& aposTrava = {});

// A run refused after its message was shown.
struct RecusaConsistencia : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The checks of the whole base that every run of a record ends with: the
// team-link check and the contracted-provider check.
void VerificacoesDaBase(Contexto& ctx);

inline constexpr char kNaoDisponivel[] = "Função não disponível nesta versão.";

}  // namespace consiste
