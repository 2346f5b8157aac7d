#include "db_target.h"

#include <QFile>
#include <QTcpServer>

using namespace db;
using dbtest::kServer;

TEST(Database, CreateAttachDrop)
{
    dbtest::Target target;
    const ConnectParams p = target.unused("life");
    ConnectParams withPassword = p;
    {
        Database db;
        db.create(withPassword);
        ASSERT_TRUE(db.attached());
        dbtest::ddl(db, {"create table t (id integer not null primary key)"});
        db.detach();
        EXPECT_FALSE(db.attached());

        db.attach(withPassword);
        Transaction t(db);
        EXPECT_EQ(Query::scalar(t, "select trim(rdb$character_set_name) from rdb$database").toString(), "WIN1252");
        EXPECT_EQ(Query::scalar(t, "select count(*) from t").toInt(), 0);
        t.commit();
        // creating over an existing file refuses and keeps it
        Database other;
        EXPECT_THROW(other.create(withPassword), DbError);
        db.drop();
        EXPECT_FALSE(db.attached());
    }
    if (!kServer) {
        EXPECT_FALSE(QFile::exists(p.database));
    }
    Database gone;
    EXPECT_THROW(gone.attach(withPassword), DbError);
}

TEST(Database, FailuresAreClearErrors)
{
    dbtest::Target target;
    QTcpServer probe;  // a port with nobody listening
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 deadPort = probe.serverPort();
    probe.close();

    struct Case {
        const char* what;
        ConnectParams params;
        const char* expected;  // part of the engine's message
    };
    QList<Case> cases;
    cases.append({"missing file", target.unused("missing"), "No such file"});
    ConnectParams down;
    down.database = QStringLiteral("127.0.0.1/%1:/nowhere/x.fdb").arg(deadPort);
    down.password = "x";
    cases.append({"server down", down, "Unable to complete network request"});
    if (kServer) {
        ConnectParams wrong = target.fresh("wrongpw");
        wrong.password = "not-the-password";
        cases.append({"wrong password", wrong, "user name and password are not defined"});
        ConnectParams unknownUser = wrong;
        unknownUser.user = "NOBODY";
        cases.append({"unknown user", unknownUser, "user name and password are not defined"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Database db;
        try {
            db.attach(c.params);
            ADD_FAILURE() << "attach succeeded";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.message().contains(c.expected)) << e.what();
            EXPECT_NE(e.gdsCode(), 0);
            EXPECT_NE(e.sqlCode(), 0);
            EXPECT_FALSE(e.message().contains("not-the-password"));
        }
        EXPECT_FALSE(db.attached());
    }
}

TEST(Database, DetachRollsBackAndOutlivingObjectsAreSafe)
{
    dbtest::Target target;
    const ConnectParams p = target.fresh();
    auto db = std::make_unique<Database>();
    db->attach(p);
    dbtest::ddl(*db, {"create table t (id integer)"});

    auto t = std::make_unique<Transaction>(*db);
    auto q = std::make_unique<Query>(*t);
    q->prepare("insert into t values (1)");
    q->execute();
    auto sel = std::make_unique<Query>(*t);
    sel->prepare("select id from t");
    sel->execute();
    ASSERT_TRUE(sel->next());

    db->detach();  // open transaction and cursor: rolled back and closed, no error
    EXPECT_FALSE(t->active());
    EXPECT_FALSE(q->prepared());
    EXPECT_THROW(q->execute(), DbError);

    db->attach(p);
    Transaction check(*db);
    EXPECT_EQ(Query::scalar(check, "select count(*) from t").toInt(), 0);
    check.commit();

    // the database goes first: the transaction and queries left behind must not crash
    t->start();
    q->prepare("insert into t values (2)");
    q->execute();
    db.reset();
    EXPECT_FALSE(t->active());
    EXPECT_THROW(q->execute(), DbError);
    EXPECT_THROW(t->start(), DbError);
    q.reset();
    sel.reset();
    t.reset();

    Database again;
    again.attach(p);
    Transaction after(again);
    EXPECT_EQ(Query::scalar(after, "select count(*) from t").toInt(), 0);
}

TEST(Database, MovedDatabaseKeepsItsTransactions)
{
    dbtest::Target target;
    Database a;
    a.attach(target.fresh());
    Transaction t(a);
    t.start();
    Database b(std::move(a));
    EXPECT_TRUE(b.attached());
    EXPECT_EQ(&t.database(), &b);
    EXPECT_EQ(Query::scalar(t, "select 1 from rdb$database").toInt(), 1);
    t.commit();
}
