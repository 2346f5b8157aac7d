#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <memory>

#include "platform/web/proxy_settings.h"

class QNetworkAccessManager;
class QNetworkRequest;

namespace web {

// A remote interface as the SOAP runtime knows it: its namespace, the
// encoding of its envelopes, its default SOAP action ("%operationName%"
// stands for the called operation) and where the service describes itself.
struct SoapInterface {
    QString name;
    QString guid;
    QString ns;
    QString encoding = QStringLiteral("utf-8");
    QString soapAction;
    QString wsdlPath;  // on the web-service server
    QString service;   // service and port names in the description
    QString port;
};

// Parameters of a call, in order: name and text.
using SoapParams = QList<QPair<QString, QString>>;

struct SoapResult {
    bool ok = false;
    QString value;      // the operation's answer
    QString error;      // Portuguese text of the failure; empty on success
    QString faultCode;  // set when the service answered with a fault
};

// The SOAP action header of one operation.
QString SoapAction(const SoapInterface& iface, const QString& operation);
// An RPC-style SOAP 1.1 request envelope in UTF-8, every parameter an
// xsd:string.
QByteArray BuildSoapEnvelope(const SoapInterface& iface, const QString& operation,
                             const SoapParams& params);
// The answer text of a response envelope, or the service's fault.
SoapResult ParseSoapResponse(const QByteArray& xml);
// The address of `port` of `service` in a service description (WSDL),
// resolved against `base`; empty when it is not there.
QUrl FindSoapAddress(const QByteArray& wsdl, const QString& service, const QString& port,
                     const QUrl& base);

// A SOAP-over-HTTP client. Calls block the caller until the answer comes
// (user input is held back meanwhile) and never throw: every failure comes
// back as a result with a Portuguese error text. UI thread (or any thread
// with its own client).
class SoapClient {
public:
    SoapClient();
    ~SoapClient();
    SoapClient(const SoapClient&) = delete;
    SoapClient& operator=(const SoapClient&) = delete;

    // An HTTP proxy; switched off means a direct connection, whatever the
    // environment says.
    void setProxy(const ProxySettings& proxy);
    // Bound on each request's silence, in milliseconds.
    void setTimeout(int ms) { m_timeoutMs = ms; }

    void setEndpoint(const QUrl& url) { m_endpoint = url; }
    QUrl endpoint() const { return m_endpoint; }

    // Reads the service description at `wsdl` and takes the address of
    // `port` in `service` as the endpoint.
    bool bindWsdl(const QUrl& wsdl, const QString& service, const QString& port,
                  QString* error = nullptr);
    // Binds to the interface's own description on `server` (scheme, host
    // and port of the web-service server).
    bool bind(const SoapInterface& iface, const QUrl& server, QString* error = nullptr);

    SoapResult call(const SoapInterface& iface, const QString& operation,
                    const SoapParams& params = {});

private:
    struct Reply {
        bool reached = false;  // an HTTP answer came back
        int status = 0;
        QByteArray body;
        QString error;
    };
    Reply send(QNetworkRequest request, const QByteArray* body);

    std::unique_ptr<QNetworkAccessManager> m_network;
    QUrl m_endpoint;
    int m_timeoutMs = 30000;
};

}  // namespace web
