// The catalogue's own consistency, its lookups, the key lengths and kinds
// that the writers rely on, and the upgrade's per-table layouts.
#include "schema/catalogue.h"
#include <gtest/gtest.h>

using namespace schema;

TEST(Catalogue, ResolvesEveryColumnAndKey) { EXPECT_EQ(catalogueProblems(), QStringList()); }

TEST(Catalogue, HasTheKeysAndIndexesOfBothDatabases) {
    EXPECT_EQ(primaryKeys(DatabaseId::Main).size(), 127);
    EXPECT_EQ(foreignKeys().size(), 117);
    EXPECT_EQ(indexes(DatabaseId::Main).size(), 176);
    EXPECT_EQ(primaryKeys(DatabaseId::History).size(), 56);
    EXPECT_EQ(indexes(DatabaseId::History).size(), 115);
    EXPECT_EQ(primaryKeys(DatabaseId::Main).first().name, "PK_LMORV004");
}

TEST(Catalogue, LooksNamesUpWithoutRegardToCase) {
    const Table* t = table("lmorv004");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->name, "LMORV004");
    EXPECT_EQ(t->primaryKey, QStringList{"UNIDADE_ID"});
    ASSERT_NE(t->column("Unidade_Id"), nullptr);
    EXPECT_TRUE(t->column("unidade_id")->notNull);
    EXPECT_EQ(t->indexOf("kuve"), 1);
    EXPECT_EQ(table("semaforofuncoes")->name, "SEMAFOROFUNCOES");
    EXPECT_EQ(table("NO_SUCH_TABLE"), nullptr);
    EXPECT_EQ(t->column("NO_SUCH_COLUMN"), nullptr);
    EXPECT_EQ(table(DatabaseId::Cep, "lmorv001")->columnNames(), QStringList({"COD_CEP", "UF", "COD_MUN"}));
}

TEST(Catalogue, KeyColumnsHaveTheirStatedLengths) {
    struct Case { const char* table; const char* column; const char* type; };
    const Case cases[] = {
        {"LMORV004", "UNIDADE_ID", "VARCHAR(31)"}, {"LMORV018", "PROF_ID", "VARCHAR(16)"},
        {"LMORV004", "KUVE", "VARCHAR(7)"},        {"NMORV005", "COD_MUN", "VARCHAR(6)"},
        {"LMORV004", "CODMUNGEST", "VARCHAR(6)"},  {"KUVEHIST", "COMPETENCIA", "VARCHAR(6)"},
        {"LMORV045", "CMPT_INICIAL", "VARCHAR(6)"}, {"LMORV004", "CNPJ_MANT", "VARCHAR(14)"},
        {"LMORV018", "CPF_PROF", "VARCHAR(11)"},   {"LMORV021", "IND_VINC", "VARCHAR(6)"},
        {"TRMORV02", "OCORRENCIA", "VARCHAR(4)"},  {"TRMORV02", "IDENTIFICA", "VARCHAR(60)"},
        {"MENSAGEM", "COD_MENS", "VARCHAR(4)"},
    };
    for (const Case& c : cases) {
        const Column* col = table(c.table)->column(c.column);
        ASSERT_NE(col, nullptr) << c.table << "." << c.column;
        EXPECT_EQ(col->sqlType(), c.type) << c.table << "." << c.column;
    }
}

TEST(Catalogue, ColumnKindsAreThoseTheWritersBind) {
    struct Case { const char* table; const char* column; ColumnType type; };
    const Case cases[] = {
        // Counts and sequences written as whole numbers.
        {"LMORV002", "QTDE_EXIST", ColumnType::Integer},   {"LMORV002", "QTDE_CONTR", ColumnType::Integer},
        {"LMORV015", "NUM_LEITOS", ColumnType::Integer},   {"LMORV020", "QTDE_USO", ColumnType::Integer},
        {"LMORV012", "NMAQH_OUTR", ColumnType::Integer},   {"LMORV013", "QEQRFONSEL", ColumnType::Integer},
        {"LMORV021", "CGHORAHOSP", ColumnType::Integer},   {"LMORV068", "SEQ_PROFDESVINC", ColumnType::Integer},
        {"LMORV039", "NU_CAPACIDADE_FEM", ColumnType::Integer}, {"LMORV047", "SQ_RESIDENCIA", ColumnType::Integer},
        {"LMORV082", "NU_VAGAS", ColumnType::Integer},     {"LMORV066", "SEQ_CONTRATO", ColumnType::Integer},
        {"LMORV075", "SQ_JUSTIFICATIVA", ColumnType::Integer}, {"SEMAFOROFUNCOES", "CDFUNCAO", ColumnType::Integer},
        // The haemotherapy counts go in as texts, empty ones too.
        {"LMORV027", "NSRECEPCAD", ColumnType::Varchar},
        // Dates and moments.
        {"LMORV004", "DATA_ATU", ColumnType::Date},        {"LMORV004", "DATA_EXPED", ColumnType::Date},
        {"LMORV004", "DT_VALIDACAO", ColumnType::Timestamp}, {"LMORV018", "DATA_NASC", ColumnType::Date},
        {"LMORV068", "DT_DESLIGAMENTO", ColumnType::Date}, {"LMORV081", "DATA_ATIV", ColumnType::Date},
        {"LMORV092", "DT_VIGENCIA_INICIAL", ColumnType::Date}, {"SEMAFOROFUNCOES", "DTBLOQUEIO", ColumnType::Date},
        {"LMORV088", "DT_HR_IMPORTACAO", ColumnType::Timestamp},
        // Texts: enciphered values and the consistency lock's "mm/dd/yyyy" date.
        {"CMORV000", "DT_VERSAO", ColumnType::Varchar},    {"LOGCONSIST", "DATA", ColumnType::Varchar},
        {"LMORV000", "NU_ARQ_ATUA_VIAWEB", ColumnType::Varchar},
    };
    for (const Case& c : cases) {
        const Column* col = table(c.table)->column(c.column);
        ASSERT_NE(col, nullptr) << c.table << "." << c.column;
        EXPECT_EQ(col->type, c.type) << c.table << "." << c.column;
    }
    EXPECT_EQ(table("LMORV004")->columnNames(ColumnType::Timestamp), QStringList{"DT_VALIDACAO"});
}

TEST(Catalogue, EncipheredColumnsHoldTheCiphersLongestText) {
    // n plain bytes become 8 * (n / 8 + 2) bytes, then Base64.
    EXPECT_EQ(table("CMORV000")->column("DT_VERSAO")->length, 32);       // "22/08/2014"
    EXPECT_EQ(table("LOGCONSIST")->column("VERSAO")->length, 32);        // "A3.0.40" or a workstation id
    EXPECT_EQ(table("USUARIOS")->column("A")->length, table("ACESSOSUSUARIO")->column("A")->length);
}

TEST(Catalogue, ForeignKeysJoinColumnsOfOneType) {
    for (const ForeignKey& fk : foreignKeys())
        for (int i = 0; i < fk.columns.size(); ++i) {
            const Column* from = table(fk.table)->column(fk.columns[i]);
            const Column* to = table(fk.referencedTable)->column(fk.referencedColumns[i]);
            EXPECT_EQ(from->sqlType(), to->sqlType()) << qPrintable(fk.name + " " + fk.columns[i]);
        }
}

TEST(Catalogue, UpgradeLayoutsHaveTheirFieldCounts) {
    struct Case { const char* table; int main; int history; };
    for (const Case& c : {Case{"LMORV004", 76, 79}, Case{"LMORV037", 29, 32}, Case{"LMORV021", 19, 22}}) {
        EXPECT_EQ(table(c.table)->exportedColumnNames().size(), c.main) << c.table;
        const Table* copy = table(DatabaseId::History, c.table);
        int historyFields = 0;
        for (const Column& col : copy->columns)
            historyFields += col.exported && (table(c.table)->column(col.name) || col.name.startsWith("CMPT_") ||
                                              col.name == "DT_HIST");
        EXPECT_EQ(historyFields, c.history) << c.table;
    }
    EXPECT_EQ(table("MENSAGEM")->exportedColumnNames(), QStringList({"COD_MENS", "MENSAGEM"}));
    EXPECT_EQ(upgradeExportTables(DatabaseId::Main).size(), 82);
    EXPECT_EQ(upgradeExportTables(DatabaseId::Main).first(), "KUVEHIST");
    EXPECT_EQ(upgradeExportTables(DatabaseId::Main).last(), "ACESSOSUSUARIO");
    EXPECT_EQ(upgradeExportTables(DatabaseId::History).size(), 62);
    EXPECT_EQ(upgradeExportTables(DatabaseId::History).last(), "LMORV021");
}

TEST(Catalogue, ColumnsAndTablesCarryTheVersionThatAddedThem) {
    struct Case { const char* table; const char* column; int since; const char* legacy; };
    const Case cases[] = {
        {"LMORV004", "NU_LATITUDE", 63, ""},   {"LMORV004", "ST_CONTRATO_PUV", 71, ""},
        {"LMORV021", "TP_PRECEPTOR", 79, "2"}, {"LMORV068", "TP_RESIDENTE", 79, "2"},
        {"LMORV081", "NU_EMBARCA_MARINHA", 91, ""}, {"LMORV037", "TP_POP_ASSIST_CONFLITO_LEI", 104, ""},
        {"LMORV004", "UNIDADE_ID", 0, ""},
    };
    for (const Case& c : cases) {
        const Column* col = table(c.table)->column(c.column);
        EXPECT_EQ(col->sinceIndex, c.since) << c.table << "." << c.column;
        EXPECT_EQ(col->legacyValue, c.legacy) << c.table << "." << c.column;
    }
    EXPECT_EQ(table("LMORV081")->sinceIndex, 57);
    EXPECT_EQ(table("LMORV094")->sinceIndex, 106);
    EXPECT_TRUE(table("LMORV037")->skippedInSimplified);
    EXPECT_EQ(table("LMORV002")->exportOrder, "UNIDADE_ID, COD_LEITO, CODTPLEITO, DATA_ATU desc");
}

TEST(Catalogue, EveryTableTheRegisterNamesExists) {
    // Every table the register's documents name, in any of the databases.
    const char* named[] = {
        "ACERTO_LEITO65", "ACESSOSUSUARIO", "BLOQUEIOFUNCOES", "CMORV000", "CMORV001", "CO_EQUIPE_2870",
        "DEPARA_2200", "DEPARA_2202A", "DEPARA_2202B", "DEPARA_2220", "DEPARA_2300", "DEPARA_CBO_2530",
        "DEPARA_CBO_2900", "DEPARA_DIF_CBO_2530", "GMORV001", "GMORV002", "GMORV003", "HISTORICOOPUSUARIO",
        "INFOEXPORT", "INFOGESTAO", "KUVEDESABILITADO", "KUVEHIST", "LMORV000", "LMORV001", "LMORV002", "LMORV004",
        "LMORV005", "LMORV006", "LMORV007", "LMORV008", "LMORV009", "LMORV011", "LMORV012", "LMORV013", "LMORV014",
        "LMORV015", "LMORV018", "LMORV019", "LMORV020", "LMORV021", "LMORV021_TMP", "LMORV023", "LMORV024",
        "LMORV027", "LMORV029", "LMORV030", "LMORV031", "LMORV032", "LMORV033", "LMORV034", "LMORV035", "LMORV037",
        "LMORV038", "LMORV039", "LMORV040", "LMORV041", "LMORV042", "LMORV043", "LMORV044", "LMORV045",
        "LMORV045_TMP", "LMORV046", "LMORV047", "LMORV048", "LMORV049", "LMORV050", "LMORV051", "LMORV052",
        "LMORV053", "LMORV054", "LMORV055", "LMORV056", "LMORV057", "LMORV058", "LMORV059", "LMORV060", "LMORV061",
        "LMORV062", "LMORV063", "LMORV064", "LMORV065", "LMORV066", "LMORV067", "LMORV068", "LMORV069", "LMORV070",
        "LMORV072", "LMORV073", "LMORV074", "LMORV075", "LMORV076", "LMORV077", "LMORV078", "LMORV079", "LMORV080",
        "LMORV081", "LMORV082", "LMORV083", "LMORV084", "LMORV085", "LMORV086", "LMORV087", "LMORV088", "LMORV089",
        "LMORV090", "LMORV091", "LMORV092", "LMORV093", "LMORV094", "LMORVQOR1", "LOGCONSIST", "MENSAGEM",
        "MORVGEST", "NMORV001", "NMORV002", "NMORV003", "NMORV004", "NMORV005", "NMORV006", "NMORV007", "NMORV008",
        "NMORV009", "NMORV010", "NMORV011", "NMORV012", "NMORV013", "NMORV014", "NMORV015", "NMORV016", "NMORV017",
        "NMORV018", "NMORV019", "NMORV020", "NMORV021", "NMORV022", "NMORV023", "NMORV024", "NMORV025", "NMORV026",
        "NMORV027", "NMORV028", "NMORV029", "NMORV030", "NMORV031", "NMORV032", "NMORV033", "NMORV035", "NMORV036",
        "NMORV037", "NMORV038", "NMORV039", "NMORV040", "NMORV041", "NMORV041_TEMP", "NMORV044", "NMORV045",
        "NMORV046", "NMORV047", "NMORV048", "NMORV049", "NMORV050", "NMORV051", "NMORV052", "NMORV053", "NMORV054",
        "NMORV055", "NMORV056", "NMORV057", "NMORV058", "NMORV059", "NMORV061", "NMORV063", "NMORV064", "NMORV065",
        "NMORV067", "NMORV068", "NMORV069", "NMORV070", "NMORV071", "NMORV071_TEMP", "NMORV072", "NMORV073",
        "NMORV073_TEMP", "NMORV074", "NMORV075", "NMORV076", "NMORV077", "NMORV078", "NMORV079", "NMORV080",
        "NMORV081", "NMORV082", "NMORV083", "NMORV084", "NMORV085", "NMORV086", "NMORV087", "NMORV088", "NMORV089",
        "NMORV092", "NMORV093", "NMORV093_TEMP", "NMORV094", "NMORV095", "NMORV096", "NMORV097", "NMORV098",
        "NMORV099", "NMORV100", "NMORV101", "SEMAFOROFUNCOES", "TRMORV02", "TRMORV05", "TRMORV07", "TRMORV08",
        "TRMORV09", "USUARIOS",
    };
    for (const char* name : named)
        EXPECT_TRUE(table(DatabaseId::Main, name) || table(DatabaseId::History, name) || table(DatabaseId::Cep, name))
            << name;
    EXPECT_EQ(table(DatabaseId::History, "LMORV042")->columns.size(), 8);
    EXPECT_EQ(table(DatabaseId::Main, "LMORV042"), nullptr);
}
