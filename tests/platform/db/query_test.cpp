#include "db_target.h"

using namespace db;

namespace {

class QueryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        db.attach(target.fresh());
        dbtest::ddl(db, {"create table allt (id integer not null primary key,"
                         " vc varchar(40), ch char(31), k varchar(31), si smallint, i integer, bi bigint,"
                         " n numeric(15,2), dc decimal(18,4), d double precision, f float,"
                         " dt date, tm time, ts timestamp, bt blob sub_type text, bb blob sub_type binary)"});
    }

    // Writes v into column `col` of a new row and reads it back in another transaction.
    Value roundTrip(const QString& col, const Value& v)
    {
        const int id = ++lastId;
        {
            Transaction w(db);
            Query q(w);
            q.prepare(QStringLiteral("insert into allt (id, %1) values (:id, :v)").arg(col));
            q.bind("id", id);
            q.bind("v", v);
            q.execute();
            EXPECT_EQ(q.rowsAffected(), 1);
            w.commit();
        }
        Transaction r(db);
        Query q(r);
        q.prepare(QStringLiteral("select %1 from allt where id = ?").arg(col));
        q.bind(0, id);
        q.execute();
        EXPECT_TRUE(q.next());
        Value out = q.value(col);
        EXPECT_FALSE(q.next());
        return out;
    }

    dbtest::Target target;
    Database db;
    int lastId = 0;
};

QString repeat(const QString& s, int n)
{
    QString r;
    for (int i = 0; i < n; ++i)
        r += s;
    return r;
}

}  // namespace

TEST_F(QueryTest, EveryTypeRoundTrips)
{
    const QString key31 = "1234567890123456789012345678901";
    const QString accented31 = repeat("ÇÃ", 15) + "Õ";
    QByteArray binary("\x00\x01\xff\xfe zero", 10);
    const QString longText = repeat("AÇÃO São João; ", 5000);  // several blob segments
    struct Case {
        const char* col;
        Value in;
        Value out;
    };
    const Case cases[] = {
        {"vc", Value("AÇÃO"), Value("AÇÃO")},
        {"vc", Value("São João"), Value("São João")},
        {"vc", Value(""), Value("")},  // empty text is not NULL
        {"vc", Value(), Value()},
        {"vc", Value("it's; drop table allt --"), Value("it's; drop table allt --")},
        {"vc", Value(42), Value("42")},
        {"ch", Value(key31), Value(key31)},
        {"ch", Value("ABC"), Value("ABC" + QString(28, ' '))},
        {"k", Value(accented31), Value(accented31)},
        {"si", Value(-32768), Value(qint64(-32768))},
        {"si", Value("  123 "), Value(qint64(123))},
        {"i", Value(2147483647), Value(qint64(2147483647))},
        {"bi", Value(std::numeric_limits<qint64>::min()), Value(std::numeric_limits<qint64>::min())},
        {"bi", Value(std::numeric_limits<qint64>::max()), Value(std::numeric_limits<qint64>::max())},
        {"n", Value::numeric(1234, 2), Value::numeric(1234, 2)},
        {"n", Value(5), Value::numeric(500, 2)},
        {"n", Value("12,345"), Value::numeric(1235, 2)},  // rounded half away from zero
        {"n", Value(-0.005), Value::numeric(-1, 2)},
        {"n", Value::numeric(-1, 0), Value::numeric(-100, 2)},
        {"dc", Value::numeric(-123456789, 4), Value::numeric(-123456789, 4)},
        {"d", Value(3.25), Value(3.25)},
        {"d", Value("1.5e3"), Value(1500.0)},
        {"f", Value(0.25), Value(0.25)},
        {"dt", Value(QDate(1850, 1, 1)), Value(QDate(1850, 1, 1))},
        {"dt", Value(QDate(1899, 12, 31)), Value(QDate(1899, 12, 31))},
        {"dt", Value(QDate(2038, 1, 20)), Value(QDate(2038, 1, 20))},
        {"dt", Value(QDate(1, 1, 1)), Value(QDate(1, 1, 1))},
        {"dt", Value(QDate(9999, 12, 31)), Value(QDate(9999, 12, 31))},
        {"dt", Value("02/01/1900"), Value(QDate(1900, 1, 2))},  // day first, as the program writes dates
        {"dt", Value(QDate()), Value()},
        {"tm", Value(QTime(23, 59, 59, 999)), Value(QTime(23, 59, 59, 999))},
        {"ts", Value(QDateTime(QDate(1800, 5, 6), QTime(7, 8, 9))), Value(QDateTime(QDate(1800, 5, 6), QTime(7, 8, 9)))},
        {"ts", Value(QDateTime(QDate(2100, 1, 1), QTime(0, 0))), Value(QDateTime(QDate(2100, 1, 1), QTime(0, 0)))},
        // a midnight that local daylight saving skipped in some years still stores as given
        {"ts", Value(QDateTime(QDate(2018, 11, 4), QTime(0, 30), Qt::UTC)), Value(QDateTime(QDate(2018, 11, 4), QTime(0, 30)))},
        {"ts", Value(QDate(2040, 2, 29)), Value(QDateTime(QDate(2040, 2, 29), QTime(0, 0)))},
        {"bt", Value(longText), Value(longText)},
        {"bt", Value("AÇÃO"), Value("AÇÃO")},
        {"bt", Value(), Value()},
        {"bb", Value::blob(binary), Value::blob(binary)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.col) + " <- " + c.in.toString().left(40).toStdString());
        const Value got = roundTrip(c.col, c.in);
        EXPECT_EQ(got.kind(), c.out.kind());
        EXPECT_EQ(got.toString(), c.out.toString());
        EXPECT_TRUE(got == c.out) << got.toString().left(60).toStdString();
    }
}

TEST_F(QueryTest, ValuesThatCannotBeStoredAreRefused)
{
    struct Case {
        const char* col;
        Value in;
        bool engineError;  // the engine's (with codes) or the layer's own
    };
    const Case cases[] = {
        {"i", Value("abc"), false},
        {"i", Value(""), false},
        {"i", Value(QDate(2020, 1, 1)), false},
        {"si", Value(40000), true},
        {"dt", Value("2020-13-45"), false},
        {"dt", Value(7), false},
        {"vc", Value(QString(41, 'x')), true},
        {"k", Value(QString(32, QChar(0x00C7))), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.col) + " <- " + c.in.toString().toStdString());
        Transaction w(db);
        Query q(w);
        q.prepare(QStringLiteral("insert into allt (id, %1) values (1, ?)").arg(c.col));
        q.bind(0, c.in);
        try {
            q.execute();
            ADD_FAILURE() << "stored";
        } catch (const DbError& e) {
            EXPECT_FALSE(e.message().isEmpty());
            EXPECT_EQ(e.gdsCode() != 0, c.engineError) << e.what();
        }
        // nothing was written and the transaction goes on
        EXPECT_EQ(Query::scalar(w, "select count(*) from allt").toInt(), 0);
    }
}

TEST_F(QueryTest, NamedParametersOutsideQuotesAndComments)
{
    Transaction t(db);
    Query ins(t);
    ins.prepare("insert into allt (id, vc, k) values (:ID, :text, :Text) -- :not_a_parameter");
    EXPECT_EQ(ins.parameterCount(), 3);
    ins.bind("id", 1);
    ins.bind(":TEXT", "x");  // every occurrence, any case
    ins.execute();

    Query sel(t);
    sel.prepare("select vc || ':a' || q'{:b}' /* :c */ as v, ':d' as \":e\" from allt"
                " where id = :id and (vc = ? or k = :id2)");
    EXPECT_EQ(sel.parameterCount(), 3);
    sel.bind("id", 1);
    sel.bind(1, "x");
    sel.bind("id2", "y");
    sel.execute();
    ASSERT_TRUE(sel.next());
    EXPECT_EQ(sel.value("v").toString(), "x:a:b");
    EXPECT_EQ(sel.value(":e").toString(), ":d");
    EXPECT_THROW(sel.bind("c", 1), DbError);
    EXPECT_THROW(sel.bind(3, 1), DbError);

    // procedural code keeps its own :variables
    Query block(t);
    block.prepare("execute block (x integer = ?) returns (y integer) as begin y = :x * 2; suspend; end");
    EXPECT_EQ(block.parameterCount(), 1);
    block.bind(0, 21);
    block.execute();
    ASSERT_TRUE(block.next());
    EXPECT_EQ(block.value("Y").toInt(), 42);
}

TEST_F(QueryTest, ColumnsAndRows)
{
    Transaction t(db);
    Query ins(t);
    ins.prepare("insert into allt (id, vc, n) values (?, ?, ?)");
    for (int i = 1; i <= 3; ++i) {
        ins.bind(0, i);
        ins.bind(1, QStringLiteral("v%1").arg(i));
        ins.bind(2, Value::numeric(i * 100 + 5, 2));
        ins.execute();
    }
    Query upd(t);
    upd.prepare("update allt set vc = vc || '!' where id >= ?");
    upd.bind(0, 2);
    upd.execute();
    EXPECT_EQ(upd.rowsAffected(), 2);

    Query q(t);
    q.prepare("select a.id, a.vc as Texto, a.n, a.vc, 1 + 1 as \"two\" from allt a order by a.id");
    ASSERT_EQ(q.columnCount(), 5);
    const Column c = q.column(1);
    EXPECT_EQ(c.name, "VC");
    EXPECT_EQ(c.alias, "TEXTO");
    EXPECT_EQ(c.relation, "ALLT");
    EXPECT_EQ(c.kind, Value::Kind::Text);
    EXPECT_EQ(q.column(2).kind, Value::Kind::Numeric);
    EXPECT_EQ(q.column(2).scale, 2);
    EXPECT_FALSE(q.column(0).nullable);
    q.execute();
    QStringList seen;
    while (q.next())
        seen << q.value("texto").toString() + "/" + q.value("VC").toString() + "/" + q.value("n").toString()
                    + "/" + q.value("two").toString();
    EXPECT_EQ(seen, QStringList({"v1/v1/1.05/2", "v2!/v2!/2.05/2", "v3!/v3!/3.05/2"}));
    EXPECT_THROW(q.value("nope"), DbError);

    // re-executing reopens the cursor; the statement survives the end of its transaction
    t.commit();
    q.execute();  // starts the transaction again
    EXPECT_TRUE(t.active());
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    q.close();
    EXPECT_FALSE(q.next());

    Query ret(t);
    ret.prepare("update allt set vc = 'r' where id = 3 returning id, vc");
    ret.execute();
    ASSERT_TRUE(ret.next());
    EXPECT_EQ(ret.value("vc").toString(), "r");
    EXPECT_FALSE(ret.next());
    EXPECT_TRUE(Query::scalar(t, "select vc from allt where id = ?", {99}).isNull());
}

// Text crosses as UTF-8 but is stored in the database's WIN1252, blobs too,
// so other readers of the file see one byte per accented letter.
TEST_F(QueryTest, AccentedTextIsStoredInTheDatabaseCharacterSet)
{
    Transaction t(db);
    Query::exec(t, "insert into allt (id, vc, bt) values (1, ?, ?)", {"AÇÃO", "AÇÃO"});
    Query q(t);
    q.prepare("select octet_length(vc), octet_length(bt), vc from allt where vc = ?");
    q.bind(0, "AÇÃO");
    q.execute();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 4);
    EXPECT_EQ(q.value(1).toInt(), 4);
}
