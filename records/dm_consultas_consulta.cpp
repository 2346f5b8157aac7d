// TdmConsultas: the statement helpers the register readers share. Statements
// are prepared once per transaction and kept: a load runs some hundred small
// selects, and preparing each one again would cost more than running it.
#include "foundation/dm_consultas.h"

#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "records/row_values.h"

db::Query& TdmConsultas::consulta(db::Transaction& transacao, const QString& sql)
{
    std::unique_ptr<db::Query>& q = m_preparadas[&transacao][sql];
    if (!q)
        q = std::make_unique<db::Query>(transacao);
    if (!q->prepared())  // new, or freed by a detach since
        prepara(*q, sql);
    return *q;
}

void TdmConsultas::prepara(db::Query& q, const QString& sql)
{
    try {
        q.prepare(sql);
    } catch (const db::DbError& e) {
        // The statement names no value (they are all parameters): it goes to
        // the log with the error.
        throw db::DbError(e.message() + QStringLiteral(" - SQL: ") + sql, e.sqlCode(), e.gdsCode(), e.sqlState(),
                          e.gdsCodes());
    }
    m_textos[&q] = sql;
}

void TdmConsultas::vincula(db::Query& q, int indice, const db::Value& valor)
{
    q.bind(indice, valor);
    if (m_rastreio)
        m_vinculos[&q].append({QString::number(indice), valor});
}

void TdmConsultas::vincula(db::Query& q, const QString& nome, const db::Value& valor)
{
    q.bind(nome, valor);
    if (m_rastreio)
        m_vinculos[&q].append({nome, valor});
}

void TdmConsultas::executa(db::Query& q)
{
    if (m_rastreio)
        m_rastreio->append({m_textos.value(&q), m_vinculos.take(&q), &q.transaction() == &m_dm.ibTCep()});
    q.execute();
}

void TdmConsultas::fechaCursor(std::unique_ptr<db::Query>& cursor)
{
    if (cursor) {
        m_textos.remove(cursor.get());
        m_vinculos.remove(cursor.get());
    }
    cursor.reset();
}

void TdmConsultas::SetaRastreio(QList<ConsultaRastreada>* rastreio)
{
    m_rastreio = rastreio;
    m_vinculos.clear();
}

void TdmConsultas::LiberaConsultasPreparadas()
{
    for (const auto& [transacao, consultas] : m_preparadas)
        for (const auto& [sql, q] : consultas)
            m_textos.remove(q.get());
    m_preparadas.clear();
}

bool TdmConsultas::acha(db::Transaction& transacao, const QString& sql, const QList<db::Value>& parametros,
                        QString& valor)
{
    db::Query& q = consulta(transacao, sql);
    for (int i = 0; i < parametros.size(); ++i)
        vincula(q, i, parametros.at(i));
    executa(q);
    const bool achou = q.next();
    valor = achou ? records::fieldText(q.value(0), fields::Kind::Text) : QString();
    q.close();
    return achou;
}

QString TdmConsultas::primeiroTexto(db::Transaction& transacao, const QString& sql, const QList<db::Value>& parametros)
{
    QString valor;
    acha(transacao, sql, parametros, valor);
    return valor;
}

bool TdmConsultas::existe(db::Transaction& transacao, const QString& sql, const QList<db::Value>& parametros)
{
    db::Query& q = consulta(transacao, sql);
    for (int i = 0; i < parametros.size(); ++i)
        vincula(q, i, parametros.at(i));
    executa(q);
    const bool achou = q.next();
    q.close();
    return achou;
}

bool TdmConsultas::protegido(const char* rotina, const std::function<void()>& corpo)
{
    if (m_cargas > 0) {
        corpo();  // inside a load: the load reports the failure once
        return true;
    }
    try {
        corpo();
        return true;
    } catch (const db::DbError& e) {
        GravaLogErro(QStringLiteral("uDmConsultas - %1 - 001 - ").arg(QLatin1String(rotina)) + e.message());
        return false;
    }
}

schema::DatabaseId TdmConsultas::bancoConsultas()
{
    return &transacaoConsultas() == &m_dm.ibtHistoricoCons() ? schema::DatabaseId::History
                                                              : schema::DatabaseId::Main;
}
