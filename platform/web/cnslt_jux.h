#pragma once

#include "platform/web/soap_client.h"

namespace web {

// The register owner's health-card query: one operation that, given the
// enciphered text "CPF:" + CPF, answers the card number and its inclusion
// date, or a text without a comma when nothing was found.
class ICnsltJux {
public:
    // Namespace "urn:uCnsltJuxIntf-ICnsltJux", UTF-8 envelopes, SOAP action
    // "urn:uCnsltJuxIntf-ICnsltJux#cnslt", described at
    // "/ws/CnsltJux.exe/wsdl/ICnsltJux" as service "ICnsltJuxservice",
    // port "ICnsltJuxPort".
    static const SoapInterface& Interface();

    explicit ICnsltJux(SoapClient& client) : m_client(client) {}

    SoapResult cnslt(const QString& params);

private:
    SoapClient& m_client;
};

// The card of an answer: characters 1-15 (trimmed) are the number, from the
// 17th on (at most 100, trimmed) the inclusion date. False, leaving both
// untouched, for an answer without a comma (nothing found).
bool LeRespostaJux(const QString& resposta, QString& numero, QString& data);

}  // namespace web
