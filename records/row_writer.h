#pragma once
// Writing register rows from records. A RowSpec lists a statement's columns
// in order, each with the rule that turns its record field into the value
// written; the field is the record field stored in that column (the
// records' field tables), and the column's type comes from the schema
// catalogue. Texts go to a DATE, TIMESTAMP or INTEGER column converted
// (empty: null); a text that does not convert fails the statement.
//
// A RowWriter prepares each statement once and keeps it for its lifetime
// (one save), executing it once per row in the given transaction. Errors are
// thrown as db::DbError; the data module that runs the save catches them.
#include "foundation/types/field_table.h"
#include "platform/db/value.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace db {
class Query;
class Transaction;
}
namespace schema {
struct Column;
}

namespace rows {

enum class Rule {
    Text,             // the field as it is (converted to the column's type)
    Folded,           // accents folded out (names and free texts keep their other characters)
    NameFolded,       // accents folded, only letters and blanks kept
    Integer,          // a whole number; empty or not a number gives 0
    DateOrNull,       // empty gives null; anything but a date fails
    ValidDateOrNull,  // a valid date, else null
    RequiredDate,     // must be a date
    Competence,       // "MM/YYYY" stored as "YYYYMM"
    One,              // the constant "1" (status marks)
    Today,            // the current date
    Null,
    Zero,             // the integer 0
    Default999,       // the field, or "999" when it is blank
    Given,            // bound by the caller, in order of appearance
};

struct Column {
    const char* name;
    Rule rule = Rule::Text;
    // The record field, when it is not the one stored in this column (a
    // field the readers derive from another table).
    const char* field = nullptr;
};

struct RowSpec {
    const char* table;  // main-database table
    std::vector<Column> columns;
};

// What a column takes its value from, resolved once.
struct Binding {
    QString column;
    Rule rule = Rule::Text;
    const fields::Field* field = nullptr;
    const schema::Column* catalogue = nullptr;  // the column in the statement's table
};

// The columns of `spec` resolved against the record table: problems (a
// column missing from the catalogue table, a rule that needs a field the
// record does not have) are answered as texts; empty when all resolve.
QStringList check(const RowSpec& spec, const fields::Table& record);

// The columns of `spec` resolved against the record table; throws
// db::DbError for a column the catalogue or the record lacks.
std::vector<Binding> resolve(const RowSpec& spec, const fields::Table& record);

// The value a rule gives for one record ("" texts stay texts).
db::Value valueOf(const Binding& binding, const void* record);

// The values of every column of `spec` but the Given ones, in order.
template <class R>
QList<db::Value> values(const RowSpec& spec, const R& record)
{
    QList<db::Value> out;
    for (const Binding& b : resolve(spec, fields::tableOf<R>()))
        if (b.rule != Rule::Given)
            out << valueOf(b, &record);
    return out;
}

// The text a writer could not store: its table, column and record field,
// and the character that has no place in the column's code page.
struct Refusal {
    QString table;
    QString column;
    QString field;
    QString character;
};

class RowWriter {
public:
    explicit RowWriter(db::Transaction& transaction);
    ~RowWriter();
    RowWriter(const RowWriter&) = delete;
    RowWriter& operator=(const RowWriter&) = delete;

    // Inserts one row of `spec` from `record`; `given` holds the Given
    // columns' values in order.
    template <class R>
    void insert(const RowSpec& spec, const R& record, const QList<db::Value>& given = {})
    {
        insert(spec, fields::tableOf<R>(), &record, given);
    }
    void insert(const RowSpec& spec, const fields::Table& table, const void* record, const QList<db::Value>& given);

    // Sets the columns of `spec` on the rows whose `where` columns equal
    // `whereValues` (a `where` entry holding a blank is a fixed condition of
    // the program's own, such as "dt_desligamento is null", with no value).
    // Answers the number of rows changed.
    template <class R>
    qint64 update(const RowSpec& spec, const R& record, const QList<db::Value>& given, const QStringList& where,
                  const QList<db::Value>& whereValues)
    {
        return update(spec, fields::tableOf<R>(), &record, given, where, whereValues);
    }
    qint64 update(const RowSpec& spec, const fields::Table& table, const void* record, const QList<db::Value>& given,
                  const QStringList& where, const QList<db::Value>& whereValues);

    // Releases the prepared statements.
    void clear();

    // The last text refused for its code page (a row then fails with a
    // db::DbError naming the table, column and field), until forgotten.
    const std::optional<Refusal>& lastRefusal() const { return m_refusal; }
    void forgetRefusal() { m_refusal.reset(); }

    // Called with each statement and its values as it is executed (for the
    // save benchmark's replay); empty by default.
    std::function<void(const QString& sql, const QList<db::Value>& values)> trace;

private:
    struct Prepared;
    Prepared& prepared(const RowSpec& spec, const fields::Table& table, const QStringList& where);
    int bindRow(Prepared& p, const void* record, const QList<db::Value>& given, QList<db::Value>* bound);

    db::Transaction& m_transaction;
    std::map<std::pair<const RowSpec*, QString>, std::unique_ptr<Prepared>> m_cache;
    std::optional<Refusal> m_refusal;
};

}  // namespace rows
