#pragma once
// An installation folder for the core data module's tests: fresh copies of
// the template databases, a GKUVE.INI, the program's folder pointed at it
// (GKUVE_HOME), the error log there, and the user messages recorded.
#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "foundation/user_messages.h"
#include "platform/db/db.h"
#include "support/test_databases.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '[' << l.join("|").toStdString() << ']'; }

namespace dmtest {

inline void escreve(const QString& caminho, const QByteArray& conteudo)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << caminho.toStdString();
    f.write(conteudo);
}

class Instalacao {
public:
    explicit Instalacao(testsupport::DatabaseSet conjunto = testsupport::DatabaseSet::Template)
        : m_dir(testsupport::makeTempDir()), m_pasta(m_dir->path() + "/")
    {
        m_bancos = testsupport::copyDatabases(m_pasta, conjunto);
        qputenv("GKUVE_HOME", m_pasta.toUtf8());
        error_log::setFolder(m_pasta);
        installUserMessages(&mensagens);
        escreveIni("[Servidor]\r\nMaquina=localhost\r\n[PastaBD]\r\nPasta=" + m_pasta.toUtf8() + "\r\n");
    }
    ~Instalacao() { installUserMessages(nullptr); }

    const QString& pasta() const { return m_pasta; }
    const testsupport::TestDatabases& bancos() const { return m_bancos; }
    void escreveIni(const QByteArray& texto) { escreve(m_pasta + "GKUVE.INI", texto); }

    // The error log's text (Windows-1252 bytes, read as Latin-1: enough for
    // the labels the tests look for).
    QString log() const
    {
        QFile f(m_pasta + "gkuve_erro.log");
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }

    // Runs statements on a database file directly, in one committed transaction.
    static void executa(const QString& banco, const QStringList& comandos, const QList<QList<db::Value>>& params = {})
    {
        testsupport::execOnFile(banco, comandos, params);
    }
    // The first column of every row of a select on a database file.
    static QStringList consulta(const QString& banco, const QString& sql, const QList<db::Value>& params = {})
    {
        QStringList primeiras;
        for (const QStringList& linha : testsupport::selectOnFile(banco, sql, params))
            primeiras << linha.value(0);
        return primeiras;
    }

    RecordingUserMessages mensagens;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_pasta;
    testsupport::TestDatabases m_bancos;
};

// A core module connected to the installation as one workstation.
inline std::unique_ptr<TdmMain> conectado(const QString& estacao = "0000AAAA")
{
    qputenv("GKUVE_ESTACAO", estacao.toUtf8());
    auto dm = std::make_unique<TdmMain>();
    EXPECT_TRUE(dm->DataModuleCreate());
    return dm;
}

}  // namespace dmtest
