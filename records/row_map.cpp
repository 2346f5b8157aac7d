#include "records/row_map.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <map>
#include <memory>
#include <stdexcept>
#include <utility>

namespace records {

RowMap::RowMap(const fields::Table& record, schema::DatabaseId database)
    : m_record(&record), m_table(nullptr), m_database(database)
{
    if (!record.sourceTable())
        throw std::logic_error(std::string("record without a table: ") + record.recordName());
    m_table = schema::table(database, QString::fromLatin1(record.sourceTable()));
    if (!m_table)
        throw std::logic_error(std::string("table missing from the catalogue: ") + record.sourceTable());
    for (const fields::Field& f : record.fields()) {
        if (!f.column || !fields::isTextKind(f.kind))
            continue;
        ColumnField c;
        c.field = &f;
        const schema::Column* col = m_table->column(QString::fromLatin1(f.column));
        if (col) {
            c.column = col->name;
            c.type = col->type;
            c.stored = true;
            c.catalogue = col;
            m_stored.append(c);
        } else {
            c.column = QString::fromLatin1(f.column).toUpper();
            m_joined.append(c);
        }
    }
    for (const QList<ColumnField>* list : {&m_stored, &m_joined})
        for (const ColumnField& c : *list)
            m_readable.insert(c.column, c.field);
    for (const fields::Field& f : record.fields()) {
        const QString name = QString::fromLatin1(f.name).toUpper();
        if (f.derived && fields::isTextKind(f.kind) && !m_readable.contains(name))
            m_readable.insert(name, &f);
    }
    m_selectA = selectList(u"a");
}

const ColumnField* RowMap::storedColumn(QStringView column) const
{
    for (const ColumnField& c : m_stored)
        if (c.column.compare(column, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

const ColumnField* RowMap::byField(QStringView fieldName) const
{
    for (const QList<ColumnField>* list : {&m_stored, &m_joined})
        for (const ColumnField& c : *list)
            if (QLatin1String(c.field->name) == fieldName)
                return &c;
    return nullptr;
}

namespace {

// "a.COL, a.COL2": the columns qualified by the alias.
QString qualified(QStringView alias, const QStringList& columns)
{
    QString s;
    for (const QString& c : columns) {
        if (!s.isEmpty())
            s += QLatin1String(", ");
        s += alias;
        s += QLatin1Char('.');
        s += c;
    }
    return s;
}

}  // namespace

QString RowMap::selectList(QStringView alias) const
{
    if (alias == u"a" && !m_selectA.isEmpty())
        return m_selectA;
    QStringList columns;
    for (const ColumnField& c : m_stored)
        columns << c.column;
    return qualified(alias, columns);
}

QString RowMap::selectJoined(QStringView alias, const QString& otherTable) const
{
    const schema::Table* other = schema::table(m_database, otherTable);
    if (!other)
        throw std::logic_error("table missing from the catalogue: " + otherTable.toStdString());
    QStringList columns;
    for (const ColumnField& c : m_joined)
        if (other->column(c.column))
            columns << c.column;
    return qualified(alias, columns);
}

QString RowMap::keyOrder(QStringView alias) const
{
    if (m_table->primaryKey.isEmpty())
        return selectList(alias);
    return qualified(alias, m_table->primaryKey);
}

QString RowMap::insertStatement(const QStringList& columns) const
{
    QStringList names;
    if (columns.isEmpty()) {
        for (const ColumnField& c : m_stored)
            names << c.column;
    } else {
        for (const QString& name : columns) {
            const schema::Column* c = m_table->column(name);
            if (!c)
                throw std::logic_error("column missing from " + m_table->name.toStdString() + ": " + name.toStdString());
            names << c->name;
        }
    }
    QStringList params;
    for (const QString& n : names)
        params << QLatin1Char(':') + n;
    return QStringLiteral("insert into %1 (%2) values (%3)")
        .arg(m_table->name, names.join(QLatin1String(", ")), params.join(QLatin1String(", ")));
}

const RowMap& rowMapOf(const fields::Table& record, schema::DatabaseId database)
{
    // Built once per record type and database; the maps live as long as the
    // program, like the field tables and the catalogue they point into.
    static QMutex mutex;
    static std::map<std::pair<const fields::Table*, schema::DatabaseId>, std::unique_ptr<RowMap>> maps;
    QMutexLocker lock(&mutex);
    auto& slot = maps[{&record, database}];
    if (!slot)
        slot = std::make_unique<RowMap>(record, database);
    return *slot;
}

}  // namespace records
