/*
 * Converts between day/month/year texts, QDate values and year-month competences, and estimates
 * the time left in a running job. The validators build on one another: ValidaDataAnterior calls
 * ValidaData, which turns away empty masks through DataVazia and leaves the calendar check to
 * parseDate. The SQL and competence formatters cut their input at fixed character positions
 * without validating it. RemainingTime carries state from call to call, and TempoRestante shares
 * one instance of it under a mutex.
 */
#include "foundation/date_functions.h"

#include <QElapsedTimer>
#include <QStringList>

#include <cmath>
#include <mutex>

// Every failure comes back as an invalid QDate. 31/02/2024 passes the checks on form and is
// refused only by the calendar, in the QDate built at the end.
QDate parseDate(const QString& text) {
  const QStringList parts = text.trimmed().split('/');
  if (parts.size() != 3) return {};
  bool okDay = false, okMonth = false, okYear = false;
  const int day = parts[0].toInt(&okDay);
  const int month = parts[1].toInt(&okMonth);
  int year = parts[2].toInt(&okYear);
  if (!okDay || !okMonth || !okYear || parts[0].size() > 2 || parts[1].size() > 2) return {};
  if (parts[2].size() != 4 && parts[2].size() != 2) return {};
  // A year is written in digits: "-001" would be a year before 1, which no
  // column can store.
  for (QChar c : parts[2])
    if (c < '0' || c > '9') return {};
  if (parts[2].size() == 2) {
    const int now = QDate::currentDate().year();
    // The year is first put in the current century, then moved into the window from now - 49 to
    // now + 50. In 2025, 75 stays 2075, while 76 becomes 2076 and then 1976.
    year += now / 100 * 100;
    if (year > now + 50) year -= 100;
    else if (year <= now - 50) year += 100;
  }
  return QDate(year, month, day);
}

QString formatDate(const QDate& date) {
  return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString formatTimestamp(const QDateTime& timestamp) {
  return timestamp.isValid() ? timestamp.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")) : QString();
}

bool DataVazia(const QString& data) {
  const QString t = data.trimmed();
  if (t.isEmpty()) return true;
  // Trimming leaves the blanks between the slashes: "  /  /    " becomes "/  /" and, only after
  // this removal, "//".
  QString noBlanks = t;
  noBlanks.remove(' ');
  return noBlanks == QLatin1String("//");
}

bool ValidaData(const QString& data) {
  if (DataVazia(data)) return false;
  return parseDate(data).isValid();
}

bool ValidaDataAnterior(const QString& data) {
  if (!ValidaData(data)) return false;
  return QDateTime::currentDateTime() > parseDate(data).startOfDay();
}

QString FormataDataSQL(const QString& data, bool comHora) {
  static const char* const kMonths[12] = {"jan", "feb", "mar", "apr", "may", "jun",
                                          "jul", "aug", "sep", "oct", "nov", "dec"};
  // The positions assume a two-digit day and month: 25/12/2014 gives '25-dec-2014'. A month
  // outside 1 to 12 keeps its digits, so 25/13/2014 gives '25-13-2014'.
  const QString digits = data.mid(3, 2);
  bool ok = false;
  const int month = digits.toInt(&ok);
  const QString monthText =
      ok && digits.size() == 2 && month >= 1 && month <= 12 ? QString::fromLatin1(kMonths[month - 1]) : digits;
  QString literal = data.left(2) + '-' + monthText + '-' + data.mid(6, 4);
  if (comHora) literal += ' ' + data.mid(11, 8);
  return '\'' + literal + '\'';
}

QString NomeMes(int tipo, int mes) {
  static const char* const kLong[12] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                        "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
  static const char* const kShort[12] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN",
                                         "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};
  if (mes < 1 || mes > 12) return {};
  if (tipo == 1) return QString::fromUtf8(kLong[mes - 1]);
  if (tipo == 2) return QString::fromLatin1(kShort[mes - 1]);
  return {};
}

QString NomeArquivoBackup(const QDateTime& agora) {
  // In Qt patterns MM is the month and mm the minutes. Two names made within the same minute are
  // equal.
  return QStringLiteral("BK") + agora.toString(QStringLiteral("ddMMyyyyhhmm")) + QStringLiteral(".zip");
}

QString CompetenciaParaMesAno(const QString& anoMes) { return anoMes.mid(4, 2) + '/' + anoMes.left(4); }

QString CompetenciaParaAnoMes(const QString& mesAno) {
  if (mesAno.isEmpty()) return {};
  return mesAno.mid(3, 4) + mesAno.left(2);
}

// addMonths shortens the day when needed, so 31 March still yields February.
QString CompetenciaAnterior(const QDate& hoje) { return hoje.addMonths(-1).toString(QStringLiteral("yyyyMM")); }

RemainingTime::RemainingTime(MillisecondClock clock) : clock_(std::move(clock)) {
  if (!clock_) {
    clock_ = [] {
      // The default timer starts at its first reading and is shared by all instances without a
      // clock of their own; estimate uses only differences, so the starting point does not matter.
      static QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
      }();
      return timer.elapsed();
    };
  }
}

QString RemainingTime::estimate(int maximo, int minimo, double passo, double posicao) {
  const qint64 now = clock_();
  QString answer;
  // A new job is recognised by its position: at the minimum, behind the last one, or following a
  // position of 0. The test on passo also keeps the divisions below from dividing by zero.
  if (posicao == minimo || posicao < lastPosition_ || lastPosition_ == 0 || passo <= 0) {
    accumulatedMs_ = 0;
    lastMs_ = now;
    answer = QStringLiteral("Tempo Restante Indefinido");
  } else {
    const double stepsDone = posicao / passo;
    accumulatedMs_ += now - lastMs_;
    lastMs_ = now;
    // Average time per step multiplied by the steps left. With maximo 100, passo 10, posicao 20
    // and 4000 ms elapsed, 2 steps took 2000 ms each and 8 remain, giving 16 seconds. A position
    // past maximo gives 0.
    const double remainingMs = std::max(0.0, accumulatedMs_ / stepsDone * (maximo / passo - stepsDone));
    // Whole days are carried into the hours.
    const qint64 totalSeconds = qint64(std::floor(remainingMs / 1000.0));
    // Minutes do not wrap at 60: 3725 seconds reads as 62 minutes and 5 seconds.
    const qint64 minutes = totalSeconds / 60;
    const qint64 seconds = totalSeconds % 60;
    answer = QStringLiteral("%1 Minuto(s) %2 Segundo(s) Restante(s)").arg(minutes).arg(seconds);
  }
  lastPosition_ = posicao;
  return answer;
}

QString TempoRestante(int maximo, int minimo, double passo, double posicao) {
  static std::mutex mutex;
  static RemainingTime estimate;
  std::lock_guard lock(mutex);
  return estimate.estimate(maximo, minimo, passo, posicao);
}
