// The databases the build makes from the catalogue, read back through the
// engine's own system tables: keys and indexes, column types, the key and
// index scripts run on an empty and on a filled database, the template's
// rows and the sample set.
#include "platform/db/db.h"
#include "schema/build/column_value.h"
#include "schema/build/database_builder.h"
#include "schema/scripts.h"
#include "support/test_databases.h"
#include "support/test_support.h"
#include "schema/system_counts.h"
#include <gtest/gtest.h>
#include <QDir>
#include <zip.h>

using namespace schema;
using testsupport::DatabaseSet;

namespace {

struct Attached {
    db::Database database;
    explicit Attached(const db::ConnectParams& p) { database.attach(p); }
};

class BuiltDatabases : public ::testing::Test {
protected:
    std::unique_ptr<QTemporaryDir> dir = testsupport::makeTempDir();
    testsupport::TestDatabases copy(DatabaseSet set) { return testsupport::copyDatabases(dir->path(), set); }
};

// The type the engine reports for a column, in the catalogue's words.
QString engineType(int fieldType, int length) {
    switch (fieldType) {
    case 37: return QString("VARCHAR(%1)").arg(length);  // lengths in characters of WIN1252 = bytes
    case 8: return "INTEGER";
    case 12: return "DATE";
    case 35: return "TIMESTAMP";
    }
    return QString("type %1").arg(fieldType);
}

}  // namespace

TEST_F(BuiltDatabases, HaveEveryKeyAndIndexOfTheCatalogue) {
    for (DatabaseSet set : {DatabaseSet::Template, DatabaseSet::Sample}) {
        const auto files = copy(set);
        for (DatabaseId id : {DatabaseId::Main, DatabaseId::History, DatabaseId::Cep}) {
            Attached a(files.params(id));
            EXPECT_EQ(systemCounts(a.database), expected(id)) << qPrintable(databaseFileName(id));
        }
    }
}

TEST_F(BuiltDatabases, ColumnsHaveTheCataloguesTypesOrderAndNullability) {
    const auto files = copy(DatabaseSet::Template);
    for (DatabaseId id : {DatabaseId::Main, DatabaseId::History, DatabaseId::Cep}) {
        Attached a(files.params(id));
        db::Transaction tr(a.database);
        db::Query q(tr);
        q.prepare("select f.rdb$field_type, coalesce(f.rdb$character_length, 0), coalesce(r.rdb$null_flag, 0), "
                  "trim(r.rdb$field_name), trim(cs.rdb$character_set_name) from rdb$relation_fields r "
                  "join rdb$fields f on f.rdb$field_name = r.rdb$field_source "
                  "left join rdb$character_sets cs on cs.rdb$character_set_id = f.rdb$character_set_id "
                  "where r.rdb$relation_name = ? order by r.rdb$field_position");
        for (const Table& t : tables(id)) {
            q.bind(0, t.name);
            q.execute();
            QStringList seen;
            for (int i = 0; q.next(); ++i) {
                ASSERT_LT(i, t.columns.size()) << qPrintable(t.name);
                const Column& c = t.columns[i];
                seen << q.value(3).toString();
                EXPECT_EQ(engineType(q.value(0).toInt(), q.value(1).toInt()), c.sqlType()) << qPrintable(t.name + "." + c.name);
                EXPECT_EQ(q.value(2).toInt() == 1, c.notNull) << qPrintable(t.name + "." + c.name);
                if (c.isText()) {
                    EXPECT_EQ(q.value(4).toString(), "WIN1252") << qPrintable(t.name + "." + c.name);
                }
            }
            q.close();
            EXPECT_EQ(seen, t.columnNames()) << qPrintable(t.name);
        }
        tr.commit();
    }
}

// Drops and creates everything as the schema routines do, statement by
// statement: on the empty template and on the filled sample set.
TEST_F(BuiltDatabases, KeyAndIndexListsRunOnEmptyAndFilledDatabases) {
    for (DatabaseSet set : {DatabaseSet::Template, DatabaseSet::Sample}) {
        const auto files = copy(set);
        {
            Attached a(files.params(DatabaseId::Main));
            runStatements(a.database, dropForeignKeyStatements());
            runStatements(a.database, dropPrimaryKeyStatements(DatabaseId::Main));
            runStatements(a.database, dropIndexStatements(DatabaseId::Main));
            EXPECT_EQ(systemCounts(a.database), (Counts{0, 0, 0, qint64(tables(DatabaseId::Main).size())}));
            runStatements(a.database, createPrimaryKeyStatements(DatabaseId::Main));
            runStatements(a.database, createForeignKeyStatements());
            runStatements(a.database, createIndexStatements(DatabaseId::Main));
            runStatements(a.database, activateIndexStatements(DatabaseId::Main));
            EXPECT_EQ(systemCounts(a.database), expected(DatabaseId::Main));
        }
        Attached h(files.params(DatabaseId::History));
        runStatements(h.database, dropPrimaryKeyStatements(DatabaseId::History));
        runStatements(h.database, dropIndexStatements(DatabaseId::History));
        runStatements(h.database, createPrimaryKeyStatements(DatabaseId::History));
        runStatements(h.database, createIndexStatements(DatabaseId::History));
        runStatements(h.database, activateIndexStatements(DatabaseId::History));
        EXPECT_EQ(systemCounts(h.database), expected(DatabaseId::History));
    }
}

TEST_F(BuiltDatabases, SampleSetLeavesNoOrphanAndFillsItsTables) {
    const auto files = copy(DatabaseSet::Sample);
    Attached a(files.params(DatabaseId::Main));
    db::Transaction tr(a.database);
    for (const ForeignKey& fk : foreignKeys()) {
        QStringList join, notNull;
        for (int i = 0; i < fk.columns.size(); ++i) {
            join << QString("p.%1 = c.%2").arg(fk.referencedColumns[i], fk.columns[i]);
            notNull << QString("c.%1 is not null").arg(fk.columns[i]);
        }
        const QString sql = QString("select count(*) from %1 c where %2 and not exists (select 1 from %3 p where %4)")
                                .arg(fk.table, notNull.join(" and "), fk.referencedTable, join.join(" and "));
        EXPECT_EQ(count(tr, sql), 0) << qPrintable(fk.name);
    }
    struct Case { const char* table; qint64 rows; };
    for (const Case& c : {Case{"LMORV004", 1}, Case{"LMORV018", 1}, Case{"LMORV021", 1}, Case{"LMORV032", 1},
                          Case{"LMORV068", 1}, Case{"NMORV005", 29}})
        EXPECT_EQ(count(tr, QString("select count(*) from %1").arg(c.table)), c.rows) << c.table;
    // Every description of the sample says so.
    EXPECT_EQ(count(tr, "select count(*) from nmorv026 where descricao not like '%(AMOSTRA)'"), 0);
    tr.commit();
}

TEST_F(BuiltDatabases, TemplateCarriesItsOwnRowsAndNoSample) {
    const auto files = copy(DatabaseSet::Template);
    Attached a(files.params(DatabaseId::Main));
    db::Transaction tr(a.database);
    EXPECT_EQ(db::Query::scalar(tr, "select versao from cmorv000").toString(), "3.0.40");
    EXPECT_EQ(db::Query::scalar(tr, "select versao_ant from cmorv000").toString(), "3.0.30");
    EXPECT_EQ(count(tr, "select count(*) from cmorv001"), 7);
    EXPECT_EQ(db::Query::scalar(tr, "select nomegestor from morvgest where cod_mun = '999999'").toString(), "SIMPLIFICADO");
    EXPECT_EQ(db::Query::scalar(tr, "select descricao from nmorv010 where tp_unid_id = '22'").toString(),
              QString::fromUtf8("CONSULTÓRIO ISOLADO"));
    EXPECT_EQ(db::Query::scalar(tr, "select nome_mun from nmorv005 where cod_mun = '355030'").toString(),
              QString::fromUtf8("SÃO PAULO"));
    EXPECT_EQ(count(tr, "select count(*) from nmorv013"), 27);
    for (const char* empty : {"MENSAGEM", "LMORV004", "LMORV018", "NMORV026", "KUVEHIST", "USUARIOS", "LOGCONSIST"})
        EXPECT_EQ(count(tr, QString("select count(*) from %1").arg(empty)), 0) << empty;
    tr.commit();

    // The history database copies the national rows it keeps.
    Attached h(files.params(DatabaseId::History));
    db::Transaction th(h.database);
    EXPECT_EQ(count(th, "select count(*) from nmorv005"), 27);
    EXPECT_EQ(count(th, "select count(*) from lmorv042"), 0);
    th.commit();
}

TEST(TemplateArchive, HoldsTheMainAndHistoryDatabasesAtItsRoot) {
    auto dir = testsupport::makeTempDir();
    const QString path = testsupport::copyTemplateArchive(dir->path());
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    ASSERT_NE(archive, nullptr) << error;
    QStringList names;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) names << zip_get_name(archive, i, 0);
    zip_close(archive);
    EXPECT_EQ(names, QStringList({"KUVE.GDB", "KUVEH.GDB"}));
}

TEST(ColumnValue, ConvertsTheProgramsTextsByColumnType) {
    const Table& estab = *table("LMORV004");
    EXPECT_EQ(columnValue(*estab.column("NOME_FANTA"), "").kind(), db::Value::Kind::Text);
    EXPECT_EQ(columnValue(*estab.column("DATA_ATU"), "22/08/2014").toDate(), QDate(2014, 8, 22));
    EXPECT_TRUE(columnValue(*estab.column("DATA_EXPED"), " ").isNull());
    EXPECT_EQ(columnValue(*estab.column("DT_VALIDACAO"), "22/08/2014 10:11:12").toDateTime(),
              QDateTime(QDate(2014, 8, 22), QTime(10, 11, 12)));
    EXPECT_EQ(columnValue(*table("LMORV002")->column("QTDE_EXIST"), "12").toInt(), 12);
    EXPECT_TRUE(columnValue(*table("LMORV002")->column("QTDE_EXIST"), "").isNull());
    EXPECT_THROW(columnValue(*estab.column("DATA_ATU"), "31/02/2014"), db::DbError);
    EXPECT_THROW(columnValue(*table("LMORV002")->column("QTDE_EXIST"), "doze"), db::DbError);
}
