#include "foundation/date_functions.h"

#include <gtest/gtest.h>

namespace {

TEST(DateFunctions, EmptyAndValidDates) {
  const struct {
    const char* text;
    bool empty;
    bool valid;
  } cases[] = {
      {"", true, false},          {"   ", true, false},        {"  /  /    ", true, false},
      {"25/12/2014", false, true}, {"1/2/2014", false, true},  {"29/02/2015", false, false},
      {"31/04/2014", false, false}, {"12/2014", false, false}, {"aa/bb/cccc", false, false},
      // Years below 1 and signed years are no dates.
      {"01/01/-001", false, false}, {"01/01/0000", false, false}, {"01/01/+201", false, false},
      {"01/01/0001", false, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DataVazia(c.text), c.empty) << c.text;
    EXPECT_EQ(ValidaData(c.text), c.valid) << c.text;
  }
}

TEST(DateFunctions, ValidaDataAnterior) {
  const QDate today = QDate::currentDate();
  EXPECT_TRUE(ValidaDataAnterior(formatDate(today)));
  EXPECT_TRUE(ValidaDataAnterior(formatDate(today.addDays(-1))));
  EXPECT_FALSE(ValidaDataAnterior(formatDate(today.addDays(1))));
  EXPECT_FALSE(ValidaDataAnterior("  /  /    "));
}

TEST(DateFunctions, FormataDataSQL) {
  EXPECT_EQ(FormataDataSQL("01/02/2014", false), "'01-feb-2014'");
  EXPECT_EQ(FormataDataSQL("25/12/2014 13:45:00", true), "'25-dec-2014 13:45:00'");
  EXPECT_EQ(FormataDataSQL("25/13/2014", false), "'25-13-2014'");  // other digits stay
}

TEST(DateFunctions, MonthNamesAndBackupName) {
  EXPECT_EQ(NomeMes(1, 3), QStringLiteral("Março"));
  EXPECT_EQ(NomeMes(2, 12), "DEZ");
  EXPECT_EQ(NomeMes(1, 13), "");
  EXPECT_EQ(NomeArquivoBackup(QDateTime(QDate(2014, 12, 25), QTime(13, 45))), "BK251220141345.zip");
}

TEST(DateFunctions, Competences) {
  const std::pair<const char*, const char*> cases[] = {{"201408", "08/2014"}, {"201412", "12/2014"}};
  for (const auto& [anoMes, mesAno] : cases) {
    EXPECT_EQ(CompetenciaParaMesAno(anoMes), mesAno);
    EXPECT_EQ(CompetenciaParaAnoMes(mesAno), anoMes);
  }
  EXPECT_EQ(CompetenciaParaMesAno(""), "/");
  EXPECT_EQ(CompetenciaParaAnoMes(""), "");
}

// The first competence of a register: the month before, across the year's
// turn and from the last day of a long month.
TEST(DateFunctions, CompetenceOfTheMonthBefore) {
  const std::pair<QDate, const char*> cases[] = {{QDate(2025, 1, 1), "202412"},
                                                 {QDate(2025, 1, 31), "202412"},
                                                 {QDate(2024, 3, 31), "202402"},
                                                 {QDate(2024, 10, 15), "202409"}};
  for (const auto& [hoje, competencia] : cases)
    EXPECT_EQ(CompetenciaAnterior(hoje), competencia) << hoje.toString(Qt::ISODate).toStdString();
}

TEST(DateFunctions, ParseAndFormat) {
  EXPECT_EQ(parseDate("05/06/2014"), QDate(2014, 6, 5));
  EXPECT_FALSE(parseDate("05/06/201").isValid());
  EXPECT_EQ(formatDate(QDate(2014, 6, 5)), "05/06/2014");
  EXPECT_EQ(formatTimestamp(QDateTime(QDate(2014, 6, 5), QTime(7, 8, 9))), "05/06/2014 07:08:09");
  EXPECT_EQ(formatDate(QDate()), "");
}

TEST(DateFunctions, RemainingTime) {
  qint64 now = 0;
  RemainingTime estimate([&] { return now; });
  EXPECT_EQ(estimate.estimate(100, 0, 1, 0), "Tempo Restante Indefinido");  // first call
  EXPECT_EQ(estimate.estimate(100, 0, 1, 10), "Tempo Restante Indefinido");  // previous position 0
  now += 10'000;
  // 10 s for 20 steps: 80 steps left take 40 s.
  EXPECT_EQ(estimate.estimate(100, 0, 1, 20), "0 Minuto(s) 40 Segundo(s) Restante(s)");
  now += 30'000;
  // 40 s for 50 steps: 50 left take 40 s.
  EXPECT_EQ(estimate.estimate(100, 0, 1, 50), "0 Minuto(s) 40 Segundo(s) Restante(s)");
  EXPECT_EQ(estimate.estimate(100, 0, 1, 10), "Tempo Restante Indefinido");  // went back: a new job
  now += 3'600'000;
  // 1 h for 11 steps: 89 left take 8 h 5 min 27 s = 485 minutes.
  EXPECT_EQ(estimate.estimate(100, 0, 1, 11), "485 Minuto(s) 27 Segundo(s) Restante(s)");
  EXPECT_EQ(TempoRestante(0, 0, 0, 0), "Tempo Restante Indefinido");
}

}  // namespace
