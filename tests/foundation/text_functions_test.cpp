#include "foundation/text_functions.h"

#include <gtest/gtest.h>

namespace {

TEST(TextFunctions, RemoveAcentos) {
  const struct {
    QString in;
    int mode;
    QString out;
  } cases[] = {
      {QStringLiteral("JOÃO  DA  SILVA-2"), 1, "JOAO DA SILVA"},
      {QStringLiteral("JOÃO  DA  SILVA-2"), 0, "JOAO DA SILVA-2"},
      {QStringLiteral("ÁÉÍÓÚáéíóúÂÊÎÔÛâêîôûÀÈÌÒÙàèìòùÃÕãõÇç"), 0,
       "AEIOUaeiouAEIOUaeiouAEIOUaeiouAOaoCc"},
      {QStringLiteral("D'ÁVILA \"Zé\" ^`"), 0, "DAVILA Ze"},
      {QStringLiteral("naïf NAÏF"), 0, QStringLiteral("na f NAÏF")},  // only the lower-case "ï"
      {QStringLiteral("R. DAS FLORES, 12"), 1, "R DAS FLORES"},  // "." becomes a blank
      {QStringLiteral("  A  "), 0, "A"},
      {QStringLiteral("123"), 1, ""},
      {QString(), 1, ""},
      // A name keeps the letters under the marks the pairs leave alone;
      // other texts keep them as they are.
      {QStringLiteral("ÂNGELA MÜLLER MUÑOZ"), 1, "ANGELA MULLER MUNOZ"},
      {QStringLiteral("ÂNGELA MÜLLER D'ÁVILA"), 1, "ANGELA MULLER DAVILA"},
      {QStringLiteral("ÄÅËÏÑÖØÜÝŠŽŸ äåëñöøüýÿšž"), 1, "AAEINOOUYSZY aaenoouyysz"},
      {QStringLiteral("naïf NAÏF"), 1, "na f NAIF"},
      {QStringLiteral("Ü ñ"), 0, QStringLiteral("Ü ñ")},
  };
  for (const auto& c : cases) EXPECT_EQ(RemoveAcentos(c.in, c.mode), c.out) << c.in.toStdString() << " " << c.mode;
}

TEST(TextFunctions, ValidaNome) {
  const std::pair<QString, int> cases[] = {
      {"MARIA", 3},          {"MARIA SILVA", 0},     {"MARRRIA SILVA", 2}, {"MARRRIA", 3},
      {"maria silva", 2},    {"JOSE INFORMADO", 1},  {"LUIS III", 0},      {"A", 2},
      {QStringLiteral("JOÃO D'ÁVILA"), 0},           {"JOSE 2", 2},        {"  ANA  LUZ  ", 0},
  };
  for (const auto& [name, result] : cases) EXPECT_EQ(ValidaNome(name), result) << name.toStdString();
}

TEST(TextFunctions, ContemPalavraProibida) {
  EXPECT_TRUE(ContemPalavraProibida("JOSE INFORMADO"));
  EXPECT_FALSE(ContemPalavraProibida("JOSE informado"));  // case-sensitive
  EXPECT_FALSE(ContemPalavraProibida("JOSE INFORMADOS"));
  EXPECT_FALSE(ContemPalavraProibida(""));
  // Only the first ten words (empty ones between double blanks count) are looked at.
  EXPECT_TRUE(ContemPalavraProibida("A B C D E F G H I CU"));
  EXPECT_FALSE(ContemPalavraProibida("A B C D E F G H I J CU"));
  EXPECT_FALSE(ContemPalavraProibida("A  B C D E F G H I CU"));
}

TEST(TextFunctions, NomeComCaracteresValidos) {
  EXPECT_TRUE(NomeComCaracteresValidos(QStringLiteral("JOÃO D'ÁVILA JR.")));
  EXPECT_TRUE(NomeComCaracteresValidos(""));
  EXPECT_FALSE(NomeComCaracteresValidos(QStringLiteral("joão")));
  EXPECT_FALSE(NomeComCaracteresValidos("ANA-LUZ"));
}

TEST(TextFunctions, TextoRepetitivo) {
  const struct {
    const char* text;
    bool repetitive;
    int kind;
  } cases[] = {
      {"AAA", true, 1}, {"aaa", true, 1}, {"111", false, -1}, {"ABABAB", true, 2},
      {"ABABA", false, -1}, {"ABCABCABC", true, 3}, {"RUA DAS FLORES", false, -1},
  };
  for (const auto& c : cases) {
    int kind = -1;
    EXPECT_EQ(TextoRepetitivo(c.text, kind), c.repetitive) << c.text;
    EXPECT_EQ(kind, c.kind) << c.text;
  }
}

TEST(TextFunctions, CompletaTexto) {
  EXPECT_EQ(CompletaTexto("ABC", 5, "D", " "), "ABC  ");
  EXPECT_EQ(CompletaTexto("ABC", 5, "E", "0"), "00ABC");
  EXPECT_EQ(CompletaTexto("ABCDEF", 4, "D", " "), "ABCD");
  EXPECT_EQ(CompletaTexto("ABC", 5, "X", "*"), "**");
  EXPECT_EQ(CompletaTexto("", 3, "D", "ab"), "ababab");
}

TEST(TextFunctions, DigitsAndSeparators) {
  EXPECT_EQ(SomenteNumeros("12.345-678/9"), "123456789");
  EXPECT_EQ(SomenteNumeros("123-"), "123");
  EXPECT_EQ(RemoveSeparadores("a b,c-d.e/f;g_h"), "abcdefgh");
  EXPECT_EQ(TrocaVirgulaPorEspaco("a,b,,c"), "a b  c");
}

}  // namespace
