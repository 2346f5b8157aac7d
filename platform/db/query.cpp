#include "platform/db/query_impl.h"

namespace db {

namespace {
StatementTrace& statementTrace()
{
    static StatementTrace trace;
    return trace;
}
}  // namespace

StatementTrace setStatementTrace(StatementTrace trace)
{
    std::swap(statementTrace(), trace);
    return trace;
}

void Query::Impl::closeCursor()
{
    singletonPending = false;
    onRow = false;
    if (!cursor)
        return;
    try {
        cursor->close(&status);  // releases the interface on success
        cursor = nullptr;
    } catch (const fb::FbException&) {
        fb::release(cursor);  // its transaction or attachment already ended
    }
}

void Query::Impl::unprepare(Impl* q)
{
    q->closeCursor();
    fb::release(q->sendMeta);
    fb::release(q->inMeta);
    fb::release(q->outMeta);
    if (q->stmt) {
        try {
            q->stmt->free(&q->status);
            q->stmt = nullptr;
        } catch (const fb::FbException&) {
            fb::release(q->stmt);
        }
    }
    q->declared.clear();
    q->sent.clear();
    q->params.clear();
    q->names.clear();
    q->columns.clear();
    q->byAlias.clear();
    q->byName.clear();
    q->affected = 0;
}

fb::IAttachment* Query::Impl::attachment()
{
    if (!transaction)
        throw DbError(QStringLiteral("The query's transaction no longer exists"));
    if (!transaction->db)
        throw DbError(QStringLiteral("The query's database no longer exists"));
    return transaction->db->attachment();
}

fb::ITransaction* Query::Impl::liveTransaction()
{
    attachment();
    if (!transaction->tra)
        transaction->start();
    return transaction->tra;
}

Query::Query(Transaction& transaction) : d(new Impl)
{
    d->transaction = transaction.impl();
    d->transaction->queries.append(d.get());
}

Query::~Query()
{
    Impl::unprepare(d.get());
    if (d->transaction)
        d->transaction->queries.removeOne(d.get());
}

void Query::prepare(const QString& sql)
{
    Impl::unprepare(d.get());
    d->sql = sql;
    const QString translated = translateNamedParameters(sql, &d->names);
    fb::ITransaction* tra = d->liveTransaction();
    fb::IAttachment* att = d->attachment();
    try {
        d->stmt = att->prepare(&d->status, tra, 0, translated.toUtf8().constData(), SQL_DIALECT_V6,
                               fb::IStatement::PREPARE_PREFETCH_METADATA);
        d->stmtType = d->stmt->getType(&d->status);
        d->describeParameters();
        d->describeColumns();
    } catch (const fb::FbException& e) {
        Impl::unprepare(d.get());
        throw fb::toDbError(e);
    } catch (...) {
        Impl::unprepare(d.get());
        throw;
    }
}

void Query::bind(int index, const Value& value)
{
    if (!d->stmt)
        throw DbError(QStringLiteral("The query is not prepared"));
    if (index < 0 || index >= d->params.size())
        throw DbError(QStringLiteral("Parameter %1 out of range (the statement has %2)").arg(index).arg(d->params.size()));
    d->params[index] = value;
}

void Query::bind(const QString& name, const Value& value)
{
    if (!d->stmt)
        throw DbError(QStringLiteral("The query is not prepared"));
    QString key = name.startsWith(QLatin1Char(':')) ? name.mid(1) : name;
    const auto it = d->names.constFind(key.toUpper());
    if (it == d->names.constEnd())
        throw DbError(QStringLiteral("Unknown parameter \"%1\"").arg(name));
    for (int i : *it)
        d->params[i] = value;
}

int Query::parameterCount() const
{
    return int(d->params.size());
}

void Query::execute()
{
    if (!d->stmt)
        throw DbError(QStringLiteral("The query is not prepared"));
    d->closeCursor();
    d->affected = 0;
    if (statementTrace())
        statementTrace()(d->sql, d->params);
    fb::ITransaction* tra = d->liveTransaction();
    try {
        d->fillParameters(tra);
        fb::ThrowStatusWrapper* st = &d->status;
        const bool select = d->stmtType == isc_info_sql_stmt_select || d->stmtType == isc_info_sql_stmt_select_for_upd;
        if (select) {
            d->cursor = d->stmt->openCursor(st, tra, d->sendMeta, d->inBuf.data(), d->outMeta, 0);
        } else {
            const bool returns = d->outMeta && !d->columns.isEmpty();
            d->stmt->execute(st, tra, d->sendMeta, d->inBuf.data(), returns ? d->outMeta : nullptr,
                             returns ? d->outBuf.data() : nullptr);
            d->singletonPending = returns;
            d->affected = qint64(d->stmt->getAffectedRecords(st));
        }
    } catch (const fb::FbException& e) {
        d->closeCursor();
        throw fb::toDbError(e);
    }
}

bool Query::next()
{
    d->onRow = false;
    if (d->singletonPending) {
        d->singletonPending = false;
        d->onRow = true;
        return true;
    }
    if (!d->cursor)
        return false;
    try {
        if (d->cursor->fetchNext(&d->status, d->outBuf.data()) == fb::IStatus::RESULT_OK) {
            d->onRow = true;
            return true;
        }
    } catch (const fb::FbException& e) {
        d->closeCursor();
        throw fb::toDbError(e);
    }
    d->closeCursor();
    return false;
}

Value Query::value(int column) const
{
    if (column < 0 || column >= d->columns.size())
        throw DbError(QStringLiteral("Column %1 out of range (the statement has %2)").arg(column).arg(d->columns.size()));
    if (!d->onRow)
        throw DbError(QStringLiteral("No current row"));
    return d->readColumn(column);
}

int Query::columnIndex(const QString& aliasOrName) const
{
    const QString key = aliasOrName.toUpper();
    auto it = d->byAlias.constFind(key);
    if (it != d->byAlias.constEnd())
        return *it;
    it = d->byName.constFind(key);
    return it != d->byName.constEnd() ? *it : -1;
}

Value Query::value(const QString& aliasOrName) const
{
    const int i = columnIndex(aliasOrName);
    if (i < 0)
        throw DbError(QStringLiteral("Unknown column \"%1\"").arg(aliasOrName));
    return value(i);
}

bool Query::isNull(const QString& name) const
{
    return value(name).isNull();
}

int Query::columnCount() const
{
    return int(d->columns.size());
}

const Column& Query::column(int index) const
{
    if (index < 0 || index >= d->columns.size())
        throw DbError(QStringLiteral("Column %1 out of range (the statement has %2)").arg(index).arg(d->columns.size()));
    return d->columns[index];
}

QList<Column> Query::columns() const
{
    return d->columns;
}

qint64 Query::rowsAffected() const
{
    return d->affected;
}

void Query::close()
{
    d->closeCursor();
}

bool Query::prepared() const
{
    return d->stmt != nullptr;
}

Transaction& Query::transaction() const
{
    if (!d->transaction)
        throw DbError(QStringLiteral("The query's transaction no longer exists"));
    return *d->transaction->owner;
}

void Query::exec(Transaction& transaction, const QString& sql, const QList<Value>& params)
{
    Query q(transaction);
    q.prepare(sql);
    for (int i = 0; i < params.size(); ++i)
        q.bind(i, params[i]);
    q.execute();
}

Value Query::scalar(Transaction& transaction, const QString& sql, const QList<Value>& params)
{
    Query q(transaction);
    q.prepare(sql);
    for (int i = 0; i < params.size(); ++i)
        q.bind(i, params[i]);
    q.execute();
    if (q.columnCount() == 0 || !q.next())
        return {};
    return q.value(0);
}

}  // namespace db
