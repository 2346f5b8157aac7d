// TdmMov: creation and the in-use mark of an establishment.
#include "movement/dm_mov.h"

#include "foundation/dm_consultas.h"
#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"

TdmMov::TdmMov(TdmMain& dmMain) : m_dm(dmMain) {}

TdmMov::TdmMov(TdmMain& dmMain, TdmHistorico& dmHistorico) : m_dm(dmMain), m_historico(&dmHistorico) {}

TdmMov::~TdmMov() = default;

void TdmMov::ConectaModulos(TdmConsultas& consultas, TDmSimplificado& simplificado, TDmCadastros& cadastros)
{
    m_consultas = &consultas;
    m_simplificado = &simplificado;
    m_cadastros = &cadastros;
    m_gestor = consultas.GetGestor();
}

bool TdmMov::MarcaEstabelecimentoEmUso(const QString& kuve, bool liberar)
{
    QString usuario;
    if (!m_dm.IniciaTransacao(usuario)) {
        GravaLogErro("uDmMov 00313 " + m_dm.UltimoErroTransacao());
        m_dm.FinalizaTransacao(false);
        return false;
    }
    // A mark without a name would read as "nobody holds it": the mark is
    // not written, and the load that asked for it gives no establishment.
    if (!liberar && usuario.trimmed().isEmpty()) {
        GravaLogErro(QStringLiteral("uDmMov 00313 sem usuário atual: marca de uso não gravada"));
        m_dm.FinalizaTransacao(false);
        return false;
    }
    try {
        db::Query q(m_dm.TransacaoEscrita());
        q.prepare(QStringLiteral("update lmorv004 set nmusuarioemuso = ? where kuve = ?"));
        q.bind(0, liberar ? db::Value() : db::Value(usuario));
        q.bind(1, kuve);
        q.execute();
        m_dm.FinalizaTransacao(true);
        return true;
    } catch (const db::DbError& e) {
        GravaLogErro(QStringLiteral("uDmMov 00313 ") + e.message());
        m_dm.FinalizaTransacao(false);
        return false;
    }
}
