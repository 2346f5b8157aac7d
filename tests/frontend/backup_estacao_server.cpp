// The main window of a workstation attached to a Firebird server (the test
// server): the backup menu item says where backups are made, and writes
// nothing (no archive, no error-log entry).
#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include <pwd.h>
#include <unistd.h>

#include "foundation/dm_consultas.h"
#include "foundation/dm_main.h"
#include "frontend/application_end.h"
#include "frontend/frm_main.h"
#include "frontend/main_window_texts.h"
#include "platform/ui/message_recorder.h"
#include "platform/ui/modal_answerer.h"
#include "support/test_databases.h"
#include "support/test_support.h"

using ui::testing::MessageRecorder;
using ui::testing::ModalAnswerer;

// Starts a main window whose configuration folder names a remote server, triggers the backup menu
// item and checks the single message that follows. The slot copies the sample databases into a
// folder handed to the server's account, writes the INI, and points GKUVE_HOME at it before the
// data modules are created, so that they start as a workstation. The inner block destroys the
// window and modules before the folder is listed and the environment variable is put back.
class TstBackupEstacao : public QObject {
    Q_OBJECT

private slots:
    void backupOnAWorkstationSaysWhereItIsMade();
};

void TstBackupEstacao::backupOnAWorkstationSaysWhereItIsMade()
{
    const auto estado = testsupport::testServer();
    QVERIFY2(estado.ok, qPrintable(estado.why));
    const testsupport::Server& s = estado.server;

    // The sample databases in a folder of the server's user, and a
    // workstation folder whose GKUVE.INI names the server.
    QTemporaryDir origem, estacao;
    testsupport::copyDatabases(origem.path(), testsupport::DatabaseSet::Sample);
    const QString pasta = s.dataDir + "/estacao-" + QUuid::createUuid().toString(QUuid::Id128) + "/";
    QVERIFY(QDir().mkpath(pasta));
    const passwd* pw = getpwnam(s.owner.toLocal8Bit().constData());
    // QCOMPARE returns from this lambda alone, so a failed chown is recorded and the slot goes on.
    // Without an account entry for the owner, the ownership is left as it is.
    auto entrega = [&](const QString& caminho) {
        if (pw)
            QCOMPARE(::chown(QFile::encodeName(caminho).constData(), pw->pw_uid, pw->pw_gid), 0);
    };
    entrega(pasta);
    for (const char* nome : {"KUVE.GDB", "KUVEH.GDB", "CEP.GDB"}) {
        QVERIFY(QFile::copy(origem.filePath(nome), pasta + nome));
        entrega(pasta + nome);
    }
    QFile ini(estacao.filePath("GKUVE.INI"));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    ini.write(("[Servidor]\r\nMaquina=" + s.host + "\r\n[PastaBD]\r\nPasta=" + pasta + "\r\n[Seguranca]\r\nSenhaBanco=" +
               s.userPassword + "\r\n")
                  .toUtf8());
    ini.close();
    const QByteArray homeAnterior = qgetenv("GKUVE_HOME");
    qputenv("GKUVE_HOME", estacao.path().toUtf8());
    aplicacao::LimpaTerminacao();
    {
        TdmMain dm;
        QVERIFY(dm.DataModuleCreate());
        // The premise of the test: the INI must have made this a station whose server is
        // elsewhere.
        QVERIFY(!dm.ServidorLocal());
        TdmConsultas consultas(dm);
        QVERIFY(consultas.DataModuleCreate());
        TFrmMain janela(dm, consultas);
        janela.FormCreate();
        int pedidos = 0;
        // An empty answer stands for no file chosen; the counter shows whether the window asked at
        // all.
        janela.setSeletorArquivo([&pedidos](QWidget*, const PedidoArquivo&) {
            ++pedidos;
            return QString();
        });

        MessageRecorder mensagens;
        ModalAnswerer respostas;
        janela.acao("GerarBackup1")->trigger();
        // One sentence, as information; no question, no file asked for.
        QCOMPARE(mensagens.texts(), QStringList{textos::kBackupNoServidor});
        QCOMPARE(mensagens.messages().first().kind, int(ui::kindInformacao));
        QCOMPARE(pedidos, 0);
        QVERIFY(dm.ibDbMain().attached());
    }
    // Listed after the block closes, so a file written while the window or modules shut down would
    // show too.
    QCOMPARE(QDir(estacao.path()).entryList(QDir::Files), QStringList{"GKUVE.INI"});
    // An empty saved value is treated as unset, so the variable is removed.
    if (homeAnterior.isEmpty())
        qunsetenv("GKUVE_HOME");
    else
        qputenv("GKUVE_HOME", homeAnterior);
    aplicacao::LimpaTerminacao();
}

QTEST_MAIN(TstBackupEstacao)
#include "backup_estacao_server.moc"
