#pragma once
// The statement helpers the migrations share (every value bound).
#include "platform/db/value.h"

#include <QList>
#include <QString>

namespace db {
class Transaction;
}

namespace migracao::sql {

using Linha = QList<db::Value>;
using Linhas = QList<Linha>;

// Every row of a select.
Linhas seleciona(db::Transaction& t, const QString& sql, const Linha& params = {});
// Runs a statement; answers the rows it changed.
qint64 executa(db::Transaction& t, const QString& sql, const Linha& params = {});
// Today, for the rows' update dates.
db::Value hoje();
// Rows a migration removes on purpose leave their count in the log.
void registraExcluidas(const QString& rotulo, const QString& tabela, qint64 n, const QString& motivo);
// Runs a delete on `tabela` and logs how many rows it removed, and why.
void excluiRegistrando(db::Transaction& t, const QString& rotulo, const QString& tabela, const QString& motivo,
                       const QString& sql, const Linha& params = {});

}  // namespace migracao::sql
