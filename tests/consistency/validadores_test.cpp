// The library's validators: each member's rule at the edges that matter.
#include "consistency/funcoes_consist.h"

#include <gtest/gtest.h>

#include <functional>

using namespace consiste;

namespace {

// One row of a table test. The std::function lets validators of different names share one loop,
// and funcao only serves to name the failing one in the message.
struct Caso {
    const char* funcao;
    std::function<bool(const QString&)> f;
    QString texto;
    bool esperado;
};

}  // namespace

// Empty text has no common answer: SoDigitos, TemDigito, TemLetra and TextoValido accept it,
// SemTresLetrasIguais refuses it. A caller that must tell a blank field from a good one has to
// test for that itself.
TEST(Validadores, TextShapeTests)
{
    // Some validators take the length of the trimmed text but read the untrimmed one from its
    // start. " 12 " has trimmed length 2, so SoDigitos reads the blank and the 1 and refuses; "123
    // " has length 3 and passes. The letter and repetition rules have exceptions: K, W and Y alone
    // do not count as letters, a row of zeros may repeat where sevens may not, and "III" passes
    // where "AAAB" fails.
    const Caso casos[] = {
        {"SoDigitos", SoDigitos, "", true},
        {"SoDigitos", SoDigitos, " 12 ", false},  // leading blank counted, trailing not reached
        {"SoDigitos", SoDigitos, "123  ", true},
        {"TemDigito", TemDigito, "", true},
        {"TemDigito", TemDigito, "abc", false},
        {"TemDigito", TemDigito, "  a1", false},  // the digit lies beyond the trimmed length
        {"TemDigitoNaoZero", TemDigitoNaoZero, "000", false},
        {"TemDigitoNaoZero", TemDigitoNaoZero, "0010", true},
        {"TemLetra", TemLetra, "KWY", false},
        {"TemLetra", TemLetra, "kwa", true},
        {"TemLetra", TemLetra, "", true},
        {"TemLetra", TemLetra, "ÁÉ", false},
        {"TemEspaco", TemEspaco, " ana ", false},
        {"TemEspaco", TemEspaco, "ana maria", true},
        {"NaoRepeteCaractere", NaoRepeteCaractere, "1", false},
        {"NaoRepeteCaractere", NaoRepeteCaractere, "7777", false},
        {"NaoRepeteCaractere", NaoRepeteCaractere, "0000", true},
        {"NaoRepeteCaractere", NaoRepeteCaractere, "7778", true},
        {"SemTresLetrasIguais", SemTresLetrasIguais, "III", true},
        {"SemTresLetrasIguais", SemTresLetrasIguais, "AA", true},
        {"SemTresLetrasIguais", SemTresLetrasIguais, "AAAB", false},
        {"SemTresLetrasIguais", SemTresLetrasIguais, "", false},
        {"TextoSemDigitoNemTriplo", TextoSemDigitoNemTriplo, "A", false},
        {"TextoSemDigitoNemTriplo", TextoSemDigitoNemTriplo, "AAA SILVA", false},
        {"TextoSemDigitoNemTriplo", TextoSemDigitoNemTriplo, "ANA 2", false},
        {"TextoSemDigitoNemTriplo", TextoSemDigitoNemTriplo, "ANA SILVA", true},
        {"TextoValido", TextoValido, "nao informado", false},
        {"TextoValido", TextoValido, "NAO INFORMADO ", true},  // whole text, no trimming
        {"TextoValido", TextoValido, "", true},
        {"ValidaNumeroEndereco", ValidaNumeroEndereco, "S/N", true},
        {"ValidaNumeroEndereco", ValidaNumeroEndereco, "0", false},
        {"ValidaNumeroEndereco", ValidaNumeroEndereco, "00000", false},
        {"ValidaNumeroEndereco", ValidaNumeroEndereco, "000000", true},
        {"ValidaNumeroEndereco", ValidaNumeroEndereco, "12A", false},
        {"ValidaNumeroEndereco", ValidaNumeroEndereco, "120", true},
        {"IndicadorSim", IndicadorSim, "1", true},
        {"IndicadorSim", IndicadorSim, " 1", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(c.f(c.texto), c.esperado) << c.funcao << "(\"" << c.texto.toStdString() << "\")";
}

TEST(Validadores, CheckDigits)
{
    // PIS, worked: weights 3, 2, 9, 8, 7, 6, 5, 4, 3, 2 over 1234567891 give 233, remainder 2,
    // digit 11 - 2 = 9. Voter number 00435687 09 06: weights 7 down to 2 from the 4 onwards give
    // 133, remainder 1, and 10 is written 0; then 0*4 + 9*3 + 0*2 = 27, remainder 5, digit 6. All
    // zeros satisfy the CPF and CNPJ sums, so their refusal needs a test of its own.
    const Caso casos[] = {
        {"CPF", ValidaCPFConsist, "529.982.247-25", true},
        {"CPF", ValidaCPFConsist, "52998224724", false},
        {"CPF", ValidaCPFConsist, "00000000000", false},
        {"CPF", ValidaCPFConsist, "000.000.000-00", true},  // the zero test looks at the unformatted text only
        {"CPF", ValidaCPFConsist, "   ", true},
        {"CNPJ", ValidaCNPJConsist, "11.222.333/0001-81", true},
        {"CNPJ", ValidaCNPJConsist, "11222333000180", false},
        {"CNPJ", ValidaCNPJConsist, "00000000000000", false},
        {"CNPJ", ValidaCNPJConsist, "1122233300018", false},
        {"PIS", ValidaPisPasepConsist, "12345678919", true},
        {"PIS", ValidaPisPasepConsist, "1234567891", false},
        {"PIS", ValidaPisPasepConsist, "123456789190", false},
        {"PIS", ValidaPisPasepConsist, "11111111111", false},
        {"PIS", ValidaPisPasepConsist, "     ", true},
        {"Titulo", ValidaTituloEleitorConsist, "004356870906", true},
        {"Titulo", ValidaTituloEleitorConsist, "004356870907", false},
        {"Digito10", ValidaDigito10, "0000000000", false},
        {"Digito10", ValidaDigito10, "3000000001", false},  // above the 32-bit range
    };
    for (const Caso& c : casos)
        EXPECT_EQ(c.f(c.texto), c.esperado) << c.funcao << "(\"" << c.texto.toStdString() << "\")";
}

// These numbers have 13 characters, nine of sequence, two of state and two check digits, where the
// 12-character one above has eight of sequence. The state code is the voter number's own, not the
// one UFdoCodigo reads.
TEST(Validadores, VoterNumberStateExceptionOnRemainderZero)
{
    // 1*3 + 4*2 = 11: the first check digit depends on the state code.
    const QString nove = "000000014";
    // State "01": first digit 1; second (0*4 + 1*3 + 1*2) = 5 -> 6.
    EXPECT_TRUE(ValidaTituloEleitorConsist(nove + "0116"));
    EXPECT_FALSE(ValidaTituloEleitorConsist(nove + "0106"));
    // State "03": first digit 0; second (0*4 + 3*3 + 0) = 9 -> 2.
    EXPECT_TRUE(ValidaTituloEleitorConsist(nove + "0302"));
    EXPECT_FALSE(ValidaTituloEleitorConsist(nove + "0312"));
}

// The first nine digits weigh 10 down to 2, and a remainder r other than 0 asks for 11 - r. Ten
// zeros also leave remainder 0 but are refused in the test above, so they are a case apart.
TEST(Validadores, DigitTenAcceptsZeroOrOneOnAMultipleOfEleven)
{
    EXPECT_TRUE(ValidaDigito10("1000000001"));  // 10 -> r 10 -> 1
    EXPECT_FALSE(ValidaDigito10("1000000000"));
    EXPECT_TRUE(ValidaDigito10("1100000003"));  // 19 -> r 8 -> 3
    // 1*6 + 1*5 = 11: r 0 takes "0" or "1".
    EXPECT_TRUE(ValidaDigito10("0000110000"));
    EXPECT_TRUE(ValidaDigito10("0000110001"));
    EXPECT_FALSE(ValidaDigito10("0000110002"));
}

TEST(Validadores, YearsSectionsStatesAndServices)
{
    // Only the years are subtracted, 2024 - 2010 = 14, whatever the day and month: one day across
    // New Year counts as 1. The result is therefore not a completed age, and it is negative when
    // the first date is in the later year.
    EXPECT_EQ(AnosEntreDatas("31/12/2010", "01/01/2024"), 14);
    EXPECT_EQ(AnosEntreDatas("01/01/2030", "01/01/2024"), -6);
    EXPECT_EQ(AnosEntreDatas("31/12/2023", "01/01/2024"), 1);
    // A day the calendar lacks throws instead of returning a number, so callers with unchecked
    // dates must be ready to catch it.
    EXPECT_THROW(AnosEntreDatas("31/02/2023", "01/01/2024"), std::invalid_argument);

    EXPECT_EQ(SecaoDaOcorrencia("0123"), "");
    EXPECT_EQ(SecaoDaOcorrencia("0216"), "C. HOR. SEMANAL");
    EXPECT_EQ(SecaoDaOcorrencia("0211"), "IDENTIF/CARACTERIZAÇÃO");
    EXPECT_EQ(SecaoDaOcorrencia("0204"), "COMPOSIÇÃO DE EQUIPE");

    EXPECT_EQ(UFdoCodigo("35"), "SP");
    EXPECT_EQ(UFdoCodigo("53"), "DF");
    // An unknown code, or letters in place of digits, gives empty text and no error.
    EXPECT_EQ(UFdoCodigo("99"), "");
    EXPECT_EQ(UFdoCodigo("Se"), "");

    EXPECT_EQ(CodigoOcorrenciaServico("102", "1"), "1");
    EXPECT_EQ(CodigoOcorrenciaServico("125", "2"), "0026");
    EXPECT_EQ(CodigoOcorrenciaServico("101", "2"), "0022");
    // A service without an occurrence of its own gives "1", not empty text, so callers must
    // compare with "1".
    EXPECT_EQ(CodigoOcorrenciaServico("999", "2"), "1");

    EXPECT_EQ(TiraZerosEsquerda("0"), "0");
    // One zero is kept when nothing else is left, so a zero value does not turn into an empty
    // field.
    EXPECT_EQ(TiraZerosEsquerda("000"), "0");
    EXPECT_EQ(TiraZerosEsquerda(" 0012 "), "12");
    EXPECT_EQ(TiraZerosEsquerda(""), "");
    EXPECT_EQ(SoNumeros("12.345-6/7a"), "1234567");
}
