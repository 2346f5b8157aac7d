#pragma once
// A transaction on one attachment, with its own parameters. Like the
// component the data modules were written against, one object can be
// started and ended many times; ending it closes the cursors opened in it.
#include <QString>
#include <QStringList>
#include <memory>

namespace db {

class Database;

struct TransactionOptions {
    enum class Isolation { ReadCommitted, Snapshot, SnapshotTableStability };
    Isolation isolation = Isolation::ReadCommitted;
    bool recordVersion = true;
    bool wait = false;
    bool readOnly = false;
    // Parameter words as the data modules name them: "read_committed",
    // "rec_version", "no_rec_version", "nowait", "wait", "read", "write",
    // "concurrency", "consistency" (case-insensitive; unknown words throw DbError).
    static TransactionOptions fromParams(const QStringList& params);
};

class Transaction {
public:
    explicit Transaction(Database& db, TransactionOptions options = {});
    ~Transaction();  // rolls back if active
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void start();  // throws DbError when already active or the database is not attached
    bool active() const;
    void commit();
    void commitRetaining();
    void rollback();
    void rollbackRetaining();
    Database& database() const;
    const TransactionOptions& options() const;

    struct Impl;
    Impl* impl() const { return d.get(); }

private:
    std::unique_ptr<Impl> d;
};

}  // namespace db
