#pragma once

#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/web/proxy_settings.h"

namespace web {

// An FTP server and the folder whose reachability is checked: connect, log
// in, change into the folder, disconnect.
struct FtpTarget {
    QString host;
    int port = 21;
    QString folder = QStringLiteral("kuve");
    QString user = QStringLiteral("anonymous");
    QString password;              // empty for the anonymous login
    int connectTimeoutMs = 30000;  // also bounds each wait for the server
    ProxySettings proxy;           // through an HTTP proxy (tunnelled)
};

struct FtpCheckResult {
    bool ok = false;
    QString error;   // Portuguese text of the failure; empty on success
    QString detail;  // the transfer library's own text, for the error log
};

// Runs the check in the calling thread and answers when it ends.
FtpCheckResult VerificaAcessoFtp(const FtpTarget& target);

// The reachability probe: runs the check once in a thread of its own and
// keeps the answer in an atomic flag (false until the check has succeeded).
// `onResult` is called once, from the probe's thread, when the check ends
// by itself (not when it is stopped); it must be safe to call from there.
// stop() (and the destructor) ends the check at once and waits for the
// thread, so nothing runs after the owner is gone.
class FtpProbe {
public:
    explicit FtpProbe(FtpTarget target, std::function<void(bool)> onResult = {});
    ~FtpProbe();
    FtpProbe(const FtpProbe&) = delete;
    FtpProbe& operator=(const FtpProbe&) = delete;

    void start();  // once; later calls do nothing
    void stop();

    bool isFinished() const { return m_finished.load(); }
    bool reachable() const { return m_reachable.load(); }
    QString error() const;

private:
    void run(std::stop_token stop);

    FtpTarget m_target;
    std::function<void(bool)> m_onResult;
    std::atomic<bool> m_reachable{false};
    std::atomic<bool> m_finished{false};
    mutable std::mutex m_errorLock;
    QString m_error;
    std::jthread m_thread;
};

}  // namespace web
