/*
 * Runs one parameterised select and copies its rows into string lists, closing the cursor before
 * it returns or throws; the overload on a transaction prepares a temporary query and delegates to
 * the other.
 */
#include "consistency/leitura_linhas.h"

#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace consiste {

QList<QStringList> LeLinhas(db::Transaction& t, const QString& sql, const QList<db::Value>& params)
{
    db::Query q(t);
    q.prepare(sql);
    return LeLinhas(q, params);
}

QList<QStringList> LeLinhas(db::Query& q, const QList<db::Value>& params, int maximo)
{
    QList<QStringList> resultado;
    try {
        for (int i = 0; i < params.size(); ++i)
            q.bind(i, params.at(i));
        q.execute();
        // The limit is tested before next(), so with maximo 2 no third row is fetched.
        while ((maximo <= 0 || resultado.size() < maximo) && q.next()) {
            QStringList linha;
            for (int c = 0; c < q.columnCount(); ++c)
                linha << q.value(c).toString().trimmed();
            resultado << linha;
        }
        q.close();
    } catch (const db::DbError&) {
        // The kept statement must be free for its next use.
        try {
            q.close();
        } catch (const db::DbError&) {
        }
        throw;
    }
    return resultado;
}

QString ChaveConsulta(const QString& sql, const QList<db::Value>& params)
{
    QString k = sql;
    // The separators and the kind keep parameter lists apart: ("a", "bc") and ("ab", "c") would
    // otherwise both add "abc".
    for (const db::Value& p : params)
        k += QChar(0x1f) + QString::number(int(p.kind())) + QChar(0x1e) + p.toString();
    return k;
}

}  // namespace consiste
