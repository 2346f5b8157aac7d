#include "foundation/text_functions.h"

#include <QSet>
#include <QStringList>

namespace {

const QString kLettersAndBlank =
    QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVXWYZabcdefghijklmnopqrstuvxwyz ");

const QString kNameCharacters = QStringLiteral(" AÁÃÂBCÇDEÉÊFGHIÍJKLMNÑOÓÕÔPQRSTUÚÜVWXYZ.'");

const QSet<QString>& forbiddenWords() {
  static const QSet<QString> words = [] {
    const QStringList list = QStringLiteral(
        "ABESTADO ARROMBADA ARROMBADO BABACA BAITOLA BICHA BICHONA BIXA BOIOLA BOQUETEIRA BOQUETEIRO "
        "BOQUETERA BOQUETERO BOSTA CACHORRA CADASTRADA CADASTRADO CAGALHAO CARALHA CARALHO CARALHUDO "
        "CASSETE CEQUELADA CEQUELADO CHUPADOR CHUPADORA CHUPETINHA CONSTA CONTRATAR CORRUPTO CU CUECAO "
        "CUZAO DADEIRA DECLARADA DECLARADO DECLARAR FODA FODAO FODIDO FUDIDO IDIOTA INEXISTENTE INFORMADA "
        "INFORMADO LADRAO MERDA MERDAO MERETRIZ OMITIDA OMITIDO OTARIO PEIDAO PEIDO PEIDORREIRO PIRANHUDA "
        "PIROCAO PIROCUDO PITBITOCA PITCHBICHA PITCHBITOCA PITHBICHA PITHBITOCA PITIBICHA PORRA PREENCHIDA "
        "PREENCHIDO PROGRAMA PUNHETA PUNHETEIRO PUTA QUENGA RAMEIRA RAPARIGA RETARDADO SAFADA SAFADO "
        "SEQUELADA SEQUELADO SUBSTITUIR TCHUTCHUCA TESAO TESUDA TESUDO TEZAO TEZUDA TEZUDO TROUXA TROXA "
        "VACILAO VAGABUNDA VAGABUNDO VEIACA VEIACO VIADINHO XERECA XOTA XOXOTA").split(' ');
    return QSet<QString>(list.begin(), list.end());
  }();
  return words;
}

bool hasTriple(const QString& t, bool allowI, bool allowDigits) {
  for (int i = 0; i + 2 < t.size(); ++i) {
    const QChar c = t.at(i);
    if (c != t.at(i + 1) || c != t.at(i + 2)) continue;
    if (allowI && c == 'I') continue;
    if (allowDigits && c.isDigit()) continue;
    return true;
  }
  return false;
}

// A group of `len` characters repeated three times in a row somewhere.
bool hasRepeatedGroup(const QString& t, int len) {
  for (int i = 0; i + 3 * len <= t.size(); ++i) {
    const QStringView g = QStringView(t).mid(i, len);
    if (g == QStringView(t).mid(i + len, len) && g == QStringView(t).mid(i + 2 * len, len)) return true;
  }
  return false;
}

}  // namespace

QString RemoveAcentos(const QString& texto, int modo) {
  static const std::pair<const char16_t*, const char16_t*> kPairs[] = {
      {u"Á", u"A"}, {u"É", u"E"}, {u"Í", u"I"}, {u"Ó", u"O"}, {u"Ú", u"U"}, {u"á", u"a"}, {u"é", u"e"},
      {u"í", u"i"}, {u"ó", u"o"}, {u"ú", u"u"}, {u"Â", u"A"}, {u"Ê", u"E"}, {u"Î", u"I"}, {u"Ô", u"O"},
      {u"Û", u"U"}, {u"â", u"a"}, {u"ê", u"e"}, {u"î", u"i"}, {u"ô", u"o"}, {u"û", u"u"}, {u"À", u"A"},
      {u"È", u"E"}, {u"Ì", u"I"}, {u"Ò", u"O"}, {u"Ù", u"U"}, {u"à", u"a"}, {u"è", u"e"}, {u"ì", u"i"},
      {u"ò", u"o"}, {u"ù", u"u"}, {u"Ã", u"A"}, {u"Õ", u"O"}, {u"ã", u"a"}, {u"õ", u"o"}, {u"Ç", u"C"},
      {u"ç", u"c"}, {u"ï", u" "}, {u"`", u""}, {u"^", u""}, {u"\"", u""}, {u"'", u""}};
  QString t = texto;
  for (const auto& [from, to] : kPairs) t.replace(QString::fromUtf16(from), QString::fromUtf16(to));

  if (modo == 1) {
    // A name keeps the letter under a mark the pairs above leave alone; the
    // filter below would drop it whole ("MÜLLER" would become "MLLER").
    static const std::pair<const char16_t*, const char16_t*> kLetrasDeNome[] = {
        {u"Ä", u"A"}, {u"Å", u"A"}, {u"Ë", u"E"}, {u"Ï", u"I"}, {u"Ñ", u"N"}, {u"Ö", u"O"}, {u"Ø", u"O"},
        {u"Ü", u"U"}, {u"Ý", u"Y"}, {u"Š", u"S"}, {u"Ž", u"Z"}, {u"Ÿ", u"Y"}, {u"ä", u"a"}, {u"å", u"a"},
        {u"ë", u"e"}, {u"ñ", u"n"}, {u"ö", u"o"}, {u"ø", u"o"}, {u"ü", u"u"}, {u"ý", u"y"}, {u"ÿ", u"y"},
        {u"š", u"s"}, {u"ž", u"z"}};
    for (const auto& [from, to] : kLetrasDeNome) t.replace(QString::fromUtf16(from), QString::fromUtf16(to));
    // Each pass removes every occurrence of the first character outside the
    // set (a "." turns into blanks instead), until none is left.
    for (int i = 0; i < t.size();) {
      const QChar c = t.at(i);
      if (kLettersAndBlank.contains(c)) {
        ++i;
        continue;
      }
      if (c == '.') t.replace('.', ' ');
      else t.remove(c);
      i = 0;
    }
  }
  while (t.contains(QLatin1String("  "))) t.replace(QLatin1String("  "), QLatin1String(" "));
  while (t.startsWith(' ')) t.remove(0, 1);
  while (t.endsWith(' ')) t.chop(1);
  return t;
}

bool NomeComCaracteresValidos(const QString& nome) {
  for (QChar c : nome)
    if (!kNameCharacters.contains(c)) return false;
  return true;
}

bool ContemPalavraProibida(const QString& nome) {
  const QString t = nome.trimmed();
  if (t.isEmpty()) return false;
  const QStringList words = t.split(' ');  // consecutive blanks give empty words
  for (int i = 0; i < words.size() && i < 10; ++i)
    if (forbiddenWords().contains(words[i])) return true;
  return false;
}

int ValidaNome(const QString& nome) {
  const QString t = nome.trimmed();
  if (ContemPalavraProibida(t)) return 1;
  if (NomeComCaracteresValidos(t) && t.size() != 1) {
    int result = hasTriple(t, /*allowI=*/true, /*allowDigits=*/false) ? 2 : 0;
    if (!t.contains(' ')) result = 3;
    return result;
  }
  return 2;
}

bool TextoRepetitivo(const QString& texto, int& tipo) {
  const QString t = texto.toUpper().trimmed();
  if (hasTriple(t, /*allowI=*/false, /*allowDigits=*/true)) {
    tipo = 1;
    return true;
  }
  if (t.size() > 5 && hasRepeatedGroup(t, 2)) {
    tipo = 2;
    return true;
  }
  if (t.size() > 8 && hasRepeatedGroup(t, 3)) {
    tipo = 3;
    return true;
  }
  return false;
}

QString CompletaTexto(const QString& texto, int tamanho, const QString& lado, const QString& preenchimento) {
  const QString t = texto.left(qMax(tamanho, 0));
  const QString fill = preenchimento.repeated(qMax(tamanho - int(t.size()), 0));
  if (lado == QLatin1String("D")) return t + fill;
  if (lado == QLatin1String("E")) return fill + t;
  return fill;
}

QString SomenteNumeros(const QString& texto) {
  QString out;
  for (QChar c : texto)
    if (c >= '0' && c <= '9') out += c;
  return out;
}

QString RemoveSeparadores(const QString& texto) {
  QString out;
  for (QChar c : texto)
    if (!QStringLiteral(" ,-./;_").contains(c)) out += c;
  return out;
}

QString TrocaVirgulaPorEspaco(const QString& texto) {
  QString t = texto;
  return t.replace(',', ' ');
}

QString AparaControles(const QString& texto)
{
    qsizetype inicio = 0, fim = texto.size();
    while (inicio < fim && texto.at(inicio).unicode() <= 32)
        ++inicio;
    while (fim > inicio && texto.at(fim - 1).unicode() <= 32)
        --fim;
    return texto.mid(inicio, fim - inicio);
}
