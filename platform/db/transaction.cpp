#include "platform/db/impl.h"
#include "platform/db/query_impl.h"

namespace db {

TransactionOptions TransactionOptions::fromParams(const QStringList& params)
{
    TransactionOptions o;
    for (QString word : params) {
        word = word.trimmed().toLower();
        if (word.startsWith(QLatin1String("isc_tpb_")))
            word = word.mid(8);
        if (word.isEmpty())
            continue;
        if (word == QLatin1String("read_committed"))
            o.isolation = Isolation::ReadCommitted;
        else if (word == QLatin1String("concurrency"))
            o.isolation = Isolation::Snapshot;
        else if (word == QLatin1String("consistency"))
            o.isolation = Isolation::SnapshotTableStability;
        else if (word == QLatin1String("rec_version"))
            o.recordVersion = true;
        else if (word == QLatin1String("no_rec_version"))
            o.recordVersion = false;
        else if (word == QLatin1String("nowait"))
            o.wait = false;
        else if (word == QLatin1String("wait"))
            o.wait = true;
        else if (word == QLatin1String("read"))
            o.readOnly = true;
        else if (word == QLatin1String("write"))
            o.readOnly = false;
        else
            throw DbError(QStringLiteral("Unknown transaction parameter \"%1\"").arg(word));
    }
    return o;
}

void Transaction::Impl::closeCursors()
{
    for (Query::Impl* q : queries)
        q->closeCursor();
}

void Transaction::Impl::end(bool commit, bool retaining)
{
    if (!tra)
        throw DbError(QStringLiteral("The transaction is not active"));
    if (!retaining)
        closeCursors();
    fb::call([&] {
        if (commit && retaining)
            tra->commitRetaining(&status);
        else if (commit)
            tra->commit(&status);
        else if (retaining)
            tra->rollbackRetaining(&status);
        else
            tra->rollback(&status);
    });
    if (!retaining)
        tra = nullptr;  // commit and rollback release the interface
}

void Transaction::Impl::abandon()
{
    if (!tra)
        return;
    closeCursors();
    try {
        tra->rollback(&status);
        tra = nullptr;
    } catch (const fb::FbException&) {
        // The attachment may be gone (a server shut down): nothing to roll back.
        fb::release(tra);
    }
}

Transaction::Transaction(Database& db, TransactionOptions options) : d(new Impl)
{
    d->owner = this;
    d->db = db.impl();
    d->options = options;
    d->db->transactions.append(d.get());
}

Transaction::~Transaction()
{
    d->abandon();
    for (Query::Impl* q : d->queries)
        q->transaction = nullptr;
    if (d->db)
        d->db->transactions.removeOne(d.get());
}

void Transaction::start()
{
    if (d->tra)
        throw DbError(QStringLiteral("The transaction is already active"));
    d->start();
}

void Transaction::Impl::start()
{
    if (!db)
        throw DbError(QStringLiteral("The transaction's database no longer exists"));
    fb::IAttachment* att = db->attachment();
    fb::call([&] {
        fb::ThrowStatusWrapper* st = &status;
        fb::IXpbBuilder* tpb = fb::util()->getXpbBuilder(st, fb::IXpbBuilder::TPB, nullptr, 0);
        try {
            switch (options.isolation) {
            case TransactionOptions::Isolation::ReadCommitted:
                tpb->insertTag(st, isc_tpb_read_committed);
                tpb->insertTag(st, options.recordVersion ? isc_tpb_rec_version : isc_tpb_no_rec_version);
                break;
            case TransactionOptions::Isolation::Snapshot:
                tpb->insertTag(st, isc_tpb_concurrency);
                break;
            case TransactionOptions::Isolation::SnapshotTableStability:
                tpb->insertTag(st, isc_tpb_consistency);
                break;
            }
            tpb->insertTag(st, options.wait ? isc_tpb_wait : isc_tpb_nowait);
            tpb->insertTag(st, options.readOnly ? isc_tpb_read : isc_tpb_write);
            tra = att->startTransaction(st, tpb->getBufferLength(st), tpb->getBuffer(st));
        } catch (...) {
            tpb->dispose();
            throw;
        }
        tpb->dispose();
    });
}

bool Transaction::active() const
{
    return d->tra != nullptr;
}

void Transaction::commit() { d->end(true, false); }
void Transaction::commitRetaining() { d->end(true, true); }
void Transaction::rollback() { d->end(false, false); }
void Transaction::rollbackRetaining() { d->end(false, true); }

Database& Transaction::database() const
{
    if (!d->db)
        throw DbError(QStringLiteral("The transaction's database no longer exists"));
    return *d->db->owner;
}

const TransactionOptions& Transaction::options() const
{
    return d->options;
}

}  // namespace db
