#include "foundation/check_digits.h"

#include <algorithm>
#include <initializer_list>

namespace {

int digitOrZero(QChar c) { return c.isDigit() ? c.digitValue() : 0; }

bool isDigitChar(QChar c) { return c >= '0' && c <= '9'; }

QString withoutSeparators(const QString& text) {
  QString out;
  for (QChar c : text.trimmed())
    if (c != '-' && c != '.' && c != '/' && c != ' ') out += c;
  return out;
}

// One check digit of the CPF/CNPJ family: weights applied to the digits of
// `body` in order, non-digits skipped without taking a weight; 0 when the
// remainder is below 2, else 11 minus it.
int checkDigit(const QString& body, std::initializer_list<int> weights) {
  int sum = 0;
  auto w = weights.begin();
  for (QChar c : body) {
    if (!isDigitChar(c)) continue;
    if (w == weights.end()) break;
    sum += c.digitValue() * *w++;
  }
  const int r = sum % 11;
  return r < 2 ? 0 : 11 - r;
}

// Check character of the Banco do Brasil rule for remainder r.
bool bbCheckMatches(int r, QChar given) {
  const QChar c = given.toUpper();
  if (r > 1) {
    const int v = 11 - r;
    return v == 10 ? c == 'X' : c == QChar('0' + v);
  }
  if (r == 1) return c == 'X';
  return c == '0' || c == '1';
}

// Voter number check digit for remainder r: 0 for 1, 11 - r above 1, and for
// 0 it is 1 in the two states whose code is 01 or 02.
int voterCheck(int r, bool firstStates) {
  if (r == 0) return firstStates ? 1 : 0;
  if (r == 1) return 0;
  return 11 - r;
}

}  // namespace

QString CompletaZerosEsquerda(const QString& texto, int tamanho) {
  const QString t = texto.trimmed();
  return t.size() >= tamanho ? t : QString(tamanho - t.size(), '0') + t;
}

bool CepBemFormado(const QString& cep) {
  return cep.size() == 8 && std::all_of(cep.begin(), cep.end(), isDigitChar);
}

bool ValidaCNPJ(const QString& cnpj) {
  const QString clean = withoutSeparators(cnpj);
  if (clean.isEmpty()) return true;
  QString body = clean.left(12);
  const int d1 = checkDigit(body, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
  body += QString::number(d1);
  const int d2 = checkDigit(body, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
  return body + QString::number(d2) == clean && clean != QLatin1String("00000000000000");
}

// True when the text has at least 11 characters and its first 11 are one
// and the same character.
bool elevenSame(const QString& text) {
  if (text.size() < 11) return false;
  for (int i = 1; i < 11; ++i)
    if (text.at(i) != text.at(0)) return false;
  return true;
}

bool ValidaCPF(const QString& cpf) {
  // Eleven equal digits pass the check digits but are no CPF, written with
  // or without the mask ("111.111.111-11").
  if (elevenSame(cpf)) return false;
  const QString clean = withoutSeparators(cpf);
  if (elevenSame(clean)) return false;
  if (clean.isEmpty()) return true;
  QString body = clean.left(9);
  const int d1 = checkDigit(body, {10, 9, 8, 7, 6, 5, 4, 3, 2});
  body += QString::number(d1);
  const int d2 = checkDigit(body, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2});
  return body + QString::number(d2) == clean;
}

bool ValidaPisPasep(const QString& pis) {
  if (pis.trimmed().isEmpty()) return true;
  if (pis.size() != 11) return false;
  for (char d = '0'; d <= '9'; ++d)
    if (pis == QString(11, QChar(d))) return false;
  static const int weights[10] = {3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  int sum = 0;
  for (int i = 0; i < 10; ++i) sum += digitOrZero(pis.at(i)) * weights[i];
  const int r = sum % 11;
  const int check = r < 2 ? 0 : 11 - r;
  return pis.at(10) == QChar('0' + check);
}

bool ValidaCodigoKuve(const QString& codigo) {
  const QString t = codigo.trimmed();
  if (t.size() != 7) return false;
  bool ok = false;
  const qlonglong value = t.toLongLong(&ok);
  if (!ok || value <= 0) return false;
  for (QChar c : t)
    if (!isDigitChar(c)) return false;
  int sum = 0;
  for (int i = 0; i < 6; ++i) sum += t.at(i).digitValue() * (7 - i);
  const int r = sum % 11;
  const QChar last = t.at(6);
  if (r > 1) return last == QChar('0' + (11 - r));
  if (r == 1) return last == '0';
  return last == '0' || last == '1';
}

bool ValidaTituloEleitor(const QString& titulo) {
  const QString t = CompletaZerosEsquerda(titulo, 13);
  if (t.size() != 13 || t == QLatin1String("0000000000000")) return false;
  for (QChar c : t)
    if (!isDigitChar(c)) return false;
  auto d = [&](int n) { return t.at(n - 1).digitValue(); };
  const bool firstStates = t.mid(9, 2) == QLatin1String("01") || t.mid(9, 2) == QLatin1String("02");
  const int r1 = (d(1) * 2 + d(2) * 9 + d(3) * 8 + d(4) * 7 + d(5) * 6 + d(6) * 5 + d(7) * 4 + d(8) * 3 + d(9) * 2) % 11;
  const int c1 = voterCheck(r1, firstStates);
  const int r2 = (d(10) * 4 + d(11) * 3 + c1 * 2) % 11;
  const int c2 = voterCheck(r2, firstStates);
  return t.mid(11, 2) == QString::number(c1) + QString::number(c2);
}

bool ValidaContaBB(const QString& conta) {
  if (conta.isEmpty()) return true;
  QString t = conta;
  if (t.size() == 13) t = t.mid(1);
  else if (t.size() == 14) t = t.mid(2);
  t = CompletaZerosEsquerda(t, 12);
  if (t.size() < 12) return false;
  int sum = 0;
  for (int i = 0; i < 11; ++i) sum += digitOrZero(t.at(i)) * (12 - i);
  return bbCheckMatches(sum % 11, t.at(11));
}

bool ValidaAgenciaBB(const QString& agencia) {
  if (agencia.isEmpty()) return true;
  const QString t = CompletaZerosEsquerda(agencia, 6);
  int sum = 0;
  for (int i = 0; i < 5; ++i) sum += digitOrZero(t.at(i)) * (6 - i);
  return bbCheckMatches(sum % 11, t.at(5));
}

bool ValidaContaCaixaOperacao(const QString& agencia, const QString& conta, const QString& operacao) {
  static const QString allowed = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVXWYZ");
  auto keepAllowed = [](const QString& s) {
    QString out;
    for (QChar c : s)
      if (allowed.contains(c)) out += c;
    return out;
  };
  const QString account = conta.trimmed();
  if (account.isEmpty()) return false;
  const QChar check = account.back();
  const QString body = keepAllowed(CompletaZerosEsquerda(account.chopped(1), 8));
  const QString agency = keepAllowed(CompletaZerosEsquerda(agencia.trimmed().left(4), 4));
  const QString joined = agency + operacao + body;
  if (joined.size() != 15) return false;
  static const int weights[15] = {8, 7, 6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  int sum = 0;
  for (int i = 0; i < 15; ++i) sum += digitOrZero(joined.at(i)) * weights[i];
  // A computed 10 is written "10" and never equals one character.
  return QString::number(sum * 10 % 11) == QString(check);
}

bool ValidaContaCaixa(const QString& agencia, const QString& conta) {
  for (const char* op : {"001", "003", "013"})
    if (ValidaContaCaixaOperacao(agencia, conta, QString::fromLatin1(op))) return true;
  if (conta.size() == 12) return ValidaContaCaixaOperacao(agencia, conta.mid(3), conta.left(3));
  return ValidaContaCaixaOperacao(agencia, conta, QStringLiteral("000"));
}
