#pragma once
// Dates as the program writes them ("dd/mm/yyyy"), competences, and the
// small time helpers of long jobs.
#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>

// True when the trimmed text is empty or, without its blanks, is "//" (an
// empty masked date).
bool DataVazia(const QString& data);
// False for an empty date; otherwise whether the text is a date dd/mm/yyyy.
bool ValidaData(const QString& data);
// A valid date whose midnight lies before now (today counts as earlier).
bool ValidaDataAnterior(const QString& data);
// The Firebird literal of "dd/mm/yyyy[ hh:nn:ss]" between single quotes, as
// '25-dec-2014 13:45:00'. For texts that are shown or compared only: values
// always reach SQL as bound parameters.
QString FormataDataSQL(const QString& data, bool comHora);
// Kind 1 "Janeiro".."Dezembro", kind 2 "JAN".."DEZ"; empty out of range.
QString NomeMes(int tipo, int mes);
// "BK" + ddmmyyyyhhnn + ".zip" of `agora` (the current time by default).
QString NomeArquivoBackup(const QDateTime& agora = QDateTime::currentDateTime());

// Competences: "YYYYMM" as stored, "MM/YYYY" as shown. Positional, as the
// readers and writers of the register do it: characters 5-6, "/", 1-4 (an
// empty text gives "/"), and back characters 4-7 then 1-2 (empty stays
// empty).
QString CompetenciaParaMesAno(const QString& anoMes);
QString CompetenciaParaAnoMes(const QString& mesAno);
// The competence of the month before `hoje`, "YYYYMM" (January gives
// December of the year before): the first competence of a register that has
// none.
QString CompetenciaAnterior(const QDate& hoje);

// Our helpers between date texts and dates: "dd/mm/yyyy" (day and month may
// have one digit, a two-digit year falls within 50 years of today) to a date,
// invalid when it is not one; and a date or timestamp to its text ("" for an
// invalid one).
QDate parseDate(const QString& text);
QString formatDate(const QDate& date);
QString formatTimestamp(const QDateTime& timestamp);  // "dd/mm/yyyy hh:nn:ss"

// The remaining-time estimate shown beside the gauges of a long job. It keeps
// the elapsed time of the running job between calls (one job at a time).
class RemainingTime {
 public:
  using MillisecondClock = std::function<qint64()>;
  explicit RemainingTime(MillisecondClock clock = {});
  QString estimate(int maximo, int minimo, double passo, double posicao);

 private:
  MillisecondClock clock_;
  qint64 accumulatedMs_ = 0;
  qint64 lastMs_ = 0;
  double lastPosition_ = 0;
};

// The program-wide estimate (one job at a time, as the gauges show one).
QString TempoRestante(int maximo, int minimo, double passo, double posicao);
