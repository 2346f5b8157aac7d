#include "consistency/leitura_linhas.h"

#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace consiste {

QList<QStringList> LeLinhas(db::Transaction& t, const QString& sql, const QList<db::Value>& params)
{
    db::Query q(t);
    q.prepare(sql);
    return LeLinhas(q, params);
}

QList<QStringList> LeLinhas(db::Query& q, const QList<db::Value>& params)
{
    QList<QStringList> resultado;
    try {
        for (int i = 0; i < params.size(); ++i)
            q.bind(i, params.at(i));
        q.execute();
        while (q.next()) {
            QStringList linha;
            for (int c = 0; c < q.columnCount(); ++c)
                linha << q.value(c).toString().trimmed();
            resultado << linha;
        }
    } catch (...) {
        // The statement stays prepared for the next ask: no cursor left open.
        try {
            q.close();
        } catch (...) {
        }
        throw;
    }
    q.close();
    return resultado;
}

QString ChaveConsulta(const QString& sql, const QList<db::Value>& params)
{
    QString k = sql;
    for (const db::Value& p : params)
        k += QChar(0x1f) + QString::number(int(p.kind())) + QChar(0x1e) + p.toString();
    return k;
}

}  // namespace consiste
