// The statement lists of the key and index scripts and of the DDL.
#include "schema/scripts.h"
#include <gtest/gtest.h>
#include <algorithm>

using namespace schema;

TEST(Scripts, PrimaryKeysOfTheMainDatabaseCreateTheEstablishmentFirstAndDropItLast) {
    const QStringList create = createPrimaryKeyStatements(DatabaseId::Main);
    const QStringList drop = dropPrimaryKeyStatements(DatabaseId::Main);
    ASSERT_EQ(create.size(), 127);
    ASSERT_EQ(drop.size(), 127);
    EXPECT_EQ(create.first(), "ALTER TABLE LMORV004 ADD CONSTRAINT PK_LMORV004 PRIMARY KEY (UNIDADE_ID)");
    EXPECT_EQ(create[1], "ALTER TABLE ACESSOSUSUARIO ADD CONSTRAINT PK_ACESSOSUSUARIO PRIMARY KEY (A, B)");
    EXPECT_EQ(drop.last(), "ALTER TABLE LMORV004 DROP CONSTRAINT PK_LMORV004");
    EXPECT_EQ(drop.first(), "ALTER TABLE ACESSOSUSUARIO DROP CONSTRAINT PK_ACESSOSUSUARIO");
    EXPECT_EQ(createPrimaryKeyStatements(DatabaseId::History).size(), 56);
    EXPECT_EQ(dropPrimaryKeyStatements(DatabaseId::History).first(), "ALTER TABLE NMORV001 DROP CONSTRAINT PK_NMORV001");
}

TEST(Scripts, ForeignKeysGoInNameOrderWithTheirActions) {
    const QStringList create = createForeignKeyStatements();
    const QStringList drop = dropForeignKeyStatements();
    ASSERT_EQ(create.size(), 117);
    ASSERT_EQ(drop.size(), 117);
    QStringList names;
    for (const QString& s : drop) names << s.section(' ', -1);
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(names, sorted);
    struct Case { const char* name; const char* statement; };
    const Case cases[] = {
        {"FKLMORV021_2", "ALTER TABLE LMORV021 ADD CONSTRAINT FKLMORV021_2 FOREIGN KEY (UNIDADE_ID) REFERENCES "
                         "LMORV004 (UNIDADE_ID) ON DELETE CASCADE ON UPDATE CASCADE"},
        {"FKLMORV038_1", "ALTER TABLE LMORV038 ADD CONSTRAINT FKLMORV038_1 FOREIGN KEY (COD_MUN, COD_AREA, "
                         "SEQ_EQUIPE) REFERENCES LMORV037 (COD_MUN, COD_AREA, SEQ_EQUIPE) ON DELETE CASCADE"},
        {"FKLMORV038_4", "ALTER TABLE LMORV038 ADD CONSTRAINT FKLMORV038_4 FOREIGN KEY (PROF_ID) REFERENCES "
                         "LMORV018 (PROF_ID) ON UPDATE CASCADE"},
        {"FKLMORV023_1", "ALTER TABLE LMORV024 ADD CONSTRAINT FKLMORV023_1 FOREIGN KEY (COD_BANCO) REFERENCES "
                         "LMORV023 (COD_BANCO)"},
        {"FKLMORV032_2", "ALTER TABLE LMORV032 ADD CONSTRAINT FKLMORV032_2 FOREIGN KEY (COD_CLASS, CODSERVICO) "
                         "REFERENCES NMORV018 (CODCLASERV, CODSERVICO)"},
        {"INFOGESTAO_1", "ALTER TABLE INFOGESTAO ADD CONSTRAINT INFOGESTAO_1 FOREIGN KEY (UNIDADE_ID) REFERENCES "
                         "LMORV004 (UNIDADE_ID) ON DELETE CASCADE ON UPDATE CASCADE"},
    };
    for (const Case& c : cases) EXPECT_TRUE(create.contains(c.statement)) << c.name;
}

TEST(Scripts, IndexesAreDroppedCreatedAndActivatedInNameOrder) {
    for (auto [db, count] : {std::pair{DatabaseId::Main, 176}, std::pair{DatabaseId::History, 115}}) {
        const QStringList create = createIndexStatements(db);
        ASSERT_EQ(create.size(), count);
        ASSERT_EQ(dropIndexStatements(db).size(), count);
        ASSERT_EQ(activateIndexStatements(db).size(), count);
        QStringList names;
        for (const QString& s : create) names << s.section(' ', 2, 2);
        QStringList sorted = names;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(names, sorted);
    }
    const QStringList main = createIndexStatements(DatabaseId::Main);
    EXPECT_TRUE(main.contains("CREATE INDEX LMORV068_IDX2 ON LMORV068 (UNIDADE_ID, PROF_ID, COD_CBO, IND_VINC, "
                              "TP_PUV_NAO_PUV)"));
    EXPECT_TRUE(main.contains("CREATE INDEX LMORV021_IDX3 ON LMORV021 (UNIDADE_ID, PROF_ID, COD_CBO, IND_VINC, "
                              "TP_PUV_NAO_PUV)"));
    const QStringList history = createIndexStatements(DatabaseId::History);
    EXPECT_TRUE(history.contains("CREATE INDEX LMORV004_IDX1 ON LMORV004 (UNIDADE_ID, CMPT_FIM)"));
    EXPECT_TRUE(history.contains("CREATE INDEX NMORV018_IDX1 ON NMORV018 (CODCLASERV, CODSERVICO)"));
    EXPECT_TRUE(history.contains("CREATE INDEX LMORV032_IDX1 ON LMORV032 (UNIDADE_ID, COD_CLASS, CODSERVICO, "
                                 "COD_CARACT, CNPJCPF, COD_ENDCOMPL, CMPT_FIM)"));
    EXPECT_EQ(activateIndexStatements(DatabaseId::Main).first(), "ALTER INDEX ACESSOSUSUARIO_IDX1 ACTIVE");
    EXPECT_EQ(dropIndexStatements(DatabaseId::Main).first(), "DROP INDEX ACESSOSUSUARIO_IDX1");
}

TEST(Scripts, DdlDefinesEveryTableWithItsColumnsAndKeysAfterwards) {
    const QStringList tablesDdl = createTableStatements(DatabaseId::Main);
    EXPECT_EQ(tablesDdl.size(), tables(DatabaseId::Main).size());
    EXPECT_TRUE(tablesDdl.contains("CREATE TABLE LOGCONSIST (VERSAO VARCHAR(32) NOT NULL, DATA VARCHAR(10))"));
    EXPECT_TRUE(tablesDdl.contains("CREATE TABLE SEMAFOROFUNCOES (CDFUNCAO INTEGER NOT NULL, USUARIO VARCHAR(30), "
                                   "DTBLOQUEIO DATE)"));
    const QStringList ddl = databaseDdl(DatabaseId::Main);
    EXPECT_EQ(ddl.size(), tablesDdl.size() + 127 + 117 + 176);
    EXPECT_EQ(databaseDdl(DatabaseId::History).size(), tables(DatabaseId::History).size() + 56 + 115);
    EXPECT_EQ(scriptText({"A", "B"}), "A;\nB;\n");
    EXPECT_EQ(databaseFileName(DatabaseId::History), "KUVEH.GDB");
}
