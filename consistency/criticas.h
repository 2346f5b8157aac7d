#pragma once
// The finding builders every rule uses.
#include "foundation/types/consistencia_records.h"

namespace consiste {

class Contexto;

// An establishment or professional finding: campo is the code's section
// caption, or the rule's label when the code has none; status "1".
void MontaCritica(const QString& unidadeId, const QString& modulo, const QString& rotulo, const QString& codigo,
                  const QString& identificacao, const QString& unidadeNo, TTRMORV02& critica);
// A team finding ("MOD_EQUIP", status the team key or "1"), inserted at once.
// The answer says whether the insert succeeded.
bool GravaCriticaEquipe(Contexto& ctx, const QString& unidadeId, const QString& modulo, const QString& rotulo,
                        const QString& codigo, const QString& identificacao, const QString& unidadeNo,
                        const QString& chaveEquipe, TTRMORV02& critica);

}  // namespace consiste
