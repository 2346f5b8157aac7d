#pragma once
// The installation the benchmarks run in: a private folder with fresh
// template databases holding the register fixture, a GKUVE.INI for the
// embedded engine, and the program's folder (GKUVE_HOME) and error log
// pointed at it.
#include "fixtures/fixture_register.h"
#include "foundation/error_log.h"
#include "support/test_databases.h"

#include <QTemporaryDir>

namespace bench {

class Instalacao {
public:
    Instalacao() : m_pasta(m_dir.path() + "/"), m_bancos(testsupport::copyDatabases(m_pasta))
    {
        fixtures::loadRegister(m_bancos);
        m_ok = testsupport::writeLocalInstallation(m_pasta);
        error_log::setFolder(m_pasta);
    }
    // False when the settings file could not be written.
    bool ok() const { return m_ok; }
    const QString& pasta() const { return m_pasta; }
    const testsupport::TestDatabases& bancos() const { return m_bancos; }

private:
    QTemporaryDir m_dir;
    QString m_pasta;
    testsupport::TestDatabases m_bancos;
    bool m_ok = false;
};

}  // namespace bench
