#include "records/dm_cadastros.h"

#include "foundation/dm_main.h"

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
