// What the lookup dialog does per kind without the database: its width
// rule, the search fields of the tabs and the chosen values handed back.
#include "dialogs/dlg_sel_var_tipos.h"

#include <gtest/gtest.h>

using namespace selvar;

TEST(LookupDialogWidth, FollowsTheColumnsWithinTheScreen)
{
    struct Caso {
        int soma, tela, largura;
    } casos[] = {
        {300, 1024, 464},   // narrow kinds keep the minimum width
        {450, 1024, 464},   // 464 exactly
        {500, 1024, 514},   // columns + 14
        {1200, 1024, 984},  // never wider than the screen - 40
        {970, 1024, 984},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(LarguraDialogo(c.soma, c.tela), c.largura) << c.soma << " on " << c.tela;
}

TEST(LookupDialogWidth, CentresWithHalvesRoundedToEven)
{
    EXPECT_EQ(EsquerdaDialogo(464, 1024), 512 - 232);
    EXPECT_EQ(EsquerdaDialogo(465, 1024), 512 - 232);  // 232.5 -> 232
    EXPECT_EQ(EsquerdaDialogo(467, 1024), 512 - 234);  // 233.5 -> 234
    EXPECT_EQ(EsquerdaDialogo(464, 1025), 512 - 232);  // 512.5 -> 512
}

TEST(LookupDialogKinds, TabsSearchTheirFieldsIntoTheirParameter)
{
    struct Caso {
        int tipo, aba, campo, parametro;
    } casos[] = {
        {1001000, 3, 4, 1},    // establishments, "CPF"
        {1001000, 4, 10, 1},   // establishments, "IBGE"
        {1002011, 0, 4, 2},    // professionals of an establishment, "CPF"
        {1001340, 1, 2, 3},    // providers, "KUVE"
        {1001560, 1, 1, 2},    // decentralised bases search with Param2
        {1003013, 1, 13, 3},
        {3005000, 0, 0, 1},
        {1001380, 0, -1, 0},   // banks: no tabs
        {1001000, 9, -1, 1},   // a tab the kind lacks
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(CampoDaAba(c.tipo, c.aba), c.campo) << c.tipo << " tab " << c.aba;
        EXPECT_EQ(ParametroDoTexto(c.tipo), c.parametro) << c.tipo;
    }
    EXPECT_EQ(AbasDoTipo(1001000), (QStringList{"Nome", "KUVE", "CNPJ", "CPF", "IBGE"}));
    EXPECT_EQ(AbasDoTipo(1002000).size(), 3);
    EXPECT_EQ(AbasDoTipo(1002010).last(), "CBO");
    EXPECT_TRUE(AbasDoTipo(1001380).isEmpty());
}

TEST(LookupDialogKinds, CaptionsHaveFederalAndLocalForms)
{
    EXPECT_EQ(LegendaDoTipo(1003004, ""), "Habilitações");
    EXPECT_EQ(LegendaDoTipo(1003004, "1"), "Habilitações Federais");
    EXPECT_EQ(LegendaDoTipo(1003004, "2"), "Habilitações Locais");
    EXPECT_EQ(LegendaDoTipo(1003017, "1"), "Adesão Federal");
    EXPECT_EQ(LegendaDoTipo(1003008, "1"), "Incentivos");
    EXPECT_EQ(LegendaDoTipo(1001380, "1"), "Bancos");
    EXPECT_EQ(LegendaDoTipo(9999999, ""), "");
}

TEST(LookupDialogKinds, ChosenValuesGoWhereTheCallerExpectsThem)
{
    const QStringList e = {"E0", "E1", "E2", "E3", "E4", "E5", "E6", "E7", "E8", "E9", "E10", "E11"};
    auto info = [&](int tipo, const QStringList& extras = {}) { return InfoDoTipo(tipo, "COD", "NOME", extras); };

    TInfoRl i = info(1001000, e);
    EXPECT_EQ(QStringList({i.valor1, i.valor2, i.valor3, i.valor4}), QStringList({"COD", "NOME", "E0", ""}));
    EXPECT_EQ(info(1002000, e).valor1, "E0");
    i = info(1003013, e);
    EXPECT_EQ(QStringList({i.valor1, i.valor2, i.valor3, i.valor4, i.valor5, i.valor6, i.valor7}),
              QStringList({"E0", "E1", "", "E3", "E4", "E5", ""}));
    i = info(1002011, {"CBO", "DESC", "", " ", "12", "S", "010501", "ID", "JUX", "MAIL", "TEL"});
    EXPECT_EQ(QStringList({i.valor3, i.valor4, i.valor5, i.valor6, i.valor11}), QStringList({"0", "0", "12", "S", "TEL"}));
    i = info(1001560, {"355030-SAO PAULO/SP", "ID"});
    EXPECT_EQ(QStringList({i.valor3, i.valor4, i.valor5}), QStringList({"355030", "SAO PAULO/SP", "ID"}));
    i = info(1002100, {"S", "123"});  // fewer than three extras: code and name only
    EXPECT_EQ(QStringList({i.valor1, i.valor2, i.valor3}), QStringList({"COD", "NOME", ""}));
    i = info(1003024, e);
    EXPECT_EQ(QStringList({i.valor3, i.valor11, i.valor12}), QStringList({"E0", "E8", ""}));
    i = info(1001380, e);  // a kind with no extra places
    EXPECT_EQ(QStringList({i.valor1, i.valor2, i.valor3}), QStringList({"COD", "NOME", ""}));
}

TEST(LookupDialogKinds, ASearchKeepsOnlyTheParametersTheKindNeeds)
{
    EXPECT_TRUE(MantemParametro(1003004, 1));   // the federal/local filter stays
    EXPECT_FALSE(MantemParametro(1001000, 1));
    EXPECT_FALSE(MantemParametro(1001000, 2));
    EXPECT_TRUE(MantemParametro(1002013, 3));
    EXPECT_TRUE(MantemParametro(1001560, 1));   // the municipality stays
    EXPECT_TRUE(SoNavegacao(1003016));
    EXPECT_FALSE(SoNavegacao(1003015));
}
