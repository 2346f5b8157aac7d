#include "consistency/advertencias.h"

#include "consistency/consultas_advertencia.h"

namespace consiste {

void PreencheAdvertencia(const QString& unidadeId, const QString& modulo, const QString& rotulo,
                         const QString& codigo, const QString& identificacao, const QString& unidadeNo,
                         TTRMORV05& advertencia)
{
    advertencia.unidade_id = unidadeId;
    advertencia.nome_mod = modulo;
    advertencia.campo = rotulo;
    advertencia.status = QStringLiteral("1");
    advertencia.ocorrencia = codigo;
    advertencia.identifica = identificacao;
    advertencia.unidade_no = unidadeNo;
}

void IniciaAdvertencias(TArraytrmorv05& lista)
{
    lista.advertencias = {TTRMORV05{}};
    lista.tem_advertencias = false;
}

void AcrescentaAdvertencia(TArraytrmorv05& lista, const TTRMORV05& advertencia)
{
    if (!lista.tem_advertencias && lista.advertencias.size() == 1 && lista.advertencias.first() == TTRMORV05{})
        lista.advertencias.first() = advertencia;
    else
        lista.advertencias.append(advertencia);
    lista.tem_advertencias = true;
}

QString TipoAtendimentoMantenedora(ConsultasAdvertencia& consultas, const QString& codBanco, const QString& agencia,
                                   const QString& conta, const QString& cnpjMant)
{
    const int vazios = int(codBanco.isEmpty()) + int(agencia.isEmpty()) + int(conta.isEmpty());
    if (vazios == 3)
        return consultas.MantenedoraAtendePuv(cnpjMant) ? QStringLiteral("3") : QStringLiteral("1");
    return vazios > 0 ? QStringLiteral("2") : QStringLiteral("1");
}

}  // namespace consiste
