#include <gtest/gtest.h>

#include "frontend/startup_checks.h"

using namespace inicio;

TEST(FormatoData, BrazilianLocalePasses)
{
    EXPECT_EQ(FormatoDataCurto(QLocale(QLocale::Portuguese, QLocale::Brazil)), "DD/MM/YYYY");
    EXPECT_TRUE(FormatoDataCorreto(QLocale(QLocale::Portuguese, QLocale::Brazil)));
}

TEST(FormatoData, OtherFormatsEndTheProgram)
{
    // Month first, a two-digit year, the C locale's own format.
    EXPECT_FALSE(FormatoDataCorreto(QLocale(QLocale::English, QLocale::UnitedStates)));
    EXPECT_FALSE(FormatoDataCorreto(QLocale(QLocale::German, QLocale::Germany)));
    EXPECT_FALSE(FormatoDataCorreto(QLocale::c()));
}

struct CasoRelogio {
    const char* nome;
    QDate hoje;
    QString dataVersao;
    QString ultima;
    QStringList mensagens;
};

void PrintTo(const CasoRelogio& c, std::ostream* os)
{
    *os << c.nome;
}

class Relogio : public ::testing::TestWithParam<CasoRelogio> {};

TEST_P(Relogio, GuardsTheClock)
{
    const CasoRelogio& c = GetParam();
    const ResultadoGuarda r = VerificaRelogio(c.hoje, c.dataVersao, c.ultima);
    EXPECT_EQ(r.mensagens, c.mensagens);
    EXPECT_EQ(r.terminar, !c.mensagens.isEmpty());
}

const QDate kHoje(2015, 3, 10);

INSTANTIATE_TEST_SUITE_P(
    Casos, Relogio,
    ::testing::Values(
        CasoRelogio{"ok", kHoje, "22/08/2014", "01/03/2015", {}},
        CasoRelogio{"equalDatesPass", kHoje, "10/03/2015", "10/03/2015", {}},
        CasoRelogio{"beforeVersion", kHoje, "11/03/2015", "", {kMsgDataInferiorVersao}},
        CasoRelogio{"beforeLastUse", kHoje, "22/08/2014", "11/03/2015",
                    {kMsgDataInferiorUltimaUtilizacao}},
        CasoRelogio{"bothInTurn", kHoje, "01/04/2015", "02/04/2015",
                    {kMsgDataInferiorVersao, kMsgDataInferiorUltimaUtilizacao}},
        CasoRelogio{"emptyLastUseSkipsItsTest", kHoje, "22/08/2014", "", {}},
        CasoRelogio{"badVersionDateSkipsBoth", kHoje, "", "31/12/2099", {}},
        CasoRelogio{"malformedVersionDateSkipsBoth", kHoje, "2014-08-22", "31/12/2099", {}},
        CasoRelogio{"badLastUseEndsTheGuardThere", kHoje, "01/04/2015", "xx/yy",
                    {kMsgDataInferiorVersao}}),
    [](const ::testing::TestParamInfo<CasoRelogio>& info) { return std::string(info.param.nome); });
