// Temporary: lets callers link while the layer is being written.
#include "platform/db/db.h"

namespace db {
namespace { [[noreturn]] void notYet() { throw DbError("not implemented yet"); } }
struct Database::Impl { ConnectParams p; };
Database::Database() : d(new Impl) {}
Database::~Database() = default;
Database::Database(Database&&) noexcept = default;
Database& Database::operator=(Database&&) noexcept = default;
void Database::attach(const ConnectParams&) { notYet(); }
void Database::create(const ConnectParams&, int, const QString&) { notYet(); }
void Database::detach() {}
void Database::drop() { notYet(); }
bool Database::attached() const { return false; }
const ConnectParams& Database::params() const { return d->p; }
TransactionOptions TransactionOptions::fromParams(const QStringList&) { return {}; }
struct Transaction::Impl { Database* db; TransactionOptions o; };
Transaction::Transaction(Database& db, TransactionOptions o) : d(new Impl{&db, o}) {}
Transaction::~Transaction() = default;
void Transaction::start() { notYet(); }
bool Transaction::active() const { return false; }
void Transaction::commit() { notYet(); }
void Transaction::commitRetaining() { notYet(); }
void Transaction::rollback() { notYet(); }
void Transaction::rollbackRetaining() { notYet(); }
Database& Transaction::database() const { return *d->db; }
const TransactionOptions& Transaction::options() const { return d->o; }
struct Query::Impl { Transaction* t; Column c; };
Query::Query(Transaction& t) : d(new Impl{&t, {}}) {}
Query::~Query() = default;
void Query::prepare(const QString&) { notYet(); }
void Query::bind(int, const Value&) { notYet(); }
void Query::bind(const QString&, const Value&) { notYet(); }
int Query::parameterCount() const { return 0; }
void Query::execute() { notYet(); }
bool Query::next() { notYet(); }
Value Query::value(int) const { notYet(); }
Value Query::value(const QString&) const { notYet(); }
bool Query::isNull(const QString&) const { notYet(); }
int Query::columnCount() const { return 0; }
const Column& Query::column(int) const { return d->c; }
QList<Column> Query::columns() const { return {}; }
int Query::columnIndex(const QString&) const { return -1; }
qint64 Query::rowsAffected() const { return 0; }
void Query::close() {}
bool Query::prepared() const { return false; }
Transaction& Query::transaction() const { return *d->t; }
void Query::exec(Transaction&, const QString&, const QList<Value>&) { notYet(); }
Value Query::scalar(Transaction&, const QString&, const QList<Value>&) { notYet(); }
QStringList splitScript(const QString&) { notYet(); }
void runScript(Transaction&, const QStringList&) { notYet(); }
Services::Services(ServiceParams p) : m_params(std::move(p)) {}
void Services::backup(const QString&, const QString&, const Progress&) { notYet(); }
void Services::restore(const QString&, const QString&, bool, const Progress&) { notYet(); }
QStringList Services::users() { notYet(); }
void Services::addUser(const QString&, const QString&) { notYet(); }
void Services::deleteUser(const QString&) { notYet(); }
void Services::setForcedWrites(const QString&, bool) { notYet(); }
void Services::sweep(const QString&) { notYet(); }
}  // namespace db
