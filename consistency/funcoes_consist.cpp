/*
 * Answers small questions about register texts: whether the characters are of the wanted kind,
 * whether check digits agree, which caption or state belongs to a code, and whether the equipment
 * covers a service. Many character tests share inicio(), and the document numbers have their check
 * digits recomputed modulo 11. No state is kept beyond constant tables, so the order of calls is
 * free. Several validators accept an empty text, so a caller that requires a value must test for
 * it separately.
 */
#include "consistency/funcoes_consist.h"

#include <QDate>
#include <QListWidget>
#include <QStringList>

#include <stdexcept>

namespace consiste {

namespace {

bool digito(QChar c)
{
    // Only ASCII digits count; QChar::isDigit would also accept those of other scripts.
    return c >= '0' && c <= '9';
}

// A to Z upper-cased (ASCII only), without K, W and Y.
bool letra(QChar c)
{
    // Characters beyond ASCII become 0 and fail the test, so an accented letter does not count.
    char a = c.unicode() < 128 ? char(c.unicode()) : 0;
    if (a >= 'a' && a <= 'z')
        a = char(a - 'a' + 'A');
    return a >= 'A' && a <= 'Z' && a != 'K' && a != 'W' && a != 'Y';
}

// The first trimmed-length characters of the untrimmed text.
QString inicio(const QString& texto)
{
    // Trailing blanks are cut, but leading ones use up the length: "12  " gives "12", while "  12"
    // has a trimmed length of 2 and gives just the two blanks. SoDigitos therefore accepts the
    // first and refuses the second.
    return texto.left(texto.trimmed().size());
}

int valor(QChar c)
{
    return digito(c) ? c.unicode() - '0' : 0;
}

// Sum of the digits of `texto` times `pesos`, non-digits skipped without
// using up a weight.
int somaPesos(const QString& texto, const QList<int>& pesos)
{
    int soma = 0;
    int k = 0;
    for (QChar c : texto) {
        if (k >= pesos.size())
            break;
        if (!digito(c))
            continue;
        soma += valor(c) * pesos.at(k++);
    }
    return soma;
}

QString digitoMod11(int soma)
{
    // Remainders 0 and 1 both give "0", as 11 - r would need two digits there. A sum of 162 leaves
    // 8 and gives "3".
    const int r = soma % 11;
    return QString::number(r < 2 ? 0 : 11 - r);
}

bool ocorreEm(const QString& codigo, const QString& lista)
{
    // A substring test, so "012" is found in "012-013". The empty code is excluded first because
    // every text contains it.
    return !codigo.isEmpty() && lista.contains(codigo);
}

QString semSeparadores(const QString& texto)
{
    QString r;
    for (QChar c : texto)
        if (c != '-' && c != '.' && c != '/' && c != ' ')
            r += c;
    return r;
}

QString asciiMaiusculas(const QString& texto)
{
    QString r = texto;
    for (QChar& c : r)
        if (c >= 'a' && c <= 'z')
            c = QChar(c.unicode() - 'a' + 'A');
    return r;
}

}  // namespace

QString SoNumeros(const QString& texto)
{
    QString r;
    for (QChar c : texto)
        if (digito(c))
            r += c;
    return r;
}

bool SoDigitos(const QString& texto)
{
    for (QChar c : inicio(texto))
        if (!digito(c))
            return false;
    return true;
}

// True for an empty text, else when one of the first trimmed-length
// characters passes.
static bool algum(const QString& texto, bool (*passa)(QChar))
{
    const QString s = inicio(texto);
    if (s.isEmpty())
        return true;
    for (QChar c : s)
        if (passa(c))
            return true;
    return false;
}

bool TemDigito(const QString& texto)
{
    return algum(texto, digito);
}

bool TemDigitoNaoZero(const QString& texto)
{
    return algum(texto, [](QChar c) { return c >= '1' && c <= '9'; });
}

bool TemLetra(const QString& texto)
{
    return algum(texto, letra);
}

bool TemEspaco(const QString& texto)
{
    // Only blanks inside the text count, as trimming has removed the outer ones.
    return texto.trimmed().contains(' ');
}

bool NaoRepeteCaractere(const QString& texto)
{
    // Passes when some character differs from the first, or when the repeated one is zero: "1112"
    // and "0000" pass, "1111" and a lone "7" fail.
    const QString s = inicio(texto);
    if (s.isEmpty())
        return true;
    for (QChar c : s)
        if (c != s.at(0))
            return true;
    return s.at(0) == '0';
}

bool SemTresLetrasIguais(const QString& texto)
{
    if (texto.isEmpty())
        return false;
    if (texto.size() < 3)
        return true;
    // Only the first three characters matter, and they need not be letters: "111" is refused too.
    // "III" is let through, but only in capitals.
    const QString tres = texto.left(3);
    return !(tres.at(0) == tres.at(1) && tres.at(1) == tres.at(2)) || tres == "III";
}

bool TextoSemDigitoNemTriplo(const QString& texto)
{
    // Needs at least two characters after trimming. Unlike SemTresLetrasIguais, the triple test
    // below makes no exception for "III".
    if (texto.trimmed().size() <= 1)
        return false;
    if (texto.size() >= 3 && texto.at(0) == texto.at(1) && texto.at(1) == texto.at(2))
        return false;
    for (QChar c : inicio(texto))
        if (digito(c))
            return false;
    return true;
}

bool TextoValido(const QString& texto)
{
    static const QStringList invalidos{"NAO INFORMADO", "NAO CADASTRADO", "INEXISTENTE", "OMITIDO", "OMITIDA",
                                       "A DECLARAR",    "NAO DECLARADO",  "NAO CONSTA",  "NAO PREENCHIDO"};
    // The whole text must equal an entry, apart from ASCII case: "nao consta" is refused, while a
    // longer phrase containing it passes.
    return !invalidos.contains(asciiMaiusculas(texto));
}

bool ValidaNumeroEndereco(const QString& texto)
{
    if (texto == "S/N")
        return true;
    for (QChar c : inicio(texto))
        if (!digito(c))
            return false;
    // Reached only by texts without a non-digit, including the empty one, which passes. The exact
    // comparison refuses "00" but keeps "007".
    static const QStringList zeros{"0", "00", "000", "0000", "00000"};
    return !zeros.contains(texto);
}

QString TiraZerosEsquerda(const QString& texto)
{
    QString s = texto;
    while (!s.isEmpty() && s.back().unicode() <= 32)
        s.chop(1);
    // Stops one short of the end so that a last character survives: "000" gives "0" and " 0070 "
    // gives "70". For an empty text the limit is -1 and the loop never runs.
    int i = 0;
    while (i < s.size() - 1 && (s.at(i).unicode() <= 32 || s.at(i) == '0'))
        ++i;
    return s.mid(i);
}

bool IndicadorSim(const QString& texto)
{
    return texto == "1";
}

bool ValidaCPFConsist(const QString& cpf)
{
    const bool zeros = cpf == "00000000000";
    const QString limpo = semSeparadores(cpf);
    if (limpo.isEmpty())
        return true;
    // Rebuilds the number from its first nine digits and compares the whole, which also refuses a
    // wrong length. For 111444777 the first sum is 162, remainder 8, digit 3; the second, with
    // that 3 included, is 204, remainder 6, digit 5. Only the ending 35 passes.
    QString montado = limpo.left(9);
    montado += digitoMod11(somaPesos(montado, {10, 9, 8, 7, 6, 5, 4, 3, 2}));
    montado += digitoMod11(somaPesos(montado, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
    return !zeros && montado == limpo;
}

bool ValidaCNPJConsist(const QString& cnpj)
{
    const QString limpo = semSeparadores(cnpj);
    if (limpo.isEmpty())
        return true;
    // Same rebuilding as for the CPF, from twelve digits. The second weight list is one longer
    // because it also covers the check digit just added.
    QString montado = limpo.left(12);
    montado += digitoMod11(somaPesos(montado, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    montado += digitoMod11(somaPesos(montado, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    // Fourteen zeros would satisfy both check digits, since a zero sum gives "0", so they are
    // refused by name.
    return montado == limpo && limpo != "00000000000000";
}

bool ValidaPisPasepConsist(const QString& pis)
{
    if (pis.trimmed().isEmpty())
        return true;
    // The length is taken from the text as given, so a number with separators is refused here.
    if (pis == "00000000000" || pis == "11111111111" || pis.size() != 11)
        return false;
    static const int pesos[] = {3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    int soma = 0;
    for (int i = 0; i < 10; ++i)
        soma += valor(pis.at(i)) * pesos[i];
    // For 1234567890 the weighted sum is 231, a multiple of 11, so the eleventh digit has to be 0.
    const int r = soma % 11;
    return valor(pis.at(10)) == (r > 1 ? 11 - r : 0);
}

bool ValidaTituloEleitorConsist(const QString& titulo)
{
    // Padding to 13 fixes the positions used below: 0 to 8 the number, 9 and 10 the state, 11 and
    // 12 the check digits. A 12-digit title gains one leading zero; an empty text becomes all
    // zeros and passes.
    const QString t = titulo.size() < 13 ? QString(13 - titulo.size(), '0') + titulo : titulo;
    const bool estadoEspecial = t.mid(9, 2) == "01" || t.mid(9, 2) == "02";
    // Remainder 1 gives 0 and larger ones 11 - r. Remainder 0 gives 1 for states 01 and 02 and 0
    // for the others.
    auto mapeia = [&](int r) { return r == 1 ? 0 : r > 1 ? 11 - r : (estadoEspecial ? 1 : 0); };
    static const int pesos[] = {2, 9, 8, 7, 6, 5, 4, 3, 2};
    int soma = 0;
    for (int i = 0; i < 9; ++i)
        soma += valor(t.at(i)) * pesos[i];
    const int d1 = mapeia(soma % 11);
    // The second digit depends on the first, so d1 has to be computed before it.
    const int d2 = mapeia((valor(t.at(9)) * 4 + valor(t.at(10)) * 3 + d1 * 2) % 11);
    return t.mid(11, 2) == QString::number(d1) + QString::number(d2);
}

int AnosEntreDatas(const QString& primeira, const QString& segunda)
{
    const QDate a = QDate::fromString(primeira.trimmed(), "dd/MM/yyyy");
    const QDate b = QDate::fromString(segunda.trimmed(), "dd/MM/yyyy");
    if (!a.isValid() || !b.isValid())
        throw std::invalid_argument("data inválida");
    // Months and days are ignored: 31/12/2000 to 01/01/2001 counts as 1. The result is negative
    // when the second date lies in an earlier year.
    return b.year() - a.year();
}

QString SecaoDaOcorrencia(const QString& codigo)
{
    static const QList<QPair<QString, QString>> secoes{
        {"0215", "ENTRADA/DESLIGAMENTO"},
        {"0263", "DATA DE DESLIGAMENTO"},
        {"0210-0211", "IDENTIF/CARACTERIZAÇÃO"},
        {"0213", "MICROÁREA"},
        {"0214", "ATIVAÇÃO/DESATIVAÇÃO"},
        {"0207", "ESTAB/M.EQUIPAMENTO"},
        {"0277", "TIPO DE ESTAB."},
        {"0245-0233-0231-0232-0202-0201-0200-0250-0209-0182-0206-0197-0229-0264-0205-0199-0204",
         "COMPOSIÇÃO DE EQUIPE"},
        {"0183-0185", "MOD.CONJ/IDENTIFICAÇÃO"},
        {"0251", "C. HOR. DIFERENCIADA"},
        {"0248-0265-0256-0255-0246-0247-0253-0254-0216-0257-0261-0258-0262-0259-0260", "C. HOR. SEMANAL"},
    };
    // Every list contains the empty text, so without this test an empty code would get the first
    // section.
    if (codigo.isEmpty())
        return {};
    for (const auto& [codigos, secao] : secoes)
        if (codigos.contains(codigo))
            return secao;
    return {};
}

QString UFdoCodigo(const QString& codigo)
{
    static const QHash<int, QString> ufs{
        {11, "RO"}, {12, "AC"}, {13, "AM"}, {14, "RR"}, {15, "PA"}, {16, "AP"}, {17, "TO"}, {21, "MA"}, {22, "PI"},
        {23, "CE"}, {24, "RN"}, {25, "PB"}, {26, "PE"}, {27, "AL"}, {28, "SE"}, {29, "BA"}, {31, "MG"}, {32, "ES"},
        {33, "RJ"}, {35, "SP"}, {41, "PR"}, {42, "SC"}, {43, "RS"}, {50, "MS"}, {51, "MT"}, {52, "GO"}, {53, "DF"}};
    bool ok = false;
    // Converted to a number first, so "035" also finds SP. An unknown number yields an empty
    // string from the table.
    const int n = codigo.trimmed().toInt(&ok);
    return ok ? ufs.value(n) : QString();
}

QString CodigoOcorrenciaServico(const QString& servico, const QString& caracteristica)
{
    if (caracteristica == "1")
        return "1";
    static const QHash<QString, QString> codigos{{"102", "0021"}, {"101", "0022"}, {"141", "0024"}, {"125", "0026"}};
    return codigos.value(servico, "1");
}

bool ValidaDigito10(const QString& texto)
{
    const QString t = texto.trimmed();
    bool ok = false;
    // The conversion sets the upper limit: ten digits above 2147483647 fail it and are refused
    // whatever their check digit.
    const int n = t.toInt(&ok);
    if (t.size() != 10 || !ok || n <= 0)
        return false;
    int soma = 0;
    for (int i = 0; i < 9; ++i)
        soma += valor(t.at(i)) * (10 - i);
    // The first nine digits weigh 10 down to 2. For 1000000001 the sum is 10, the remainder 10,
    // and 11 - 10 matches the final 1. A remainder of 0 accepts either 0 or 1 at the end.
    const int r = soma % 11;
    const QChar ultimo = t.at(9);
    if (r > 1)
        return QString(ultimo) == QString::number(11 - r);
    if (r == 1)
        return ultimo == '0';
    return ultimo == '0' || ultimo == '1';
}

void MarcaTodos(QListWidget* lista, bool primeiroAntes)
{
    if (!lista || lista->count() == 0)
        return;
    QListWidgetItem* todos = lista->item(0);
    // Checked now but not before means the first item itself was just checked, so the others give
    // way. In the remaining cases the first item is cleared. setCheckState emits itemChanged on a
    // change, so a handler on that signal is entered again.
    if (!primeiroAntes && todos->checkState() == Qt::Checked) {
        for (int i = 1; i < lista->count(); ++i)
            lista->item(i)->setCheckState(Qt::Unchecked);
        return;
    }
    todos->setCheckState(Qt::Unchecked);
}

void VerificaEquipamentoServico(const QString& indAmbPuv, const QString& indHospPuv, const QString& servico,
                                const QString& /*caracteristica*/, const QString& equipamento,
                                const QString& /*unidadeId*/, const QString& classificacao, bool modo121,
                                bool modoGrupo, const TEstabelecimento& estabelecimento, bool& semEquipamento,
                                bool& semQuantidade, bool& semEquipamentoPuv)
{
    semEquipamento = true;
    semQuantidade = false;
    semEquipamentoPuv = false;
    // One of the two indicators is enough; without either, semEquipamentoPuv stays false whatever
    // the list holds.
    const bool servicoPuv = indAmbPuv == "1" || indHospPuv == "1";
    static const QStringList grupo{"02", "03", "04", "05", "06", "07", "08", "09", "10"};
    qint64 soma = 0;
    bool marcaPuv = false;
    for (const TEquipamento& e : estabelecimento.equipamentos) {
        const bool itemPuv = servicoPuv && e.ind_puv == "1";
        bool conta = false;
        // The group mode wins over modo121 when both are set. With modo121 alone, a service or
        // classification outside the two branches below counts no item at all, so semEquipamento
        // stays true.
        if (modoGrupo) {
            conta = e.cod_equip == equipamento || grupo.contains(e.cod_equip);
            if (!conta)
                continue;
            marcaPuv = marcaPuv || itemPuv;
        } else if (modo121 && servico == "121" && classificacao == "002") {
            conta = e.cod_equip == equipamento || e.cod_equip == "14" || e.cod_equip == "15";
            marcaPuv = marcaPuv || itemPuv;
        } else if (modo121 && servico == "121" && ocorreEm(classificacao, "012-013")) {
            conta = e.cod_equip == equipamento || e.cod_equip == "17" || e.cod_equip == "03";
            marcaPuv = marcaPuv || itemPuv;
        } else if (!modo121) {
            conta = e.cod_equip == equipamento;
            marcaPuv = marcaPuv || itemPuv;
        }
        if (conta) {
            semEquipamento = false;
            // A blank or non-numeric quantity converts to 0, so the item is present but adds
            // nothing: semEquipamento becomes false while semQuantidade can still end up true.
            soma += e.qtde_exist.trimmed().toLongLong();
        }
    }
    // Also true when no item counted, because the sum is then still 0.
    semQuantidade = soma <= 0;
    semEquipamentoPuv = servicoPuv && !marcaPuv;
}

}  // namespace consiste
