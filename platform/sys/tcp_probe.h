#pragma once
// One TCP connection attempt with a time limit, for reachability tests.
#include <QString>

namespace sys {

struct TcpAttempt {
    enum Outcome {
        Connected,  // the peer accepted (and its address could be read back)
        Refused,    // the peer answered with a refusal
        TimedOut,   // no answer within the time limit (or the stack gave up)
        Failed,     // no route, network down, bad address, or a local error
    };
    Outcome outcome = Failed;
    QString step;     // the failing step: "Socket", "Bind", "Connect", "GetPeerName"
    int error = 0;    // errno of that step
};

// Connects from any local address and port to `ipv4` (dotted) and `port`,
// waiting at most `timeoutMs` milliseconds, and closes the socket.
TcpAttempt tryTcpConnect(const QString& ipv4, quint16 port, int timeoutMs);

}  // namespace sys
