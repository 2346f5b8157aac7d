#include "foundation/types/field_table.h"

#include <QtGlobal>

namespace fields {

const char* kindName(Kind kind)
{
    switch (kind) {
    case Kind::Text: return "text";
    case Kind::Date: return "date";
    case Kind::Timestamp: return "timestamp";
    case Kind::Competence: return "competence";
    case Kind::Integer: return "integer";
    case Kind::Boolean: return "boolean";
    case Kind::StringList: return "text list";
    case Kind::List: return "list";
    case Kind::Record: return "record";
    }
    return "?";
}

// ---- Field -------------------------------------------------------------------

namespace {
void* mut(const void* p)
{
    return const_cast<void*>(p);
}
}  // namespace

QString& Field::text(void* record) const
{
    Q_ASSERT(isTextKind(kind));
    return *static_cast<QString*>(address_(record));
}

const QString& Field::text(const void* record) const
{
    return text(mut(record));
}

int& Field::integer(void* record) const
{
    Q_ASSERT(kind == Kind::Integer);
    return *static_cast<int*>(address_(record));
}

int Field::integer(const void* record) const
{
    return integer(mut(record));
}

bool& Field::boolean(void* record) const
{
    Q_ASSERT(kind == Kind::Boolean);
    return *static_cast<bool*>(address_(record));
}

bool Field::boolean(const void* record) const
{
    return boolean(mut(record));
}

QStringList& Field::strings(void* record) const
{
    Q_ASSERT(kind == Kind::StringList);
    return *static_cast<QStringList*>(address_(record));
}

const QStringList& Field::strings(const void* record) const
{
    return strings(mut(record));
}

qsizetype Field::count(const void* record) const
{
    Q_ASSERT(kind == Kind::List);
    return list_->size(address_(mut(record)));
}

void* Field::element(void* record, qsizetype i) const
{
    Q_ASSERT(kind == Kind::List);
    return list_->at(address_(record), i);
}

const void* Field::element(const void* record, qsizetype i) const
{
    Q_ASSERT(kind == Kind::List);
    // Read through the const overload so that a shared list is not detached.
    return list_->constAt(address_(mut(record)), i);
}

void Field::resize(void* record, qsizetype n) const
{
    Q_ASSERT(kind == Kind::List);
    list_->resize(address_(record), n);
}

void* Field::embedded(void* record) const
{
    Q_ASSERT(kind == Kind::Record);
    return address_(record);
}

const void* Field::embedded(const void* record) const
{
    Q_ASSERT(kind == Kind::Record);
    return address_(mut(record));
}

const Table& Field::nested() const
{
    Q_ASSERT(nested_);
    return nested_();
}

// ---- Table -------------------------------------------------------------------

Table::Table(const char* recordName, const char* sourceTable, const std::type_info& type,
             std::size_t recordSize, std::size_t recordAlign, std::vector<Field> fields)
    : recordName_(recordName),
      sourceTable_(sourceTable),
      type_(&type),
      recordSize_(recordSize),
      recordAlign_(recordAlign),
      fields_(std::move(fields))
{
}

const Field* Table::find(QAnyStringView name) const
{
    for (const Field& f : fields_)
        if (QAnyStringView::equal(name, QLatin1StringView(f.name)))
            return &f;
    return nullptr;
}

const Field* Table::findColumn(QAnyStringView column) const
{
    for (const Field& f : fields_)
        if (f.column && QAnyStringView::compare(column, QLatin1StringView(f.column), Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

// ---- Values as text ----------------------------------------------------------

QString shownValue(const Field& field, const void* record)
{
    switch (field.kind) {
    case Kind::Integer: return QString::number(field.integer(record));
    case Kind::Boolean: return field.boolean(record) ? QStringLiteral("True") : QStringLiteral("False");
    case Kind::StringList:
        return QLatin1Char('[') + field.strings(record).join(QLatin1String(", ")) + QLatin1Char(']');
    case Kind::List:
    case Kind::Record: return QString();
    default: return field.text(record);
    }
}

bool setValue(const Table& table, void* record, QAnyStringView name, const QString& text)
{
    const Field* f = table.find(name);
    if (!f)
        return false;
    switch (f->kind) {
    case Kind::Integer: {
        bool ok = false;
        const int v = text.toInt(&ok);
        if (ok)
            f->integer(record) = v;
        return ok;
    }
    case Kind::Boolean:
        if (text == QLatin1String("True"))
            f->boolean(record) = true;
        else if (text == QLatin1String("False"))
            f->boolean(record) = false;
        else
            return false;
        return true;
    case Kind::StringList: f->strings(record) = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts); return true;
    case Kind::List:
    case Kind::Record: return false;
    default: f->text(record) = text; return true;
    }
}

// ---- Walking -------------------------------------------------------------------

void walk(const Table& table, const void* record, Visitor& visitor)
{
    for (const Field& f : table.fields()) {
        if (f.kind == Kind::List) {
            const qsizetype n = f.count(record);
            visitor.beginList(f, n);
            for (qsizetype i = 0; i < n; ++i) {
                visitor.beginElement(i);
                walk(f.nested(), f.element(record, i), visitor);
                visitor.endElement();
            }
            visitor.endList();
        } else if (f.kind == Kind::Record) {
            visitor.beginRecord(f);
            walk(f.nested(), f.embedded(record), visitor);
            visitor.endRecord();
        } else {
            visitor.value(f, shownValue(f, record));
        }
    }
}

namespace {

QString escaped(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (QChar c : value) {
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\t': out += QLatin1String("\\t"); break;
        default: out += c;
        }
    }
    return out;
}

class Describer : public Visitor {
public:
    QStringList lines;

    void value(const Field& field, const QString& shown) override
    {
        add(QLatin1String(field.name) + QLatin1String(": ") + escaped(shown));
    }
    void beginList(const Field& field, qsizetype count) override
    {
        add(QLatin1String(field.name) + QLatin1String(" (") + QString::number(count) + QLatin1Char(')'));
        ++depth_;
    }
    void beginElement(qsizetype index) override
    {
        add(QLatin1Char('[') + QString::number(index) + QLatin1Char(']'));
        ++depth_;
    }
    void endElement() override { --depth_; }
    void endList() override { --depth_; }
    void beginRecord(const Field& field) override
    {
        add(QLatin1String(field.name));
        ++depth_;
    }
    void endRecord() override { --depth_; }

private:
    void add(const QString& line) { lines.append(QString(2 * depth_, QLatin1Char(' ')) + line); }
    int depth_ = 0;
};

}  // namespace

QStringList describe(const Table& table, const void* record)
{
    Describer d;
    walk(table, record, d);
    return d.lines;
}

}  // namespace fields
