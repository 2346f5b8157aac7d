// The three databases built from the catalogue through a Firebird server.
#include "schema/build/database_builder.h"
#include "schema/system_counts.h"
#include "support/test_support.h"
#include <gtest/gtest.h>

using namespace schema;

TEST(ServerBuild, CreatesEachDatabaseWithItsKeysAndIndexes) {
    const auto state = testsupport::testServer();
    ASSERT_TRUE(state.ok) << qPrintable(state.why);
    for (DatabaseId id : {DatabaseId::Main, DatabaseId::History, DatabaseId::Cep}) {
        db::Database database;
        database.attach(testsupport::freshServerDatabase("schema"));
        buildDatabase(database, id, templateRows() + sampleRows());
        EXPECT_EQ(systemCounts(database), expected(id));
        database.drop();
    }
}
