/*
 * Fills and stores single warning records and sorts a maintainer's bank data into a kind; the
 * write and the agreement lookup go through the context's data layer.
 */
#include "consistency/advertencias.h"

#include "consistency/contexto.h"
#include "consistency/dm_consist.h"

namespace consiste {

void PreencheAdvertencia(const QString& unidadeId, const QString& modulo, const QString& rotulo,
                         const QString& codigo, const QString& identificacao, const QString& unidadeNo,
                         TTRMORV05& a)
{
    a = TTRMORV05{unidadeId, modulo, rotulo, "1", codigo, identificacao, unidadeNo};
}

bool GravaAdvertencia(Contexto& ctx, const TTRMORV05& a)
{
    return ctx.dados().GravaAdvertencia(a);
}

QString TipoAtendimentoMantenedora(Contexto& ctx, const QString& banco, const QString& agencia, const QString& conta,
                                   const QString& cnpjMantenedora)
{
    // Bank and account filled but agency empty counts 1 and gives "2"; the data layer is asked
    // only when the count is 3.
    const int vazios = int(banco.isEmpty()) + int(agencia.isEmpty()) + int(conta.isEmpty());
    if (vazios == 3)
        return ctx.dados().MantenedoraAtendePuv(cnpjMantenedora) ? "3" : "1";
    return vazios > 0 ? "2" : "1";
}

}  // namespace consiste
