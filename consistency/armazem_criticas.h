#pragma once
// The runs of one record: the rules, then the store that replaces the
// record's findings and sets its statusmov, all in one transaction. A run
// whose rules or store fail throws FalhaConsistencia and leaves the
// previous findings and status as they were.
#include "consistency/dm_consist.h"
#include "foundation/types/equipe.h"
#include "foundation/types/estabelecimento.h"
#include "foundation/types/profissional.h"

#include <functional>

#include <stdexcept>

namespace consiste {

class Contexto;
class Progresso;
struct ListasCpf;

struct FalhaConsistencia : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The establishment rule pass (its teams included): builds the findings
// into the list; team findings it stores at once itself.
using RegrasEstabelecimento =
    std::function<void(Contexto&, const TEstabelecimento&, int modo, const TEquipe& equipe, TArraytrmorv02&)>;

// The team key: cod_mun, cod_area and seq_equipe joined.
QString ChaveEquipe(const TEquipe& equipe);

// Rules, store and statusmov of one establishment and its bonds; true when
// it has no finding of its own (team findings do not count).
bool ConsisteEGravaEstabelecimento(Contexto& ctx, const TEstabelecimento& estabelecimento, int modo,
                                   const TEquipe& equipe, const RegrasEstabelecimento& regras);
// The whole run of one establishment: its findings replaced, its rules, its
// professionals, the base-wide checks, and the report. With a team in
// focus (its unidade_id filled) the answer is whether no finding carries
// that team's key.
bool ConsisteEstabelecimento(Contexto& ctx, const TEstabelecimento& estabelecimento, Progresso& progresso,
                             const TEquipe& equipe, const RegrasEstabelecimento& regras);

// Rules, store and statusmov of one professional; true when he is left
// without findings. `apagar` is the scope of stored findings the run
// replaces; `unidadeId`, when not empty, is given to every finding.
// `listas`: the installation's CPF lists read once by a pass (nullptr: read now).
bool ConsisteEGravaProfissional(Contexto& ctx, const TProfissional& profissional, int modo,
                                const QString& unidadeId, const EscopoCriticas& apagar,
                                const ListasCpf* listas = nullptr);
// One professional as passed; previews his findings when there are some.
bool ConsisteProfissional(Contexto& ctx, const TProfissional& profissional);
// The professionals of one establishment waiting to be checked.
bool ConsisteProfissionaisDoEstab(Contexto& ctx, const QString& unidadeId, Progresso& progresso);

}  // namespace consiste
