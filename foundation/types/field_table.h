#pragma once
// Field-description tables of the register records.
//
// Every record type has one Table: its fields in declaration order, each with
// its name, kind, position, the column it is stored in (when it has one) and
// an accessor. Generic code (record viewers, row readers and inserters, the
// consistency library, golden-description tests) reads and writes a field by
// name or walks a record through this one mechanism instead of naming every
// member by hand.
//
//   const fields::Table& t = fields::tableOf<TAtendimentoPrestado>();
//   for (const fields::Field& f : t.fields())
//       if (f.column) row.bind(f.column, f.text(&item));
//   fields::setValue(item, u"codatprest", QStringLiteral("01"));
//   QStringList lines = fields::describe(estabelecimento);
//
// Field accessors take the record as an untyped pointer so that nested lists
// can be walked without knowing their element type; the pointer must be a
// record of the field's table. The typed helpers below check that for you.

#include <QList>
#include <QString>
#include <QStringList>
#include <QAnyStringView>

#include <cstddef>
#include <initializer_list>
#include <typeinfo>
#include <vector>

namespace fields {

enum class Kind {
    Text,        // free text or code, as the column holds it
    Date,        // "dd/mm/yyyy", empty when not filled
    Timestamp,   // "dd/mm/yyyy hh:nn:ss", empty when not filled
    Competence,  // "MM/YYYY" in the record, "YYYYMM" in its column
    Integer,     // signed 32-bit
    Boolean,
    StringList,  // a list of texts (function codes of a user)
    List,        // a list of records of another table
    Record,      // an embedded record of another table
};

// The text name of a kind ("text", "date", ...), for messages and tests.
const char* kindName(Kind kind);

// True for the kinds held as QString.
inline bool isTextKind(Kind k)
{
    return k == Kind::Text || k == Kind::Date || k == Kind::Timestamp || k == Kind::Competence;
}

class Table;

namespace detail {
struct ListOps {
    qsizetype (*size)(const void* list);
    void* (*at)(void* list, qsizetype i);
    const void* (*constAt)(const void* list, qsizetype i);
    void (*resize)(void* list, qsizetype n);
};
}  // namespace detail

struct Field {
    const char* name = nullptr;
    Kind kind = Kind::Text;
    int position = 0;              // 0-based, declaration order
    const char* column = nullptr;  // column of the record's table; nullptr when none
    bool derived = false;          // looked up by a reader in another table, never written
    std::size_t offset = 0;        // of the member inside the record (layout checks)
    std::size_t size = 0;          // sizeof the member
    std::size_t align = 0;         // alignof the member

    // Scalar access. Calling the accessor of another kind is a programming error.
    QString& text(void* record) const;
    const QString& text(const void* record) const;
    int& integer(void* record) const;
    int integer(const void* record) const;
    bool& boolean(void* record) const;
    bool boolean(const void* record) const;
    QStringList& strings(void* record) const;
    const QStringList& strings(const void* record) const;

    // Kind List.
    qsizetype count(const void* record) const;
    void* element(void* record, qsizetype i) const;
    const void* element(const void* record, qsizetype i) const;
    void resize(void* record, qsizetype n) const;

    // Kind Record.
    void* embedded(void* record) const;
    const void* embedded(const void* record) const;

    // Kind List: the element table; kind Record: the embedded record's table.
    const Table& nested() const;

    // Internal wiring, set by the table builders.
    void* (*address_)(void* record) = nullptr;
    const Table& (*nested_)() = nullptr;
    const detail::ListOps* list_ = nullptr;
};

class Table {
public:
    Table(const char* recordName, const char* sourceTable, const std::type_info& type,
          std::size_t recordSize, std::size_t recordAlign, std::vector<Field> fields);

    const char* recordName() const { return recordName_; }
    // The database table the record is a row of ("LMORV006"); nullptr for
    // records that are no table row (parameters, counters, report lines).
    const char* sourceTable() const { return sourceTable_; }
    const std::type_info& type() const { return *type_; }
    std::size_t recordSize() const { return recordSize_; }
    std::size_t recordAlign() const { return recordAlign_; }

    const std::vector<Field>& fields() const { return fields_; }
    int count() const { return int(fields_.size()); }
    const Field& at(int position) const { return fields_[std::size_t(position)]; }

    // The field of that name (exact spelling), or nullptr.
    const Field* find(QAnyStringView name) const;
    // The field stored in that column (any case), or nullptr.
    const Field* findColumn(QAnyStringView column) const;

private:
    const char* recordName_;
    const char* sourceTable_;
    const std::type_info* type_;
    std::size_t recordSize_;
    std::size_t recordAlign_;
    std::vector<Field> fields_;
};

// The table of a record type; every record header declares its specialisation.
template <class R>
const Table& tableOf();

// ---- Walking a record ------------------------------------------------------

// Receives a record's fields in declaration order, nested lists and embedded
// records in depth. Scalars arrive formatted: texts as they are, integers in
// decimal, Booleans "True"/"False", text lists as "[a, b]".
class Visitor {
public:
    virtual ~Visitor() = default;
    virtual void value(const Field& field, const QString& shown) = 0;
    virtual void beginList(const Field& field, qsizetype count) { (void)field; (void)count; }
    virtual void beginElement(qsizetype index) { (void)index; }
    virtual void endElement() {}
    virtual void endList() {}
    virtual void beginRecord(const Field& field) { (void)field; }
    virtual void endRecord() {}
};

void walk(const Table& table, const void* record, Visitor& visitor);

// One line per field, "name: value"; a list is a line "name (n)" followed by
// one line "[i]" per element with the element's lines under it; an embedded
// record is a line "name" with its lines under it. Two blanks of indent per
// level. Line breaks, tabs and backslashes in values are written \r, \n, \t,
// \\ so every field stays on one line.
QStringList describe(const Table& table, const void* record);

// The scalar shown as the walk shows it.
QString shownValue(const Field& field, const void* record);

// ---- Typed helpers -----------------------------------------------------------

template <class R>
void walk(const R& record, Visitor& visitor)
{
    walk(tableOf<R>(), &record, visitor);
}

template <class R>
QStringList describe(const R& record)
{
    return describe(tableOf<R>(), &record);
}

// The field's value shown as text (see Visitor); a null QString when the
// record has no scalar field of that name.
template <class R>
QString value(const R& record, QAnyStringView name)
{
    const Field* f = tableOf<R>().find(name);
    if (!f || f->kind == Kind::List || f->kind == Kind::Record)
        return QString();
    return shownValue(*f, &record);
}

// Sets a scalar field from text: texts as given, integers in decimal,
// Booleans "True"/"False", text lists as lines. False when the field does
// not exist, is no scalar, or the text does not parse.
bool setValue(const Table& table, void* record, QAnyStringView name, const QString& text);

template <class R>
bool setValue(R& record, QAnyStringView name, const QString& text)
{
    return setValue(tableOf<R>(), &record, name, text);
}

// The QString member of that name, or nullptr when there is no text field so named.
template <class R>
QString* textField(R& record, QAnyStringView name)
{
    const Field* f = tableOf<R>().find(name);
    return f && isTextKind(f->kind) ? &f->text(static_cast<void*>(&record)) : nullptr;
}

template <class R>
const QString* textField(const R& record, QAnyStringView name)
{
    const Field* f = tableOf<R>().find(name);
    return f && isTextKind(f->kind) ? &f->text(static_cast<const void*>(&record)) : nullptr;
}

}  // namespace fields
