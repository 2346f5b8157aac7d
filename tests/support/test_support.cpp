#include "test_support.h"

#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/db/services.h"
#include "support/test_paths.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QUuid>

#include <pwd.h>
#include <unistd.h>

namespace testsupport {

std::unique_ptr<QTemporaryDir> makeTempDir()
{
    auto dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/gkuve-test-XXXXXX"));
    if (!dir->isValid())
        throw db::DbError(QStringLiteral("Cannot create a temporary folder: %1").arg(dir->errorString()));
    return dir;
}

db::ConnectParams freshDatabase(const QString& dir, const QString& name)
{
    db::ConnectParams p;
    p.database = QDir(dir).filePath(name);
    {
        db::Database db;
        db.create(p);
    }
    // Tests need no flush on every write.
    db::Services({}).setForcedWrites(p.database, false);
    return p;
}

namespace {

QString env(const char* name, const QString& fallback)
{
    const QByteArray v = qgetenv(name);
    return v.isEmpty() ? fallback : QString::fromLocal8Bit(v);
}

}  // namespace

ServerState testServer()
{
    ServerState s;
    const QString build = binaryDir();
    QFile f(build + QStringLiteral("/fbserver.state"));
    if (!f.open(QIODevice::ReadOnly)) {
        s.why = QStringLiteral("no test server: %1 is missing (the firebird_server fixture did not start one)").arg(f.fileName());
        return s;
    }
    QString port;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const int eq = int(line.indexOf('='));
        if (eq < 0)
            continue;
        const QByteArray key = line.left(eq);
        const QString value = QString::fromLocal8Bit(line.mid(eq + 1)).trimmed();
        if (key == "port")
            port = value;
        else if (key == "data")
            s.server.dataDir = value;
        else if (key == "owner")
            s.server.owner = value;
    }
    if (port.isEmpty() || s.server.dataDir.isEmpty()) {
        s.why = QStringLiteral("the test server did not start (see the firebird_server_start test)");
        return s;
    }
    s.server.host = QStringLiteral("127.0.0.1/") + port;
    s.server.serviceHost = s.server.host;
    s.server.sysdbaPassword = env("GKUVE_TEST_SYSDBA_PASSWORD", QStringLiteral("masterkey"));
    s.server.userPassword = env("GKUVE_TEST_DB_PASSWORD", QStringLiteral("wobn"));
    s.ok = true;
    return s;
}

ServerPath serverDatabasePath(const QString& prefix)
{
    const ServerState s = testServer();
    if (!s.ok)
        throw db::DbError(s.why);
    const QString unique = QUuid::createUuid().toString(QUuid::Id128).left(12);
    ServerPath p;
    p.local = s.server.dataDir + QLatin1Char('/') + prefix + QLatin1Char('-') + unique + QStringLiteral(".fdb");
    p.remote = s.server.host + QLatin1Char(':') + p.local;
    return p;
}

ServerPath copyToServer(const QString& file, const QString& prefix)
{
    const ServerState s = testServer();
    if (!s.ok)
        throw db::DbError(s.why);
    const ServerPath p = serverDatabasePath(prefix);
    if (!QFile::copy(file, p.local))
        throw db::DbError(QStringLiteral("Cannot copy %1 to %2").arg(file, p.local));
    QFile::setPermissions(p.local, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    if (const passwd* pw = getpwnam(s.server.owner.toLocal8Bit().constData())) {
        if (::chown(QFile::encodeName(p.local).constData(), pw->pw_uid, pw->pw_gid) != 0)
            throw db::DbError(QStringLiteral("Cannot give %1 to %2").arg(p.local, s.server.owner));
    }
    return p;
}

db::ConnectParams freshServerDatabase(const QString& prefix)
{
    const ServerState s = testServer();
    if (!s.ok)
        throw db::DbError(s.why);
    db::ConnectParams p;
    p.database = serverDatabasePath(prefix).remote;
    p.user = QStringLiteral("SYSDBA");
    p.password = s.server.sysdbaPassword;
    {
        db::Database db;
        db.create(p);
    }
    db::Services({s.server.serviceHost, QStringLiteral("SYSDBA"), s.server.sysdbaPassword}).setForcedWrites(p.database, false);
    return p;
}

void execOnFile(const QString& file, const QStringList& statements, const QList<QList<db::Value>>& params) {
  db::Database d;
  db::ConnectParams p;
  p.database = file;
  d.attach(p);
  db::Transaction t(d);
  t.start();
  for (int i = 0; i < statements.size(); ++i)
    db::Query::exec(t, statements.at(i), i < params.size() ? params.at(i) : QList<db::Value>{});
  t.commit();
}

QList<QList<db::Value>> selectValuesOnFile(const QString& file, const QString& sql, const QList<db::Value>& params) {
  db::Database d;
  db::ConnectParams p;
  p.database = file;
  d.attach(p);
  db::Transaction t(d);
  db::Query q(t);
  q.prepare(sql);
  for (int i = 0; i < params.size(); ++i) q.bind(i, params.at(i));
  q.execute();
  QList<QList<db::Value>> rows;
  while (q.next()) {
    QList<db::Value> row;
    for (int i = 0; i < q.columnCount(); ++i) row << q.value(i);
    rows << row;
  }
  return rows;
}

QString textoCheio(int n, const QString& inicio) {
  static const QStringList palavras{"ANA", "BEATRIZ", "CARLOS", "DIAS", "EDUARDO", "FERREIRA", "GOMES", "HELENA"};
  QString t = inicio;
  for (int i = 0; t.size() < n; ++i) t += ' ' + palavras.at(i % palavras.size());
  t.truncate(n);
  if (t.endsWith(' ')) t[n - 1] = 'X';
  return t;
}

QList<QStringList> selectOnFile(const QString& file, const QString& sql, const QList<db::Value>& params) {
  QList<QStringList> rows;
  for (const QList<db::Value>& values : selectValuesOnFile(file, sql, params)) {
    QStringList row;
    for (const db::Value& v : values) row << v.toString().trimmed();
    rows << row;
  }
  return rows;
}

}  // namespace testsupport
