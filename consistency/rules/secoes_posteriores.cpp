#include "consistency/rules/indicadores_fechamento.h"
#include "consistency/rules/regras_fechamento_b.h"
#include "consistency/rules/secoes_regras.h"

namespace consiste {

// The team section and the sections after it read the marks and values of
// the sub-list sections from the rule context; they run here in their order.
void SecoesEquipesEFechamento(ContextoRegras& rc)
{
    SecaoEquipes(rc);
    const IndicadoresFechamento ind(rc);
    RegrasEntreEquipesEServicos(rc, ind);
    RegrasContasBancarias(rc, ind);
    RegrasCruzadasServicosEquipes(rc, ind);
    RegrasIdentificacao(rc, ind);
    FechamentoB(rc, ind);
}

}  // namespace consiste
