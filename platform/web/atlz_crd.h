#pragma once

#include "platform/web/soap_client.h"

namespace web {

// The register owner's coordinates service: one operation that takes the
// enciphered text of an establishment's coordinates and answers "ok" when it
// accepted them (any other answer: not accepted).
class IAtlzCrd {
public:
    // Namespace "urn:uAtlzCrdIntf-IAtlzCrd", UTF-8 envelopes, SOAP action
    // "urn:uAtlzCrdIntf-IAtlzCrd#atlz", described at
    // "/ws/AtlzCrd.exe/wsdl/IAtlzCrd" as service "IAtlzCrdservice", port
    // "IAtlzCrdPort".
    static const SoapInterface& Interface();

    explicit IAtlzCrd(SoapClient& client) : m_client(client) {}

    SoapResult atlz(const QString& params);

private:
    SoapClient& m_client;
};

// The request text before enciphering:
// "KUVE:" + code + ";LAT:" + latitude + ";LNG:" + longitude + ";".
QString PedidoCoordenadas(const QString& kuve, const QString& latitude, const QString& longitude);

}  // namespace web
