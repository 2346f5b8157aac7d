#pragma once
// A test installation of the program: a private folder holding GKUVE.INI
// (the embedded engine, Maquina=localhost) and fresh copies of the sample
// databases, made the program's folder (GKUVE_HOME) while the object
// lives, with the core and query data modules created on it.

#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "support/test_databases.h"

class Programa;
class TdmMain;
class TdmConsultas;

namespace frontend_teste {

class Instalacao {
public:
    // `linhasIni`: more lines of GKUVE.INI after [Servidor] (e.g. a [Web]
    // section).
    explicit Instalacao(const QStringList& linhasIni = {});
    // The databases of `conjunto`, handed to `prepara` (e.g. to load a
    // fixture) before the data modules connect.
    Instalacao(const QStringList& linhasIni, testsupport::DatabaseSet conjunto,
               const std::function<void(const testsupport::TestDatabases&)>& prepara);
    ~Instalacao();

    bool ok() const { return m_ok; }
    QString erro() const { return m_erro; }
    QString pasta() const;  // with a trailing "/"
    TdmMain& dm() { return *m_dmMain; }
    TdmConsultas& consultas() { return *m_dmConsultas; }

    // The data modules of another workstation on the same databases.
    std::unique_ptr<TdmMain> outraEstacao(const QString& estacao);

private:
    QTemporaryDir m_dir;
    QByteArray m_homeAnterior;
    std::unique_ptr<TdmMain> m_dmMain;
    std::unique_ptr<TdmConsultas> m_dmConsultas;
    bool m_ok = false;
    QString m_erro;
};

// A local TCP port nothing listens on.
int PortaFechada();

// Runs `acao` once the program's main window is up and active (the splash
// and the start-up checks are over), from the program's event loop.
void QuandoPronta(Programa& programa, std::function<void()> acao);

}  // namespace frontend_teste
