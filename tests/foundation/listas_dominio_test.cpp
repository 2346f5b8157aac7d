// The domain lists of the query module on the sample databases.
#include "dm_main_fixture.h"

#include "foundation/dm_consultas.h"

using dmtest::Instalacao;
using testsupport::DatabaseSet;

namespace {

class ListasDominio : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A bank with a lower-case accented description, a state without a
        // name, and a bank whose description is blank.
        Instalacao::executa(inst.bancos().main,
                            {"insert into lmorv023 (cod_banco, descricao) values ('237', 'Região Sul')",
                             "insert into lmorv023 (cod_banco, descricao) values ('999', null)",
                             "insert into nmorv013 (uf, sigla, descricao) values ('99', 'XX', '   ')"});
        dm = dmtest::conectado();
        consultas = std::make_unique<TdmConsultas>(*dm);
    }

    Instalacao inst{DatabaseSet::Sample};
    std::unique_ptr<TdmMain> dm;
    std::unique_ptr<TdmConsultas> consultas;
};

}  // namespace

TEST_F(ListasDominio, KindsGiveCodesAndShownTextsInTheirOrder)
{
    struct Caso {
        int tipo;
        QStringList parametros;
        QStringList codigos;
        QStringList textos;
    };
    const Caso casos[] = {
        // Ordered by description.
        {1001060, {}, {"01", "03", "02"},
         {"01-ATENDIMENTO DE DEMANDA ESPONTANEA (AMOSTRA)", "03-ATENDIMENTO DE DEMANDA ESPONTANEA E REFERENCIADA (AMOSTRA)",
          "02-ATENDIMENTO DE DEMANDA REFERENCIADA (AMOSTRA)"}},
        // One parameter: the types of one bond category, by type.
        {1001104, {"01"}, {"01", "05"}, {"01-ESTATUTARIO (AMOSTRA)", "05-CELETISTA (AMOSTRA)"}},
        // Two parameters: category and type.
        {1001105, {"01", "05"}, {"01"}, {"01-CONTRATO POR PRAZO INDETERMINADO (AMOSTRA)"}},
        // A parameter that matches nothing, quotes and all.
        {1001104, {"0' or '1'='1"}, {}, {}},
        // Only banks 001 and 104; only the letters a-z change case; a
        // missing description (sorted first) leaves the text empty.
        {1001385, {}, {"001", "104"}, {"001-BANCO DO BRASIL", "104-CAIXA ECONOMICA FEDERAL"}},
        {1001380, {}, {"999", "001", "104", "237"},
         {"", "001-BANCO DO BRASIL", "104-CAIXA ECONOMICA FEDERAL", QString::fromUtf8("237-REGIãO SUL")}},
    };
    for (const Caso& c : casos) {
        QStringList codigos = c.parametros, textos = {"stale"};
        ASSERT_TRUE(consultas->CarregaListaDominio(c.tipo, codigos, textos)) << c.tipo;
        EXPECT_EQ(codigos, c.codigos) << c.tipo;
        EXPECT_EQ(textos, c.textos) << c.tipo;
    }
}

TEST_F(ListasDominio, StatesShowTheirNameAloneOrderedByIt)
{
    QStringList codigos, textos;
    ASSERT_TRUE(consultas->CarregaListaDominio(1001113, codigos, textos));
    ASSERT_EQ(codigos.size(), 28);
    // The blank name sorts first and is shown empty; its code is kept.
    EXPECT_EQ(codigos.first(), "XX");
    EXPECT_EQ(textos.first(), "");
    EXPECT_EQ(codigos.at(1), "AC");
    EXPECT_EQ(textos.at(1), "ACRE");
    EXPECT_EQ(textos.at(codigos.indexOf("SP")), QString::fromUtf8("SÃO PAULO"));
}

TEST_F(ListasDominio, AWrongKindOrParameterCountLeavesTheListsAsTheyWere)
{
    struct Caso {
        int tipo;
        QStringList parametros;
    };
    const Caso casos[] = {{1234567, {}}, {1001102, {"22", "99"}}, {1001105, {"01"}}, {1001060, {"01"}}};
    for (const Caso& c : casos) {
        QStringList codigos = c.parametros, textos = {"kept"};
        EXPECT_FALSE(consultas->CarregaListaDominio(c.tipo, codigos, textos)) << c.tipo;
        EXPECT_EQ(codigos, c.parametros) << c.tipo;
        EXPECT_EQ(textos, QStringList{"kept"}) << c.tipo;
    }
    EXPECT_TRUE(inst.log().contains("uDmConsultas - CarregaListaDominio - 001 - "));
}

TEST_F(ListasDominio, EveryKindRunsOnTheDatabase)
{
    const int tipos[] = {1001010, 1001020, 1001030, 1001040, 1001050, 1001060, 1001070, 1001080, 1001090,
                         1001103, 1001113, 1001120, 1001130, 1001140, 1001160, 1001240, 1001260, 1001270,
                         1001300, 1001310, 1001370, 1001380, 1001385, 1001420, 1001440, 1001490, 1001700,
                         1002020, 1002030, 1002040, 1002050, 1002060, 1002070, 1002080, 1002090, 1003019,
                         4002000, 10213155};
    for (int tipo : tipos) {
        QStringList codigos, textos;
        EXPECT_TRUE(consultas->CarregaListaDominio(tipo, codigos, textos)) << tipo;
        EXPECT_EQ(codigos.size(), textos.size()) << tipo;
    }
    const std::pair<int, QStringList> comParametros[] = {
        {1001102, {"22"}}, {1001104, {"01"}}, {1001105, {"01", "05"}}, {1001290, {"99", "1"}},
        {1001425, {"01"}}, {1001460, {"0000000000000000011222333000181"}}, {1001900, {"01"}}};
    for (const auto& [tipo, parametros] : comParametros) {
        QStringList codigos = parametros, textos;
        EXPECT_TRUE(consultas->CarregaListaDominio(tipo, codigos, textos)) << tipo;
    }
    EXPECT_EQ(inst.log(), "");
}
