#include "db_target.h"

using namespace db;

namespace {

class TransactionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.attach(target.fresh());
        dbtest::ddl(db, {"create table t (id integer not null primary key, v varchar(10))"});
    }
    int count(Transaction& t) { return Query::scalar(t, "select count(*) from t").toInt(); }

    dbtest::Target target;
    Database db;
};

}  // namespace

TEST_F(TransactionTest, ParametersParse)
{
    const auto o = TransactionOptions::fromParams({"read_committed", "rec_version", "nowait"});
    EXPECT_EQ(o.isolation, TransactionOptions::Isolation::ReadCommitted);
    EXPECT_TRUE(o.recordVersion);
    EXPECT_FALSE(o.wait);
    const auto s = TransactionOptions::fromParams({"concurrency", "WAIT", "read"});
    EXPECT_EQ(s.isolation, TransactionOptions::Isolation::Snapshot);
    EXPECT_TRUE(s.wait);
    EXPECT_TRUE(s.readOnly);
    EXPECT_THROW(TransactionOptions::fromParams({"autocommit"}), DbError);
}

// One writer leaves its insert uncommitted; each reader on the same
// attachment sees what its own parameters say.
TEST_F(TransactionTest, ReadersOnOneAttachmentFollowTheirParameters)
{
    Transaction writer(db, TransactionOptions::fromParams({"read_committed", "rec_version", "nowait"}));
    Transaction snapshot(db, TransactionOptions::fromParams({"concurrency", "nowait"}));
    snapshot.start();  // before anything is written
    Query::exec(writer, "insert into t values (1, 'a')");
    EXPECT_EQ(count(writer), 1);

    Transaction recVersion(db, TransactionOptions::fromParams({"read_committed", "rec_version", "nowait"}));
    EXPECT_EQ(count(recVersion), 0);  // reads the last committed version

    Transaction noRecVersion(db, TransactionOptions::fromParams({"read_committed", "no_rec_version", "nowait"}));
    try {
        count(noRecVersion);
        ADD_FAILURE() << "an uncommitted row did not stop a no_rec_version reader";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.hasGds(gds::lockConflict) || e.hasGds(gds::deadlock)) << e.what();
    }

    // a nowait writer meets the uncommitted key at once
    Transaction other(db, TransactionOptions::fromParams({"read_committed", "rec_version", "nowait"}));
    EXPECT_THROW(Query::exec(other, "insert into t values (1, 'c')"), DbError);

    writer.commitRetaining();
    EXPECT_TRUE(writer.active());
    EXPECT_EQ(count(recVersion), 1);  // read committed sees it now
    EXPECT_EQ(count(snapshot), 0);    // the snapshot still does not
    snapshot.commit();
    EXPECT_EQ(count(snapshot), 1);    // a new snapshot does
    writer.commit();
}

TEST_F(TransactionTest, FailingStatementLeavesTransactionAndAttachmentUsable)
{
    Transaction t(db);
    Query::exec(t, "insert into t values (1, 'a')");
    try {
        Query::exec(t, "insert into t values (1, 'b')");
        ADD_FAILURE() << "duplicate key stored";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.hasGds(gds::uniqueKeyViolation));
        EXPECT_EQ(e.sqlState(), "23000");
        EXPECT_TRUE(e.message().contains("violation of PRIMARY or UNIQUE KEY")) << e.what();
    }
    EXPECT_THROW(Query::exec(t, "select nonsense from nowhere"), DbError);
    Query::exec(t, "insert into t values (2, 'c')");
    t.commit();

    Transaction r(db);
    EXPECT_EQ(count(r), 2);  // only the failing statement was undone

    Query::exec(r, "insert into t values (3, 'd')");
    r.rollback();
    EXPECT_FALSE(r.active());
    EXPECT_EQ(count(r), 2);
    r.rollbackRetaining();  // started again by the count above
    EXPECT_TRUE(r.active());
}

TEST_F(TransactionTest, EndingATransactionClosesItsCursorsAndDestroyingRollsBack)
{
    {
        Transaction t(db);
        Query::exec(t, "insert into t values (1, 'a')");
        Query::exec(t, "insert into t values (2, 'b')");
        t.commit();
    }
    Transaction t(db);
    Query q(t);
    q.prepare("select id from t order by id");
    q.execute();
    ASSERT_TRUE(q.next());
    t.commit();
    EXPECT_FALSE(q.next());  // the cursor went with the transaction
    EXPECT_THROW(t.commit(), DbError);
    t.start();
    EXPECT_THROW(t.start(), DbError);
    t.rollback();

    {
        Transaction gone(db);
        Query::exec(gone, "delete from t");
    }  // rolled back
    Transaction r(db);
    EXPECT_EQ(count(r), 2);
}
