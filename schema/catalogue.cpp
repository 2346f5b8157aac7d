// Builds the public catalogue from the table and key definitions once,
// on first use, and answers the lookups.
#include "schema/catalogue.h"
#include "schema/table_defs.h"
#include <QHash>
#include <algorithm>

namespace schema {

using namespace defs;

namespace {

struct Catalogue {
    QList<Table> main, history, cep;
    QHash<QString, int> mainIndex, historyIndex, cepIndex;
    QList<PrimaryKey> mainPks, historyPks;
    QList<ForeignKey> fks;
    QList<Index> mainIndexes, historyIndexes, cepIndexes;
    QStringList exportMain, exportHistory;
    QStringList problems;

    QList<Table>& list(DatabaseId id) { return id == DatabaseId::Main ? main : id == DatabaseId::History ? history : cep; }
    QHash<QString, int>& index(DatabaseId id) {
        return id == DatabaseId::Main ? mainIndex : id == DatabaseId::History ? historyIndex : cepIndex;
    }
    Table* find(DatabaseId id, const QString& name) {
        auto it = index(id).constFind(name.toUpper());
        return it == index(id).constEnd() ? nullptr : &list(id)[*it];
    }
    void add(DatabaseId id, Table t) {
        if (index(id).contains(t.name)) problems << QString("tabela repetida: %1").arg(t.name);
        index(id).insert(t.name, int(list(id).size()));
        list(id).append(std::move(t));
    }
};

QStringList names(const std::vector<const char*>& v) {
    QStringList out;
    for (const char* s : v) out << QString::fromLatin1(s);
    return out;
}

Column resolve(const Col& c, const QString& table, QStringList& problems) {
    Column col;
    col.name = QString::fromLatin1(c.name).toUpper();
    col.sinceIndex = c.since;
    col.legacyValue = QString::fromLatin1(c.legacy);
    col.exported = c.exported;
    if (c.typed) {
        col.type = c.type;
        col.length = c.length;
    } else if (!ruleType(col.name, col.type, col.length)) {
        problems << QString("coluna sem regra de tipo: %1.%2").arg(table, col.name);
    }
    return col;
}

Table build(const TableDef& s, DatabaseId db, QStringList& problems) {
    Table t;
    t.name = QString::fromLatin1(s.name).toUpper();
    t.database = db;
    t.role = s.role;
    t.sinceIndex = s.sinceIndex;
    t.skippedInSimplified = s.skipSimplified;
    t.exportOrder = QString::fromLatin1(s.order);
    QHash<QString, bool> seen;
    for (const Col& c : s.columns) {
        Column col = resolve(c, t.name, problems);
        if (seen.contains(col.name)) problems << QString("coluna repetida: %1.%2").arg(t.name, col.name);
        seen.insert(col.name, true);
        t.columns << col;
    }
    return t;
}

// The history copy of a register table: its columns, the close's seen mark
// STATUS when the table lacks one, and the three stamps.
Table versionedCopy(Table t, QStringList& problems) {
    t.database = DatabaseId::History;
    t.versioned = true;
    if (!t.column("STATUS")) t.columns << resolve(Col("STATUS"), t.name, problems);
    for (const char* stamp : kHistoryStampColumns) {
        Column c = resolve(Col(stamp), t.name, problems);
        c.exported = true;
        t.columns << c;
    }
    return t;
}

void setPrimaryKey(Table& t, const QStringList& columns, QStringList& problems) {
    t.primaryKey = columns;
    for (const QString& c : columns) {
        int i = t.indexOf(c);
        if (i < 0)
            problems << QString("chave primária de %1 sem a coluna %2").arg(t.name, c);
        else
            t.columns[i].notNull = true;
    }
}

void checkColumns(Catalogue& cat, DatabaseId db, const QString& what, const QString& table,
                  const QStringList& columns) {
    const Table* t = cat.find(db, table);
    if (!t) {
        cat.problems << QString("%1: tabela %2 inexistente").arg(what, table);
        return;
    }
    for (const QString& c : columns)
        if (!t->column(c)) cat.problems << QString("%1: coluna %2.%3 inexistente").arg(what, table, c);
}

QString tableOfIndex(const QString& indexName) { return indexName.left(indexName.indexOf("_IDX")); }

Catalogue buildCatalogue() {
    Catalogue cat;
    std::vector<TableDef> all;
    for (auto family : {registerTables, controlTables, nationalTables, workTables, mappingTables, historyTables,
                        postalCodeTables}) {
        auto part = family();
        all.insert(all.end(), part.begin(), part.end());
    }
    for (const TableDef& s : all) {
        if (s.places & kMain) cat.add(DatabaseId::Main, build(s, DatabaseId::Main, cat.problems));
        if (s.places & kCep) cat.add(DatabaseId::Cep, build(s, DatabaseId::Cep, cat.problems));
    }

    // Main primary keys, in creation order.
    for (const PkDef& p : mainPrimaryKeys()) {
        PrimaryKey pk{"PK_" + QString::fromLatin1(p.table), QString::fromLatin1(p.table), names(p.columns)};
        if (Table* t = cat.find(DatabaseId::Main, pk.table))
            setPrimaryKey(*t, pk.columns, cat.problems);
        else
            cat.problems << QString("chave primária de tabela inexistente: %1").arg(pk.table);
        cat.mainPks << pk;
    }

    // History database: versioned copies and plain copies of main tables
    // (after the main keys, so that plain copies keep their NOT NULL key
    // columns), then the tables of its own.
    for (const TableDef& s : all) {
        const QString name = QString::fromLatin1(s.name).toUpper();
        if (s.places & kHistoryVersions) {
            Table t = *cat.find(DatabaseId::Main, name);
            t.primaryKey.clear();
            for (Column& c : t.columns) c.notNull = false;
            cat.add(DatabaseId::History, versionedCopy(t, cat.problems));
        } else if (s.places & kHistoryCopy) {
            Table t = *cat.find(DatabaseId::Main, name);
            t.database = DatabaseId::History;
            for (const Col& c : s.columns)
                if (c.mainOnly) t.columns.removeIf([&](const Column& k) { return k.name == QString::fromLatin1(c.name).toUpper(); });
            t.primaryKey.clear();
            for (Column& c : t.columns) c.notNull = false;
            cat.add(DatabaseId::History, t);
        } else if (s.places & kHistoryOnly) {
            cat.add(DatabaseId::History, build(s, DatabaseId::History, cat.problems));
        }
    }
    for (const char* name : historyPrimaryKeyTables()) {
        const Table* mainTable = cat.find(DatabaseId::Main, name);
        Table* t = cat.find(DatabaseId::History, name);
        if (!mainTable || !t) {
            cat.problems << QString("chave primária do histórico de tabela inexistente: %1").arg(name);
            continue;
        }
        PrimaryKey pk{"PK_" + t->name, t->name, mainTable->primaryKey};
        setPrimaryKey(*t, pk.columns, cat.problems);
        cat.historyPks << pk;
    }

    // Foreign keys (main), in name order.
    for (const FkDef& f : mainForeignKeys()) {
        ForeignKey fk{QString::fromLatin1(f.name), QString::fromLatin1(f.table), names(f.columns),
                      QString::fromLatin1(f.refTable), names(f.refColumns), f.deleteCascade, f.updateCascade};
        checkColumns(cat, DatabaseId::Main, fk.name, fk.table, fk.columns);
        checkColumns(cat, DatabaseId::Main, fk.name, fk.referencedTable, fk.referencedColumns);
        const Table* ref = cat.find(DatabaseId::Main, fk.referencedTable);
        if (ref && ref->primaryKey != fk.referencedColumns)
            cat.problems << QString("%1 não referencia a chave primária de %2").arg(fk.name, fk.referencedTable);
        cat.fks << fk;
    }
    std::sort(cat.fks.begin(), cat.fks.end(), [](const ForeignKey& a, const ForeignKey& b) { return a.name < b.name; });

    // Indexes, in name order.
    auto buildIndexes = [&](DatabaseId db, const std::vector<IndexDef>& defs, QList<Index>& out) {
        for (const IndexDef& s : defs) {
            Index ix{QString::fromLatin1(s.name), tableOfIndex(QString::fromLatin1(s.name)), names(s.columns)};
            if (ix.columns.isEmpty()) {
                const Table* keyed = cat.find(DatabaseId::Main, ix.table);
                if (!keyed || keyed->primaryKey.isEmpty())
                    cat.problems << QString("%1: a tabela %2 não tem chave primária").arg(ix.name, ix.table);
                else
                    ix.columns = keyed->primaryKey;
                if (s.plusCmptFim) ix.columns << "CMPT_FIM";
            }
            checkColumns(cat, db, ix.name, ix.table, ix.columns);
            out << ix;
        }
        std::sort(out.begin(), out.end(), [](const Index& a, const Index& b) { return a.name < b.name; });
    };
    buildIndexes(DatabaseId::Main, mainIndexes(), cat.mainIndexes);
    buildIndexes(DatabaseId::History, historyIndexes(), cat.historyIndexes);
    buildIndexes(DatabaseId::Cep, cepIndexes(), cat.cepIndexes);

    for (const TableDef& s : registerTables()) cat.exportMain << QString::fromLatin1(s.name);
    cat.exportHistory = names(upgradeExportHistory());
    for (const QString& name : cat.exportHistory)
        if (!cat.find(DatabaseId::History, name)) cat.problems << QString("exportação do histórico: %1").arg(name);
    return cat;
}

Catalogue& catalogue() {
    static Catalogue cat = buildCatalogue();
    return cat;
}

}  // namespace

QString Column::sqlType() const {
    switch (type) {
    case ColumnType::Varchar: return QString("VARCHAR(%1)").arg(length);
    case ColumnType::Integer: return "INTEGER";
    case ColumnType::Date: return "DATE";
    case ColumnType::Timestamp: return "TIMESTAMP";
    }
    return {};
}

const Column* Table::column(const QString& name) const {
    int i = indexOf(name);
    return i < 0 ? nullptr : &columns[i];
}

int Table::indexOf(const QString& name) const {
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QStringList Table::columnNames() const {
    QStringList out;
    for (const Column& c : columns) out << c.name;
    return out;
}

QStringList Table::exportedColumnNames() const {
    QStringList out;
    for (const Column& c : columns)
        if (c.exported) out << c.name;
    return out;
}

QStringList Table::columnNames(ColumnType type) const {
    QStringList out;
    for (const Column& c : columns)
        if (c.type == type) out << c.name;
    return out;
}

const QList<Table>& tables(DatabaseId database) { return catalogue().list(database); }

const Table* table(DatabaseId database, const QString& name) { return catalogue().find(database, name); }

const Table* table(const QString& name) { return table(DatabaseId::Main, name); }

const QList<PrimaryKey>& primaryKeys(DatabaseId database) {
    static const QList<PrimaryKey> none;
    if (database == DatabaseId::Main) return catalogue().mainPks;
    if (database == DatabaseId::History) return catalogue().historyPks;
    return none;
}

const QList<ForeignKey>& foreignKeys() { return catalogue().fks; }

const QList<Index>& indexes(DatabaseId database) {
    if (database == DatabaseId::Main) return catalogue().mainIndexes;
    if (database == DatabaseId::History) return catalogue().historyIndexes;
    return catalogue().cepIndexes;
}

const QStringList& upgradeExportTables(DatabaseId database) {
    static const QStringList none;
    if (database == DatabaseId::Main) return catalogue().exportMain;
    if (database == DatabaseId::History) return catalogue().exportHistory;
    return none;
}

QStringList catalogueProblems() { return catalogue().problems; }

}  // namespace schema
