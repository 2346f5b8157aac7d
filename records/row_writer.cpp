#include "records/row_writer.h"

#include "foundation/date_functions.h"
#include "foundation/text_functions.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "schema/catalogue.h"

#include <QDate>
#include <QDateTime>

namespace rows {

namespace {

bool needsField(Rule r)
{
    switch (r) {
    case Rule::One:
    case Rule::Today:
    case Rule::Null:
    case Rule::Zero:
    case Rule::Given:
        return false;
    default:
        return true;
    }
}

QDateTime parseMoment(const QString& text)
{
    const QString t = text.trimmed();
    for (const char* f : {"dd/MM/yyyy hh:mm:ss", "d/M/yyyy h:m:s", "dd/MM/yyyy hh:mm"}) {
        const QDateTime m = QDateTime::fromString(t, QLatin1String(f));
        if (m.isValid())
            return m;
    }
    const QDate d = ::parseDate(t);
    return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
}

[[noreturn]] void refuse(const Binding& b, const QString& what, const QString& text)
{
    throw db::DbError(QStringLiteral("%1 inválido(a) em %2: \"%3\"").arg(what, b.column, text));
}

QDate requiredDate(const Binding& b, const QString& text)
{
    const QDate d = ::parseDate(text.trimmed());
    if (!d.isValid())
        refuse(b, QStringLiteral("Data"), text);
    return d;
}

// A record's text as the column's type takes it.
db::Value toColumn(const Binding& b, const QString& text)
{
    switch (schema::ColumnType(b.columnType)) {
    case schema::ColumnType::Varchar:
        return text;
    case schema::ColumnType::Integer: {
        const QString t = text.trimmed();
        if (t.isEmpty())
            return {};
        bool ok = false;
        const int n = t.toInt(&ok);
        if (!ok)
            refuse(b, QStringLiteral("Número"), text);
        return n;
    }
    case schema::ColumnType::Date:
        if (text.trimmed().isEmpty())
            return {};
        return requiredDate(b, text);
    case schema::ColumnType::Timestamp: {
        if (text.trimmed().isEmpty())
            return {};
        const QDateTime m = parseMoment(text);
        if (!m.isValid())
            refuse(b, QStringLiteral("Data e hora"), text);
        return m;
    }
    }
    return text;
}

}  // namespace

QStringList check(const RowSpec& spec, const fields::Table& record)
{
    QStringList problems;
    const schema::Table* table = schema::table(QString::fromLatin1(spec.table));
    if (!table)
        return {QStringLiteral("%1: tabela fora do catálogo").arg(QLatin1String(spec.table))};
    for (const Column& c : spec.columns) {
        const QString name = QString::fromLatin1(c.name);
        if (!table->column(name))
            problems << QStringLiteral("%1.%2: coluna fora do catálogo").arg(QLatin1String(spec.table), name);
        if (!needsField(c.rule))
            continue;
        const fields::Field* f = c.field ? record.find(c.field) : record.findColumn(name);
        if (!f || !fields::isTextKind(f->kind))
            problems << QStringLiteral("%1.%2: sem campo de texto em %3")
                            .arg(QLatin1String(spec.table), name, QLatin1String(record.recordName()));
    }
    return problems;
}

db::Value valueOf(const Binding& b, const void* record)
{
    const QString text = b.field ? b.field->text(record) : QString();
    switch (b.rule) {
    case Rule::Text:
        return toColumn(b, text);
    case Rule::Folded:
        return toColumn(b, RemoveAcentos(text, 0));
    case Rule::NameFolded:
        return toColumn(b, RemoveAcentos(text, 1));
    case Rule::Integer: {
        bool ok = false;
        const int n = text.trimmed().toInt(&ok);
        return ok ? n : 0;
    }
    case Rule::DateOrNull:
        if (text.trimmed().isEmpty())
            return {};
        return requiredDate(b, text);
    case Rule::ValidDateOrNull: {
        const QDate d = ValidaData(text) ? ::parseDate(text.trimmed()) : QDate();
        return d.isValid() ? db::Value(d) : db::Value();
    }
    case Rule::RequiredDate:
        return requiredDate(b, text);
    case Rule::Competence:
        return toColumn(b, text.isEmpty() ? QString() : text.mid(3, 4) + text.left(2));
    case Rule::One:
        return QStringLiteral("1");
    case Rule::Today:
        return QDate::currentDate();
    case Rule::Null:
        return {};
    case Rule::Zero:
        return 0;
    case Rule::Default999:
        return toColumn(b, text.trimmed().isEmpty() ? QStringLiteral("999") : text);
    case Rule::Given:
        break;
    }
    return {};
}

std::vector<Binding> resolve(const RowSpec& spec, const fields::Table& table)
{
    const schema::Table* cat = schema::table(QString::fromLatin1(spec.table));
    if (!cat)
        throw db::DbError(QStringLiteral("Tabela fora do catálogo: %1").arg(QLatin1String(spec.table)));
    std::vector<Binding> bindings;
    for (const Column& c : spec.columns) {
        Binding b;
        b.column = QString::fromLatin1(c.name);
        b.rule = c.rule;
        const schema::Column* col = cat->column(b.column);
        if (!col)
            throw db::DbError(QStringLiteral("Coluna fora do catálogo: %1.%2").arg(QLatin1String(spec.table), b.column));
        b.columnType = int(col->type);
        if (needsField(c.rule)) {
            b.field = c.field ? table.find(c.field) : table.findColumn(b.column);
            if (!b.field || !fields::isTextKind(b.field->kind))
                throw db::DbError(QStringLiteral("Sem campo para %1.%2").arg(QLatin1String(spec.table), b.column));
        }
        bindings.push_back(b);
    }
    return bindings;
}

struct RowWriter::Prepared {
    std::unique_ptr<db::Query> query;
    std::vector<Binding> bindings;
};

RowWriter::RowWriter(db::Transaction& transaction) : m_transaction(transaction) {}

RowWriter::~RowWriter() = default;

void RowWriter::clear()
{
    m_cache.clear();
}

RowWriter::Prepared& RowWriter::prepared(const RowSpec& spec, const fields::Table& table, const QStringList& where)
{
    auto& slot = m_cache[{&spec, where.join(QLatin1Char(','))}];
    if (slot)
        return *slot;
    auto p = std::make_unique<Prepared>();
    p->bindings = resolve(spec, table);
    QStringList names;
    for (const Binding& b : p->bindings)
        names << b.column;
    QString sql;
    if (where.isEmpty()) {
        QStringList marks;
        for (qsizetype i = 0; i < names.size(); ++i)
            marks << QStringLiteral("?");
        sql = QStringLiteral("insert into %1 (%2) values (%3)")
                  .arg(QLatin1String(spec.table), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    } else {
        QStringList sets, conds;
        for (const QString& n : names)
            sets << n + QStringLiteral(" = ?");
        // A condition with a blank is taken as written ("dt_desligamento is
        // null"); a bare column is compared with a parameter.
        for (const QString& w : where)
            conds << (w.contains(QLatin1Char(' ')) ? w : w + QStringLiteral(" = ?"));
        sql = QStringLiteral("update %1 set %2 where %3")
                  .arg(QLatin1String(spec.table), sets.join(QStringLiteral(", ")), conds.join(QStringLiteral(" and ")));
    }
    p->query = std::make_unique<db::Query>(m_transaction);
    p->query->prepare(sql);
    slot = std::move(p);
    return *slot;
}

int RowWriter::bindRow(Prepared& p, const void* record, const QList<db::Value>& given)
{
    int i = 0;
    qsizetype g = 0;
    for (const Binding& b : p.bindings) {
        if (b.rule == Rule::Given) {
            if (g >= given.size())
                throw db::DbError(QStringLiteral("Valor não informado para %1").arg(b.column));
            p.query->bind(i++, given.at(g++));
        } else {
            p.query->bind(i++, valueOf(b, record));
        }
    }
    return i;
}

void RowWriter::insert(const RowSpec& spec, const fields::Table& table, const void* record,
                       const QList<db::Value>& given)
{
    Prepared& p = prepared(spec, table, {});
    bindRow(p, record, given);
    p.query->execute();
}

qint64 RowWriter::update(const RowSpec& spec, const fields::Table& table, const void* record,
                         const QList<db::Value>& given, const QStringList& where, const QList<db::Value>& whereValues)
{
    Prepared& p = prepared(spec, table, where);
    int i = bindRow(p, record, given);
    for (const db::Value& v : whereValues)
        p.query->bind(i++, v);
    p.query->execute();
    return p.query->rowsAffected();
}

}  // namespace rows
