#include <QLabel>
#include <QScreen>
#include <QSet>
#include <QtTest>

#include "frontend/frm_splash.h"

class TstSplash : public QObject {
    Q_OBJECT
private slots:
    void showsVersionAndReleaseDate()
    {
        TFrmSplash splash;
        QCOMPARE(splash.size(), QSize(440, 251));
        QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(splash.findChild<QLabel*>("lblVersao")->text(), QString("Versão 3.0.40"));
        QCOMPARE(splash.findChild<QLabel*>("lblData")->text(), QString("22/08/2014"));
        splash.exibe(0);
        QVERIFY(!splash.isVisible());
    }

    // What the screen shows when the hold begins: the painted splash (its
    // border, gradient, logo and texts), not an empty frame.
    void isPaintedBeforeTheHold()
    {
        TFrmSplash splash;
        QImage naTela;
        bool visivel = false;
        splash.setAoExibir([&]() {
            visivel = splash.isVisible();
            naTela = QGuiApplication::primaryScreen()->grabWindow(splash.winId()).toImage();
        });
        splash.exibe(50);
        QVERIFY(visivel);
        QVERIFY(splash.pintado());
        QVERIFY(!naTela.isNull());
        QSet<QRgb> cores;
        for (int y = 0; y < naTela.height(); y += 3)
            for (int x = 0; x < naTela.width(); x += 3)
                cores.insert(naTela.pixel(x, y));
        QVERIFY2(cores.size() > 16, qPrintable(QString::number(cores.size())));
        // The border is the splash's dark blue.
        QCOMPARE(QColor(naTela.pixel(0, naTela.height() / 2)).name(), QString("#1f4e8c"));
    }
};

QTEST_MAIN(TstSplash)
#include "tst_splash.moc"
