// The statement texts of the DDL and of the key and index scripts.
#include "schema/scripts.h"

namespace schema {

namespace {

QString joined(const QStringList& names) { return names.join(", "); }

QString columnDefinition(const Column& c) {
    QString s = c.name + " " + c.sqlType();
    if (c.notNull) s += " NOT NULL";
    return s;
}

QString addPrimaryKey(const PrimaryKey& pk) {
    return QString("ALTER TABLE %1 ADD CONSTRAINT %2 PRIMARY KEY (%3)").arg(pk.table, pk.name, joined(pk.columns));
}

QString dropConstraint(const QString& table, const QString& name) {
    return QString("ALTER TABLE %1 DROP CONSTRAINT %2").arg(table, name);
}

}  // namespace

QStringList createTableStatements(DatabaseId database) {
    QStringList out;
    for (const Table& t : tables(database)) {
        QStringList defs;
        for (const Column& c : t.columns) defs << columnDefinition(c);
        out << QString("CREATE TABLE %1 (%2)").arg(t.name, defs.join(", "));
    }
    return out;
}

QStringList createPrimaryKeyStatements(DatabaseId database) {
    QStringList out;
    for (const PrimaryKey& pk : primaryKeys(database)) out << addPrimaryKey(pk);
    return out;
}

QStringList dropPrimaryKeyStatements(DatabaseId database) {
    QStringList out;
    for (const PrimaryKey& pk : primaryKeys(database)) out << dropConstraint(pk.table, pk.name);
    // The main database drops the establishment's key last: every key
    // created after it is gone by then.
    if (database == DatabaseId::Main && !out.isEmpty()) out.move(0, out.size() - 1);
    return out;
}

QStringList createForeignKeyStatements() {
    QStringList out;
    for (const ForeignKey& fk : foreignKeys()) {
        QString s = QString("ALTER TABLE %1 ADD CONSTRAINT %2 FOREIGN KEY (%3) REFERENCES %4 (%5)")
                        .arg(fk.table, fk.name, joined(fk.columns), fk.referencedTable, joined(fk.referencedColumns));
        if (fk.onDeleteCascade) s += " ON DELETE CASCADE";
        if (fk.onUpdateCascade) s += " ON UPDATE CASCADE";
        out << s;
    }
    return out;
}

QStringList dropForeignKeyStatements() {
    QStringList out;
    for (const ForeignKey& fk : foreignKeys()) out << dropConstraint(fk.table, fk.name);
    return out;
}

QStringList createIndexStatements(DatabaseId database) {
    QStringList out;
    for (const Index& ix : indexes(database))
        out << QString("CREATE INDEX %1 ON %2 (%3)").arg(ix.name, ix.table, joined(ix.columns));
    return out;
}

QStringList dropIndexStatements(DatabaseId database) {
    QStringList out;
    for (const Index& ix : indexes(database)) out << "DROP INDEX " + ix.name;
    return out;
}

QStringList activateIndexStatements(DatabaseId database) {
    QStringList out;
    for (const Index& ix : indexes(database)) out << QString("ALTER INDEX %1 ACTIVE").arg(ix.name);
    return out;
}

QStringList databaseDdl(DatabaseId database) {
    QStringList out = createTableStatements(database);
    out << createPrimaryKeyStatements(database);
    if (database == DatabaseId::Main) out << createForeignKeyStatements();
    out << createIndexStatements(database);
    return out;
}

QString scriptText(const QStringList& statements) {
    QString text;
    for (const QString& s : statements) text += s + ";\n";
    return text;
}

QString databaseFileName(DatabaseId database) {
    switch (database) {
    case DatabaseId::Main: return "KUVE.GDB";
    case DatabaseId::History: return "KUVEH.GDB";
    case DatabaseId::Cep: return "CEP.GDB";
    }
    return {};
}

}  // namespace schema
