#include "platform/web/soap_client.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace web {
namespace {

const QString kEnvelopeNs = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString kEncodingNs = QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/");
const QString kSchemaNs = QStringLiteral("http://www.w3.org/2001/XMLSchema");
const QString kInstanceNs = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

// Addresses in messages never carry a user or a password.
QString shown(const QUrl& url)
{
    return url.toString(QUrl::RemoveUserInfo);
}

SoapResult failure(const QString& text)
{
    SoapResult r;
    r.error = text;
    return r;
}

bool isWebUrl(const QUrl& url)
{
    return url.isValid() && !url.host().isEmpty()
           && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

}  // namespace

QString SoapAction(const SoapInterface& iface, const QString& operation)
{
    QString action = iface.soapAction;
    return action.replace(QLatin1String("%operationName%"), operation);
}

QByteArray BuildSoapEnvelope(const SoapInterface& iface, const QString& operation,
                             const SoapParams& params)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.writeStartDocument();
    xml.writeNamespace(kEnvelopeNs, QStringLiteral("SOAP-ENV"));
    xml.writeNamespace(kSchemaNs, QStringLiteral("xsd"));
    xml.writeNamespace(kInstanceNs, QStringLiteral("xsi"));
    xml.writeNamespace(kEncodingNs, QStringLiteral("SOAP-ENC"));
    xml.writeStartElement(kEnvelopeNs, QStringLiteral("Envelope"));
    xml.writeStartElement(kEnvelopeNs, QStringLiteral("Body"));
    xml.writeAttribute(kEnvelopeNs, QStringLiteral("encodingStyle"), kEncodingNs);
    xml.writeNamespace(iface.ns, QStringLiteral("NS1"));
    xml.writeStartElement(iface.ns, operation);
    for (const auto& [name, value] : params) {
        xml.writeStartElement(name);
        xml.writeAttribute(kInstanceNs, QStringLiteral("type"), QStringLiteral("xsd:string"));
        xml.writeCharacters(value);
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

SoapResult ParseSoapResponse(const QByteArray& data)
{
    auto isEnvelope = [](const QXmlStreamReader& x, const char* name) {
        return x.namespaceUri() == kEnvelopeNs && x.name() == QLatin1String(name);
    };
    QXmlStreamReader xml(data);
    if (xml.readNextStartElement() && isEnvelope(xml, "Envelope")) {
        while (xml.readNextStartElement()) {
            if (!isEnvelope(xml, "Body")) {
                xml.skipCurrentElement();  // a Header
                continue;
            }
            if (!xml.readNextStartElement())
                break;
            SoapResult r;
            if (isEnvelope(xml, "Fault")) {
                QString text;
                while (xml.readNextStartElement()) {
                    if (xml.name() == QLatin1String("faultcode"))
                        r.faultCode = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
                    else if (xml.name() == QLatin1String("faultstring"))
                        text = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
                    else
                        xml.skipCurrentElement();
                }
                if (r.faultCode.isEmpty())
                    r.faultCode = QStringLiteral("Server");
                r.error = QStringLiteral("O serviço web respondeu com erro: %1").arg(text);
                return r;
            }
            // The operation's response element; its first child is the answer.
            r.ok = true;
            if (xml.readNextStartElement())
                r.value = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            if (xml.hasError())
                break;
            return r;
        }
    }
    if (xml.hasError())
        return failure(QStringLiteral("Resposta inválida do serviço web: %1").arg(xml.errorString()));
    return failure(QStringLiteral("Resposta inválida do serviço web: envelope sem resposta."));
}

QUrl FindSoapAddress(const QByteArray& wsdl, const QString& service, const QString& port,
                     const QUrl& base)
{
    QXmlStreamReader xml(wsdl);
    int serviceDepth = -1;
    int portDepth = -1;
    int depth = 0;
    while (!xml.atEnd() && !xml.hasError()) {
        xml.readNext();
        if (xml.isEndElement()) {
            if (depth == portDepth)
                portDepth = -1;
            if (depth == serviceDepth)
                serviceDepth = -1;
            --depth;
            continue;
        }
        if (!xml.isStartElement())
            continue;
        ++depth;
        const QStringView name = xml.name();
        const QString attr = xml.attributes().value(QLatin1String("name")).toString();
        if (serviceDepth < 0 && name == QLatin1String("service") && attr == service)
            serviceDepth = depth;
        else if (serviceDepth >= 0 && portDepth < 0 && name == QLatin1String("port") && attr == port)
            portDepth = depth;
        else if (portDepth >= 0 && name == QLatin1String("address")) {
            const QString location = xml.attributes().value(QLatin1String("location")).toString();
            if (!location.isEmpty())
                return base.resolved(QUrl(location));
        }
    }
    return {};
}

SoapClient::SoapClient() : m_network(std::make_unique<QNetworkAccessManager>())
{
    setProxy(ProxySettings{});
}

SoapClient::~SoapClient() = default;

void SoapClient::setProxy(const ProxySettings& p)
{
    if (p.enabled)
        m_network->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, p.host, quint16(p.port),
                                          p.user, p.password));
    else
        m_network->setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
}

SoapClient::Reply SoapClient::send(QNetworkRequest request, const QByteArray* body)
{
    request.setTransferTimeout(m_timeoutMs);
    std::unique_ptr<QNetworkReply> reply(body ? m_network->post(request, *body)
                                              : m_network->get(request));
    if (!reply->isFinished()) {
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    Reply out;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    out.reached = status.isValid();
    out.status = status.toInt();
    out.body = reply->readAll();
    if (reply->error() != QNetworkReply::NoError)
        out.error = reply->errorString();
    return out;
}

bool SoapClient::bindWsdl(const QUrl& wsdl, const QString& service, const QString& port,
                          QString* error)
{
    auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    if (!isWebUrl(wsdl))
        return fail(QStringLiteral("Endereço do serviço web inválido: %1").arg(shown(wsdl)));
    const Reply r = send(QNetworkRequest(wsdl), nullptr);
    if (!r.reached)
        return fail(QStringLiteral("Não foi possível acessar o serviço web em %1: %2")
                        .arg(shown(wsdl), r.error));
    if (r.status != 200)
        return fail(QStringLiteral("O serviço web em %1 respondeu com o código HTTP %2.")
                        .arg(shown(wsdl)).arg(r.status));
    const QUrl address = FindSoapAddress(r.body, service, port, wsdl);
    if (!isWebUrl(address))
        return fail(QStringLiteral("O serviço %1 (%2) não consta da descrição em %3.")
                        .arg(service, port, shown(wsdl)));
    m_endpoint = address;
    return true;
}

bool SoapClient::bind(const SoapInterface& iface, const QUrl& server, QString* error)
{
    QUrl wsdl = server;
    wsdl.setPath(iface.wsdlPath);
    return bindWsdl(wsdl, iface.service, iface.port, error);
}

SoapResult SoapClient::call(const SoapInterface& iface, const QString& operation,
                            const SoapParams& params)
{
    if (!isWebUrl(m_endpoint))
        return failure(QStringLiteral("Endereço do serviço web não definido ou inválido: %1")
                           .arg(shown(m_endpoint)));
    QNetworkRequest request(m_endpoint);
    // The envelope is UTF-8; the header names no character set.
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/xml"));
    request.setRawHeader("SOAPAction", '"' + SoapAction(iface, operation).toUtf8() + '"');
    const QByteArray envelope = BuildSoapEnvelope(iface, operation, params);
    const Reply r = send(request, &envelope);

    if (!r.reached)
        return failure(QStringLiteral("Não foi possível acessar o serviço web em %1: %2")
                           .arg(shown(m_endpoint), r.error));
    SoapResult parsed = ParseSoapResponse(r.body);
    if (parsed.ok && r.status == 200)
        return parsed;
    if (!parsed.faultCode.isEmpty())
        return parsed;
    if (r.status != 200)
        return failure(QStringLiteral("O serviço web em %1 respondeu com o código HTTP %2.")
                           .arg(shown(m_endpoint)).arg(r.status));
    return parsed;
}

}  // namespace web
