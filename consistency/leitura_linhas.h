#pragma once
// One read of the rule passes' lookups: every row as trimmed texts, read
// whole so that no other lookup's cursor is open meanwhile, and the key
// under which a pass remembers it.
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/db/value.h"

namespace db {
class Query;
class Transaction;
}

namespace consiste {

QList<QStringList> LeLinhas(db::Transaction& t, const QString& sql, const QList<db::Value>& params);
// The same on a statement already prepared, which stays prepared (and its
// cursor closed, on an error too) for its next use; at most `maximo` rows
// when above 0.
QList<QStringList> LeLinhas(db::Query& q, const QList<db::Value>& params, int maximo = 0);

// The statement and each parameter's kind and text: two asks with the same
// key answer the same rows within one pass.
QString ChaveConsulta(const QString& sql, const QList<db::Value>& params);

}  // namespace consiste
