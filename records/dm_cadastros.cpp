#include "records/dm_cadastros.h"

#include "foundation/dm_consultas.h"
#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "platform/db/db_error.h"
#include "records/marca_gravacao.h"

TDmCadastros::TDmCadastros(TdmMain& dmMain, TdmConsultas& dmConsultas, TdmHistorico& dmHistorico,
                           records::Exclusoes& exclusoes, TDmSimplificado& dmSimplificado)
    : m_dm(dmMain),
      m_consultas(dmConsultas),
      m_historico(dmHistorico),
      m_mov(exclusoes),
      m_simplificado(dmSimplificado),
      m_linhas(dmMain.ibtUpdates())
{
}

TDmCadastros::~TDmCadastros() = default;

QString TDmCadastros::competenciaAtual()
{
    LeituraComoEncontrada leitura(m_dm);
    return m_consultas.LeCompetencia(false);
}

bool TDmCadastros::reservaParaGravar(const char* tabela, const char* colunaChave, const QString& chave,
                                     const QString& marcaLida, const char* rotuloLog)
{
    QString atual;
    try {
        if (records::ReservaParaGravar(m_dm.ibtUpdates(), tabela, colunaChave, chave, marcaLida, m_marcaNova, atual) !=
            records::Reserva::Alterada)
            return true;
    } catch (const db::DbError& e) {
        GravaLogErro(QLatin1String(rotuloLog) + e.message());
        return false;
    }
    m_gravadoPorOutra = records::DescreveMarcaGravacao(atual);
    GravaLogErro(QLatin1String(rotuloLog) +
                 QStringLiteral("gravação recusada: %1 %2 foi gravado por outra estação depois de carregado"
                                " (marca lida \"%3\", marca gravada \"%4\")")
                     .arg(QLatin1String(tabela), chave, marcaLida, atual));
    return false;
}
