// TdmMov: the statements that keep the row versions of the history
// database in step with the register during a competence close. Table and
// column names come from the version list and the schema catalogue; every
// value is a bound parameter.
#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "movement/dm_mov.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "schema/catalogue.h"

#include <QDate>

using versoes::Linha;
using versoes::TabelaVersionada;

namespace {

const QString kCr = QStringLiteral("\r");

// "c1 is not distinct from ? and c2 ...": a key value matches itself even
// when it is NULL.
QString condicaoChave(const TabelaVersionada& t)
{
    // The "?" marks follow the order of t.chave, so the key values must be bound in that order, at
    // the place where the condition stands in the whole statement.
    QStringList partes;
    for (const QString& c : t.chave)
        partes << c + QStringLiteral(" is not distinct from ?");
    return partes.join(QStringLiteral(" and "));
}

// The version list's entry of a table that the history catalogue holds.
const TabelaVersionada* tabelaValida(const QString& nome)
{
    const TabelaVersionada* t = versoes::tabela(nome);
    // Gives null for a table missing from the version list or from the history catalogue. Callers
    // test for it before running anything, because the name becomes part of the SQL text.
    return t && versoes::tabelaHistoricaValida(t->nome) ? t : nullptr;
}

// Needs a query that stands on a row. The names become upper case, so columns are looked up in the
// result by upper-case name.
Linha linhaDe(const db::Query& q)
{
    Linha linha;
    for (int i = 0; i < q.columnCount(); ++i)
        linha.insert(q.column(i).name.toUpper(), q.value(i));
    return linha;
}

// Runs a prepared statement with its values.
void executa(db::Query& q, const QList<db::Value>& valores)
{
    for (int i = 0; i < valores.size(); ++i)
        q.bind(i, valores.at(i));
    q.execute();
}

}  // namespace

// Keeps one prepared statement per transaction and SQL text, so a close that runs the same
// statement for many rows prepares it once. The map owns the query, and the reference holds until
// liberaComandosVersao. The key uses the address of the transaction, so the statements must be
// released before that object goes away. If prepare throws, nothing is stored.
db::Query& TdmMov::comandoVersao(db::Transaction& transacao, const QString& sql)
{
    const QString chave = QString::number(quintptr(&transacao)) + QLatin1Char(' ') + sql;
    auto it = m_comandosVersao.find(chave);
    if (it == m_comandosVersao.end()) {
        auto q = std::make_unique<db::Query>(transacao);
        q->prepare(sql);
        it = m_comandosVersao.emplace(chave, std::move(q)).first;
    }
    return *it->second;
}

// Ends every reference that comandoVersao has handed out.
void TdmMov::liberaComandosVersao()
{
    m_comandosVersao.clear();
}

// First step of a table's close: open versions lose their mark, ExisteVersaoAberta and
// AbreCompetencia set it again for rows the register still has, and EncerraNaoEncontrados closes
// those left without one. Versions already closed keep their status.
bool TdmMov::LimpaStatusHistorico(const QString& tabela)
{
    const QString sql = QStringLiteral("update %1 set status = null where status is not null and cmpt_fim = ?")
                            .arg(tabelaValida(tabela) ? tabela : QString());
    try {
        // Thrown inside the try so that a bad table name takes the same path as a database error:
        // log entry, m_erroFechamento and false.
        if (!tabelaValida(tabela))
            throw db::DbError(QStringLiteral("tabela fora do histórico: ") + tabela);
        db::Query::exec(m_dm.ibtHistoricoUpd(), sql, {versoes::kAberta});
        return true;
    } catch (const db::DbError& e) {
        GravaLogErro(QStringLiteral("uDmMov 18518 ") + e.message() + kCr + kCr + sql);
        m_erroFechamento = true;
        return false;
    }
}

// Looks up the open version with the key of atual, copies it into versao and marks it as found.
// False means either no open version or an error, and only m_erroFechamento tells them apart.
bool TdmMov::ExisteVersaoAberta(const QString& tabela, const Linha& atual, Linha& versao)
{
    versao.clear();
    const TabelaVersionada* t = tabelaValida(tabela);
    if (!t) {
        GravaLogErro(QStringLiteral("uDmMov 11215 tabela fora do histórico: ") + tabela);
        m_erroFechamento = true;
        return false;
    }
    const QString condicao = condicaoChave(*t) + QStringLiteral(" and cmpt_fim = ?");
    // Key values first and kAberta last, as in the condition. The same list serves the select and
    // the update below.
    QList<db::Value> parametros = versoes::chaveDaLinha(*t, atual);
    parametros << versoes::kAberta;
    const QString consulta = QStringLiteral("select * from %1 where %2").arg(t->nome, condicao);
    try {
        db::Transaction& leitura = m_dm.ibtHistoricoCons();
        if (!leitura.active())
            leitura.start();
        db::Query& q = comandoVersao(leitura, consulta);
        executa(q, parametros);
        const bool achou = q.next();
        if (achou)
            versao = linhaDe(q);
        // The query is kept for the next row, so its result is closed here, after linhaDe has read
        // the row.
        q.close();
        if (!achou)
            return false;
    } catch (const db::DbError& e) {
        GravaLogErro(QStringLiteral("uDmMov 11215 ") + e.message() + kCr + kCr + consulta);
        m_erroFechamento = true;
        return false;
    }
    // Without this mark EncerraNaoEncontrados would close the version as missing from the
    // register. If the update fails, the result is still true, since the version was found, but
    // m_erroFechamento is set.
    const QString marca = QStringLiteral("update %1 set status = '1' where %2").arg(t->nome, condicao);
    try {
        executa(comandoVersao(m_dm.ibtHistoricoUpd(), marca), parametros);
    } catch (const db::DbError& e) {
        GravaLogErro(QStringLiteral("uDmMov 11237 ") + e.message() + kCr + kCr + marca);
        m_erroFechamento = true;
    }
    return true;
}

// Ends the open version of one key by writing m_referenciaFechamento into cmpt_fim. It must run
// before AbreCompetencia for the same key, or the new version, open as well, would be closed with
// the old one. A key without an open version changes nothing and still gives true.
bool TdmMov::EncerraCompetencia(const QString& tabela, const Linha& atual)
{
    const TabelaVersionada* t = tabelaValida(tabela);
    const QString sql = t ? QStringLiteral("update %1 set cmpt_fim = ? where cmpt_fim = ? and %2")
                                .arg(t->nome, condicaoChave(*t))
                          : QString();
    try {
        if (!t)
            throw db::DbError(QStringLiteral("tabela fora do histórico: ") + tabela);
        // The order follows the statement: the new end, the kAberta of the where clause, then the
        // key.
        QList<db::Value> parametros{m_referenciaFechamento, versoes::kAberta};
        parametros << versoes::chaveDaLinha(*t, atual);
        executa(comandoVersao(m_dm.ibtHistoricoUpd(), sql), parametros);
        return true;
    } catch (const db::DbError& e) {
        GravaLogErro(QStringLiteral("uDmMov - EncerraCompetencia - 001 - ") + e.message() + kCr + kCr + sql);
        m_erroFechamento = true;
        return false;
    }
}

// Closes the open versions that no register row has claimed, told by their null status. Run it
// only after all rows of the table have been handled, or versions whose rows are still to come
// would be closed too.
bool TdmMov::EncerraNaoEncontrados(const QString& tabela)
{
    const TabelaVersionada* t = tabelaValida(tabela);
    const QString sql =
        t ? QStringLiteral("update %1 set cmpt_fim = ? where cmpt_fim = ? and status is null").arg(t->nome) : QString();
    try {
        if (!t)
            throw db::DbError(QStringLiteral("tabela fora do histórico: ") + tabela);
        db::Query::exec(m_dm.ibtHistoricoUpd(), sql, {m_referenciaFechamento, versoes::kAberta});
        return true;
    } catch (const db::DbError& e) {
        GravaLogErro(QStringLiteral("uDmMov 18687 ") + e.message() + kCr + kCr + sql);
        m_erroFechamento = true;
        return false;
    }
}

// Closes the open version of a deleted row, whose key chaveDoDiario builds from the text values,
// filling t and chave. The end written is m_competenciaFechamento, not the m_referenciaFechamento
// used by EncerraCompetencia. False without m_erroFechamento means that no open version had that
// key.
bool TdmMov::ProcessaExclusoesHistorico(const QString& noTabela, const QStringList& valores)
{
    const QString nome = noTabela.trimmed().toUpper();
    const TabelaVersionada* t = nullptr;
    QList<db::Value> chave;
    try {
        if (!versoes::chaveDoDiario(noTabela, valores, t, chave))
            throw db::DbError(QStringLiteral("tabela sem versões a encerrar"));
        QList<db::Value> parametros{m_competenciaFechamento, versoes::kAberta};
        parametros << chave;
        db::Query q(m_dm.ibtHistoricoUpd());
        q.prepare(QStringLiteral("update %1 set cmpt_fim = ? where cmpt_fim = ? and %2").arg(t->nome, condicaoChave(*t)));
        for (int i = 0; i < parametros.size(); ++i)
            q.bind(i, parametros.at(i));
        q.execute();
        return q.rowsAffected() > 0;
    } catch (const db::DbError& e) {
        GravaLogErro(QStringLiteral("uDmMov - ProcessaExclusoesHistorico - 001 - ") + e.message() + kCr +
                     QStringLiteral(" - Tabela : ") + nome);
        m_erroFechamento = true;
        return false;
    }
}

// Inserts the row as a new open version that starts in m_competenciaFechamento. It does not look
// for an open version with the same key; that is the work of ExisteVersaoAberta and
// EncerraCompetencia.
bool TdmMov::AbreCompetencia(const QString& tabela, const Linha& atual)
{
    const TabelaVersionada* t = tabelaValida(tabela);
    const QStringList colunas = t ? versoes::colunasDados(t->nome) : QStringList();
    const schema::Table* historico = t ? schema::table(schema::DatabaseId::History, t->nome) : nullptr;
    // These control columns come after the data columns, and the values appended below must keep
    // the same order.
    QStringList todas = colunas;
    todas << QStringLiteral("STATUS") << QStringLiteral("CMPT_INI") << QStringLiteral("CMPT_FIM")
          << QStringLiteral("DT_HIST");
    // One "?" per column: three data columns and the four control columns give seven.
    QStringList marcas;
    for (int i = 0; i < todas.size(); ++i)
        marcas << QStringLiteral("?");
    const QString sql = t ? QStringLiteral("insert into %1 (%2) values (%3)")
                                .arg(t->nome, todas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")))
                          : QString();
    try {
        if (!t || colunas.isEmpty())
            throw db::DbError(QStringLiteral("tabela fora do histórico: ") + tabela);
        QList<db::Value> valores;
        for (const QString& c : colunas) {
            const db::Value v = atual.value(c);
            // A text column keeps the empty text for NULL, as every version
            // of a text column stores it; dates and numbers stay NULL.
            const schema::Column* coluna = historico->column(c);
            valores << (v.isNull() && coluna && coluna->isText() ? db::Value(QString()) : v);
        }
        // Status "1" counts the new version as found, so EncerraNaoEncontrados does not close it
        // in the same run.
        valores << db::Value(QStringLiteral("1")) << db::Value(m_competenciaFechamento) << versoes::kAberta
                << db::Value(QDate::currentDate());
        executa(comandoVersao(m_dm.ibtHistoricoUpd(), sql), valores);
        return true;
    } catch (const db::DbError& e) {
        GravaLogErro(QStringLiteral("uDmMov - AbreCompetencia - 001 - ") + e.message() + kCr + kCr + sql);
        m_erroFechamento = true;
        return false;
    }
}
