// The program started on an installation of an earlier version upgrades it,
// asks for a restart and ends; started again, it opens its main window.
#include <QApplication>
#include <QFileInfo>
#include <QtTest>

#include "foundation/dm_main.h"
#include "frontend/application_end.h"
#include "frontend/main_window_texts.h"
#include "frontend/programa.h"
#include "platform/ui/message_recorder.h"
#include "platform/ui/modal_answerer.h"
#include "support/test_databases.h"
#include "test_installation.h"
#include "upgrade/driver/envelhece.h"

using frontend_teste::Instalacao;
using ui::testing::MessageRecorder;
using ui::testing::ModalAnswerer;

class TstUpgradeStartup : public QObject {
    Q_OBJECT
private slots:
    void oldInstallationIsUpgradedThenOpens();
};

void TstUpgradeStartup::oldInstallationIsUpgradedThenOpens()
{
    Instalacao inst;
    QVERIFY2(inst.ok(), qPrintable(inst.erro()));
    inst.dm().DesconectaBd();
    antiga::envelhece(inst.pasta() + "KUVE.GDB", 62);
    testsupport::copyTemplateArchive(inst.pasta());
    {
        MessageRecorder mensagens;
        ModalAnswerer respostas;
        respostas.click("suiBtnGravar");  // the process dialog's start button
        Programa programa;
        programa.setEsperaSplash(0);
        QCOMPARE(programa.executa(*qApp), 0);
        QCOMPARE(respostas.seen(), QStringList{"frmDlgExecProcessos"});
        QCOMPARE(mensagens.texts(), QStringList{textos::kAtualizacaoOk});
        QVERIFY(aplicacao::TerminacaoSolicitada());
    }
    QCOMPARE(testsupport::selectOnFile(inst.pasta() + "KUVE.GDB", "select versao, versao_ant from cmorv000").value(0),
             (QStringList{"3.0.40", "2.6.40"}));
    QVERIFY(!QFileInfo::exists(inst.pasta() + "anterior.gdb"));

    aplicacao::LimpaTerminacao();
    const QString captura = inst.pasta() + "janela.png";
    qputenv("GKUVE_CAPTURA_TELA", captura.toUtf8());
    {
        MessageRecorder mensagens;
        Programa programa;
        programa.setEsperaSplash(0);
        QCOMPARE(programa.executa(*qApp), 0);
        QCOMPARE(mensagens.texts(), QStringList{});
    }
    qunsetenv("GKUVE_CAPTURA_TELA");
    QVERIFY(QFileInfo(captura).size() > 0);
}

QTEST_MAIN(TstUpgradeStartup)
#include "tst_upgrade_startup.moc"
