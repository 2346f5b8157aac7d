#include <QHBoxLayout>
#include <QLineEdit>
#include <QtTest>

#include "platform/ui/content_widths.h"
#include "platform/ui/stored_text.h"
#include "support/correcoes_do_escrituario.h"

// A stored value longer than its edit is shown and edited whole, in an edit
// as wide as it was built; a new value typed into an emptied edit keeps the
// edit's own limit.
class TstStoredText : public QObject {
    Q_OBJECT

    const QString longo = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ").repeated(3).left(60);

private slots:
    void aCorrectionKeepsTheWholeValue_data()
    {
        QTest::addColumn<int>("correcao");
        for (const auto& [c, nome] : testsupport::correcoes())
            QTest::newRow(nome) << int(c);
    }
    void aCorrectionKeepsTheWholeValue()
    {
        QFETCH(int, correcao);
        QWidget janela;
        auto* e = new QLineEdit;
        (new QHBoxLayout(&janela))->addWidget(e);
        e->setMaxLength(20);
        ui::AjustaLarguras(&janela);  // a short edit: as wide as 20 letters
        janela.show();
        const int largura = e->width();

        ui::MostraGuardado(e, longo);
        QCOMPARE(e->text(), longo);
        QCOMPARE(e->cursorPosition(), 0);  // its start shown
        const QString esperado = testsupport::corrige(e, testsupport::Correcao(correcao));
        QCOMPARE(e->text(), esperado);
        QCOMPARE(ui::TextoGuardado(e), esperado);
        QCoreApplication::processEvents();
        QCOMPARE(e->width(), largura);
    }

    // Each load gives the edit the larger of its own limit and the value's
    // length; an emptied edit, or a short value, has its own limit again.
    void theLimitFollowsEachLoad()
    {
        QLineEdit e;
        e.setMaxLength(20);
        ui::MostraGuardado(&e, longo);
        testsupport::digita(&e, "XYZ");
        QCOMPARE(e.text(), longo);  // no more than the value's length

        ui::Esvazia(&e);
        QCOMPARE(e.text(), QString());
        testsupport::digita(&e, longo);
        QCOMPARE(e.text(), longo.left(20));

        ui::MostraGuardado(&e, longo);
        ui::MostraGuardado(&e, "CURTO");
        QCOMPARE(e.text(), QString("CURTO"));
        testsupport::digita(&e, longo);
        QCOMPARE(e.text(), QString("CURTO" + longo).left(20));

        // A limit the form gives the edit itself is its own from then on.
        ui::MostraGuardado(&e, longo);
        e.setMaxLength(10);
        ui::Esvazia(&e);
        testsupport::digita(&e, longo);
        QCOMPARE(e.text(), longo.left(10));
    }
};

QTEST_MAIN(TstStoredText)
#include "tst_stored_text.moc"
