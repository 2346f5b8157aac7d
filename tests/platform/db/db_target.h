#pragma once
// The same database tests run twice: on the embedded engine (files in a
// private temporary folder) and, built with GKUVE_DB_SERVER, against the
// test server of the firebird_server fixture.
#include "platform/db/db.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace dbtest {

#ifdef GKUVE_DB_SERVER
inline constexpr bool kServer = true;
#else
inline constexpr bool kServer = false;
#endif

class Target {
public:
    Target()
    {
        if (kServer) {
            const auto s = testsupport::testServer();
            if (!s.ok)
                throw db::DbError(s.why);
            m_server = s.server;
        } else {
            m_dir = testsupport::makeTempDir();
        }
    }

    // A fresh empty database (WIN1252 default), not attached.
    db::ConnectParams fresh(const QString& name = "t")
    {
        return kServer ? testsupport::freshServerDatabase(name)
                       : testsupport::freshDatabase(m_dir->path(), name + ".fdb");
    }
    // A name for a database that does not exist yet.
    db::ConnectParams unused(const QString& name)
    {
        db::ConnectParams p;
        if (kServer) {
            p.database = testsupport::serverDatabasePath(name).remote;
            p.password = m_server.sysdbaPassword;
        } else {
            p.database = m_dir->filePath(name + ".fdb");
        }
        return p;
    }
    db::ServiceParams services() const
    {
        return kServer ? db::ServiceParams{m_server.serviceHost, "SYSDBA", m_server.sysdbaPassword} : db::ServiceParams{};
    }
    // A file in a folder that the engine doing the work may write.
    QString file(const QString& name) const
    {
        return (kServer ? m_server.dataDir : m_dir->path()) + "/" + name;
    }
    const testsupport::Server& server() const { return m_server; }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    testsupport::Server m_server;
};

// Runs DDL in a transaction of its own and commits.
inline void ddl(db::Database& db, const QStringList& statements)
{
    db::Transaction t(db, db::TransactionOptions::fromParams({"concurrency", "wait"}));
    db::runScript(t, statements);
    t.commit();
}

}  // namespace dbtest
