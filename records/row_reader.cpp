#include "records/row_reader.h"

namespace records {

RowReader::RowReader(const RowMap& map, const db::Query& query, Trim trim) : m_query(&query), m_trim(trim)
{
    // One lookup per result column; the first column of a name wins.
    QList<const fields::Field*> filled;
    const int columns = query.columnCount();
    for (int i = 0; i < columns; ++i) {
        const db::Column& c = query.column(i);
        const fields::Field* f = map.readableField(c.alias.isEmpty() ? c.name.toUpper() : c.alias.toUpper());
        if (f && !filled.contains(f)) {
            filled.append(f);
            m_slots.append({i, f});
        }
    }
}

void RowReader::read(void* record) const
{
    for (const Slot& s : m_slots)
        s.field->text(record) = fieldText(m_query->value(s.index), s.field->kind, m_trim);
}

bool RowReader::has(QStringView alias) const
{
    return m_query->columnIndex(alias.toString()) >= 0;
}

QString RowReader::text(QStringView alias) const
{
    const int index = m_query->columnIndex(alias.toString());
    if (index < 0)
        return QString();
    return fieldText(m_query->value(index), fields::Kind::Text, m_trim);
}

}  // namespace records
