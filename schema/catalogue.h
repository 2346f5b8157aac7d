#pragma once
// The schema catalogue: every table of the three databases (main KUVE.GDB,
// history KUVEH.GDB, postal codes CEP.GDB) with its columns in order, their
// types, the upgrade version that added each column, primary keys, foreign
// keys and indexes. It is the one place where a column list is written; the
// DDL, the key and index scripts, the template databases, and the column
// lists of the data modules, packets, upgrade work files and history copies
// all come from here. The rules behind the column types are in TYPES.md.
//
// Lookups are case-insensitive and answer null or empty for an unknown name.
#include <QList>
#include <QString>
#include <QStringList>

namespace schema {

enum class DatabaseId { Main, History, Cep };

enum class ColumnType { Varchar, Integer, Date, Timestamp };

struct Column {
    QString name;              // upper case, as the database stores it
    ColumnType type = ColumnType::Varchar;
    int length = 0;            // characters, for Varchar
    bool notNull = false;      // primary-key columns only
    int sinceIndex = 0;        // upgrade version index that added the column (0: every version)
    QString legacyValue;       // literal the upgrade exports in its place below sinceIndex ("" or "2")
    bool exported = true;      // carried by the upgrade work file

    bool isText() const { return type == ColumnType::Varchar; }
    bool isInteger() const { return type == ColumnType::Integer; }
    bool isDate() const { return type == ColumnType::Date; }
    bool isTimestamp() const { return type == ColumnType::Timestamp; }
    QString sqlType() const;   // "VARCHAR(31)", "INTEGER", "DATE", "TIMESTAMP"
};

// What a table is for; data modules and tests use it to pick families.
enum class TableRole {
    Register,      // local register data (LMORV...), versioned in the history database
    Control,       // version, users, locks, markers, manager, workstation
    National,      // national domain tables and lists (NMORV...)
    Result,        // consistency findings and warnings
    Work,          // work tables that jobs empty and refill
    Mapping,       // mapping tables the upgrade migrations read
    Journal,       // the history database's deleted-key journal
    PostalCode,    // the postal-code database
};

struct Table {
    QString name;
    DatabaseId database = DatabaseId::Main;
    TableRole role = TableRole::Register;
    QList<Column> columns;
    QStringList primaryKey;    // empty when the table has none
    int sinceIndex = 0;        // upgrade version index from which the table exists (0: always)
    bool skippedInSimplified = false;  // upgrade export passes it over in the simplified edition
    QString exportOrder;       // ORDER BY of the upgrade export ("" for none)
    bool versioned = false;    // history copy with CMPT_INI, CMPT_FIM, DT_HIST

    const Column* column(const QString& name) const;  // case-insensitive; null when absent
    int indexOf(const QString& name) const;           // -1 when absent
    QStringList columnNames() const;                  // every column, in order
    QStringList exportedColumnNames() const;          // the upgrade work-file layout
    QStringList columnNames(ColumnType type) const;   // e.g. the date columns
};

struct ForeignKey {
    QString name;
    QString table;
    QStringList columns;
    QString referencedTable;
    QStringList referencedColumns;
    bool onDeleteCascade = false;
    bool onUpdateCascade = false;
};

struct Index {
    QString name;
    QString table;
    QStringList columns;
};

struct PrimaryKey {
    QString name;              // "PK_" + table
    QString table;
    QStringList columns;
};

// Tables of a database, in catalogue order.
const QList<Table>& tables(DatabaseId database);
const Table* table(DatabaseId database, const QString& name);
// A main-database table (the common case).
const Table* table(const QString& name);

// Keys and indexes in the order the scripts create them: primary keys as
// listed for the main database (LMORV004 first) or the history database;
// foreign keys and indexes in the alphabetical order of their names.
const QList<PrimaryKey>& primaryKeys(DatabaseId database);
const QList<ForeignKey>& foreignKeys();  // main database only
const QList<Index>& indexes(DatabaseId database);

// The upgrade's export lists (main: 82 tables; history: 62), in export order.
const QStringList& upgradeExportTables(DatabaseId database);

// The stamps of a history row version.
inline constexpr const char* kHistoryStampColumns[] = {"CMPT_INI", "CMPT_FIM", "DT_HIST"};

// Any table or column that could not be resolved while building the
// catalogue (a name without a type rule). Empty in a sound build; the
// generator refuses to run otherwise and a test checks it.
QStringList catalogueProblems();

}  // namespace schema
