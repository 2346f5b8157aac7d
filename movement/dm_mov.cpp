// TdmMov: creation and the in-use mark of an establishment.
#include "movement/dm_mov.h"

#include "foundation/dm_consultas.h"
#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"

TdmMov::TdmMov(TdmMain& dmMain) : m_dm(dmMain) {}

TdmMov::TdmMov(TdmMain& dmMain, TdmHistorico& dmHistorico) : m_dm(dmMain), m_historico(&dmHistorico) {}

// Defined here, where query.h is included: the header only declares db::Query, and destroying the
// prepared statements needs the full type.
TdmMov::~TdmMov() = default;

void TdmMov::ConectaModulos(TdmConsultas& consultas, TDmSimplificado& simplificado, TDmCadastros& cadastros)
{
    m_consultas = &consultas;
    m_simplificado = &simplificado;
    m_cadastros = &cadastros;
    // Copied at this moment, so consultas must already hold its manager.
    m_gestor = consultas.GetGestor();
}

