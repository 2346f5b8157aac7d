/*
 * Builds the modules and transactions of one call in dependency order and frees them in reverse.
 * The accessors dereference pointers that stay null until conecta() has succeeded, so nothing else
 * may be used before it returns true.
 */
#include "consistency/contexto.h"

#include "consistency/dm_consist.h"
#include "foundation/dm_consultas.h"
#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "platform/db/db_error.h"
#include "platform/db/transaction.h"

namespace consiste {

Contexto::Contexto() = default;

Contexto::~Contexto()
{
    // The transactions refer to the core module's database: they go first.
    m_dados.reset();
    // After a conecta() that stopped halfway some of these pointers are null, and reset() then
    // does nothing.
    m_leitura.reset();
    m_atualizacao.reset();
    m_consultas.reset();
    m_dm.reset();
}

bool Contexto::conecta()
{
    try {
        m_dm = std::make_unique<TdmMain>();
        m_dm->SetaModuloBiblioteca(true);
        if (!m_dm->DataModuleCreate())
            return false;
        m_consultas = std::make_unique<TdmConsultas>(*m_dm);
        if (!m_consultas->DataModuleCreate())
            return false;
        const auto escrita = db::TransactionOptions::fromParams({"read_committed", "rec_version", "nowait"});
        const auto leitura = db::TransactionOptions::fromParams({"read_committed", "rec_version", "nowait", "read"});
        m_atualizacao = std::make_unique<db::Transaction>(m_dm->ibDbMain(), escrita);
        m_leitura = std::make_unique<db::Transaction>(m_dm->ibDbMain(), leitura);
        // Comes last because TdmConsist receives this object, whose other accessors are usable
        // only once the four members above are set.
        m_dados = std::make_unique<TdmConsist>(*this);
        return true;
    } catch (const std::exception& e) {
        GravaLogErro("Consiste - conexão - " + QString::fromUtf8(e.what()));
        return false;
    }
}

QString Contexto::estacao() const
{
    return m_dm->Estacao();
}

TGestor Contexto::gestor() const
{
    return m_consultas->GetGestor();
}

}  // namespace consiste
