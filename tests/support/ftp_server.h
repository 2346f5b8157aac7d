#pragma once
// An anonymous, read-only FTP server on 127.0.0.1 for tests, served by the
// python3-pyftpdlib package that scripts/setup installs.
#include <QByteArray>
#include <QHostAddress>
#include <QProcess>
#include <QString>
#include <QTcpServer>

namespace testsupport {

inline int freeFtpPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// An anonymous, read-only FTP server on 127.0.0.1 serving `root`.
class FtpServer {
public:
    explicit FtpServer(const QString& root) : m_port(freeFtpPort())
    {
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QStringLiteral("/usr/bin/python3"),
                        {QStringLiteral("-m"), QStringLiteral("pyftpdlib"), QStringLiteral("-i"),
                         QStringLiteral("127.0.0.1"), QStringLiteral("-p"), QString::number(m_port),
                         QStringLiteral("-d"), root});
        QByteArray output;
        while (m_process.waitForReadyRead(15000)) {
            output += m_process.readAll();
            if (output.contains(">>> starting FTP server")) {
                m_ready = true;
                break;
            }
        }
        if (!m_ready)
            m_failure = QString::fromLocal8Bit(output + m_process.readAll());
    }
    ~FtpServer()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished();
    }
    bool ready() const { return m_ready; }
    QString failure() const { return m_failure; }
    int port() const { return m_port; }

private:
    QProcess m_process;
    int m_port;
    bool m_ready = false;
    QString m_failure;
};

}  // namespace testsupport
