#include "platform/web/cons_kuve.h"

namespace web {

const SoapInterface& IConsKuve::Interface()
{
    static const SoapInterface iface{
        QStringLiteral("IConsKuve"),
        QStringLiteral("{2906FA4E-A349-E462-D891-C27CD1D269BA}"),
        QStringLiteral("urn:ConsKuveIntf-IConsKuve"),
        QStringLiteral("utf-8"),
        QStringLiteral("urn:ConsKuveIntf-IConsKuve#%operationName%"),
        QStringLiteral("/ws/ConsKuve.exe/wsdl/IConsKuve"),
        QStringLiteral("IConsKuveservice"),
        QStringLiteral("IConsKuvePort"),
    };
    return iface;
}

SoapResult IConsKuve::call(const QString& operation, const SoapParams& params)
{
    return m_client.call(Interface(), operation, params);
}

SoapResult IConsKuve::ValidaKuve(const QString& Kuve)
{
    return call(QStringLiteral("ValidaKuve"), {{QStringLiteral("Kuve"), Kuve}});
}

SoapResult IConsKuve::VerificaKuve(const QString& Kuve, const QString& Data_Atu, const QString& UF,
                                   const QString& Municipio, const QString& Nome_Fanta,
                                   const QString& Co_Unidade)
{
    return call(QStringLiteral("VerificaKuve"),
                {{QStringLiteral("Kuve"), Kuve},
                 {QStringLiteral("Data_Atu"), Data_Atu},
                 {QStringLiteral("UF"), UF},
                 {QStringLiteral("Municipio"), Municipio},
                 {QStringLiteral("Nome_Fanta"), Nome_Fanta},
                 {QStringLiteral("Co_Unidade"), Co_Unidade}});
}

SoapResult IConsKuve::VerificaGeral()
{
    return call(QStringLiteral("VerificaGeral"), {});
}

SoapResult IConsKuve::ConsultaEstab(const QString& Kuve)
{
    return call(QStringLiteral("ConsultaEstab"), {{QStringLiteral("Kuve"), Kuve}});
}

SoapResult IConsKuve::ConsultaEstabMun(const QString& Co_municipio)
{
    return call(QStringLiteral("ConsultaEstabMun"), {{QStringLiteral("Co_municipio"), Co_municipio}});
}

SoapResult IConsKuve::ConsultaDadosComp(const QString& pUsuario, const QString& pSenha,
                                        const QString& pCmpt, const QString& pCo_municipio)
{
    return call(QStringLiteral("ConsultaDadosComp"),
                {{QStringLiteral("pUsuario"), pUsuario},
                 {QStringLiteral("pSenha"), pSenha},
                 {QStringLiteral("pCmpt"), pCmpt},
                 {QStringLiteral("pCo_municipio"), pCo_municipio}});
}

SoapResult IConsKuve::Auditoria_ConsultaBCK_Autorizados(const QString& kuve, const QString& login,
                                                        const QString& senha)
{
    return call(QStringLiteral("Auditoria_ConsultaBCK_Autorizados"),
                {{QStringLiteral("kuve"), kuve},
                 {QStringLiteral("login"), login},
                 {QStringLiteral("senha"), senha}});
}

SoapResult IConsKuve::Auditoria_Consultar(const QString& Kuve, const QString& Grid)
{
    return call(QStringLiteral("Auditoria_Consultar"),
                {{QStringLiteral("Kuve"), Kuve}, {QStringLiteral("Grid"), Grid}});
}

}  // namespace web
