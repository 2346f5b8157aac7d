// Once the application is ending nothing waits for an answer: a message
// box or base dialog that is open ends, answering as its escape would, and
// one opened later answers at once without showing.
#include <QApplication>
#include <QElapsedTimer>
#include <QtTest>

#include "platform/ui/application_ending.h"
#include "platform/ui/base_dialog.h"
#include "platform/ui/mensagem.h"
#include "platform/ui/modal_answerer.h"

using namespace ui;
using ui::testing::ModalAnswerer;

class TstApplicationEnding : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { setApplicationEnding(false); }
    void openBoxEndsWithItsEscapeAnswer_data();
    void openBoxEndsWithItsEscapeAnswer();
    void openBaseDialogEndsCancelled();
    void laterBoxesAndDialogsAnswerAtOnce();
};

void TstApplicationEnding::openBoxEndsWithItsEscapeAnswer_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("answer");
    QTest::newRow("notice") << int(kindAtencao) << int(mrOk);
    QTest::newRow("question") << int(kindPergunta) << int(mrCancel);
}

void TstApplicationEnding::openBoxEndsWithItsEscapeAnswer()
{
    QFETCH(int, kind);
    QFETCH(int, answer);
    // The box waits in a loop of its own, as at start-up before the
    // program's main loop runs.
    ModalAnswerer driver;
    driver.then([](QWidget*) { setApplicationEnding(true); });
    QCOMPARE(Mensagem(kind, QStringLiteral("texto")), answer);
    QCOMPARE(driver.pending(), 0);
    QCOMPARE(driver.seen(), QStringList{QLatin1String(kMessageBoxName)});
    QVERIFY(!QApplication::activeModalWidget());
}

void TstApplicationEnding::openBaseDialogEndsCancelled()
{
    // Its loop is not an event loop that QCoreApplication::exit() ends.
    TfrmDlgPadrao dialog;
    dialog.setObjectName(QStringLiteral("dlgAberto"));
    dialog.mostraBotoes(true);
    ModalAnswerer driver;
    driver.then([](QWidget*) { setApplicationEnding(true); });
    QCOMPARE(dialog.exec(), int(mrCancel));
    QCOMPARE(driver.seen(), QStringList{"dlgAberto"});
    QVERIFY(!dialog.isVisible());
}

void TstApplicationEnding::laterBoxesAndDialogsAnswerAtOnce()
{
    setApplicationEnding(true);
    QVERIFY(applicationEnding());
    ModalAnswerer driver;
    driver.click(QLatin1String(kOkButtonName));
    QElapsedTimer relogio;
    relogio.start();
    QCOMPARE(Mensagem(kindPergunta, QStringLiteral("pergunta")), int(mrCancel));
    QCOMPARE(Mensagem(kindInformacao, QStringLiteral("aviso")), int(mrOk));
    TfrmDlgPadrao dialog;
    QCOMPARE(dialog.exec(), int(mrCancel));
    QVERIFY(!dialog.isVisible());
    QVERIFY(relogio.elapsed() < 1000);
    QCOMPARE(driver.seen(), QStringList());

    setApplicationEnding(false);
    QVERIFY(!applicationEnding());
    QCOMPARE(Mensagem(kindPergunta, QStringLiteral("pergunta")), int(mrOk));
    QCOMPARE(driver.seen(), QStringList{QLatin1String(kMessageBoxName)});
}

QTEST_MAIN(TstApplicationEnding)
#include "tst_application_ending.moc"
