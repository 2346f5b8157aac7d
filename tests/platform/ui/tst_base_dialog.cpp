#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include "platform/ui/base_dialog.h"
#include "platform/ui/modal_answerer.h"

using namespace ui;
using ui::testing::ModalAnswerer;

namespace {

// A dialog with an edit, a default button, a plain push button, a tool
// button and a check box in its client area.
struct Fixture {
    TfrmDlgPadrao dialog;
    QLineEdit* edit;
    QPushButton* defaultButton;
    int defaultClicks = 0;
    QMap<QString, int> clicks;  // of the other buttons, by name

    Fixture()
    {
        auto* layout = new QVBoxLayout(dialog.clientArea());
        edit = new QLineEdit(dialog.clientArea());
        edit->setObjectName(QStringLiteral("edtTexto"));
        defaultButton = new QPushButton(QStringLiteral("Padrão"), dialog.clientArea());
        defaultButton->setObjectName(QStringLiteral("btnPadrao"));
        defaultButton->setDefault(true);
        layout->addWidget(edit);
        layout->addWidget(defaultButton);
        QObject::connect(defaultButton, &QPushButton::clicked, [this] { ++defaultClicks; });
        auto* plain = new QPushButton(QStringLiteral("Outro"), dialog.clientArea());
        plain->setObjectName(QStringLiteral("btnOutro"));
        plain->setAutoDefault(false);
        auto* tool = new QToolButton(dialog.clientArea());
        tool->setObjectName(QStringLiteral("btnFerramenta"));
        tool->setFocusPolicy(Qt::StrongFocus);
        auto* check = new QCheckBox(QStringLiteral("Opção"), dialog.clientArea());
        check->setObjectName(QStringLiteral("chkOpcao"));
        for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{plain, tool, check}) {
            layout->addWidget(b);
            QObject::connect(b, &QAbstractButton::clicked, [this, b] { ++clicks[b->objectName()]; });
        }
        dialog.mostraBotoes(true);
    }
};

QWidget* child(QWidget* window, const char* name)
{
    return window->findChild<QWidget*>(QLatin1String(name));
}

}  // namespace

class TstBaseDialog : public QObject {
    Q_OBJECT
private slots:
    void escapeClosesFromAnyChild_data();
    void escapeClosesFromAnyChild();
    void enterOnlyWhereNotSwallowed_data();
    void enterOnlyWhereNotSwallowed();
    void enterPressesTheFocusedButtonOnce_data();
    void enterPressesTheFocusedButtonOnce();
    void bottomButtonsGiveTheirResults_data();
    void bottomButtonsGiveTheirResults();
    void resultClosesOnlyAfterTheHandler();
    void closingWithoutResultCancels();
    void sizeIsFixedAndButtonsCentred();
    void modelessDialogIsFreedOnClose();
    void aBoxBeforeTheDialogShowsIsCentredOnItsOwner();
};

void TstBaseDialog::escapeClosesFromAnyChild_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("edit") << QStringLiteral("edtTexto");
    QTest::newRow("button") << QStringLiteral("suiBtnGravar");
    QTest::newRow("dialog") << QString();
}

void TstBaseDialog::escapeClosesFromAnyChild()
{
    QFETCH(QString, target);
    Fixture f;
    ModalAnswerer driver;
    driver.then([&](QWidget* w) {
        QWidget* to = target.isEmpty() ? w : w->findChild<QWidget*>(target);
        QTest::keyClick(to, Qt::Key_Escape);
    });
    QCOMPARE(f.dialog.exec(), int(mrCancel));
    QCOMPARE(driver.pending(), 0);
    QVERIFY(!f.dialog.isVisible());
}

void TstBaseDialog::enterOnlyWhereNotSwallowed_data()
{
    QTest::addColumn<bool>("swallow");
    QTest::addColumn<int>("clicks");
    QTest::newRow("swallowed") << true << 0;
    QTest::newRow("default button") << false << 1;
}

void TstBaseDialog::enterOnlyWhereNotSwallowed()
{
    QFETCH(bool, swallow);
    QFETCH(int, clicks);
    Fixture f;
    f.dialog.setEnterSwallowed(swallow);
    ModalAnswerer driver;
    driver.then([&](QWidget* w) {
        QTest::keyClick(child(w, "edtTexto"), Qt::Key_Return);
        QTest::keyClick(child(w, "btnPadrao"), Qt::Key_Enter);
        static_cast<QPushButton*>(child(w, "suiBtnGravar"))->click();
    });
    QCOMPARE(f.dialog.exec(), int(mrOk));
    QCOMPARE(f.defaultClicks, clicks * 2);
}

void TstBaseDialog::enterPressesTheFocusedButtonOnce_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("swallow");
    QTest::addColumn<int>("focusClicks");
    QTest::addColumn<int>("defaultClicks");
    QTest::newRow("push button") << "btnOutro" << int(Qt::Key_Return) << false << 1 << 0;
    QTest::newRow("tool button, keypad Enter") << "btnFerramenta" << int(Qt::Key_Enter) << false << 1 << 0;
    QTest::newRow("swallowed") << "btnOutro" << int(Qt::Key_Return) << true << 0 << 0;
    // A check box is no push button: Enter goes to the dialog's default.
    QTest::newRow("check box") << "chkOpcao" << int(Qt::Key_Return) << false << 0 << 1;
}

// Enter on a focused button clicks that button, once, and not the default
// button; a held key's repeats click nothing more.
void TstBaseDialog::enterPressesTheFocusedButtonOnce()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(bool, swallow);
    QFETCH(int, focusClicks);
    QFETCH(int, defaultClicks);
    Fixture f;
    f.dialog.setEnterSwallowed(swallow);
    bool focused = false;
    ModalAnswerer driver;
    driver.then([&](QWidget* w) {
        QWidget* target = child(w, qPrintable(focus));
        target->setFocus();
        focused = target->hasFocus();
        QTest::keyClick(target, Qt::Key(key));
        if (qobject_cast<QCheckBox*>(target) == nullptr) {
            QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(target, &repeat);
        }
        static_cast<QPushButton*>(child(w, "suiBtnCancelar"))->click();
    });
    QCOMPARE(f.dialog.exec(), int(mrCancel));
    QVERIFY(focused);
    QCOMPARE(f.clicks.value(focus), focusClicks);
    QCOMPARE(f.defaultClicks, defaultClicks);
    QVERIFY(!static_cast<QCheckBox*>(child(&f.dialog, "chkOpcao"))->isChecked());
}

void TstBaseDialog::bottomButtonsGiveTheirResults_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("result");
    QTest::newRow("Gravar") << QStringLiteral("suiBtnGravar") << int(mrOk);
    QTest::newRow("Cancelar") << QStringLiteral("suiBtnCancelar") << int(mrCancel);
}

void TstBaseDialog::bottomButtonsGiveTheirResults()
{
    QFETCH(QString, button);
    QFETCH(int, result);
    Fixture f;
    QCOMPARE(f.dialog.suiBtnGravar()->text(), QStringLiteral("Gravar"));
    QCOMPARE(f.dialog.suiBtnCancelar()->text(), QStringLiteral("Cancelar"));
    ModalAnswerer driver;
    driver.click(button);
    QCOMPARE(f.dialog.exec(), result);
    QCOMPARE(f.dialog.modalResult(), result);
    QVERIFY(driver.problems().isEmpty());
}

// A long job run from a handler sees the result of a button pressed while
// it lets events through, and the dialog stays up until the job returns.
void TstBaseDialog::resultClosesOnlyAfterTheHandler()
{
    Fixture f;
    auto* iniciar = new QPushButton(QStringLiteral("Iniciar"), f.dialog.clientArea());
    iniciar->setObjectName(QStringLiteral("btnIniciar"));
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), f.dialog.clientArea());
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    f.dialog.setButtonModalResult(cancelar, mrIgnore);
    int resultSeenByCancelHandler = mrNone;
    QObject::connect(cancelar, &QPushButton::clicked,
                     [&] { resultSeenByCancelHandler = f.dialog.modalResult(); });

    int steps = 0;
    bool visibleAtEnd = false;
    QObject::connect(iniciar, &QPushButton::clicked, [&] {
        // Press "Cancelar" from outside, as a user would during the job.
        QTimer::singleShot(0, cancelar, &QPushButton::click);
        while (f.dialog.modalResult() != mrIgnore) {
            ++steps;
            QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
        visibleAtEnd = f.dialog.isVisible();
    });

    ModalAnswerer driver;
    driver.click(QStringLiteral("btnIniciar"));
    QCOMPARE(f.dialog.exec(), int(mrIgnore));
    QCOMPARE(resultSeenByCancelHandler, int(mrIgnore));
    QVERIFY(steps > 0);
    QVERIFY(visibleAtEnd);
}

void TstBaseDialog::closingWithoutResultCancels()
{
    Fixture f;
    ModalAnswerer driver;
    driver.then([](QWidget* w) { w->close(); });
    QCOMPARE(f.dialog.exec(), int(mrCancel));
    // The same dialog runs again.
    ModalAnswerer again;
    again.click(QStringLiteral("suiBtnGravar"));
    QCOMPARE(f.dialog.exec(), int(mrOk));
}

void TstBaseDialog::sizeIsFixedAndButtonsCentred()
{
    TfrmDlgPadrao dialog;
    QVERIFY(!dialog.paOkCancel()->isVisibleTo(&dialog));
    QVERIFY(!dialog.FormCanResize());
    dialog.show();
    QCOMPARE(dialog.size(), QSize(453, 383));
    dialog.resize(600, 500);
    QCOMPARE(dialog.size(), QSize(453, 383));

    dialog.mostraBotoes(true);
    QCoreApplication::processEvents();
    QFrame* panel = dialog.paOkCancel();
    QWidget* buttons = dialog.paBtns();
    QCOMPARE(panel->height(), 38);
    QCOMPARE(buttons->width(), 161);
    QCOMPARE(buttons->x(), qRound((panel->width() - 161) / 2.0));
    QCOMPARE(dialog.suiBtnGravar()->size(), QSize(80, 30));
    QCOMPARE(dialog.suiBtnCancelar()->size(), QSize(80, 30));
    QVERIFY(dialog.suiBtnCancelar()->x() > dialog.suiBtnGravar()->x());
    dialog.hide();
}

void TstBaseDialog::modelessDialogIsFreedOnClose()
{
    QPointer<TfrmDlgPadrao> modeless = new TfrmDlgPadrao;
    QVERIFY(modeless->freeOnClose());
    modeless->show();
    modeless->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(modeless.isNull());

    // A dialog run modally belongs to its caller after exec().
    QPointer<TfrmDlgPadrao> modal = new TfrmDlgPadrao;
    ModalAnswerer driver;
    driver.then([](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    modal->exec();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!modal.isNull());
    delete modal;
}

// A dialog that warns while it is being prepared, before it is shown, has
// no place on the screen yet: its box is centred on the dialog's owner, as
// every other box is on the window it belongs to. Once shown, the dialog
// owns its boxes.
void TstBaseDialog::aBoxBeforeTheDialogShowsIsCentredOnItsOwner()
{
    QWidget owner;
    owner.setGeometry(400, 250, 700, 420);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    TfrmDlgPadrao dialog(&owner);
    QWidget* boxParent = nullptr;
    QPoint boxCentre;
    const auto look = [&](QWidget* box) {
        boxParent = box->parentWidget();
        boxCentre = box->frameGeometry().center();
        box->close();
    };
    {
        ModalAnswerer driver;
        driver.then(look);
        dialog.Mensagem(3, QStringLiteral("ATENÇÃO : \rAntes de mostrar."));
    }
    QCOMPARE(boxParent, &owner);
    // (A message box settles its width after it is placed, so its centre is
    // near the owner's, not on it.)
    const QRect frame = owner.frameGeometry();
    const QRect middle = frame.adjusted(frame.width() / 4, frame.height() / 4, -frame.width() / 4, -frame.height() / 4);
    QVERIFY2(middle.contains(boxCentre),
             qPrintable(QStringLiteral("box centred at %1,%2").arg(boxCentre.x()).arg(boxCentre.y())));

    dialog.show();
    {
        ModalAnswerer driver;
        driver.then(look);
        dialog.Mensagem(3, QStringLiteral("ATENÇÃO : \rDepois de mostrar."));
    }
    QCOMPARE(boxParent, &dialog);
    dialog.hide();
}

QTEST_MAIN(TstBaseDialog)
#include "tst_base_dialog.moc"
