#include "platform/db/query_impl.h"
#include "platform/db/signal_shutdown.h"

namespace db {

namespace {

fb::IXpbBuilder* makeDpb(fb::ThrowStatusWrapper* st, const ConnectParams& p)
{
    fb::IXpbBuilder* dpb = fb::util()->getXpbBuilder(st, fb::IXpbBuilder::DPB, nullptr, 0);
    try {
        if (!p.user.isEmpty())
            dpb->insertString(st, isc_dpb_user_name, p.user.toUtf8().constData());
        if (!p.password.isEmpty())
            dpb->insertString(st, isc_dpb_password, p.password.toUtf8().constData());
        dpb->insertString(st, isc_dpb_lc_ctype, (p.charset.isEmpty() ? QStringLiteral("UTF8") : p.charset).toUtf8().constData());
        if (!p.role.isEmpty())
            dpb->insertString(st, isc_dpb_sql_role_name, p.role.toUtf8().constData());
        if (p.connectTimeout > 0)
            dpb->insertInt(st, isc_dpb_connect_timeout, p.connectTimeout);
        if (p.noDbTriggers)
            dpb->insertInt(st, isc_dpb_no_db_triggers, 1);
        // Names in the parameter block are UTF-8 (file name, user, password).
        dpb->insertTag(st, isc_dpb_utf8_filename);
    } catch (...) {
        dpb->dispose();
        throw;
    }
    return dpb;
}

}  // namespace

fb::IAttachment* Database::Impl::attachment() const
{
    if (!att)
        throw DbError(QStringLiteral("The database is not attached"));
    return att;
}

void Database::Impl::releaseDependents()
{
    for (Transaction::Impl* t : transactions) {
        t->abandon();
        for (Query::Impl* q : t->queries)
            Query::Impl::unprepare(q);
    }
}

Database::Database() : d(new Impl)
{
    d->owner = this;
}

Database::~Database()
{
    if (!d)
        return;
    try {
        detach();
    } catch (...) {
        // A failed detach (a server gone away) must not escape a destructor.
        fb::release(d->att);
    }
    for (Transaction::Impl* t : d->transactions)
        t->db = nullptr;
}

Database::Database(Database&& other) noexcept : d(std::move(other.d))
{
    if (d)
        d->owner = this;
}

Database& Database::operator=(Database&& other) noexcept
{
    if (this != &other) {
        Database old(std::move(*this));
        d = std::move(other.d);
        if (d)
            d->owner = this;
    }
    return *this;
}

void Database::attach(const ConnectParams& params)
{
    open(params, false, 0, {});
}

void Database::create(const ConnectParams& params, int pageSize, const QString& defaultCharset)
{
    open(params, true, pageSize, defaultCharset);
}

void Database::open(const ConnectParams& params, bool create, int pageSize, const QString& defaultCharset)
{
    if (!d) {
        d.reset(new Impl);
        d->owner = this;
    }
    if (d->att)
        detach();
    detail::AntesDeAnexar();
    fb::call([&] {
        fb::ThrowStatusWrapper* st = &d->status;
        fb::IXpbBuilder* dpb = makeDpb(st, params);
        try {
            const QByteArray name = params.database.toUtf8();
            if (create) {
                dpb->insertInt(st, isc_dpb_page_size, pageSize);
                dpb->insertInt(st, isc_dpb_sql_dialect, 3);
                if (!defaultCharset.isEmpty())
                    dpb->insertString(st, isc_dpb_set_db_charset, defaultCharset.toUtf8().constData());
                d->att = fb::provider()->createDatabase(st, name.constData(), dpb->getBufferLength(st), dpb->getBuffer(st));
            } else {
                d->att = fb::provider()->attachDatabase(st, name.constData(), dpb->getBufferLength(st), dpb->getBuffer(st));
            }
        } catch (...) {
            dpb->dispose();
            throw;
        }
        dpb->dispose();
    });
    d->params = params;
}

void Database::detach()
{
    if (!d || !d->att)
        return;
    d->releaseDependents();
    try {
        d->att->detach(&d->status);  // releases the interface on success
        d->att = nullptr;
    } catch (const fb::FbException& e) {
        fb::release(d->att);
        throw fb::toDbError(e);
    }
}

void Database::drop()
{
    if (!d || !d->att)
        throw DbError(QStringLiteral("The database is not attached"));
    d->releaseDependents();
    fb::call([&] {
        d->att->dropDatabase(&d->status);
        d->att = nullptr;
    });
}

bool Database::attached() const
{
    return d && d->att;
}

const ConnectParams& Database::params() const
{
    static const ConnectParams none;
    return d ? d->params : none;
}

}  // namespace db
