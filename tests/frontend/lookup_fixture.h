#pragma once
// Rows for the lookup and maintenance window tests: statements run on a
// database file of the test installation in a connection of their own.
#include "support/test_support.h"

#include <QStringList>

namespace lookuptest {

inline void executa(const QString& banco, const QStringList& comandos)
{
    testsupport::execOnFile(banco, comandos);
}

// The first column of every row of a select.
inline QStringList consulta(const QString& banco, const QString& sql)
{
    QStringList primeiras;
    for (const QStringList& linha : testsupport::selectOnFile(banco, sql))
        primeiras << linha.value(0);
    return primeiras;
}

}  // namespace lookuptest
