#include "platform/sys/tcp_probe.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace sys {

namespace {

struct Socket {
    int fd = -1;
    ~Socket() {
        if (fd >= 0) ::close(fd);
    }
};

TcpAttempt fail(const char* step, int error) {
    TcpAttempt a;
    a.step = QString::fromLatin1(step);
    a.error = error;
    a.outcome = TcpAttempt::Failed;
    return a;
}

TcpAttempt ended(TcpAttempt::Outcome outcome, int error) {
    TcpAttempt a;
    a.outcome = outcome;
    a.error = error;
    if (outcome != TcpAttempt::Connected) a.step = QStringLiteral("Connect");
    return a;
}

TcpAttempt byError(int error) {
    switch (error) {
    case ECONNREFUSED: return ended(TcpAttempt::Refused, error);
    case ETIMEDOUT: return ended(TcpAttempt::TimedOut, error);
    default: return fail("Connect", error);
    }
}

}  // namespace

TcpAttempt tryTcpConnect(const QString& ipv4, quint16 port, int timeoutMs) {
    Socket s;
    s.fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (s.fd < 0) return fail("Socket", errno);

    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    if (::bind(s.fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) return fail("Bind", errno);

    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(port);
    if (::inet_pton(AF_INET, ipv4.toLatin1().constData(), &peer.sin_addr) != 1) return fail("Connect", EINVAL);

    if (::connect(s.fd, reinterpret_cast<sockaddr*>(&peer), sizeof peer) != 0) {
        if (errno != EINPROGRESS) return byError(errno);
        using Clock = std::chrono::steady_clock;
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) return ended(TcpAttempt::TimedOut, ETIMEDOUT);
            pollfd p{s.fd, POLLOUT, 0};
            const int n = ::poll(&p, 1, static_cast<int>(left));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) return fail("Connect", errno);
            if (n == 0) return ended(TcpAttempt::TimedOut, ETIMEDOUT);
            int error = 0;
            socklen_t len = sizeof error;
            if (::getsockopt(s.fd, SOL_SOCKET, SO_ERROR, &error, &len) != 0) return fail("Connect", errno);
            if (error != 0) return byError(error);
            break;
        }
    }
    sockaddr_in back{};
    socklen_t len = sizeof back;
    if (::getpeername(s.fd, reinterpret_cast<sockaddr*>(&back), &len) != 0) return fail("GetPeerName", errno);
    return ended(TcpAttempt::Connected, 0);
}

}  // namespace sys
