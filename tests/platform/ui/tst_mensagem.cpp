#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include "platform/ui/mensagem.h"
#include "platform/ui/message_recorder.h"
#include "platform/ui/modal_answerer.h"

using namespace ui;
using ui::testing::MessageRecorder;
using ui::testing::ModalAnswerer;

namespace {

// What a shown box looked like.
struct Seen {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;  // object name = caption
};

Seen look(QWidget* window)
{
    Seen seen;
    auto* box = qobject_cast<QMessageBox*>(window);
    if (!box)
        return seen;
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.icon = box->icon();
    for (QAbstractButton* b : box->buttons())
        seen.buttons << b->objectName() + QLatin1Char('=') + b->text();
    seen.buttons.sort();
    return seen;
}

}  // namespace

class TstMensagem : public QObject {
    Q_OBJECT
private slots:
    void answersPerKind_data();
    void answersPerKind();
    void escapeGivesTheEscapeButtonsAnswer_data();
    void escapeGivesTheEscapeButtonsAnswer();
    void titledAndPlainBoxes();
    void aShortBoxIsWideEnoughForItsCaption_data();
    void aShortBoxIsWideEnoughForItsCaption();
    void recorderAnswersWithoutShowing();
};

void TstMensagem::answersPerKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("press");
    QTest::addColumn<int>("icon");
    QTest::addColumn<bool>("withCancel");
    QTest::addColumn<int>("answer");
    const QString ok = QLatin1String(kOkButtonName);
    const QString cancel = QLatin1String(kCancelButtonName);
    QTest::newRow("information") << 1 << ok << int(QMessageBox::Information) << false << int(mrOk);
    QTest::newRow("stop") << 2 << ok << int(QMessageBox::Critical) << false << int(mrOk);
    QTest::newRow("warning") << 3 << ok << int(QMessageBox::Warning) << false << int(mrOk);
    QTest::newRow("question ok") << 4 << ok << int(QMessageBox::Question) << true << int(mrOk);
    QTest::newRow("question cancel") << 4 << cancel << int(QMessageBox::Question) << true << int(mrCancel);
    QTest::newRow("kind 0 is information") << 0 << ok << int(QMessageBox::Information) << false << int(mrOk);
    QTest::newRow("kind 9 is information") << 9 << ok << int(QMessageBox::Information) << false << int(mrOk);
}

void TstMensagem::answersPerKind()
{
    QFETCH(int, kind);
    QFETCH(QString, press);
    QFETCH(int, icon);
    QFETCH(bool, withCancel);
    QFETCH(int, answer);

    Seen seen;
    ModalAnswerer driver;
    driver.then([&](QWidget* w) {
        seen = look(w);
        w->findChild<QAbstractButton*>(press)->click();
    });

    const int result = Mensagem(kind, QStringLiteral("ATENÇÃO : \rPrimeira linha\r\nSegunda"));
    QCOMPARE(result, answer);
    QCOMPARE(seen.title, QStringLiteral("GKUVE"));
    QCOMPARE(seen.text, QStringLiteral("ATENÇÃO : \nPrimeira linha\nSegunda"));
    QCOMPARE(int(seen.icon), icon);
    QStringList buttons{QStringLiteral("suiBtnOk=OK")};
    if (withCancel)
        buttons << QStringLiteral("suiBtnCancelar=Cancelar");
    buttons.sort();
    QCOMPARE(seen.buttons, buttons);
}

void TstMensagem::escapeGivesTheEscapeButtonsAnswer_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("answer");
    QTest::newRow("information") << 1 << int(mrOk);
    QTest::newRow("question") << 4 << int(mrCancel);
}

void TstMensagem::escapeGivesTheEscapeButtonsAnswer()
{
    QFETCH(int, kind);
    QFETCH(int, answer);
    ModalAnswerer driver;
    driver.then([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    QCOMPARE(Mensagem(kind, QStringLiteral("texto")), answer);
    QCOMPARE(driver.pending(), 0);
}

void TstMensagem::titledAndPlainBoxes()
{
    QGuiApplication::setApplicationDisplayName(QStringLiteral("gkuve"));
    QList<Seen> seen;
    ModalAnswerer driver;
    for (int i = 0; i < 2; ++i)
        driver.then([&](QWidget* w) {
            seen << look(w);
            w->findChild<QAbstractButton*>(QLatin1String(kOkButtonName))->click();
        });
    QCOMPARE(MensagemTitulo(kindPare, QStringLiteral("CONSISTÊNCIA"), QStringLiteral("texto")), int(mrOk));
    MensagemSimples(QStringLiteral("simples"));
    QCOMPARE(seen.size(), 2);
    QCOMPARE(seen[0].title, QStringLiteral("CONSISTÊNCIA"));
    QCOMPARE(int(seen[0].icon), int(QMessageBox::Critical));
    QCOMPARE(seen[1].title, QStringLiteral("GKUVE"));  // the program's name, whatever the process is called
    QCOMPARE(int(seen[1].icon), int(QMessageBox::NoIcon));
    QCOMPARE(seen[1].buttons, QStringList{QStringLiteral("suiBtnOk=OK")});
}

void TstMensagem::aShortBoxIsWideEnoughForItsCaption_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("program's caption") << QStringLiteral("GKUVE") << int(kindInformacao) << QStringLiteral("Ok.");
    QTest::newRow("no icon") << QStringLiteral("GKUVE") << 0 << QStringLiteral("Ok.");
    QTest::newRow("long caption") << QStringLiteral("CONSISTÊNCIA DE ESTABELECIMENTOS") << int(kindPare)
                                  << QStringLiteral("Falhou.");
}

// A window manager writes the caption between the frame's icon and its
// three buttons: a box as narrow as a short text cuts its caption.
void TstMensagem::aShortBoxIsWideEnoughForItsCaption()
{
    QFETCH(QString, caption);
    QFETCH(int, kind);
    QFETCH(QString, text);
    int width = 0;
    ModalAnswerer driver;
    driver.then([&](QWidget* w) {
        width = w->width();
        w->findChild<QAbstractButton*>(QLatin1String(kOkButtonName))->click();
    });
    if (kind == 0)
        MensagemSimples(text);
    else
        MensagemTitulo(kind, caption, text);
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    // The caption, and a frame's icon and three buttons of 20 pixels beside it.
    QVERIFY2(width >= QFontMetrics(font).horizontalAdvance(caption) + 4 * 20 + 20,
             qPrintable(QStringLiteral("%1 px").arg(width)));
}

void TstMensagem::recorderAnswersWithoutShowing()
{
    QWidget* shown = nullptr;
    {
        MessageRecorder recorder;
        recorder.answerNext(mrCancel);
        QCOMPARE(Mensagem(kindPergunta, QStringLiteral("Prosseguir ?")), int(mrCancel));
        shown = QApplication::activeModalWidget();
        QCOMPARE(Mensagem(kindPergunta, QStringLiteral("De novo ?")), int(mrOk));
        MensagemSimples(QStringLiteral("simples"));
        QCOMPARE(recorder.texts(),
                 (QStringList{QStringLiteral("Prosseguir ?"), QStringLiteral("De novo ?"),
                              QStringLiteral("simples")}));
        QCOMPARE(recorder.messages().at(0).kind, int(kindPergunta));
        QVERIFY(recorder.messages().at(0).hasCancel());
        QVERIFY(recorder.messages().at(2).plain);
        QVERIFY(!recorder.messages().at(2).hasCancel());
    }
    QCOMPARE(shown, nullptr);
    // The recorder is gone: real boxes again.
    ModalAnswerer driver;
    driver.click(QLatin1String(kCancelButtonName));
    QCOMPARE(Mensagem(kindPergunta, QStringLiteral("real")), int(mrCancel));
}

QTEST_MAIN(TstMensagem)
#include "tst_mensagem.moc"
