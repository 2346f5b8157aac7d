#include "records/row_reader.h"

namespace records {

RowReader::RowReader(const RowMap& map, const db::Query& query, Trim trim) : m_query(&query), m_trim(trim)
{
    for (const fields::Field& f : map.record().fields()) {
        if (!fields::isTextKind(f.kind))
            continue;
        QString name;
        if (f.column)
            name = QString::fromLatin1(f.column);
        else if (f.derived)
            name = QString::fromLatin1(f.name);
        else
            continue;  // kept in memory only
        const int index = query.columnIndex(name);
        if (index >= 0)
            m_slots.append({index, &f});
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
