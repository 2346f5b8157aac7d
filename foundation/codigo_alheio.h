#pragma once
// Code a database restored from a backup archive may bring with it:
// triggers (on a table, on connect, on a transaction, on DDL), procedures,
// functions, packages, external-function declarations and tables kept in
// files outside the database. The program defines none of them; run, they
// could reach any address or file with the program's login. A restored copy
// loses them all before anything opens it otherwise.
#include <QString>

namespace db {
struct ConnectParams;
}

namespace codigo_alheio {

// Opens the database of `banco` without its database triggers and drops
// every trigger, procedure, function, package, external-function
// declaration and external table that is not the engine's own (system
// flag 0 or null), writing each to the error log by name. False when one
// of them could not be dropped (logged with the engine's text); `restante`
// then names it ("gatilho X"). Throws nothing.
bool Remove(const db::ConnectParams& banco, QString& restante);

}  // namespace codigo_alheio
