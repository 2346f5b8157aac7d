// TdmMain: the update-transaction idiom, the read transaction, the
// postal-code transaction and the history switch.
#include "foundation/dm_main.h"

#include "platform/db/db_error.h"

namespace {

// Ends a transaction that is given up: its changes are discarded and its
// cursors closed. Never throws (a lost attachment has nothing left to undo).
void paraTransacao(db::Transaction& t)
{
    if (!t.active())
        return;
    try {
        t.rollback();
    } catch (const db::DbError&) {
    }
}

}  // namespace

bool TdmMain::IniciaTransacao(QString& usuario)
{
    usuario = m_usuarioAtual;
    try {
        db::Transaction& escrita = TransacaoEscrita();
        db::Transaction*& padrao = m_modoHistorico ? m_padraoHistorico : m_padraoMain;
        // The database's current default transaction is set inactive first:
        // on the first write of a run that is the read transaction, so reads
        // left open end here.
        if (padrao && padrao != &escrita)
            paraTransacao(*padrao);
        padrao = &escrita;
        // A write that was never finished is rolled back.
        paraTransacao(escrita);
        escrita.start();
        return true;
    } catch (const db::DbError& e) {
        m_ultimoErro = e.message();
        usuario.clear();
        return false;
    }
}

void TdmMain::FinalizaTransacao(bool commit)
{
    db::Transaction& escrita = TransacaoEscrita();
    if (m_modoHistorico)
        m_padraoHistorico = &m_ibtHistoricoCons;
    if (!escrita.active())
        return;
    if (!commit) {
        paraTransacao(escrita);
        return;
    }
    try {
        escrita.commit();
    } catch (const db::DbError&) {
        paraTransacao(escrita);
        throw;
    }
}

bool TdmMain::TransacaoConsulta(bool iniciar)
{
    db::Transaction& leitura = TransacaoLeitura();
    try {
        if (leitura.active())
            leitura.rollback();
        if (iniciar)
            leitura.start();
        return true;
    } catch (const db::DbError&) {
        return false;
    }
}

bool TdmMain::TransacaoConsultaAtiva() const
{
    return m_ibtConsultas.active();
}

bool TdmMain::TransacaoCep(bool iniciar)
{
    try {
        if (m_ibTCep.active())
            m_ibTCep.rollback();
        if (iniciar)
            m_ibTCep.start();
        return true;
    } catch (const db::DbError&) {
        return false;
    }
}

bool TdmMain::IniciaTransacaoCep(QString& usuario)
{
    usuario = m_usuarioAtual;
    if (TransacaoCep(true))
        return true;
    usuario.clear();
    return false;
}

void TdmMain::FinalizaTransacaoCep(bool commit)
{
    if (!m_ibTCep.active())
        return;
    if (!commit) {
        paraTransacao(m_ibTCep);
        return;
    }
    try {
        m_ibTCep.commit();
    } catch (const db::DbError&) {
        paraTransacao(m_ibTCep);
        throw;
    }
}

db::Transaction& TdmMain::TransacaoEscrita()
{
    return m_modoHistorico ? m_ibtHistoricoUpd : m_ibtUpdates;
}

db::Transaction& TdmMain::TransacaoLeitura()
{
    return m_modoHistorico ? m_ibtHistoricoCons : m_ibtConsultas;
}

void TdmMain::SetaModoHistorico(bool historico)
{
    m_modoHistorico = historico && m_ibDbHistorico.attached();
}
