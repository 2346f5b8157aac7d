#pragma once
// Internal: the source form of the catalogue. Table files list their
// columns by name; a column takes its type from the type rules
// (column_types.cpp) unless it states one. catalogue.cpp resolves these
// definitions into the public schema::Table values.
#include "schema/catalogue.h"
#include <initializer_list>
#include <vector>

namespace schema::defs {

// Where a table exists.
enum Place : unsigned {
    kMain = 1,             // main database
    kHistoryVersions = 2,  // history database, as row versions (+ STATUS and the stamps)
    kHistoryCopy = 4,      // history database, as a plain copy (domain tables)
    kHistoryOnly = 8,      // history database only
    kCep = 16,             // postal-code database
};

using Role = TableRole;

struct Col {
    const char* name;
    bool typed = false;          // type stated here instead of by the rules
    ColumnType type = ColumnType::Varchar;
    int length = 0;
    int since = 0;
    const char* legacy = "";
    bool exported = true;
    bool mainOnly = false;       // left out of the history database's plain copy
    Col(const char* n) : name(n) {}  // NOLINT: plain names are the common case
};

inline Col since(const char* name, int index, const char* legacy = "") {
    Col c(name);
    c.since = index;
    c.legacy = legacy;
    return c;
}
inline Col text(const char* name, int length) {
    Col c(name);
    c.typed = true;
    c.type = ColumnType::Varchar;
    c.length = length;
    return c;
}
inline Col integer(const char* name) {
    Col c(name);
    c.typed = true;
    c.type = ColumnType::Integer;
    return c;
}
inline Col notExported(Col c) {
    c.exported = false;
    return c;
}
inline Col mainOnly(Col c) {
    c.mainOnly = true;
    return c;
}

struct TableDef {
    const char* name;
    Role role;
    unsigned places;
    std::vector<Col> columns;
    int sinceIndex = 0;
    bool skipSimplified = false;
    const char* order = "";

    TableDef(const char* n, Role r, unsigned p) : name(n), role(r), places(p) {}
    TableDef& cols(std::initializer_list<Col> list) {
        columns.assign(list);
        return *this;
    }
    TableDef& since(int index) {
        sinceIndex = index;
        return *this;
    }
    TableDef& skippedInSimplified() {
        skipSimplified = true;
        return *this;
    }
    TableDef& exportOrder(const char* o) {
        order = o;
        return *this;
    }
};
using T = TableDef;

// The table files (one per family).
std::vector<TableDef> registerTables();
std::vector<TableDef> controlTables();
std::vector<TableDef> nationalTables();
std::vector<TableDef> workTables();
std::vector<TableDef> mappingTables();
std::vector<TableDef> historyTables();
std::vector<TableDef> postalCodeTables();

// Type rules: the type of a column by its name, for columns that state none.
// False when no rule covers the name.
bool ruleType(const QString& name, ColumnType& type, int& length);

// Keys and indexes as written in the key files.
struct PkDef {
    const char* table;
    std::vector<const char*> columns;
};
struct FkDef {
    const char* name;
    const char* table;
    std::vector<const char*> columns;
    const char* refTable;
    std::vector<const char*> refColumns;
    bool deleteCascade;
    bool updateCascade;
};
struct IndexDef {
    const char* name;
    std::vector<const char*> columns;  // empty: the table's primary-key columns
    bool plusCmptFim = false;          // history: the key columns followed by CMPT_FIM
};
const std::vector<PkDef>& mainPrimaryKeys();        // creation order
const std::vector<const char*>& historyPrimaryKeyTables();
const std::vector<FkDef>& mainForeignKeys();
const std::vector<IndexDef>& mainIndexes();
const std::vector<IndexDef>& historyIndexes();
const std::vector<IndexDef>& cepIndexes();
const std::vector<const char*>& upgradeExportHistory();

}  // namespace schema::defs
