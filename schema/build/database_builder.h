#pragma once
// Building databases from the catalogue: the DDL, the template's rows and
// the sample set. Used by the build tool that makes the template databases
// and by tests that need a database of a particular shape.
#include "platform/db/database.h"
#include "schema/data/row_set.h"
#include <functional>

namespace schema {

struct BuildOptions {
    bool withSample = false;    // load the sample set ("amostra") after the template's rows
    bool forcedWrites = true;   // forced writes of the finished files (tests copy files with them off)
    // Enciphers a text with the program's cipher; when given, the version
    // row gets its enciphered release dates ("22/08/2014").
    std::function<QString(const QString&)> encipher;
};

// Creates KUVE.GDB, KUVEH.GDB and CEP.GDB (embedded engine, WIN1252) in the
// folder, replacing files of those names. Throws db::DbError.
void buildDatabases(const QString& folder, const BuildOptions& options);

// On an attached, empty database: creates the tables of the catalogue,
// loads the rows, then creates primary keys, foreign keys and indexes (so
// that rows which break a key make the build fail). Throws db::DbError.
void buildDatabase(db::Database& database, DatabaseId id, const QList<RowSet>& rows);

// Inserts the rows that belong to the database: a set's own rows, and, for
// the history database, the rows of the national tables it copies.
// Throws db::DbError naming the table.
void loadRows(db::Database& database, DatabaseId id, const QList<RowSet>& rows);

// Runs statements one by one, each in a transaction of its own, as the key
// and index routines do. Throws db::DbError at the first failure.
void runStatements(db::Database& database, const QStringList& statements);

}  // namespace schema
