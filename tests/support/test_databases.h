#pragma once
// Fresh copies of the databases the build makes from the schema catalogue,
// for tests: copying three files takes milliseconds where running the DDL
// takes seconds. The copies have forced writes off.
#include "platform/db/database.h"
#include "schema/catalogue.h"
#include <QString>

namespace testsupport {

enum class DatabaseSet {
    Template,  // as a new installation starts: the template's rows only
    Sample,    // the template with the sample set ("amostra") loaded
};

struct TestDatabases {
    QString folder;   // where the copies are
    QString main;     // folder/KUVE.GDB
    QString history;  // folder/KUVEH.GDB
    QString cep;      // folder/CEP.GDB
    // Parameters to attach one of them with the embedded engine.
    db::ConnectParams params(schema::DatabaseId database) const;
};

// Copies KUVE.GDB, KUVEH.GDB and CEP.GDB of the chosen set into `folder`
// (a test's own temporary folder), replacing files of those names.
// Throws std::runtime_error when the build's files are missing.
TestDatabases copyDatabases(const QString& folder, DatabaseSet set = DatabaseSet::Template);

// Makes `folder` (with its trailing "/") the program's folder of an
// installation on the embedded engine: a GKUVE.INI naming the folder's
// databases, and GKUVE_HOME pointing at it. False when the file cannot be
// written.
bool writeLocalInstallation(const QString& folder);

// Copies the installation's template_bd.zip into `folder` and answers its path.
QString copyTemplateArchive(const QString& folder);

// The build's folder of a set (…/test-databases/template or …/sample).
QString builtDatabasesFolder(DatabaseSet set);

}  // namespace testsupport
