#include "upgrade/repair_frame.h"

#include "foundation/dm_main.h"
#include "history/write_scope.h"

namespace manutencao {

bool executaReparo(TdmMain& dm, const QString& rotulo, const std::function<void(db::Transaction&)>& trabalho)
{
    dm.TransacaoConsulta(true);
    const bool ok = runWrite(dm, false, rotulo, trabalho);
    dm.TransacaoConsulta(false);
    return ok;
}

}  // namespace manutencao
