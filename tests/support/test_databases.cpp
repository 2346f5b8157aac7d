#include "support/test_databases.h"
#include "schema/scripts.h"
#include "support/test_paths.h"
#include <QDir>
#include <QFile>
#include <stdexcept>

namespace testsupport {

namespace {

QString buildDir() { return binaryDir(); }

void copyFile(const QString& from, const QString& to) {
    if (!QFile::exists(from))
        throw std::runtime_error(("arquivo do build ausente (a base de teste é feita pelo alvo schema_databases): " +
                                  from).toStdString());
    QFile::remove(to);
    if (!QFile::copy(from, to)) throw std::runtime_error(("não foi possível copiar " + from + " para " + to).toStdString());
    QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

}  // namespace

QString builtDatabasesFolder(DatabaseSet set) {
    return buildDir() + (set == DatabaseSet::Sample ? "/test-databases/sample" : "/test-databases/template");
}

db::ConnectParams TestDatabases::params(schema::DatabaseId database) const {
    db::ConnectParams p;
    p.database = database == schema::DatabaseId::Main      ? main
                 : database == schema::DatabaseId::History ? history
                                                           : cep;
    return p;
}

TestDatabases copyDatabases(const QString& folder, DatabaseSet set) {
    QDir().mkpath(folder);
    const QString source = builtDatabasesFolder(set);
    TestDatabases out;
    out.folder = folder;
    QString* targets[] = {&out.main, &out.history, &out.cep};
    int i = 0;
    for (schema::DatabaseId id : {schema::DatabaseId::Main, schema::DatabaseId::History, schema::DatabaseId::Cep}) {
        const QString name = schema::databaseFileName(id);
        *targets[i] = QDir(folder).absoluteFilePath(name);
        copyFile(source + "/" + name, *targets[i]);
        ++i;
    }
    return out;
}

bool writeLocalInstallation(const QString& folder) {
  QFile ini(folder + "GKUVE.INI");
  if (!ini.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  ini.write("[Servidor]\r\nMaquina=localhost\r\n[PastaBD]\r\nPasta=" + folder.toUtf8() + "\r\n");
  qputenv("GKUVE_HOME", folder.toUtf8());
  return true;
}

QString copyTemplateArchive(const QString& folder) {
    QDir().mkpath(folder);
    const QString target = QDir(folder).absoluteFilePath("template_bd.zip");
    copyFile(buildDir() + "/install-files/template_bd.zip", target);
    return target;
}

}  // namespace testsupport
