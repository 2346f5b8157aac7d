#pragma once
// One attachment to a Firebird database: a plain path opens the file with
// the embedded engine inside this process, "host:/path" goes to a server.
#include <QString>
#include <memory>

namespace db {

struct ConnectParams {
    QString database;  // "/path/KUVE.GDB" (embedded engine) or "host:/path/KUVE.GDB" (server)
    QString user = "SYSDBA";
    QString password;  // ignored by the embedded engine; never logged
    QString charset = "UTF8";
    QString role;
    int connectTimeout = 0;  // seconds to wait for a server; 0: the engine's default
    // Opens the database without running its database-level triggers (on
    // connect, on transaction, DDL): for a database whose code is not ours
    // to run. Only its owner or the administrator may ask for it.
    bool noDbTriggers = false;
};

class Transaction;

class Database {
public:
    Database();
    ~Database();  // detaches, rolling back transactions still open
    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // All throw DbError (missing file, wrong password, server down...).
    // Attaching or creating while attached detaches first.
    void attach(const ConnectParams& params);
    void create(const ConnectParams& params, int pageSize = 8192, const QString& defaultCharset = "WIN1252");
    void detach();  // rolls back open transactions first; no-op when not attached
    void drop();    // deletes the database file; the attachment must be open

    bool attached() const;
    const ConnectParams& params() const;

    struct Impl;
    Impl* impl() const { return d.get(); }

private:
    void open(const ConnectParams& params, bool create, int pageSize, const QString& defaultCharset);
    std::unique_ptr<Impl> d;
};

}  // namespace db
