// The catalogue against the column lists of the register's documents: the
// history copies, the outpatient files, the reference-file imports and the
// base load all name columns (and often widths) that the catalogue must
// hold.
#include "schema/catalogue.h"
#include "schema/column_lists_data.h"
#include <gtest/gtest.h>
#include <QMap>
#include <QSet>

using namespace schema;

namespace {

struct Field {
    QString name;
    int width = 0;  // 0 when the list gives none
};
struct Listed {
    QString table;
    QList<Field> fields;
    QStringList names() const {
        QStringList out;
        for (const Field& f : fields) out << f.name;
        return out;
    }
};

QList<Listed> parse(const char* text) {
    QList<Listed> out;
    for (const QString& line : QString::fromUtf8(text).split('\n', Qt::SkipEmptyParts)) {
        Listed l;
        l.table = line.section(':', 0, 0).trimmed();
        for (const QString& item : line.section(':', 1).split(',', Qt::SkipEmptyParts)) {
            const QStringList parts = item.trimmed().split(' ');
            l.fields << Field{parts[0], parts.size() > 1 ? parts[1].toInt() : 0};
        }
        out << l;
    }
    return out;
}

// A listed column in the named table, or in its work copy (the outpatient
// files are read from the work tables of their export).
const Column* find(const QString& tableName, const QString& column) {
    for (const QString& name : {tableName, tableName + "_TMP", tableName + "_TEMP"}) {
        for (DatabaseId db : {DatabaseId::Main, DatabaseId::Cep}) {
            const Table* t = table(db, name);
            if (t && t->column(column)) return t->column(column);
        }
    }
    return nullptr;
}

// Where a file's field is wider than the column on purpose: municipality
// codes are six digits and the files keep a seventh position; the team
// professionals' file carries the CPF enciphered, the table the CPF itself.
const QSet<QString> kWiderInFile = {"LMORV004.CODMUNGEST", "LMORV018.COD_MUN", "LMORV019.COD_MUN",
                                    "NMORV083.COD_MUN",    "NMORV101.CO_MUNICIPIO", "LMORV048.CPF_PROF"};
// Fields of the outpatient files that come from a join, not from the table.
const QSet<QString> kJoinedIntoFile = {"LMORV021.COD_JUX"};

void expectFieldsFit(const char* text) {
    for (const Listed& l : parse(text))
        for (const Field& f : l.fields) {
            const QString key = l.table + "." + f.name;
            if (kJoinedIntoFile.contains(key)) continue;
            const Column* c = find(l.table, f.name);
            ASSERT_NE(c, nullptr) << qPrintable(key);
            if (c->isText() && !kWiderInFile.contains(key)) {
                EXPECT_GE(c->length, f.width) << qPrintable(key);
            }
        }
}

}  // namespace

TEST(ColumnLists, HistoryRegisterCopiesHoldTheMainColumnsPlusStamps) {
    // The main tables carry, beyond what the synchronisation copies, only
    // these columns (the validation stamp and the banks' dates).
    const QMap<QString, QStringList> extra = {
        {"LMORV004", {"DT_VALIDACAO"}}, {"LMORV023", {"DATA_ATU"}}, {"LMORV024", {"DATA_ATU"}}};
    const QList<Listed> listed = parse(kHistoryRegisterCopies);
    ASSERT_EQ(listed.size(), 60);
    for (const Listed& l : listed) {
        const Table* mainTable = table(l.table);
        const Table* copy = table(DatabaseId::History, l.table);
        ASSERT_TRUE(mainTable && copy) << qPrintable(l.table);
        QStringList expected = l.names() + extra.value(l.table);
        const QStringList actual = mainTable->columnNames();
        EXPECT_EQ(QSet<QString>(expected.begin(), expected.end()), QSet<QString>(actual.begin(), actual.end()))
            << qPrintable(l.table);
        EXPECT_TRUE(copy->versioned) << qPrintable(l.table);
        const QStringList copyColumns = copy->columnNames();
        EXPECT_EQ(copyColumns.mid(copyColumns.size() - 3), QStringList({"CMPT_INI", "CMPT_FIM", "DT_HIST"}));
        EXPECT_TRUE(copy->column("STATUS")) << qPrintable(l.table);
    }
}

// Deliberate additions: the readers and the rules name the competence range
// of these domain tables, which the history list does not give. The main
// database holds it (six-character competences, in every version, since
// the upgrade does not carry national tables); the history copies do not.
const QMap<QString, QStringList> kMainOnlyDomainColumns = {
    {"NMORV051", {"VIGENCIA_INI", "VIGENCIA_FIM"}},
    {"NMORV052", {"VIGENCIA_INI", "VIGENCIA_FIM"}},
    {"NMORV054", {"VIGENCIA_INI", "VIGENCIA_FIM"}},
    {"NMORV059", {"VIGENCIA_INI", "VIGENCIA_FIM"}},
};

TEST(ColumnLists, MainOnlyCompetenceRangeOfFourDomainTables) {
    for (auto it = kMainOnlyDomainColumns.begin(); it != kMainOnlyDomainColumns.end(); ++it)
        for (const QString& name : it.value()) {
            const Column* c = table(it.key())->column(name);
            ASSERT_NE(c, nullptr) << qPrintable(it.key() + "." + name);
            EXPECT_TRUE(c->isText());
            EXPECT_EQ(c->length, 6);
            EXPECT_EQ(c->sinceIndex, 0);
            EXPECT_EQ(table(DatabaseId::History, it.key())->column(name), nullptr);
        }
}

TEST(ColumnLists, HistoryDomainCopiesHaveExactlyTheListedColumnsInOrder) {
    const QList<Listed> listed = parse(kHistoryDomainCopies);
    ASSERT_EQ(listed.size(), 61);
    for (const Listed& l : listed) {
        const Table* copy = table(DatabaseId::History, l.table);
        ASSERT_NE(copy, nullptr) << qPrintable(l.table);
        EXPECT_FALSE(copy->versioned);
        EXPECT_EQ(copy->columnNames(), l.names()) << qPrintable(l.table);
        EXPECT_EQ(table(l.table)->columnNames(), l.names() + kMainOnlyDomainColumns.value(l.table))
            << qPrintable(l.table);
    }
}

TEST(ColumnLists, OutpatientFileFieldsFitTheirColumns) { expectFieldsFit(kOutpatientFileFields); }

TEST(ColumnLists, ReferenceFileFieldsFitTheirColumns) { expectFieldsFit(kReferenceFileFields); }

TEST(ColumnLists, BaseLoadFieldsAreColumnsOfTheirTables) {
    const QList<Listed> listed = parse(kBaseLoadFields);
    ASSERT_EQ(listed.size(), 59);
    for (const Listed& l : listed)
        for (const QString& name : l.names()) EXPECT_TRUE(find(l.table, name)) << qPrintable(l.table + "." + name);
}
