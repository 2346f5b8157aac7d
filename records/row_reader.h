#pragma once
// Reads the rows of an executed select into records through their RowMap.
//
// The reader matches the query's result columns to the record's fields once,
// by name: a stored or joined field by the column it names, a derived field
// by its own name (the select gives the description that alias, "b.descricao
// as dsAtPrest"). Reading a row then copies by position. Fields the query
// does not supply are left as they are.
//
//   db::Query& q = ...; q.execute();
//   RowReader reader(rowMapOf<TLeito>(), q);
//   while (q.next()) { TLeito l; reader.read(l); ... }
#include "records/row_map.h"
#include "records/row_values.h"

#include "platform/db/query.h"

#include <QList>
#include <QStringView>
#include <utility>

namespace records {

class RowReader {
public:
    RowReader(const RowMap& map, const db::Query& query, Trim trim = Trim::Yes);

    // Fills the matched fields of `record` (a record of the map's table)
    // from the query's current row.
    void read(void* record) const;
    template <class R>
    void read(R& record) const
    {
        read(static_cast<void*>(&record));
    }

    // The text of a result column by alias (trimmed as the reader trims),
    // empty when the query has no such column.
    QString text(QStringView alias) const;
    bool has(QStringView alias) const;
    const db::Query& query() const { return *m_query; }

private:
    struct Slot {
        int index;
        const fields::Field* field;
    };
    const db::Query* m_query;
    Trim m_trim;
    QList<Slot> m_slots;
};

// Reads every remaining row of an executed select into a list of records,
// sized by the rows actually read; `perRow(record, reader)` completes each
// one from the same row (descriptions composed from joined columns).
template <class R, class PerRow>
QList<R> readAll(const RowMap& map, db::Query& query, Trim trim, PerRow&& perRow)
{
    QList<R> rows;
    const RowReader reader(map, query, trim);
    while (query.next()) {
        R record;
        reader.read(record);
        perRow(record, reader);
        rows.append(std::move(record));
    }
    return rows;
}

template <class R>
QList<R> readAll(const RowMap& map, db::Query& query, Trim trim = Trim::Yes)
{
    return readAll<R>(map, query, trim, [](R&, const RowReader&) {});
}

}  // namespace records
