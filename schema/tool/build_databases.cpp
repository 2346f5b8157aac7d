// gkuve_build_databases BUILD_DIR
//
// Run by the build: makes, from the schema catalogue,
//   install-files/template_bd.zip   KUVE.GDB and KUVEH.GDB as a new installation starts (no sample rows)
//   install-files/{KUVE,KUVEH,CEP}.GDB   the demo installation's databases (template + sample set)
//   new-installation/{KUVE,KUVEH,CEP}.GDB   a clinic's new installation (the template's, no sample rows)
//   test-databases/template/...     the template's three databases, forced writes off
//   test-databases/sample/...       the same with the sample set loaded
//   schema-ddl/...                  the DDL and the key and index statement lists, for reading
// Exits 1 with a message on stderr when anything fails.
#include "foundation/cipher.h"
#include "platform/db/db_error.h"
#include "schema/build/database_builder.h"
#include "schema/scripts.h"
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <cstdio>
#include <unistd.h>
#include <zip.h>

namespace {

void writeText(const QString& path, const QString& text) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw db::DbError("Não foi possível gravar " + path);
    f.write(text.toUtf8());
}

void writeDdl(const QString& dir) {
    using namespace schema;
    QDir().mkpath(dir);
    for (DatabaseId id : {DatabaseId::Main, DatabaseId::History, DatabaseId::Cep})
        writeText(dir + "/" + QString(databaseFileName(id)).replace(".GDB", ".sql"), scriptText(databaseDdl(id)));
    writeText(dir + "/chaves_estrangeiras.sql", scriptText(dropForeignKeyStatements()) + scriptText(createForeignKeyStatements()));
    for (DatabaseId id : {DatabaseId::Main, DatabaseId::History}) {
        const QString suffix = id == DatabaseId::Main ? "" : "_historico";
        writeText(dir + "/chaves_primarias" + suffix + ".sql",
                  scriptText(dropPrimaryKeyStatements(id)) + scriptText(createPrimaryKeyStatements(id)));
        writeText(dir + "/indices" + suffix + ".sql", scriptText(dropIndexStatements(id)) +
                                                          scriptText(createIndexStatements(id)) +
                                                          scriptText(activateIndexStatements(id)));
    }
}

// template_bd.zip: the main and history databases at the archive's root.
void writeTemplateZip(const QString& zipPath, const QString& folder) {
    QFile::remove(zipPath);
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(zipPath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) throw db::DbError(QString("Não foi possível criar %1 (libzip %2)").arg(zipPath).arg(error));
    for (const char* name : {"KUVE.GDB", "KUVEH.GDB"}) {
        const QByteArray file = QFile::encodeName(folder + "/" + name);
        zip_source_t* source = zip_source_file(archive, file.constData(), 0, -1);
        if (!source || zip_file_add(archive, name, source, ZIP_FL_OVERWRITE) < 0) {
            if (source) zip_source_free(source);
            QString why = QString::fromLocal8Bit(zip_strerror(archive));
            zip_discard(archive);
            throw db::DbError(QString("Não foi possível incluir %1 em %2: %3").arg(name, zipPath, why));
        }
    }
    if (zip_close(archive) != 0) {
        QString why = QString::fromLocal8Bit(zip_strerror(archive));
        zip_discard(archive);
        throw db::DbError(QString("Não foi possível gravar %1: %2").arg(zipPath, why));
    }
}

void copyOver(const QString& from, const QString& to) {
    QFile::remove(to);
    if (!QFile::copy(from, to)) throw db::DbError(QString("Não foi possível copiar %1 para %2").arg(from, to));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "uso: %s PASTA_DO_BUILD\n", argv[0]);
        return 2;
    }
    const QString build = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    // The embedded engine needs a lock folder of its own for an ordinary user.
    if (geteuid() != 0 && qEnvironmentVariableIsEmpty("FIREBIRD_LOCK")) {
        QDir().mkpath(build + "/fblock");
        qputenv("FIREBIRD_LOCK", QFile::encodeName(build + "/fblock"));
    }
    const QStringList problems = schema::catalogueProblems();
    if (!problems.isEmpty()) {
        for (const QString& p : problems) std::fprintf(stderr, "catálogo: %s\n", qPrintable(p));
        return 1;
    }
    try {
        writeDdl(build + "/schema-ddl");

        const QString tests = build + "/test-databases";
        schema::BuildOptions plain;
        plain.forcedWrites = false;
        // The version row's release dates, enciphered with the default passphrase.
        plain.encipher = [](const QString& text) { return Encripta(text); };
        schema::buildDatabases(tests + "/template", plain);
        schema::BuildOptions sample = plain;
        sample.withSample = true;
        schema::buildDatabases(tests + "/sample", sample);

        // The installation: a new installation's template, and the demo's
        // databases with the sample set.
        const QString install = build + "/install-files";
        const QString work = build + "/schema-work";
        schema::BuildOptions installation;
        installation.encipher = plain.encipher;
        schema::buildDatabases(work + "/template", installation);
        installation.withSample = true;
        schema::buildDatabases(work + "/sample", installation);
        QDir().mkpath(install);
        const QString newInstallation = build + "/new-installation";
        QDir().mkpath(newInstallation);
        writeTemplateZip(install + "/template_bd.zip", work + "/template");
        for (const char* name : {"KUVE.GDB", "KUVEH.GDB", "CEP.GDB"}) {
            copyOver(work + "/sample/" + name, install + "/" + name);
            copyOver(work + "/template/" + name, newInstallation + "/" + name);
        }
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "gkuve_build_databases: %s\n", e.what());
        return 1;
    }
    return 0;
}
