/*
 * Fills the finding record the rules report, and for teams also inserts it. GravaCriticaEquipe
 * starts from MontaCritica and then adjusts the status.
 */
#include "consistency/criticas.h"

#include "consistency/contexto.h"
#include "consistency/dm_consist.h"
#include "consistency/funcoes_consist.h"

namespace consiste {

void MontaCritica(const QString& unidadeId, const QString& modulo, const QString& rotulo, const QString& codigo,
                  const QString& identificacao, const QString& unidadeNo, TTRMORV02& critica)
{
    const QString secao = SecaoDaOcorrencia(codigo);
    critica.unidade_id = unidadeId;
    critica.nome_mod = modulo;
    // A section of blanks only counts as none, so the rule's label is used instead.
    critica.campo = secao.trimmed().isEmpty() ? rotulo : secao;
    critica.status = "1";
    critica.ocorrencia = codigo;
    critica.identifica = identificacao;
    critica.unidade_no = unidadeNo;
}

bool GravaCriticaEquipe(Contexto& ctx, const QString& unidadeId, const QString& /*modulo*/, const QString& rotulo,
                        const QString& codigo, const QString& identificacao, const QString& unidadeNo,
                        const QString& chaveEquipe, TTRMORV02& critica)
{
    // The module is fixed here, so the caller's own module argument has no effect.
    MontaCritica(unidadeId, "MOD_EQUIP", rotulo, codigo, identificacao, unidadeNo, critica);
    // Must follow MontaCritica, which sets status to "1" and would overwrite the team key.
    critica.status = chaveEquipe.isEmpty() ? QStringLiteral("1") : chaveEquipe;
    return ctx.dados().GravaCritica(critica);
}

}  // namespace consiste
