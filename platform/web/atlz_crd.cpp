#include "platform/web/atlz_crd.h"

namespace web {

const SoapInterface& IAtlzCrd::Interface()
{
    static const SoapInterface iface{
        QStringLiteral("IAtlzCrd"),
        QStringLiteral("{360FCB04-4106-30B4-5D37-C5A6E8BF1FB1}"),
        QStringLiteral("urn:uAtlzCrdIntf-IAtlzCrd"),
        QStringLiteral("utf-8"),
        QStringLiteral("urn:uAtlzCrdIntf-IAtlzCrd#%operationName%"),
        QStringLiteral("/ws/AtlzCrd.exe/wsdl/IAtlzCrd"),
        QStringLiteral("IAtlzCrdservice"),
        QStringLiteral("IAtlzCrdPort"),
    };
    return iface;
}

SoapResult IAtlzCrd::atlz(const QString& params)
{
    return m_client.call(Interface(), QStringLiteral("atlz"), {{QStringLiteral("params"), params}});
}

QString PedidoCoordenadas(const QString& kuve, const QString& latitude, const QString& longitude)
{
    return QStringLiteral("KUVE:") + kuve + QStringLiteral(";LAT:") + latitude + QStringLiteral(";LNG:") + longitude +
           QStringLiteral(";");
}

}  // namespace web
