#include <QLabel>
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
};

QTEST_MAIN(TstSplash)
#include "tst_splash.moc"
