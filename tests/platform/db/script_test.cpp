#include "db_target.h"

using namespace db;

TEST(Script, SplitHonoursQuotesCommentsAndTerminators)
{
    struct Case {
        const char* text;
        QStringList statements;
    };
    const Case cases[] = {
        {"create table a (x int); create table b (y int);", {"create table a (x int)", "create table b (y int)"}},
        {"insert into a values (';');\n-- a; comment\nselect 1 from rdb$database",
         {"insert into a values (';')", "-- a; comment\nselect 1 from rdb$database"}},
        {"/* ; */ update \"a;b\" set x = 'it''s;';;  ;", {"/* ; */ update \"a;b\" set x = 'it''s;'"}},
        {"set term ^ ;\ncreate trigger t for a before insert as begin new.x = 1; end^\nset term ; ^\ncommit;",
         {"create trigger t for a before insert as begin new.x = 1; end", "commit"}},
        {"  \n-- only a comment\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(splitScript(c.text), c.statements);
    }
}

TEST(Script, RunsStatementsAndNamesTheOneThatFails)
{
    dbtest::Target target;
    Database db;
    db.attach(target.fresh());
    Transaction t(db);
    runScript(t, splitScript("create table a (x integer, y varchar(5));\n"
                             "set term ^ ;\n"
                             "create trigger a_bi for a before insert as declare variable v varchar(5);\n"
                             "begin v = new.x; if (new.y is null) then new.y = :v; end^\n"
                             "set term ; ^\n"
                             "commit;\n"
                             "insert into a (x) values (7);"));
    t.commit();
    EXPECT_EQ(Query::scalar(t, "select y from a").toString(), "7");
    try {
        runScript(t, {"insert into a (x) values (8)", "insert into nowhere values (1)"});
        ADD_FAILURE() << "ran";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().startsWith("Statement 2 (insert into nowhere")) << e.what();
        EXPECT_NE(e.gdsCode(), 0);
    }
    try {
        runScript(t, {"create user x password 'secret'"});  // fails: not allowed in this form
    } catch (const DbError& e) {
        EXPECT_FALSE(e.message().contains("secret")) << e.what();
    }
    t.rollback();
}
