#pragma once
// One statement in one transaction, with bound parameters and a cursor.
#include "platform/db/value.h"
#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace db {

class Transaction;

struct Column {
    QString name;      // field name (empty for expressions)
    QString alias;     // the name the select gives the column
    QString relation;  // table, empty for expressions
    int sqlType = 0;   // SQL_VARYING, SQL_LONG... (without the nullable bit)
    int subType = 0;
    int length = 0;    // bytes
    int scale = 0;     // digits after the point (positive)
    bool nullable = true;
    Value::Kind kind = Value::Kind::Null;
};

class Query {
public:
    explicit Query(Transaction& transaction);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    void prepare(const QString& sql);  // placeholders: ? and :name (outside quotes and comments)
    void bind(int index, const Value& value);  // 0-based; parameters start NULL after prepare
    void bind(const QString& name, const Value& value);  // every :name occurrence; case-insensitive
    int parameterCount() const;
    void execute();  // opens a cursor for a select, runs anything else; starts the transaction if needed
    bool next();     // fetch one row; false at the end
    Value value(int column) const;
    Value value(const QString& aliasOrName) const;  // case-insensitive; throws DbError for an unknown name
    bool isNull(const QString& name) const;
    int columnCount() const;
    const Column& column(int index) const;
    QList<Column> columns() const;
    int columnIndex(const QString& aliasOrName) const;  // -1 when unknown
    qint64 rowsAffected() const;  // rows inserted, updated or deleted by the last execute
    void close();                 // closes the cursor; the statement stays prepared
    bool prepared() const;
    Transaction& transaction() const;

    static void exec(Transaction& transaction, const QString& sql, const QList<Value>& params = {});
    // First column of the first row; NULL when there is no row.
    static Value scalar(Transaction& transaction, const QString& sql, const QList<Value>& params = {});

    struct Impl;

private:
    std::unique_ptr<Impl> d;
};

// Benches and tests count statements: when set, the trace sees each
// statement's text and parameters just before it runs (one thread only).
// Answers the trace it replaces.
using StatementTrace = std::function<void(const QString& sql, const QList<Value>& params)>;
StatementTrace setStatementTrace(StatementTrace trace);

}  // namespace db
