#pragma once
// Rows for the lookup and maintenance window tests: statements run on a
// database file of the test installation in a connection of their own.
#include "platform/db/db.h"

#include <QStringList>

namespace lookuptest {

inline void executa(const QString& banco, const QStringList& comandos)
{
    db::Database d;
    db::ConnectParams p;
    p.database = banco;
    d.attach(p);
    db::Transaction t(d);
    t.start();
    for (const QString& c : comandos)
        db::Query::exec(t, c);
    t.commit();
}

// The first column of every row of a select.
inline QStringList consulta(const QString& banco, const QString& sql)
{
    db::Database d;
    db::ConnectParams p;
    p.database = banco;
    d.attach(p);
    db::Transaction t(d);
    db::Query q(t);
    q.prepare(sql);
    q.execute();
    QStringList linhas;
    while (q.next())
        linhas << q.value(0).toString();
    return linhas;
}

}  // namespace lookuptest
