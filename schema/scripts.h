#pragma once
// Statement lists generated from the catalogue: the DDL of each database
// and the drop and create lists of the key and index scripts, which the
// core module's schema routines run one statement at a time.
//
// Statements carry no terminator (each can be executed as it is);
// scriptText() joins a list into a script with ";" after each statement.
#include "schema/catalogue.h"

namespace schema {

// CREATE TABLE statements of every table of the database, without keys.
QStringList createTableStatements(DatabaseId database);

// Primary keys. Main database: 127, created LMORV004 first and dropped
// LMORV004 last; history database: the 56 national tables.
QStringList dropPrimaryKeyStatements(DatabaseId database);
QStringList createPrimaryKeyStatements(DatabaseId database);

// Foreign keys of the main database (117), in name order.
QStringList dropForeignKeyStatements();
QStringList createForeignKeyStatements();

// Indexes in name order (main 176, history 115, postal codes 1).
QStringList dropIndexStatements(DatabaseId database);
QStringList createIndexStatements(DatabaseId database);
QStringList activateIndexStatements(DatabaseId database);

// Everything that builds the database from nothing: tables, primary keys,
// foreign keys, indexes.
QStringList databaseDdl(DatabaseId database);

QString scriptText(const QStringList& statements);

// The catalogue's name of a database file ("KUVE.GDB", "KUVEH.GDB", "CEP.GDB").
QString databaseFileName(DatabaseId database);

}  // namespace schema
