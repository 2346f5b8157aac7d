#pragma once
// The one mapping between a register record and the rows of its table.
//
// A RowMap puts a record's field table (foundation/types) beside its table
// in the schema catalogue. Every field that names a column falls in one of
// two groups:
//   - stored: the column belongs to the record's own table. Readers select
//     it, writers insert it; the catalogue gives its type.
//   - joined: the column lives in another table that the readers join in
//     (the member's name in LMORV018, say). Read when a query supplies it,
//     never written.
// Fields without a column (derived descriptions, memory-only fields,
// integers and flags) are the readers' own business.
//
//   const RowMap& m = rowMapOf<TAtendimentoPrestado>();
//   QString sql = "select " + m.selectList(u"a") + " from lmorv006 a ...";
//   for (const ColumnField& c : m.stored())          // the inserters
//       q.bind(c.column, columnValue(c, &item));
//
// The select list and the insert list are thus never typed by hand: they
// follow the record's fields and the catalogue's columns.
#include "foundation/types/field_table.h"
#include "schema/catalogue.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

namespace records {

struct ColumnField {
    const fields::Field* field = nullptr;
    QString column;  // the column's name as the catalogue spells it (upper case)
    schema::ColumnType type = schema::ColumnType::Varchar;  // catalogue type; Varchar when joined
    bool stored = false;
    const schema::Column* catalogue = nullptr;  // the stored column; nullptr when joined
};

class RowMap {
public:
    // Throws std::logic_error when the field table names no source table or
    // the catalogue lacks it: a programming error that the mapping test catches.
    RowMap(const fields::Table& record, schema::DatabaseId database);

    const fields::Table& record() const { return *m_record; }
    const schema::Table& table() const { return *m_table; }
    const QString& tableName() const { return m_table->name; }

    // Fields stored in the record's own table, in field order.
    const QList<ColumnField>& stored() const { return m_stored; }
    // Fields named after a column of another table, in field order.
    const QList<ColumnField>& joined() const { return m_joined; }

    // The stored field of a column (any case), or nullptr.
    const ColumnField* storedColumn(QStringView column) const;
    // The field of that name, stored or joined, or nullptr.
    const ColumnField* byField(QStringView fieldName) const;

    // "a.UNIDADE_ID, a.CODATPREST, ...": every stored column, qualified.
    QString selectList(QStringView alias) const;

    // The field a result column of that name (upper case) fills: a stored or
    // joined field by the column it names, a derived field by its own name.
    const fields::Field* readableField(const QString& upperName) const { return m_readable.value(upperName); }
    // The columns of the joined fields that `other` holds, qualified and
    // aliased to the column the field names ("c.NOME_PROF"); empty when none.
    QString selectJoined(QStringView alias, const QString& otherTable) const;

    // The table's key columns qualified by the alias, as an order that gives
    // the same rows in the same order every time: the stored columns when
    // the table has no key.
    QString keyOrder(QStringView alias) const;

    // "insert into LMORV006 (UNIDADE_ID, ...) values (:UNIDADE_ID, ...)" for
    // the given columns of the table (any case; the stored ones when none are
    // given), each parameter named after its column. Columns the record does
    // not hold (STATUS, say) are the caller's to bind.
    QString insertStatement(const QStringList& columns = {}) const;

private:
    const fields::Table* m_record;
    const schema::Table* m_table;
    schema::DatabaseId m_database;
    QList<ColumnField> m_stored;
    QList<ColumnField> m_joined;
    QHash<QString, const fields::Field*> m_readable;
    QString m_selectA;  // selectList(u"a"), the alias nearly every reader uses
};

// The map of a record type for one database (the main one unless the
// history view reads the history copies, which add the stamp columns).
const RowMap& rowMapOf(const fields::Table& record, schema::DatabaseId database = schema::DatabaseId::Main);

template <class R>
const RowMap& rowMapOf(schema::DatabaseId database = schema::DatabaseId::Main)
{
    return rowMapOf(fields::tableOf<R>(), database);
}

}  // namespace records
