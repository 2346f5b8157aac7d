// The engine's service manager: the embedded engine's ("service_mgr") or a
// server's ("host:service_mgr"). Each call attaches, runs one action and
// reads its output to the end, so that errors of the action surface here.
#include "platform/db/services.h"
#include "platform/db/database.h"
#include "platform/db/db_error.h"
#include "platform/db/fb_api.h"
#include "platform/db/query.h"
#include "platform/db/signal_shutdown.h"
#include "platform/db/transaction.h"

#include <QDeadlineTimer>
#include <QThread>

#include <vector>

namespace db {

namespace {

// A service request block, built by hand: action byte, then clumplets.
class Spb {
public:
    explicit Spb(unsigned char action) { m_b.push_back(action); }
    Spb& text(unsigned char tag, const QString& s)
    {
        const QByteArray u = s.toUtf8();
        m_b.push_back(tag);
        m_b.push_back(static_cast<unsigned char>(u.size() & 0xff));
        m_b.push_back(static_cast<unsigned char>((u.size() >> 8) & 0xff));
        m_b.insert(m_b.end(), u.begin(), u.end());
        return *this;
    }
    Spb& int32(unsigned char tag, quint32 v)
    {
        m_b.push_back(tag);
        for (int i = 0; i < 4; ++i)
            m_b.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xff));
        return *this;
    }
    Spb& byte(unsigned char tag, unsigned char v)
    {
        m_b.push_back(tag);
        m_b.push_back(v);
        return *this;
    }
    Spb& tag(unsigned char t)
    {
        m_b.push_back(t);
        return *this;
    }
    unsigned size() const { return unsigned(m_b.size()); }
    const unsigned char* data() const { return m_b.data(); }

private:
    std::vector<unsigned char> m_b;
};

class Session {
public:
    explicit Session(const ServiceParams& p)
    {
        const QString name = p.host.isEmpty() ? QStringLiteral("service_mgr") : p.host + QStringLiteral(":service_mgr");
        detail::AntesDeAnexar();
        fb::call([&] {
            fb::IXpbBuilder* spb = fb::util()->getXpbBuilder(&m_status, fb::IXpbBuilder::SPB_ATTACH, nullptr, 0);
            try {
                spb->insertTag(&m_status, isc_spb_utf8_filename);
                if (!p.user.isEmpty())
                    spb->insertString(&m_status, isc_spb_user_name, p.user.toUtf8().constData());
                if (!p.password.isEmpty())
                    spb->insertString(&m_status, isc_spb_password, p.password.toUtf8().constData());
                m_svc = fb::provider()->attachServiceManager(&m_status, name.toUtf8().constData(),
                                                             spb->getBufferLength(&m_status), spb->getBuffer(&m_status));
            } catch (...) {
                spb->dispose();
                throw;
            }
            spb->dispose();
        });
    }
    ~Session()
    {
        if (!m_svc)
            return;
        try {
            m_svc->detach(&m_status);
        } catch (const fb::FbException&) {
            m_svc->release();
        }
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    void start(const Spb& spb)
    {
        fb::call([&] { m_svc->start(&m_status, spb.size(), spb.data()); });
    }

    // Reads the action's text output line by line until it ends.
    void drainLines(const Progress& progress)
    {
        const unsigned char items[] = {isc_info_svc_line};
        std::vector<unsigned char> res(16384);
        fb::call([&] {
            for (bool done = false; !done;) {
                m_svc->query(&m_status, 0, nullptr, sizeof items, items, unsigned(res.size()), res.data());
                const unsigned char* q = res.data();
                const unsigned char* end = q + res.size();
                while (q < end && *q != isc_info_end) {
                    const unsigned char item = *q++;
                    if (item == isc_info_svc_line) {
                        const unsigned len = unsigned(isc_portable_integer(q, 2));
                        q += 2;
                        if (len == 0) {
                            done = true;
                            break;
                        }
                        if (progress)
                            progress(fb::fromEngine(reinterpret_cast<const char*>(q), int(len)));
                        q += len;
                    } else if (item == isc_info_truncated || item == isc_info_data_not_ready) {
                        break;
                    } else {
                        done = true;
                        break;
                    }
                }
            }
        });
    }

    QStringList users()
    {
        // The list may come in several replies; gather its bytes, then read them.
        const unsigned char items[] = {isc_info_svc_get_users};
        std::vector<unsigned char> res(16384);
        QByteArray data;
        fb::call([&] {
            for (bool more = true; more;) {
                more = false;
                m_svc->query(&m_status, 0, nullptr, sizeof items, items, unsigned(res.size()), res.data());
                const unsigned char* q = res.data();
                const unsigned char* end = q + res.size();
                while (q < end && *q != isc_info_end) {
                    const unsigned char item = *q++;
                    if (item == isc_info_svc_get_users) {
                        const unsigned len = unsigned(isc_portable_integer(q, 2));
                        q += 2;
                        data.append(reinterpret_cast<const char*>(q), qsizetype(std::min<size_t>(len, size_t(end - q))));
                        q += len;
                        more = len > 0;
                    } else if (item == isc_info_truncated || item == isc_info_data_not_ready) {
                        more = true;
                        break;
                    } else {
                        break;
                    }
                }
            }
        });
        QStringList names;
        const auto* q = reinterpret_cast<const unsigned char*>(data.constData());
        const auto* stop = q + data.size();
        while (q < stop) {
            const unsigned char tag = *q++;
            switch (tag) {
            case isc_spb_sec_username:
            case isc_spb_sec_firstname:
            case isc_spb_sec_middlename:
            case isc_spb_sec_lastname: {
                const unsigned len = unsigned(isc_portable_integer(q, 2));
                q += 2;
                if (tag == isc_spb_sec_username)
                    names.append(fb::fromEngine(reinterpret_cast<const char*>(q), int(len)));
                q += len;
                break;
            }
            case isc_spb_sec_userid:
            case isc_spb_sec_groupid:
            case isc_spb_sec_admin:
                q += 4;
                break;
            default:
                q = stop;  // unknown clumplet: stop rather than misread
            }
        }
        return names;
    }

private:
    fb::Status m_status;
    fb::IService* m_svc = nullptr;
};

}  // namespace

Services::Services(ServiceParams params) : m_params(std::move(params)) {}

namespace {

// A database path as the service's engine sees it: "host:" of this service is dropped.
QString enginePath(const ServiceParams& p, const QString& path)
{
    if (!p.host.isEmpty() && path.startsWith(p.host + QLatin1Char(':')))
        return path.mid(p.host.size() + 1);
    return path;
}

// A database a service has just finished with is not at once free: the
// engine closes it after the service's own attachment ends, and meanwhile
// refuses an attachment as "shut down" and a new database of that name as
// "in use". The window is short, but on a busy machine it outlasts the next
// step, so such a step is tried again until the engine lets go, for a while.
constexpr int kEngineReleaseMs = 30000;
constexpr int kEngineReleaseStepMs = 50;

bool stillReleasing(const DbError& e) { return e.hasGds(gds::shutdown) || e.hasGds(gds::objectInUse); }

template <typename F>
auto onceReleased(F&& step) -> decltype(step())
{
    const QDeadlineTimer deadline(kEngineReleaseMs);
    for (;;) {
        try {
            return step();
        } catch (const DbError& e) {
            if (!stillReleasing(e) || deadline.hasExpired())
                throw;
        }
        QThread::msleep(kEngineReleaseStepMs);
    }
}

// A restore that cannot activate an index (rows breaking a key) reports it
// in its output only and leaves the database shut down: that restore
// failed, whatever the service's status says. A restore that reported
// nothing wrong is waited for until the engine has closed it and put it
// online.
void requireOnline(const ServiceParams& p, const QString& dbPath, const QStringList& errorLines)
{
    ConnectParams cp;
    cp.database = p.host.isEmpty() || dbPath.startsWith(p.host + QLatin1Char(':')) ? dbPath : p.host + QLatin1Char(':') + dbPath;
    cp.user = p.user;
    cp.password = p.password;
    cp.noDbTriggers = true;
    const auto online = [&] {
        Database db;
        db.attach(cp);
        Transaction t(db);
        if (Query::scalar(t, QStringLiteral("select mon$shutdown_mode from mon$database")).toInt() != 0)
            throw DbError(QStringLiteral("The restored database %1 is not online").arg(dbPath), 0, gds::shutdown);
    };
    try {
        if (errorLines.isEmpty())
            onceReleased(online);
        else
            online();
    } catch (const DbError& e) {
        throw DbError(errorLines.isEmpty() ? e.message() : errorLines.join(QLatin1Char('\n')));
    }
}

}  // namespace

void Services::backup(const QString& dbPath, const QString& backupFile, const Progress& progress)
{
    Spb spb(isc_action_svc_backup);
    spb.text(isc_spb_dbname, enginePath(m_params, dbPath))
        .text(isc_spb_bkp_file, backupFile)
        .int32(isc_spb_options, isc_spb_bkp_ignore_limbo | isc_spb_bkp_non_transportable);
    if (progress)
        spb.tag(isc_spb_verbose);
    // The database may still be closing after the caller's own detach.
    onceReleased([&] {
        Session s(m_params);
        s.start(spb);
        s.drainLines(progress);
    });
}

void Services::restore(const QString& backupFile, const QString& dbPath, bool replace, const Progress& progress)
{
    RestoreOptions options;
    options.replace = replace;
    restore(backupFile, dbPath, options, progress);
}

void Services::restore(const QString& backupFile, const QString& dbPath, const RestoreOptions& options,
                       const Progress& progress)
{
    Spb spb(isc_action_svc_restore);
    // A backup may carry the definition of a shadow, a copy of the database
    // the engine would create at the path the backup names: a backup from
    // elsewhere must not make files outside its target, so shadows are never
    // restored (the database comes back as an ordinary one).
    quint32 flags = (options.replace ? isc_spb_res_replace : isc_spb_res_create) | isc_spb_res_no_shadow;
    if (options.deactivateIndexes)
        flags |= isc_spb_res_deactivate_idx;
    spb.text(isc_spb_bkp_file, backupFile)
        .text(isc_spb_dbname, enginePath(m_params, dbPath))
        .int32(isc_spb_options, flags);
    if (options.pageSize > 0)
        spb.int32(isc_spb_res_page_size, quint32(options.pageSize));
    if (progress)
        spb.tag(isc_spb_verbose);
    QStringList errorLines;
    // A database of that name the engine is still closing (an earlier
    // restore's) makes the new one "in use".
    onceReleased([&] {
        Session s(m_params);
        s.start(spb);
        errorLines.clear();
        s.drainLines([&](const QString& line) {
            const QString text = line.trimmed();
            if (text.contains(QLatin1String("ERROR:")) || text.startsWith(QLatin1String("gbak:cannot")))
                errorLines << text;
            if (progress)
                progress(line);
        });
    });
    requireOnline(m_params, dbPath, errorLines);
}

QStringList Services::users()
{
    Session s(m_params);
    s.start(Spb(isc_action_svc_display_user));
    return s.users();
}

void Services::addUser(const QString& name, const QString& password)
{
    Session s(m_params);
    s.start(Spb(isc_action_svc_add_user).text(isc_spb_sec_username, name).text(isc_spb_sec_password, password));
    s.drainLines({});
}

void Services::deleteUser(const QString& name)
{
    Session s(m_params);
    s.start(Spb(isc_action_svc_delete_user).text(isc_spb_sec_username, name));
    s.drainLines({});
}

void Services::setForcedWrites(const QString& dbPath, bool on)
{
    Session s(m_params);
    s.start(Spb(isc_action_svc_properties)
                .text(isc_spb_dbname, enginePath(m_params, dbPath))
                .byte(isc_spb_prp_write_mode, on ? isc_spb_prp_wm_sync : isc_spb_prp_wm_async));
    s.drainLines({});
}

void Services::sweep(const QString& dbPath)
{
    Session s(m_params);
    s.start(Spb(isc_action_svc_repair)
                .text(isc_spb_dbname, enginePath(m_params, dbPath))
                .int32(isc_spb_options, isc_spb_rpr_sweep_db));
    s.drainLines({});
}

}  // namespace db
