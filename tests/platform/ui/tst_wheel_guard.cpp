#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QtTest>

#include "platform/ui/wheel_guard.h"

// The wheel over a control without the focus scrolls the page and leaves the
// value; over the control the clerk is in, it still steps the value.
class TstWheelGuard : public QObject {
    Q_OBJECT

    static void roda(QWidget* w)
    {
        const QPointF meio(w->width() / 2.0, w->height() / 2.0);
        QWheelEvent evento(meio, w->mapToGlobal(meio), QPoint(), QPoint(0, -120), Qt::NoButton,
                           Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &evento);
    }

private slots:
    void wheelChangesOnlyTheFocusedControl()
    {
        QScrollArea area;
        auto* pagina = new QWidget;
        auto* layout = new QVBoxLayout(pagina);
        auto* combo = new QComboBox;
        combo->addItems({"UM", "DOIS", "TRES"});
        auto* numero = new QSpinBox;
        auto* outro = new QComboBox;
        outro->addItems({"A", "B"});
        layout->addWidget(combo);
        layout->addWidget(numero);
        layout->addSpacing(2000);
        layout->addWidget(outro);
        area.setWidget(pagina);
        area.resize(300, 200);
        ui::ProtegeDaRoda(pagina);
        area.show();
        QApplication::setActiveWindow(&area);
        QVERIFY(QTest::qWaitForWindowActive(&area));

        outro->setFocus();
        const int antes = area.verticalScrollBar()->value();
        roda(combo);
        roda(numero);
        QCOMPARE(combo->currentIndex(), 0);
        QCOMPARE(numero->value(), 0);
        QVERIFY(area.verticalScrollBar()->value() > antes);
        QCOMPARE(combo->focusPolicy(), Qt::StrongFocus);

        combo->setFocus();
        QVERIFY(combo->hasFocus());
        roda(combo);
        QCOMPARE(combo->currentIndex(), 1);
    }
};

QTEST_MAIN(TstWheelGuard)
#include "tst_wheel_guard.moc"
