/*
 * Derives the two closing-rule values no section keeps and answers team lookups against the
 * recorded types.
 */
#include "consistency/rules/indicadores_fechamento.h"

namespace consiste {

IndicadoresFechamento::IndicadoresFechamento(ContextoRegras& contexto) : rc(contexto)
{
    for (const TSrvEspecializado& s : estab.srv_especializados)
        if (s.codservico == "101" && s.cod_class == "011")
            servico101_011 = true;
    // first() must not run on an empty list, so primeiroSubtipo then stays empty.
    if (!estab.subtipos.isEmpty())
        primeiroSubtipo = estab.subtipos.first().cd_subtipo;
}

bool IndicadoresFechamento::equipe(const QString& tt) const
{
    return rc.equipes.tiposAtivos.contains(Ocorre(tt, "50-51-52-53-54") ? QStringLiteral("50") : tt);
}

}  // namespace consiste
