#include "platform/web/cnslt_jux.h"

namespace web {

const SoapInterface& ICnsltJux::Interface()
{
    static const SoapInterface iface{
        QStringLiteral("ICnsltJux"),
        QStringLiteral("{0DFD0833-1505-4054-A8C1-EF0DB6E450FF}"),
        QStringLiteral("urn:uCnsltJuxIntf-ICnsltJux"),
        QStringLiteral("utf-8"),
        QStringLiteral("urn:uCnsltJuxIntf-ICnsltJux#%operationName%"),
        QStringLiteral("/ws/CnsltJux.exe/wsdl/ICnsltJux"),
        QStringLiteral("ICnsltJuxservice"),
        QStringLiteral("ICnsltJuxPort"),
    };
    return iface;
}

SoapResult ICnsltJux::cnslt(const QString& params)
{
    return m_client.call(Interface(), QStringLiteral("cnslt"), {{QStringLiteral("params"), params}});
}

bool LeRespostaJux(const QString& resposta, QString& numero, QString& data)
{
    if (!resposta.contains(QLatin1Char(',')))
        return false;
    numero = resposta.left(15).trimmed();
    data = resposta.mid(16, 100).trimmed();
    return true;
}

}  // namespace web
