#include <QDir>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>

#include "platform/web/ftp_probe.h"
#include "support/ftp_server.h"

using namespace web;
using testsupport::FtpServer;

namespace {


FtpTarget localTarget(int port)
{
    FtpTarget t;
    t.host = QStringLiteral("127.0.0.1");
    t.port = port;
    return t;
}

}  // namespace

class TstFtpProbe : public QObject {
    Q_OBJECT
private slots:
    void flagFollowsTheServer_data();
    void flagFollowsTheServer();
    void closedPortGivesFalse();
    void stopEndsAHangingCheck();
    void hostMustBeAPlainName_data();
    void hostMustBeAPlainName();
};

void TstFtpProbe::flagFollowsTheServer_data()
{
    QTest::addColumn<bool>("withFolder");
    QTest::newRow("kuve folder present") << true;
    QTest::newRow("kuve folder missing") << false;
}

void TstFtpProbe::flagFollowsTheServer()
{
    QFETCH(bool, withFolder);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QVERIFY(QDir(root.path()).mkdir(withFolder ? QStringLiteral("kuve") : QStringLiteral("outra")));
    FtpServer server(root.path());
    QVERIFY2(server.ready(), qPrintable(server.failure()));

    std::atomic<int> calls{0};
    std::atomic<bool> reported{!withFolder};
    FtpProbe probe(localTarget(server.port()), [&](bool ok) {
        reported = ok;
        ++calls;
    });
    QVERIFY(!probe.reachable());
    probe.start();
    QTRY_VERIFY_WITH_TIMEOUT(probe.isFinished(), 60000);
    probe.stop();
    QCOMPARE(probe.reachable(), withFolder);
    QCOMPARE(calls.load(), 1);
    QCOMPARE(reported.load(), withFolder);
    QCOMPARE(probe.error().isEmpty(), withFolder);

    // The blocking check used by the settings dialog agrees.
    FtpTarget quick = localTarget(server.port());
    quick.connectTimeoutMs = 5000;
    const FtpCheckResult direct = VerificaAcessoFtp(quick);
    QCOMPARE(direct.ok, withFolder);
}

void TstFtpProbe::closedPortGivesFalse()
{
    std::atomic<int> calls{0};
    FtpProbe probe(localTarget(testsupport::freeFtpPort()), [&](bool ok) {
        if (!ok)
            ++calls;
    });
    probe.start();
    QTRY_VERIFY_WITH_TIMEOUT(probe.isFinished(), 60000);
    QVERIFY(!probe.reachable());
    QCOMPARE(calls.load(), 1);
    // The cause in Portuguese, then the server; the caller adds its prefix.
    QVERIFY2(probe.error().startsWith(QStringLiteral("o servidor recusou a conexão")), qPrintable(probe.error()));
    QVERIFY2(probe.error().contains(QStringLiteral("(127.0.0.1:")), qPrintable(probe.error()));
}

// A server that takes the connection and never greets: only stop() can end
// the check, and it must, at once.
void TstFtpProbe::stopEndsAHangingCheck()
{
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
    std::atomic<int> calls{0};
    FtpTarget target = localTarget(silent.serverPort());
    target.connectTimeoutMs = 600000;
    auto probe = std::make_unique<FtpProbe>(target, [&](bool) { ++calls; });
    probe->start();
    QVERIFY(silent.waitForNewConnection(60000));
    QVERIFY(!probe->isFinished());
    probe->stop();
    QVERIFY(probe->isFinished());
    QVERIFY(!probe->reachable());
    QCOMPARE(calls.load(), 0);
    probe.reset();  // the destructor after stop() is harmless

    // Destroying a running probe stops it as well.
    auto running = std::make_unique<FtpProbe>(target, [&](bool) { ++calls; });
    running->start();
    QVERIFY(silent.waitForNewConnection(60000));
    running.reset();
    QCOMPARE(calls.load(), 0);
}

void TstFtpProbe::hostMustBeAPlainName_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("name") << "localhost" << true;
    QTest::newRow("ipv4") << "127.0.0.1" << true;
    QTest::newRow("ipv6") << "::1" << true;
    QTest::newRow("path") << "127.0.0.1/outra" << false;
    QTest::newRow("user") << "user:senha@127.0.0.1" << false;
    QTest::newRow("scheme") << "file:///etc" << false;
    QTest::newRow("blank") << " " << false;
    QTest::newRow("empty") << "" << false;
}

void TstFtpProbe::hostMustBeAPlainName()
{
    QFETCH(QString, host);
    QFETCH(bool, accepted);
    FtpTarget t = localTarget(testsupport::freeFtpPort());  // nothing listens there
    t.host = host;
    t.connectTimeoutMs = 5000;
    const FtpCheckResult r = VerificaAcessoFtp(t);
    QVERIFY(!r.ok);
    QCOMPARE(r.error.startsWith(QStringLiteral("Endereço de servidor FTP inválido")), !accepted);
}

QTEST_GUILESS_MAIN(TstFtpProbe)
#include "tst_ftp_probe.moc"
