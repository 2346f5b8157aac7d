#pragma once

#include "platform/web/soap_client.h"

namespace web {

// The register owner's query service: eight operations that check or look
// up establishments in the national register and query audit data. Every
// parameter and every answer is a text whose meaning the service defines.
// Bind the client first (SoapClient::bind with IConsKuve::Interface() and
// the web-service server's address, or setEndpoint).
class IConsKuve {
public:
    // Namespace "urn:ConsKuveIntf-IConsKuve", UTF-8 envelopes, SOAP action
    // "urn:ConsKuveIntf-IConsKuve#<operation>", described at
    // "/ws/ConsKuve.exe/wsdl/IConsKuve" as service "IConsKuveservice",
    // port "IConsKuvePort".
    static const SoapInterface& Interface();

    explicit IConsKuve(SoapClient& client) : m_client(client) {}

    SoapResult ValidaKuve(const QString& Kuve);
    SoapResult VerificaKuve(const QString& Kuve, const QString& Data_Atu, const QString& UF,
                            const QString& Municipio, const QString& Nome_Fanta,
                            const QString& Co_Unidade);
    SoapResult VerificaGeral();
    SoapResult ConsultaEstab(const QString& Kuve);
    SoapResult ConsultaEstabMun(const QString& Co_municipio);
    SoapResult ConsultaDadosComp(const QString& pUsuario, const QString& pSenha,
                                 const QString& pCmpt, const QString& pCo_municipio);
    SoapResult Auditoria_ConsultaBCK_Autorizados(const QString& kuve, const QString& login,
                                                 const QString& senha);
    SoapResult Auditoria_Consultar(const QString& Kuve, const QString& Grid);

private:
    SoapResult call(const QString& operation, const SoapParams& params);

    SoapClient& m_client;
};

}  // namespace web
