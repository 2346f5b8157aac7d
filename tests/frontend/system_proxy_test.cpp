#include <gtest/gtest.h>

#include "frontend/system_proxy.h"

using namespace proxy;

struct CasoLista {
    const char* nome;
    QString lista;
    bool preenche;
    QString endereco;
    QString porta;
};

void PrintTo(const CasoLista& c, std::ostream* os)
{
    *os << c.nome;
}

class ListaProxy : public ::testing::TestWithParam<CasoLista> {};

TEST_P(ListaProxy, TakesAddressAndPort)
{
    const CasoLista& c = GetParam();
    QString endereco = QStringLiteral("antes"), porta = QStringLiteral("antes");
    EXPECT_EQ(ExtraiEnderecoPorta(c.lista, endereco, porta), c.preenche);
    EXPECT_EQ(endereco, c.preenche ? c.endereco : QStringLiteral("antes"));
    EXPECT_EQ(porta, c.preenche ? c.porta : QStringLiteral("antes"));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ListaProxy,
    ::testing::Values(
        CasoLista{"webThenFtp", "http=web.proxy.local:8080;ftp=ftp.proxy.local:2121", true,
                  "ftp.proxy.local", "2121"},
        CasoLista{"ftpThenWeb", "ftp=ftpgw:21;http=webgw:80", true, "ftpgw", "21"},
        CasoLista{"plainHostPort", "proxy.empresa:3128", true, "proxy.empresa", "3128"},
        CasoLista{"noColon", "proxy.empresa", false, "", ""},
        CasoLista{"empty", "", false, "", ""}),
    [](const ::testing::TestParamInfo<CasoLista>& info) { return std::string(info.param.nome); });

TEST(ProxySistema, ReadsTheSessionEnvironment)
{
    QProcessEnvironment env;
    EXPECT_EQ(ListaProxySistema(env), QString());

    env.insert("http_proxy", "http://usuario:segredo@web.proxy:8080/");
    EXPECT_EQ(ListaProxySistema(env), "web.proxy:8080");  // no login in the list

    env.insert("FTP_PROXY", "ftp.proxy:2121");
    EXPECT_EQ(ListaProxySistema(env), "ftp=ftp.proxy:2121");
}
