#pragma once
// What the warning rule sets and the warning engine share: filling one
// warning, the runner of the warnings' statements, and the maintainer's
// kind of care one establishment warning rule uses.
#include "foundation/types/consistencia_records.h"

namespace consiste {

class Contexto;

void PreencheAdvertencia(const QString& unidadeId, const QString& modulo, const QString& rotulo,
                         const QString& codigo, const QString& identificacao, const QString& unidadeNo,
                         TTRMORV05& advertencia);
// Inserts one warning (identifica cut at 60 characters), committed alone.
bool GravaAdvertencia(Contexto& ctx, const TTRMORV05& advertencia);
// "1" bank data complete; "2" incomplete (one or two of bank, agency and
// account empty, untrimmed); "3" none at all while an establishment of the
// maintainer serves the public system (care agreement "01"). Throws
// db::DbError when the agreements cannot be read.
QString TipoAtendimentoMantenedora(Contexto& ctx, const QString& banco, const QString& agencia, const QString& conta,
                                   const QString& cnpjMantenedora);

}  // namespace consiste
