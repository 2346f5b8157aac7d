// A backup cut short by SIGTERM: the engine ends its attachments (the
// backup service's too) and the program ends; the run is logged as ended,
// not as a failure of the temporary folder or of the backup, and leaves
// nothing behind. In a process of its own: after the signal the engine of
// this process takes no new attachment.
#include <QAction>
#include <QProcess>
#include <QTimer>
#include <csignal>
#include <QtTest>

#include "frontend/application_end.h"
#include "frontend/frm_main.h"
#include "frontend/process_environment.h"
#include "frontend/programa.h"
#include "platform/sys/workstation.h"
#include "platform/ui/message_recorder.h"
#include "platform/ui/modal_answerer.h"
#include "foundation/dm_main.h"
#include "test_installation.h"

using frontend_teste::Instalacao;
using frontend_teste::QuandoPronta;

class TstBackupEncerrado : public QObject {
    Q_OBJECT
private slots:
    // As at the program's start: its handler comes before the engine's,
    // which the first attachment installs and which keeps it.
    void initTestCase() { processo::TrataSinaisTerminacao([]() { aplicacao::SolicitaTerminacao(); }); }
    void sigtermDuringTheBackupIsLoggedAsEnded();
};

void TstBackupEncerrado::sigtermDuringTheBackupIsLoggedAsEnded()
{
    Instalacao inst;
    QVERIFY2(inst.ok(), qPrintable(inst.erro()));
    inst.dm().DesconectaBd();
    const QString copia = inst.pasta() + "copia.zip";
    const QString trabalho = sys::privateTempFolder() + "KUVE.GBK";
    ui::testing::MessageRecorder mensagens;
    ui::testing::ModalAnswerer respostas;
    respostas.click("suiBtnGravar");
    QTimer sinal;
    bool enviado = false;
    // SIGTERM once the backup service has begun writing.
    QObject::connect(&sinal, &QTimer::timeout, [&]() {
        if (enviado || !QFileInfo::exists(trabalho))
            return;
        enviado = true;
        raise(SIGTERM);
    });
    Programa programa;
    programa.setEsperaSplash(0);
    QuandoPronta(programa, [&]() {
        TFrmMain* janela = programa.janelaPrincipal();
        janela->setSeletorArquivo([&](QWidget*, const PedidoArquivo&) { return copia; });
        sinal.start(1);
        janela->acao("GerarBackup1")->trigger();
    });
    QElapsedTimer desde;
    desde.start();
    QCOMPARE(programa.executa(*qApp), 0);
    QVERIFY(enviado);
    QVERIFY2(desde.elapsed() < 60000, qPrintable(QString::number(desde.elapsed())));

    QFile arquivoLog(inst.pasta() + "gkuve_erro.log");
    QVERIFY(arquivoLog.open(QIODevice::ReadOnly));
    const QString log = QString::fromLatin1(arquivoLog.readAll());
    QVERIFY2(log.contains("udmMain - Backup - 003 - C"), qPrintable(log));
    QVERIFY2(log.contains("o programa est"), qPrintable(log));
    QVERIFY2(!log.contains("udmMain - Backup - 002"), qPrintable(log));
    QVERIFY2(!log.contains("6000200"), qPrintable(log));
    QVERIFY2(!log.contains("gravar na pasta"), qPrintable(log));
    QVERIFY(!QFileInfo::exists(copia));
    QVERIFY(!QFileInfo::exists(trabalho));
    QVERIFY(QDir(inst.pasta()).entryList({"*.zip.*"}, QDir::Files | QDir::Hidden).isEmpty());

    // The databases open in another process at once.
    QProcess isql;
    isql.start("isql-fb", {"-q", inst.pasta() + "KUVE.GDB"});
    QVERIFY(isql.waitForStarted());
    isql.write("select count(*) from lmorv004;\n");
    isql.closeWriteChannel();
    QVERIFY(isql.waitForFinished(30000));
    const QString saida = QString::fromUtf8(isql.readAllStandardOutput() + isql.readAllStandardError());
    QVERIFY2(QRegularExpression("^ *[0-9]+ *$", QRegularExpression::MultilineOption).match(saida).hasMatch(), qPrintable(saida));
}

QTEST_MAIN(TstBackupEncerrado)
#include "tst_backup_encerrado.moc"
