#include "db_target.h"

#include <QCoreApplication>
#include <QFile>

using namespace db;
using dbtest::kServer;

TEST(Services, BackupThenRestoreGivesTheSameRows)
{
    dbtest::Target target;
    const ConnectParams source = target.fresh("src");
    {
        Database db;
        db.attach(source);
        dbtest::ddl(db, {"create table t (id integer not null primary key, v varchar(20), d date)"});
        Transaction t(db);
        Query q(t);
        q.prepare("insert into t values (?, ?, ?)");
        const QList<QList<Value>> rows = {{1, "AÇÃO", QDate(1890, 1, 1)}, {2, "São João", QDate(2040, 5, 6)}, {3, Value(), Value()}};
        for (const auto& r : rows) {
            for (int i = 0; i < r.size(); ++i)
                q.bind(i, r[i]);
            q.execute();
        }
        t.commit();
    }  // detached: the embedded engine lets only one process open a file, but ours is the only one

    Services svc(target.services());
    const QString backup = target.file("src.fbk");
    QStringList lines;
    svc.backup(source.database, backup, [&](const QString& l) { lines << l; });
    EXPECT_FALSE(lines.isEmpty());

    ConnectParams restored = target.unused("restored");
    restored.password = source.password;
    svc.restore(backup, restored.database, false, {});
    EXPECT_THROW(svc.restore(backup, restored.database, false, {}), DbError);  // exists: create refuses
    svc.restore(backup, restored.database, true, [](const QString&) {});      // replace overwrites

    Database db;
    db.attach(restored);
    Transaction t(db);
    Query q(t);
    q.prepare("select id, v, d from t order by id");
    q.execute();
    QStringList got;
    while (q.next())
        got << q.value(0).toString() + "|" + q.value(1).toString() + "|" + q.value(2).toString();
    EXPECT_EQ(got, QStringList({"1|AÇÃO|1890-01-01", "2|São João|2040-05-06", "3||"}));
}

TEST(Services, RestoreOptions)
{
    dbtest::Target target;
    const ConnectParams source = target.fresh("opt");
    {
        Database db;
        db.attach(source);
        dbtest::ddl(db, {"create table t (id integer not null primary key, v varchar(20))", "create index t_v on t (v)"});
    }
    Services svc(target.services());
    const QString backup = target.file("opt.fbk");
    svc.backup(source.database, backup);

    ConnectParams restored = target.unused("opt_restored");
    restored.password = source.password;
    RestoreOptions options;
    options.pageSize = 16384;
    options.deactivateIndexes = true;
    svc.restore(backup, restored.database, options);
    options.replace = true;
    options.deactivateIndexes = false;
    options.pageSize = 8192;
    {
        Database db;
        db.attach(restored);
        Transaction t(db);
        EXPECT_EQ(Query::scalar(t, "select mon$page_size from mon$database").toInt(), 16384);
        EXPECT_EQ(Query::scalar(t, "select rdb$index_inactive from rdb$indices where rdb$index_name = 'T_V'").toInt(), 1);
    }
    svc.restore(backup, restored.database, options);  // replaces, indexes active
    Database db;
    db.attach(restored);
    Transaction t(db);
    EXPECT_EQ(Query::scalar(t, "select mon$page_size from mon$database").toInt(), 8192);
    EXPECT_EQ(Query::scalar(t, "select coalesce(rdb$index_inactive, 0) from rdb$indices where rdb$index_name = 'T_V'").toInt(), 0);
}

TEST(Services, ARestoreThatLeavesTheDatabaseOfflineFails)
{
    dbtest::Target target;
    const ConnectParams source = target.fresh("fk");
    {
        Database db;
        db.attach(source);
        dbtest::ddl(db, {"create table pai (id varchar(20) not null primary key)",
                         "create table filho (id integer not null primary key, pid varchar(20) references pai (id))"});
        Transaction t(db);
        Query::exec(t, "insert into pai values ('K9a8b7c6d5')");
        Query::exec(t, "insert into filho values (1, 'K9a8b7c6d5')");
        t.commit();
    }
    Services svc(target.services());
    const QString backup = target.file("fk.fbk");
    svc.backup(source.database, backup);
    // The parent's key changes inside the backup (its rows follow its name),
    // so the child's foreign key cannot be activated by the restore.
    {
        QFile f(backup);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        qsizetype at = -1;
        for (qsizetype i = bytes.indexOf("K9a8b7c6d5"); i >= 0 && at < 0; i = bytes.indexOf("K9a8b7c6d5", i + 1))
            if (bytes.lastIndexOf("PAI", i) > bytes.lastIndexOf("FILHO", i))
                at = i;
        ASSERT_GT(at, 0);
        bytes[at] = 'X';
        f.seek(0);
        f.write(bytes);
    }
    ConnectParams restored = target.unused("fk_restored");
    restored.password = source.password;
    try {
        svc.restore(backup, restored.database, false);
        FAIL() << "the restore must fail";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains("FOREIGN KEY")) << e.message().toStdString();
    }
    RestoreOptions inactive;
    inactive.replace = true;
    inactive.deactivateIndexes = true;
    svc.restore(backup, restored.database, inactive);
    Database db;
    db.attach(restored);
    Transaction t(db);
    EXPECT_EQ(Query::scalar(t, "select id from pai").toString(), "X9a8b7c6d5");
}

TEST(Services, FailuresAndProperties)
{
    dbtest::Target target;
    const ConnectParams p = target.fresh("props");
    Services svc(target.services());
    EXPECT_THROW(svc.backup(p.database, "/nonexistent-folder/x.fbk"), DbError);
    EXPECT_THROW(svc.restore(target.file("missing.fbk"), target.file("never.fdb"), false), DbError);
    EXPECT_THROW(svc.sweep(target.file("missing.fdb")), DbError);

    auto forcedWrites = [&] {
        Database db;
        db.attach(p);
        Transaction t(db);
        return Query::scalar(t, "select mon$forced_writes from mon$database").toInt();
    };
    svc.setForcedWrites(p.database, true);
    EXPECT_EQ(forcedWrites(), 1);
    svc.setForcedWrites(p.database, false);
    EXPECT_EQ(forcedWrites(), 0);
    svc.sweep(p.database);
}

TEST(Services, UsersOnTheServer)
{
    if (!kServer)
        GTEST_SKIP() << "user maintenance is a server matter";
    dbtest::Target target;
    Services svc(target.services());
    const QStringList before = svc.users();
    EXPECT_TRUE(before.contains("SYSDBA"));
    EXPECT_TRUE(before.contains("MORV"));  // the fixture gives the program its login

    const QString name = "GKT" + QString::number(QCoreApplication::applicationPid());
    svc.addUser(name, "pw'; x");
    EXPECT_TRUE(svc.users().contains(name));
    EXPECT_THROW(svc.addUser(name, "again"), DbError);

    ConnectParams asUser = target.fresh("users");
    asUser.user = name;
    asUser.password = "pw'; x";
    Database db;
    db.attach(asUser);  // the new login works
    db.detach();

    svc.deleteUser(name);
    EXPECT_FALSE(svc.users().contains(name));
    EXPECT_THROW(db.attach(asUser), DbError);

    Services wrong({target.server().serviceHost, "SYSDBA", "not-the-password"});
    EXPECT_THROW(wrong.users(), DbError);
}

TEST(Services, AFileCopiedToTheServerOpensForWriting)
{
    if (!kServer)
        GTEST_SKIP() << "copying into the server's folder is a server matter";
    dbtest::Target target;
    auto dir = testsupport::makeTempDir();
    const ConnectParams local = testsupport::freshDatabase(dir->path(), "local.fdb");
    const auto copy = testsupport::copyToServer(local.database, "copy");
    Database db;
    ConnectParams p;
    p.database = copy.remote;
    p.password = target.server().sysdbaPassword;
    db.attach(p);
    dbtest::ddl(db, {"create table t (id integer)"});
}
