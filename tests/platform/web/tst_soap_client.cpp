#include <QXmlStreamReader>
#include <QtTest>
#include <functional>

#include "platform/web/cons_kuve.h"
#include "platform/web/soap_client.h"
#include "support/fake_http_server.h"

using namespace web;

namespace {

using testsupport::FakeHttpServer;
using testsupport::HttpAnswer;
using testsupport::HttpRequest;

QByteArray responseEnvelope(const QString& operation, const QString& value)
{
    return QStringLiteral(
               "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
               "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
               "<SOAP-ENV:Body><NS1:%1Response xmlns:NS1=\"urn:ConsKuveIntf-IConsKuve\">"
               "<return>%2</return></NS1:%1Response></SOAP-ENV:Body></SOAP-ENV:Envelope>")
        .arg(operation, value)
        .toUtf8();
}

const QByteArray kFault =
    "<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
    "<soap:Body><soap:Fault><faultcode>soap:Server</faultcode>"
    "<faultstring>Estabelecimento inexistente</faultstring></soap:Fault></soap:Body></soap:Envelope>";

// Operation name, its namespace and its parameters as the service reads them.
struct ReadCall {
    QString operation;
    QString ns;
    QList<QPair<QString, QString>> params;
};

ReadCall readCall(const QByteArray& envelope)
{
    ReadCall c;
    QXmlStreamReader xml(envelope);
    int depth = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            if (depth == 3) {
                c.operation = xml.name().toString();
                c.ns = xml.namespaceUri().toString();
            } else if (depth == 4) {
                const QString name = xml.name().toString();
                c.params.append({name, xml.readElementText()});
                --depth;
            }
        } else if (xml.isEndElement()) {
            --depth;
        }
    }
    return c;
}

}  // namespace

class TstSoapClient : public QObject {
    Q_OBJECT
private slots:
    void bindsThroughTheDescriptionAndCalls();
    void everyOperationSendsItsParameters();
    void faultBecomesAnError();
    void serverDownIsAClearError();
    void proxyIsUsedWithItsCredentials();
};

void TstSoapClient::bindsThroughTheDescriptionAndCalls()
{
    FakeHttpServer server;
    server.handler = [&](const HttpRequest& r) -> HttpAnswer {
        if (r.method == "GET" && r.target == "/ws/ConsKuve.exe/wsdl/IConsKuve")
            return {200,
                    QStringLiteral(
                        "<definitions xmlns=\"http://schemas.xmlsoap.org/wsdl/\" "
                        "xmlns:soap=\"http://schemas.xmlsoap.org/wsdl/soap/\">"
                        "<service name=\"Outro\"><port name=\"IConsKuvePort\">"
                        "<soap:address location=\"http://127.0.0.1:1/errado\"/></port></service>"
                        "<service name=\"IConsKuveservice\"><port name=\"IConsKuvePort\" binding=\"b\">"
                        "<soap:address location=\"http://127.0.0.1:%1/ws/ConsKuve.exe/soap/IConsKuve\"/>"
                        "</port></service></definitions>")
                        .arg(server.port())
                        .toUtf8(),
                    {}};
        if (r.method == "POST" && r.target == "/ws/ConsKuve.exe/soap/IConsKuve")
            return {200, responseEnvelope(QStringLiteral("ValidaKuve"), QStringLiteral("Válido: Ação &amp; Saúde")), {}};
        return {404, {}, {}};
    };

    SoapClient client;
    QString error;
    QVERIFY2(client.bind(IConsKuve::Interface(), QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server.port())), &error),
             qPrintable(error));
    QCOMPARE(client.endpoint(), server.url(QStringLiteral("/ws/ConsKuve.exe/soap/IConsKuve")));

    IConsKuve service(client);
    const SoapResult r = service.ValidaKuve(QStringLiteral("Ação <1234567> & \"x\""));
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(r.value, QStringLiteral("Válido: Ação & Saúde"));

    const HttpRequest& post = server.requests.last();
    QCOMPARE(post.headers.value("soapaction"), QByteArray("\"urn:ConsKuveIntf-IConsKuve#ValidaKuve\""));
    QCOMPARE(post.headers.value("content-type"), QByteArray("text/xml"));
    QVERIFY(post.body.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    const ReadCall call = readCall(post.body);
    QCOMPARE(call.operation, QStringLiteral("ValidaKuve"));
    QCOMPARE(call.ns, QStringLiteral("urn:ConsKuveIntf-IConsKuve"));
    QCOMPARE(call.params.size(), 1);
    QCOMPARE(call.params[0].first, QStringLiteral("Kuve"));
    QCOMPARE(call.params[0].second, QStringLiteral("Ação <1234567> & \"x\""));
}

void TstSoapClient::everyOperationSendsItsParameters()
{
    FakeHttpServer server;
    server.handler = [](const HttpRequest& r) -> HttpAnswer {
        return {200, responseEnvelope(readCall(r.body).operation, QStringLiteral("ok")), {}};
    };
    SoapClient client;
    client.setEndpoint(server.url(QStringLiteral("/soap")));
    IConsKuve s(client);
    const QString a = QStringLiteral("a"), b = QStringLiteral("b"), c = QStringLiteral("c"),
                  d = QStringLiteral("d"), e = QStringLiteral("e"), f = QStringLiteral("f");
    const QList<SoapResult> results{
        s.ValidaKuve(a), s.VerificaKuve(a, b, c, d, e, f), s.VerificaGeral(), s.ConsultaEstab(a),
        s.ConsultaEstabMun(a), s.ConsultaDadosComp(a, b, c, d),
        s.Auditoria_ConsultaBCK_Autorizados(a, b, c), s.Auditoria_Consultar(a, b)};
    for (const SoapResult& r : results)
        QVERIFY2(r.ok && r.value == QLatin1String("ok"), qPrintable(r.error));

    const QStringList expected{
        "ValidaKuve(Kuve)",
        "VerificaKuve(Kuve,Data_Atu,UF,Municipio,Nome_Fanta,Co_Unidade)",
        "VerificaGeral()",
        "ConsultaEstab(Kuve)",
        "ConsultaEstabMun(Co_municipio)",
        "ConsultaDadosComp(pUsuario,pSenha,pCmpt,pCo_municipio)",
        "Auditoria_ConsultaBCK_Autorizados(kuve,login,senha)",
        "Auditoria_Consultar(Kuve,Grid)"};
    QStringList sent;
    for (const HttpRequest& r : server.requests) {
        const ReadCall call = readCall(r.body);
        QStringList names;
        for (const auto& p : call.params)
            names << p.first;
        sent << call.operation + QLatin1Char('(') + names.join(QLatin1Char(',')) + QLatin1Char(')');
        QCOMPARE(r.headers.value("soapaction"),
                 "\"urn:ConsKuveIntf-IConsKuve#" + call.operation.toUtf8() + "\"");
    }
    QCOMPARE(sent, expected);
}

void TstSoapClient::faultBecomesAnError()
{
    FakeHttpServer server;
    server.handler = [](const HttpRequest&) -> HttpAnswer { return {500, kFault, {}}; };
    SoapClient client;
    client.setEndpoint(server.url(QStringLiteral("/soap")));
    const SoapResult r = IConsKuve(client).ConsultaEstab(QStringLiteral("1234567"));
    QVERIFY(!r.ok);
    QCOMPARE(r.faultCode, QStringLiteral("soap:Server"));
    QCOMPARE(r.error, QStringLiteral("O serviço web respondeu com erro: Estabelecimento inexistente"));

    // An answer that is no envelope at all.
    server.handler = [](const HttpRequest&) -> HttpAnswer { return {200, "<html>manutenção</html>", {}}; };
    const SoapResult junk = IConsKuve(client).VerificaGeral();
    QVERIFY(!junk.ok);
    QVERIFY2(junk.error.startsWith(QStringLiteral("Resposta inválida do serviço web")), qPrintable(junk.error));
}

void TstSoapClient::serverDownIsAClearError()
{
    int port = 0;
    {
        QTcpServer gone;
        gone.listen(QHostAddress::LocalHost, 0);
        port = gone.serverPort();
    }
    SoapClient client;
    const QUrl down(QStringLiteral("http://usuario:segredo@127.0.0.1:%1/soap").arg(port));
    client.setEndpoint(down);
    const SoapResult r = IConsKuve(client).VerificaGeral();
    QVERIFY(!r.ok);
    QVERIFY2(r.error.startsWith(QStringLiteral("Não foi possível acessar o serviço web em http://127.0.0.1:%1/soap: ").arg(port)),
             qPrintable(r.error));
    QVERIFY(!r.error.contains(QStringLiteral("segredo")));

    QString error;
    QVERIFY(!client.bind(IConsKuve::Interface(), QUrl(QStringLiteral("http://127.0.0.1:%1").arg(port)), &error));
    QVERIFY2(error.startsWith(QStringLiteral("Não foi possível acessar o serviço web")), qPrintable(error));

    SoapClient unbound;
    QVERIFY(!IConsKuve(unbound).VerificaGeral().ok);
}

// The request goes to the proxy, which asks for credentials once; the
// client answers with the configured user and password.
void TstSoapClient::proxyIsUsedWithItsCredentials()
{
    FakeHttpServer proxy;
    const QByteArray expected = "Basic " + QByteArray("usuario:s3nh@").toBase64();
    proxy.handler = [&](const HttpRequest& r) -> HttpAnswer {
        if (r.headers.value("proxy-authorization") != expected)
            return {407, {}, "Proxy-Authenticate: Basic realm=\"proxy\"\r\n"};
        return {200, responseEnvelope(QStringLiteral("VerificaGeral"), QStringLiteral("via proxy")), {}};
    };
    SoapClient client;
    client.setProxy(ProxySettings{true, QStringLiteral("127.0.0.1"), proxy.port(),
                                  QStringLiteral("usuario"), QStringLiteral("s3nh@")});
    client.setEndpoint(QUrl(QStringLiteral("http://servico.invalid/ws/ConsKuve.exe/soap/IConsKuve")));
    const SoapResult r = IConsKuve(client).VerificaGeral();
    QVERIFY2(r.ok, qPrintable(r.error));
    QCOMPARE(r.value, QStringLiteral("via proxy"));
    QCOMPARE(proxy.requests.size(), 2);  // the challenge, then the answer
    QCOMPARE(proxy.requests.last().target,
             QByteArray("http://servico.invalid/ws/ConsKuve.exe/soap/IConsKuve"));
}

QTEST_GUILESS_MAIN(TstSoapClient)
#include "tst_soap_client.moc"
