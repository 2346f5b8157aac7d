#pragma once

#include <QString>

namespace web {

// An HTTP proxy for the web clients. The password is never logged or put
// into a message.
struct ProxySettings {
    bool enabled = false;
    QString host;
    int port = 0;
    QString user;
    QString password;
};

}  // namespace web
