#include "test_installation.h"

#include <QCoreApplication>
#include <QFile>
#include <QTcpServer>
#include <QTimer>

#include "foundation/dm_consultas.h"
#include "foundation/dm_main.h"
#include "frontend/application_end.h"
#include "frontend/frm_main.h"
#include "frontend/programa.h"
#include "support/test_databases.h"

namespace frontend_teste {

Instalacao::Instalacao(const QStringList& linhasIni)
    : Instalacao(linhasIni, testsupport::DatabaseSet::Sample, {})
{
}

Instalacao::Instalacao(const QStringList& linhasIni, testsupport::DatabaseSet conjunto,
                       const std::function<void(const testsupport::TestDatabases&)>& prepara)
    : m_homeAnterior(qgetenv("GKUVE_HOME"))
{
    aplicacao::LimpaTerminacao();
    try {
        const testsupport::TestDatabases bancos = testsupport::copyDatabases(m_dir.path(), conjunto);
        if (prepara)
            prepara(bancos);
    } catch (const std::exception& e) {
        m_erro = QString::fromUtf8(e.what());
        return;
    }
    QFile ini(m_dir.filePath(QStringLiteral("GKUVE.INI")));
    if (!ini.open(QIODevice::WriteOnly)) {
        m_erro = ini.errorString();
        return;
    }
    QStringList linhas{QStringLiteral("[Servidor]"), QStringLiteral("Maquina=localhost"), QString()};
    linhas << linhasIni;
    ini.write((linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    ini.close();
    qputenv("GKUVE_HOME", m_dir.path().toUtf8());

    m_dmMain = std::make_unique<TdmMain>();
    if (!m_dmMain->DataModuleCreate()) {
        m_erro = QStringLiteral("TdmMain não conectou");
        return;
    }
    m_dmConsultas = std::make_unique<TdmConsultas>(*m_dmMain);
    if (!m_dmConsultas->DataModuleCreate()) {
        m_erro = QStringLiteral("TdmConsultas não foi criado");
        return;
    }
    m_ok = true;
}

Instalacao::~Instalacao()
{
    m_dmConsultas.reset();
    m_dmMain.reset();
    if (m_homeAnterior.isEmpty())
        qunsetenv("GKUVE_HOME");
    else
        qputenv("GKUVE_HOME", m_homeAnterior);
    aplicacao::LimpaTerminacao();
}

QString Instalacao::pasta() const
{
    return m_dir.path() + QLatin1Char('/');
}

std::unique_ptr<TdmMain> Instalacao::outraEstacao(const QString& estacao)
{
    const QByteArray anterior = qgetenv("GKUVE_ESTACAO");
    qputenv("GKUVE_ESTACAO", estacao.toUtf8());
    auto dm = std::make_unique<TdmMain>();
    const bool conectado = dm->DataModuleCreate();
    if (anterior.isEmpty())
        qunsetenv("GKUVE_ESTACAO");
    else
        qputenv("GKUVE_ESTACAO", anterior);
    return conectado ? std::move(dm) : nullptr;
}

int PortaFechada()
{
    QTcpServer servidor;
    servidor.listen(QHostAddress::LocalHost, 0);
    return servidor.serverPort();  // closed again when the server goes
}

void QuandoPronta(Programa& programa, std::function<void()> acao)
{
    auto* relogio = new QTimer(QCoreApplication::instance());
    QObject::connect(relogio, &QTimer::timeout, [relogio, &programa, acao]() {
        TFrmMain* janela = programa.janelaPrincipal();
        // Active: its activation has set the user and the rights that
        // the menu's commands check.
        if (!janela || !janela->isVisible() || !janela->isActiveWindow())
            return;
        relogio->stop();
        relogio->deleteLater();
        acao();
    });
    relogio->start(20);
}

}  // namespace frontend_teste
