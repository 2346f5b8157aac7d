#pragma once
// Internal to the layer: the private state of Database, Transaction and
// Query, and how they keep track of each other so that ending one releases
// what depends on it (a detach rolls back its transactions, ending a
// transaction closes its cursors, a detach frees the prepared statements).
#include "platform/db/database.h"
#include "platform/db/fb_api.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

#include <QList>

namespace db {

struct Database::Impl {
    Database* owner = nullptr;
    ConnectParams params;
    fb::IAttachment* att = nullptr;
    fb::Status status;
    QList<Transaction::Impl*> transactions;

    fb::IAttachment* attachment() const;  // throws DbError when not attached
    void releaseDependents();             // rolls back transactions, frees statements
};

struct Transaction::Impl {
    Transaction* owner = nullptr;
    Database::Impl* db = nullptr;  // null once the database object is gone
    TransactionOptions options;
    fb::ITransaction* tra = nullptr;
    fb::Status status;
    QList<Query::Impl*> queries;

    void start();
    void closeCursors();
    void end(bool commit, bool retaining);
    void abandon();  // rollback on a path where errors must not escape
};

}  // namespace db
