#pragma once
// Shared helpers for tests: private folders, fresh databases on the
// embedded engine, and the Firebird server that the `firebird_server`
// CTest fixture starts for tests labelled `server`.
#include "platform/db/database.h"
#include "platform/db/value.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace testsupport {

// A private temporary folder for one test (removed with the object).
std::unique_ptr<QTemporaryDir> makeTempDir();

// Runs statements on a database file in a connection of its own, in one
// committed transaction; `params[i]` are the values of statement i.
void execOnFile(const QString& file, const QStringList& statements, const QList<QList<db::Value>>& params = {});

// Every row of a select on a database file, each value as trimmed text.
QList<QStringList> selectOnFile(const QString& file, const QString& sql, const QList<db::Value>& params = {});
// The same, each value typed as the database delivers it (NULL told from
// the empty text, nothing trimmed).
QList<QList<db::Value>> selectValuesOnFile(const QString& file, const QString& sql,
                                           const QList<db::Value>& params = {});

// A text of exactly `n` characters that starts with `inicio` and goes on
// with upper-case words and blanks (which a save's name and accent folding
// leaves as it is), never ending in a blank: a value at its column's full
// length.
QString textoCheio(int n, const QString& inicio);

// Creates a fresh, empty database file `name` in `dir` on the embedded
// engine (page size 8192, WIN1252 default, forced writes off) and answers
// the parameters to attach it.
db::ConnectParams freshDatabase(const QString& dir, const QString& name = "test.fdb");

// The test server (see tests/support/firebird_server.sh). Values come from
// the state file the fixture writes into the build folder.
struct Server {
    QString host;             // "127.0.0.1/<port>": the prefix of "host:/path" names
    QString serviceHost;      // same, for db::ServiceParams::host
    QString dataDir;          // a folder the server owns and writes
    QString sysdbaPassword;   // GKUVE_TEST_SYSDBA_PASSWORD, default "masterkey"
    QString userPassword;     // GKUVE_TEST_DB_PASSWORD, default "wobn": the program's login MORV
    QString owner;            // the user the server runs as (owns the files it opens)
};

// The running test server; `ok` is false when the fixture did not start
// one, and `why` says so (server tests then fail with that text).
struct ServerState {
    bool ok = false;
    QString why;
    Server server;
};
ServerState testServer();

// A fresh path in the server's folder that no other test uses, as the
// server sees it ("/…/fbserver/data/<prefix>-<unique>.fdb"), and the same
// with the host prefix for db::ConnectParams::database.
struct ServerPath {
    QString local;   // path on the server
    QString remote;  // "host:path"
};
ServerPath serverDatabasePath(const QString& prefix = "t");

// Copies a database file (a template copy, a fixture) into the server's
// folder under a fresh name, owned by the server's user so that it can open
// it for writing; answers where it lies.
ServerPath copyToServer(const QString& file, const QString& prefix = "t");

// Creates a fresh empty database through the server, logged in as SYSDBA,
// and answers the parameters to attach it (as SYSDBA).
db::ConnectParams freshServerDatabase(const QString& prefix = "t");

}  // namespace testsupport
