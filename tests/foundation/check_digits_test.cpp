#include "foundation/check_digits.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct Case {
  const char* input;
  bool valid;
};

void expectAll(const std::function<bool(const QString&)>& f, std::initializer_list<Case> cases, const char* what) {
  for (const Case& c : cases) EXPECT_EQ(f(QString::fromLatin1(c.input)), c.valid) << what << " \"" << c.input << '"';
}

TEST(CheckDigits, Cnpj) {
  expectAll(ValidaCNPJ,
            {{"11222333000181", true},
             {"11.222.333/0001-81", true},  // with its mask
             {" 11.222.333/0001-81 ", true},
             {"11222333000182", false},
             {"11222333000180", false},
             {"00000000000000", false},
             {"11222333000505", true},  // check digits from remainders 0 and 1
             {"11222333000009", true},
             {"11222333001900", true},
             {"11222333001820", true},
             {"11222333000019", false},
             {"1122233300018", false},
             {"112223330001811", false},
             {"", true},
             {"  ", true}},
            "CNPJ");
}

TEST(CheckDigits, Cpf) {
  expectAll(ValidaCPF,
            {{"52998224725", true},
             {"529.982.247-25", true},
             {"52998224724", false},
             {"11111111111", false},  // eleven equal digits
             {"00000000000", false},
             {"111.111.111-11", false},  // with the mask as well
             {"000.000.000-00", false},
             {" 999.999.999-99", false},
             {"10000000604", true},  // first check digit from remainder 0
             {"10000000108", true},  // ... and from remainder 1: 0, never 10 or 11
             {"10000000118", false},
             {"10000000280", true},  // second check digit from remainder 0
             {"10000002810", true},  // ... and from remainder 1
             {"10000002811", false},
             {"5299822472", false},
             {"", true}},
            "CPF");
}

TEST(CheckDigits, PisPasep) {
  expectAll(ValidaPisPasep,
            {{"12054374514", true},
             {"12345678900", true},
             {"12054374515", false},
             {"12054374530", true},  // remainder 0 and 1: the check digit is 0
             {"12054374590", true},
             {"12054374591", false},
             {"99999999999", false},
             {"1205437451", false},
             {"120.5437.451-4", false},  // callers pass digits: 14 characters
             {"", true},
             {"   ", true}},
            "PIS");
}

TEST(CheckDigits, CodigoKuve) {
  expectAll(ValidaCodigoKuve,
            {{"2000008", true},
             {"2000007", false},
             {"0000060", true},  // remainder 1: the last digit must be 0
             {"0000061", false},
             {"1234560", true},  // remainder 0: both 0 and 1 are accepted
             {"1234561", true},
             {"1234562", false},
             {"123456", false},  // six digits
             {"0000000", false},
             {"12345A0", false},
             {"", false}},
            "Kuve");
}

TEST(CheckDigits, TituloEleitor) {
  expectAll(ValidaTituloEleitor,
            {{"0123456780191", true},
             {"123456780191", true},     // zeros put before it
             {"0123456780192", false},
             {"0000000140116", true},    // state 01 and r1 = 0: the first check digit is 1
             {"0000000140106", false},
             {"0000000140507", true},    // another state: 0
             {"0000000000000", false},
             {"", false}},
            "título");
}

TEST(CheckDigits, BancoDoBrasil) {
  expectAll(ValidaContaBB,
            {{"123455", true},
             {"123456", false},
             {"6X", true},    // computed 10: "X", never "10"
             {"6x", true},
             {"610", false},
             {"140", true},   // remainder 0: 0 or 1
             {"141", true},
             {"0000000000123455", false},
             {"1000000123455", true},  // 13 characters lose their first
             {"", true}},
            "conta BB");
  expectAll(ValidaAgenciaBB, {{"12343", true}, {"12344", false}, {"6X", true}, {"6x", true}, {"", true}}, "agência BB");
}

TEST(CheckDigits, Caixa) {
  const struct {
    const char* agency;
    const char* account;
    bool valid;
  } cases[] = {
      {"0001", "000012347", true},    // operation 001
      {"0001", "000012340", true},    // operation 013
      {"0001", "000012345", false},
      {"0001", "023000012348", true},  // 12 characters: its own operation 023
      {"0001", "023000012347", false},
      {"0001", "", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ValidaContaCaixa(c.agency, c.account), c.valid) << c.agency << '/' << c.account;
  EXPECT_TRUE(ValidaContaCaixaOperacao("1", "000012347", "001"));  // agency padded to 4
  // Body 00000008 under operation 001 computes 10: no check character matches.
  for (char c = '0'; c <= '9'; ++c)
    EXPECT_FALSE(ValidaContaCaixaOperacao("0001", QStringLiteral("00000008") + QChar(c), "001")) << c;
}

TEST(CheckDigits, CompletaZerosEsquerda) {
  EXPECT_EQ(CompletaZerosEsquerda(" 12 ", 5), "00012");
  EXPECT_EQ(CompletaZerosEsquerda("123456", 5), "123456");
  EXPECT_EQ(CompletaZerosEsquerda("", 3), "000");
}

}  // namespace
