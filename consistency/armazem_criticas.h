#pragma once
// The runs of one record: the rules, then the store that replaces the
// record's findings and sets its statusmov, all in one transaction. A run
// whose rules or store fail throws FalhaConsistencia and leaves the
// previous findings and status as they were.
#include "consistency/dm_consist.h"
#include "foundation/types/profissional.h"

#include <stdexcept>

namespace consiste {

class Contexto;
class Progresso;

struct FalhaConsistencia : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Rules, store and statusmov of one professional; true when he is left
// without findings. `apagar` is the scope of stored findings the run
// replaces; `unidadeId`, when not empty, is given to every finding.
bool ConsisteEGravaProfissional(Contexto& ctx, const TProfissional& profissional, int modo,
                                const QString& unidadeId, const EscopoCriticas& apagar);
// One professional as passed; previews his findings when there are some.
bool ConsisteProfissional(Contexto& ctx, const TProfissional& profissional);
// The professionals of one establishment waiting to be checked.
bool ConsisteProfissionaisDoEstab(Contexto& ctx, const QString& unidadeId, Progresso& progresso);

}  // namespace consiste
