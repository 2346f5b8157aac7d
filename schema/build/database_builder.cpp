#include "schema/build/database_builder.h"
#include "platform/db/db.h"
#include "schema/build/column_value.h"
#include "schema/scripts.h"
#include <QDir>
#include <QFile>

namespace schema {

namespace {

// The release date of this version, enciphered into the version row.
constexpr const char* kReleaseDate = "22/08/2014";

QString insertStatement(const QString& table, const QStringList& columns) {
    return QString("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, columns.join(", "), QStringList(QList<QString>(columns.size(), "?")).join(", "));
}

void insertRows(db::Transaction& tr, const Table& table, const RowSet& set) {
    QList<const Column*> columns;
    for (const QString& name : set.columns) {
        const Column* c = table.column(name);
        if (!c) throw db::DbError(QString("Coluna %1 inexistente em %2").arg(name, table.name));
        columns << c;
    }
    db::Query q(tr);
    q.prepare(insertStatement(table.name, set.columns));
    for (const QStringList& row : set.rows) {
        if (row.size() != columns.size())
            throw db::DbError(QString("Linha de %1 com %2 valores para %3 colunas").arg(table.name).arg(row.size()).arg(columns.size()));
        for (int i = 0; i < columns.size(); ++i) q.bind(i, columnValue(*columns[i], row[i]));
        q.execute();
    }
}

QList<RowSet> withVersionDates(QList<RowSet> rows, const BuildOptions& options) {
    if (!options.encipher) return rows;
    const QString date = options.encipher(QString::fromLatin1(kReleaseDate));
    for (RowSet& set : rows)
        if (set.table == "CMORV000") {
            set.columns << "DT_VERSAO" << "DT_ULTIMA_ATU_SIST";
            for (QStringList& row : set.rows) row << date << date;
        }
    return rows;
}

}  // namespace

void runStatements(db::Database& database, const QStringList& statements) {
    db::Transaction tr(database);
    for (const QString& s : statements) {
        tr.start();
        try {
            db::Query::exec(tr, s);
            tr.commit();
        } catch (...) {
            if (tr.active()) tr.rollback();
            throw;
        }
    }
}

void loadRows(db::Database& database, DatabaseId id, const QList<RowSet>& rows) {
    db::Transaction tr(database);
    tr.start();
    for (const RowSet& set : rows) {
        const Table* mainTable = table(set.database, set.table);
        const bool own = set.database == id;
        const bool copied = id == DatabaseId::History && set.database == DatabaseId::Main &&
                            mainTable && mainTable->role == TableRole::National && table(DatabaseId::History, set.table);
        if (!own && !copied) continue;
        const Table* target = table(id, set.table);
        if (!target) throw db::DbError(QString("Tabela %1 inexistente").arg(set.table));
        try {
            insertRows(tr, *target, set);
        } catch (const db::DbError& e) {
            throw db::DbError(QString("%1: %2").arg(target->name, e.message()), e.sqlCode(), e.gdsCode(), e.sqlState(),
                              e.gdsCodes());
        }
    }
    tr.commit();
}

void buildDatabase(db::Database& database, DatabaseId id, const QList<RowSet>& rows) {
    db::Transaction tr(database);
    db::runScript(tr, createTableStatements(id));
    tr.commit();
    loadRows(database, id, rows);
    QStringList keys = createPrimaryKeyStatements(id);
    if (id == DatabaseId::Main) keys << createForeignKeyStatements();
    keys << createIndexStatements(id);
    runStatements(database, keys);
}

void buildDatabases(const QString& folder, const BuildOptions& options) {
    QDir().mkpath(folder);
    QList<RowSet> rows = withVersionDates(templateRows(), options);
    if (options.withSample) rows << sampleRows();
    for (DatabaseId id : {DatabaseId::Main, DatabaseId::History, DatabaseId::Cep}) {
        const QString path = QDir(folder).absoluteFilePath(databaseFileName(id));
        QFile::remove(path);
        db::ConnectParams params;
        params.database = path;
        // The program's login creates the databases, so that it owns every
        // table and may run the key and index scripts.
        params.user = "MORV";
        db::Database database;
        database.create(params, 8192, "WIN1252");
        database.detach();
        // Built without forced writes (much faster), then set as asked.
        db::Services services(db::ServiceParams{});
        services.setForcedWrites(path, false);
        database.attach(params);
        buildDatabase(database, id, rows);
        database.detach();
        if (options.forcedWrites) services.setForcedWrites(path, true);
    }
}

}  // namespace schema
