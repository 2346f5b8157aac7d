#pragma once
// Statement lists: splitting a script into statements and running them.
#include <QStringList>

namespace db {

class Transaction;

// Splits on ";" (or the terminator SET TERM sets), honouring quoted text,
// quoted names and comments; SET TERM lines themselves are dropped, as are
// empty statements.
QStringList splitScript(const QString& text);

// Runs each statement as given (no parameters) in the transaction, starting
// it when needed; throws DbError at the first failure naming the statement.
// The caller commits.
void runScript(Transaction& transaction, const QStringList& statements);

}  // namespace db
