#pragma once
// What the engine's system tables say a database holds: its primary keys,
// foreign keys, our own active indexes and tables.
#include "platform/db/db.h"
#include "schema/catalogue.h"
#include <ostream>

namespace schema {

struct Counts {
    qint64 primaryKeys, foreignKeys, indexes, tables;
    bool operator==(const Counts&) const = default;
};

inline void PrintTo(const Counts& c, std::ostream* os) {
    *os << "{pk " << c.primaryKeys << ", fk " << c.foreignKeys << ", idx " << c.indexes << ", tables " << c.tables
        << "}";
}

inline qint64 count(db::Transaction& tr, const QString& sql) { return db::Query::scalar(tr, sql).toInt64(); }

// Indexes of our own: not a system index, not the index of a constraint.
inline Counts systemCounts(db::Database& database) {
    db::Transaction tr(database);
    Counts c{};
    c.primaryKeys = count(tr, "select count(*) from rdb$relation_constraints where rdb$constraint_type = 'PRIMARY KEY'");
    c.foreignKeys = count(tr, "select count(*) from rdb$relation_constraints where rdb$constraint_type = 'FOREIGN KEY'");
    c.indexes = count(tr,
                      "select count(*) from rdb$indices i where coalesce(i.rdb$system_flag, 0) = 0 and "
                      "coalesce(i.rdb$index_inactive, 0) = 0 and not exists (select 1 from rdb$relation_constraints "
                      "r where r.rdb$index_name = i.rdb$index_name)");
    c.tables = count(tr, "select count(*) from rdb$relations where coalesce(rdb$system_flag, 0) = 0");
    tr.commit();
    return c;
}

inline Counts expected(DatabaseId id) {
    const qint64 tableCount = tables(id).size();
    switch (id) {
    case DatabaseId::Main: return {127, 117, 176, tableCount};
    case DatabaseId::History: return {56, 0, 115, tableCount};
    case DatabaseId::Cep: return {0, 0, 1, tableCount};
    }
    return {};
}

}  // namespace schema
