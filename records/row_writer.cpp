#include "records/row_writer.h"

#include "foundation/date_functions.h"
#include "records/row_map.h"
#include "records/row_values.h"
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

[[noreturn]] void refuse(const Binding& b, const QString& text)
{
    throw db::DbError(QStringLiteral("Data inválida em %1: \"%2\"").arg(b.column, text));
}

// The record field a column takes: the field the record's row map stores in
// a column of that name, or the field the statement names.
const fields::Field* fieldOf(const Column& c, const fields::Table& record)
{
    if (c.field)
        return record.find(c.field);
    const records::ColumnField* cf = records::rowMapOf(record).storedColumn(QString::fromLatin1(c.name));
    return cf ? cf->field : nullptr;
}

QDate requiredDate(const Binding& b, const QString& text)
{
    const QDate d = ::parseDate(text.trimmed());
    if (!d.isValid())
        refuse(b, text);
    return d;
}

// A record's text as the column's type takes it, the one conversion of the
// records' texts for their columns.
db::Value toColumn(const Binding& b, const QString& text)
{
    return records::columnValue(text, b.field ? b.field->kind : fields::Kind::Text, *b.catalogue);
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
        const fields::Field* f = fieldOf(c, record);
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
        return records::competenceToColumn(text);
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
        b.catalogue = col;
        if (needsField(c.rule)) {
            b.field = fieldOf(c, table);
            if (!b.field || !fields::isTextKind(b.field->kind))
                throw db::DbError(QStringLiteral("Sem campo para %1.%2").arg(QLatin1String(spec.table), b.column));
        }
        bindings.push_back(b);
    }
    return bindings;
}

struct RowWriter::Prepared {
    QString table;
    QString sql;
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
    p->table = QString::fromLatin1(spec.table);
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
    p->sql = sql;
    p->query = std::make_unique<db::Query>(m_transaction);
    p->query->prepare(sql);
    slot = std::move(p);
    return *slot;
}

int RowWriter::bindRow(Prepared& p, const void* record, const QList<db::Value>& given, QList<db::Value>* bound)
{
    int i = 0;
    qsizetype g = 0;
    for (const Binding& b : p.bindings) {
        if (b.rule == Rule::Given && g >= given.size())
            throw db::DbError(QStringLiteral("Valor não informado para %1").arg(b.column));
        db::Value v;
        try {
            v = b.rule == Rule::Given ? given.at(g++) : valueOf(b, record);
        } catch (const records::TextoForaDoCodigo& e) {
            const QString field = b.field ? QString::fromLatin1(b.field->name) : QString();
            m_refusal = Refusal{p.table, b.catalogue->name, field, e.caractere()};
            throw db::DbError(QStringLiteral("Caractere fora do código de página (%1) em %2.%3, campo %4")
                                  .arg(e.codigo(), p.table, b.catalogue->name, field));
        }
        p.query->bind(i++, v);
        if (bound)
            bound->append(v);
    }
    return i;
}

void RowWriter::insert(const RowSpec& spec, const fields::Table& table, const void* record,
                       const QList<db::Value>& given)
{
    Prepared& p = prepared(spec, table, {});
    QList<db::Value> bound;
    bindRow(p, record, given, trace ? &bound : nullptr);
    p.query->execute();
    if (trace)
        trace(p.sql, bound);
}

qint64 RowWriter::update(const RowSpec& spec, const fields::Table& table, const void* record,
                         const QList<db::Value>& given, const QStringList& where, const QList<db::Value>& whereValues)
{
    Prepared& p = prepared(spec, table, where);
    QList<db::Value> bound;
    int i = bindRow(p, record, given, trace ? &bound : nullptr);
    for (const db::Value& v : whereValues) {
        p.query->bind(i++, v);
        bound.append(v);
    }
    p.query->execute();
    if (trace)
        trace(p.sql, bound);
    return p.query->rowsAffected();
}

}  // namespace rows
