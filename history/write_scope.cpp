#include "history/write_scope.h"

#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "platform/db/db_error.h"

WriteScope::WriteScope(TdmMain& dm, bool emTransacao) : m_dm(dm), m_own(!emTransacao)
{
    if (emTransacao) {
        m_begun = true;
        m_usuario = dm.RetornaUsuario();
        return;
    }
    m_begun = dm.IniciaTransacao(m_usuario);
    m_open = m_begun;
}

WriteScope::~WriteScope()
{
    if (!m_open)
        return;
    try {
        m_dm.FinalizaTransacao(false);
    } catch (const db::DbError&) {
    }
}

QString WriteScope::beginError() const
{
    return m_dm.UltimoErroTransacao();
}

bool WriteScope::finish(bool result, const QString& logLabel)
{
    if (!m_open)
        return result;
    m_open = false;
    try {
        m_dm.FinalizaTransacao(result);
    } catch (const db::DbError& e) {
        GravaLogErro(logLabel + e.message());
        return false;
    }
    return result;
}

bool runWrite(TdmMain& dm, bool emTransacao, const QString& logLabel,
              const std::function<void(db::Transaction&)>& work)
{
    WriteScope escopo(dm, emTransacao);
    if (!escopo.begun()) {
        GravaLogErro(logLabel + escopo.beginError());
        return false;
    }
    bool ok = true;
    try {
        work(dm.TransacaoEscrita());
    } catch (const db::DbError& e) {
        GravaLogErro(logLabel + e.message());
        ok = false;
    }
    return escopo.finish(ok, logLabel);
}
