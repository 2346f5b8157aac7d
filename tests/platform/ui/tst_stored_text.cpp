#include <QLineEdit>
#include <QtTest>

#include "platform/ui/stored_text.h"

// A stored value longer than its edit is given back whole while the edit
// shows what it was given; any other text in the edit, typed or put there,
// is the field's value, limited to the edit's length as usual.
class TstStoredText : public QObject {
    Q_OBJECT

private slots:
    void theWholeValueLastsUntilTheTextChanges()
    {
        const QString longo = QString(60, QLatin1Char('A'));
        QLineEdit e;
        e.setMaxLength(20);
        ui::MostraGuardado(&e, longo);
        QCOMPARE(e.text(), longo.left(20));
        QCOMPARE(ui::TextoGuardado(&e), longo);

        // Typed by the clerk, even back to what it showed: the edit's text.
        QTest::keyClick(&e, Qt::Key_Backspace);
        QTest::keyClicks(&e, "A");
        QCOMPARE(e.text(), longo.left(20));
        QCOMPARE(ui::TextoGuardado(&e), longo.left(20));

        // Put there by the form (another record, a cleared form).
        ui::MostraGuardado(&e, longo);
        e.setText("OUTRO");
        QCOMPARE(ui::TextoGuardado(&e), QString("OUTRO"));
        ui::MostraGuardado(&e, longo);
        e.clear();
        QCOMPARE(ui::TextoGuardado(&e), QString());

        // A value that fits keeps nothing aside; a later long one is kept.
        ui::MostraGuardado(&e, longo);
        ui::MostraGuardado(&e, "CURTO");
        QCOMPARE(ui::TextoGuardado(&e), QString("CURTO"));
        ui::MostraGuardado(&e, longo + "B");
        QCOMPARE(ui::TextoGuardado(&e), longo + "B");

        // An edit never given a value by it is read as it is.
        QLineEdit outro;
        outro.setText("X");
        QCOMPARE(ui::TextoGuardado(&outro), QString("X"));
    }
};

QTEST_MAIN(TstStoredText)
#include "tst_stored_text.moc"
