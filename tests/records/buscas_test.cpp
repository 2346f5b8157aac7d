// The small lookups of the readers and the in-use mark on its own: the
// cases the fixture's golden descriptions do not show.
#include "registros_fixture.h"

using registros::Registros;

// Runs lookups of consultas against the fixture's rows plus one inserted lmorv057 row and compares
// the strings they return or write. Output arguments start as "x", so an empty result proves that
// the lookup cleared them. The lookups in the table run while it is being built; the loop after it
// only compares.
TEST_F(Registros, ReaderLookups)
{
    dmtest::Instalacao::executa(
        inst.bancos().main,
        {"insert into lmorv057 (kuve, cod_mun, competencia, tp_gestao, status_estab) values ('2088888', '355030', "
         "'201408', 'M', '5')"});
    QString mun = "x", gestao = "x", status = "x";
    // The row holds a municipality and a management type, yet all three outputs come back empty:
    // the status decides for the whole row.
    consultas->LeStatusEstabCompetencia("2088888", mun, gestao, status);  // status 5: not an active one
    EXPECT_EQ(mun + gestao + status, "");
    consultas->LeStatusEstabCompetencia(fixtures::kKuve, mun, gestao, status);
    EXPECT_EQ(mun + "|" + gestao + "|" + status, "355030|M|1");

    QString segmento = "x";
    EXPECT_EQ(consultas->BuscaAreaEquipe("355030", "9999", segmento), "");
    EXPECT_EQ(segmento, "");

    struct Caso {
        const char* nome;
        QString resposta;
        QString esperado;
    };
    // With both a CPF and a key, the CPF wins: kCpfB with kProfA gives José Ribeiro. An empty
    // legal nature still keeps its separators, "- - ", while "2062" becomes "206-2" plus its
    // description.
    const Caso casos[] = {
        {"nome pelo CPF, mesmo com a chave", consultas->BuscaNomeProf(fixtures::kCpfB, fixtures::kProfA), "José Ribeiro"},
        {"nome pela chave", consultas->BuscaNomeProf("", fixtures::kProfA), "Maria D'Ávila Conceição"},
        {"nome fantasia pelo id", consultas->BuscaNomeFanta("", fixtures::kUnidadeIdVazia), "Consultório Vazio"},
        {"natureza jurídica sem código", consultas->FormataNaturezaJuridica(""), "- - "},
        {"natureza jurídica", consultas->FormataNaturezaJuridica("2062"), "206-2 - Sociedade Empresária Limitada"},
        {"carga horária com valor vazio",
         consultas->BuscaCargaHorariaVinculoRef(fixtures::kUnidadeId, fixtures::kProfA, "251510", "020100", "N"), ""},
        {"carga horária", consultas->BuscaCargaHorariaVinculoRef(fixtures::kUnidadeId, fixtures::kProfA, "225125",
                                                                 "010101", "S"),
         "30"},
        {"nome de uma ONG desconhecida", consultas->BuscaNomeOng("00000000000000"), ""},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(c.resposta, c.esperado) << c.nome;
}

