// Every statement of the register writers names catalogue columns and
// record fields that exist, so that no save fails on a misspelt name.
#include "records/insere_colunas.h"

#include <gtest/gtest.h>

TEST(WritersColumns, EveryStatementResolves)
{
    for (const colunas::Entry& e : colunas::todas())
        EXPECT_EQ(rows::check(*e.spec, *e.record).join("\n").toStdString(), "") << e.spec->table;
}
