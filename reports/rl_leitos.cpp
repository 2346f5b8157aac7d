/*
 * Lays out a form of bed quantities and fills it for one establishment at a time. The constructor
 * walks the tables below, draws two cells per bed code and stores each in m_celulas under a text
 * key made of type, code and column. preencheRegistro later rebuilds those keys from the
 * establishment's rows, writes the quantities and sums them into the total cells. The tables
 * therefore decide both what is drawn and what can be filled: a row whose key was not drawn leaves
 * no text of its own.
 */
#include "reports/rl_fichas_estabelecimento.h"

namespace reports {

namespace {

constexpr int kSecaoLeitos = 1001230;

// One bed line. The label is decoded as UTF-8 because of its accents, while the code becomes part
// of the cell key and has to match cod_leito exactly, leading zero included.
struct Linha {
    const char* rotulo;
    const char* codigo;
};
// A framed block of lines sharing one bed type. The total flag must stay true for each type that
// preencheRegistro sums, since it writes to the total cells without testing that they exist.
struct Grupo {
    const char* titulo;
    const char* tipo;
    QList<Linha> linhas;
    bool total;
};

const QList<Grupo>& gruposEsquerda()
{
    // Built on the first call and shared afterwards; the order of the entries is the printing
    // order.
    static const QList<Grupo> g = {
        {"3.1 CIRÚRGICOS", "1",
         {{"Buco Maxilo Facial", "01"}, {"Cardiologia", "02"}, {"Cirurgia Geral", "03"}, {"Endocrinologia", "04"},
          {"Gastroenterologia", "05"}, {"Ginecologia", "06"}, {"Nefrologia/Urologia", "08"}, {"Neurocirurgia", "09"},
          {"Oftalmologia", "11"}, {"Oncologia", "12"}, {"Ortopedia/Traumatologia", "13"},
          {"Otorrinolaringologia", "14"}, {"Plástica", "15"}, {"Toráxica", "16"}, {"Transplante", "67"}},
         true},
        {"3.2 OBSTÉTRICOS", "4", {{"Obstetrícia Clínica", "43"}, {"Obstetrícia Cirúrgica", "10"}}, true},
        {"3.3 PEDIÁTRICOS", "5", {{"Pediatria Clínica", "45"}, {"Pediatria Cirúrgica", "68"}}, true},
    };
    return g;
}

const QList<Grupo>& gruposDireita()
{
    // A label may appear under several types, such as Geriatria as 36 in type 2 and 72 in type 7.
    // The cells stay apart because the key holds type and code, not the label.
    static const QList<Grupo> g = {
        {"3.4 CLÍNICOS", "2",
         {{"AIDS", "31"}, {"Cardiologia", "32"}, {"Clínica Geral", "33"}, {"Dermatologia", "35"}, {"Geriatria", "36"},
          {"Hansenologia", "37"}, {"Hematologia", "38"}, {"Nefrologia/Urologia", "40"}, {"Neonatologia", "41"},
          {"Neurologia", "42"}, {"Oncologia", "44"}, {"Pneumologia", "46"}},
         true},
        {"3.5 OUTRAS ESPECIALIDADES", "6",
         {{"Crônicos", "34"}, {"Psiquiatria", "47"}, {"Reabilitação", "48"},
          {"Pneumologia Sanitária ( Tisiologia )", "49"}},
         false},
        {"3.6 HOSPITAL DIA", "7",
         {{"Cirúrgicos", "07"}, {"AIDS", "69"}, {"Fibrose Cística", "70"}, {"Intercorrência Pós-Transplante", "71"},
          {"Geriatria", "72"}, {"Saúde Mental", "73"}},
         true},
    };
    return g;
}

// The intensive-care rows: label and the codes of types I, II and III.
struct LinhaUti {
    const char* rotulo;
    // Stands in for the type in the key of the row's total cell. It has to be "UTI" plus the first
    // code of the row, because preencheRegistro computes that same name.
    const char* grupo;
    const char* codigos[3];
};
// The codes run without a gap from 74 to 82 in threes; the arithmetic in preencheRegistro depends
// on it.
const LinhaUti kUti[] = {{"4.1 - UTI Adulto", "UTI74", {"74", "75", "76"}},
                         {"4.2 - UTI Infantil", "UTI77", {"77", "78", "79"}},
                         {"4.3 - UTI Neonatal", "UTI80", {"80", "81", "82"}}};
// These codes share type 3 with the intensive-care rows but have no total cell.
const Linha kIntermediarias[] = {{"4.4 - Unidade Intermediária", "64"},
                                 {"4.5 - Unidade Intermediária Neonatal", "65"},
                                 {"4.6 - Unidade de Isolamento", "66"}};

// Height of a cell, and the step between lines everywhere but in the intensive-care block, which
// steps by 4.
constexpr double kLinha = 3.6;

// Builds the text used both as the cell's name and as its key in m_celulas: type 1, code 03,
// column E gives "1_03_E". E holds existing beds and C the contracted ones.
QString chave(const QString& tipo, const QString& codigo, QChar coluna)
{
    return tipo + QLatin1Char('_') + codigo + QLatin1Char('_') + coluna;
}

int inteiro(const QString& texto)
{
    // A quantity that is not a whole number counts as none.
    bool ok = false;
    // Spaces around the number are accepted: " 12 " gives 12, while an empty text or "3,5" gives
    // 0.
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : 0;
}

}  // namespace

TfrmRlLeitos::TfrmRlLeitos(TdmConsultas* dm, QObject* owner)
    : FichaEstabelecimento(dm, QStringLiteral("Módulo Leitos"), kSecaoLeitos, owner)
{
    report::Band* b = PrincipalBand;
    montaIdentificacao(b, 0, m_kuve, m_nome);
    DesenhoFicha d = desenho(b);
    d.titulo(QStringLiteral("qrlTitEspecialidade"), QStringLiteral("3-LEITOS POR ESPECIALIDADE"), 0, 15, 190);
    // Draws one column of groups downwards from y = 21 and returns the position under its last
    // group, so that the caller can place the next section below the longer column.
    auto coluna = [&](const QList<Grupo>& grupos, double x) {
        double y = 21;
        for (const Grupo& g : grupos) {
            const QString tipo = QString::fromLatin1(g.tipo);
            d.moldura(QStringLiteral("Grupo") + tipo, x, y, 94, 4);
            d.texto(QStringLiteral("qrlGrupo") + tipo, QString::fromUtf8(g.titulo), x + 1, y + 0.5, 6.5, true);
            d.texto(QStringLiteral("capExist") + tipo, QStringLiteral("Existentes"), x + 60, y + 0.7, 5.5);
            d.texto(QStringLiteral("capCont") + tipo, QStringLiteral("Cont./Conv.PUV"), x + 77, y + 0.7, 5.5);
            y += 4;
            for (const Linha& l : g.linhas) {
                const QString codigo = QString::fromLatin1(l.codigo);
                d.texto(QStringLiteral("cap") + tipo + codigo, QString::fromUtf8(l.rotulo), x + 1, y + 0.4, 6);
                // Both columns are registered together, so finding the E cell of a code guarantees
                // its C cell.
                m_celulas.insert(chave(tipo, codigo, u'E'), d.celula(chave(tipo, codigo, u'E'), x + 60, y, 16, kLinha));
                m_celulas.insert(chave(tipo, codigo, u'C'), d.celula(chave(tipo, codigo, u'C'), x + 77, y, 16, kLinha));
                y += kLinha;
            }
            if (g.total) {
                d.texto(QStringLiteral("capTotal") + tipo, QStringLiteral("TOTAL"), x + 40, y + 0.4, 6, true);
                // "TOT" takes the place of the code, and cannot clash with the numeric codes of
                // the tables.
                m_celulas.insert(chave(tipo, QStringLiteral("TOT"), u'E'),
                                 d.celula(chave(tipo, QStringLiteral("TOT"), u'E'), x + 60, y, 16, kLinha));
                m_celulas.insert(chave(tipo, QStringLiteral("TOT"), u'C'),
                                 d.celula(chave(tipo, QStringLiteral("TOT"), u'C'), x + 77, y, 16, kLinha));
                y += kLinha;
            }
            y += 2;
        }
        return y;
    };
    // The left column has 18 lines with its totals lines included...
    const double fim = std::max(coluna(gruposEsquerda(), 0), coluna(gruposDireita(), 96));

    double y = fim + 1;
    d.titulo(QStringLiteral("qrlTitComplementares"), QStringLiteral("4-LEITOS COMPLEMENTARES"), 0, y, 190);
    y += 6;
    // The frame is 8 for the two heading lines plus three rows of 4, matching the steps of y
    // below.
    d.moldura(QStringLiteral("Uti"), 0, y, 190, 8 + 3 * 4);
    d.texto(QStringLiteral("capUti"), QStringLiteral("UTI"), 1, y + 2, 7, true);
    d.texto(QStringLiteral("capUtiExist"), QStringLiteral("Existentes"), 60, y + 0.3, 6, true);
    d.texto(QStringLiteral("capUtiCont"), QStringLiteral("Contratados/Conv.PUV"), 125, y + 0.3, 6, true);
    const char* tipos[] = {"TIPO I", "TIPO II", "TIPO III", "TOTAL"};
    for (int c = 0; c < 4; ++c) {
        d.texto(QStringLiteral("capUtiE%1").arg(c), QString::fromLatin1(tipos[c]), 50 + c * 16, y + 4, 5.5);
        d.texto(QStringLiteral("capUtiC%1").arg(c), QString::fromLatin1(tipos[c]), 120 + c * 16, y + 4, 5.5);
    }
    y += 8;
    for (const LinhaUti& l : kUti) {
        d.texto(QStringLiteral("cap") + QLatin1String(l.grupo), QString::fromUtf8(l.rotulo), 1, y + 0.4, 6);
        for (int c = 0; c < 4; ++c) {
            // The first three cells use type 3 and their own code, as in "3_74_E". The fourth is
            // the row's total and uses the group name as type, as in "UTI74_TOT_E", because three
            // totals under type 3 would share one key.
            const QString codigo = c < 3 ? QString::fromLatin1(l.codigos[c]) : QStringLiteral("TOT");
            const QString tipo = c < 3 ? QStringLiteral("3") : QString::fromLatin1(l.grupo);
            m_celulas.insert(chave(tipo, codigo, u'E'), d.celula(chave(tipo, codigo, u'E'), 50 + c * 16, y, 14, kLinha));
            m_celulas.insert(chave(tipo, codigo, u'C'), d.celula(chave(tipo, codigo, u'C'), 120 + c * 16, y, 14, kLinha));
        }
        y += 4;
    }
    y += 2;
    d.moldura(QStringLiteral("Intermediarias"), 0, y, 190, 4 + 3 * kLinha);
    d.texto(QStringLiteral("capIntExist"), QStringLiteral("Existentes"), 60, y + 0.5, 6, true);
    d.texto(QStringLiteral("capIntCont"), QStringLiteral("Cont./Conv.PUV"), 80, y + 0.5, 6, true);
    y += 4;
    for (const Linha& l : kIntermediarias) {
        const QString codigo = QString::fromLatin1(l.codigo);
        d.texto(QStringLiteral("capInt") + codigo, QString::fromUtf8(l.rotulo), 1, y + 0.4, 6);
        m_celulas.insert(chave("3", codigo, u'E'), d.celula(chave("3", codigo, u'E'), 60, y, 16, kLinha));
        m_celulas.insert(chave("3", codigo, u'C'), d.celula(chave("3", codigo, u'C'), 80, y, 16, kLinha));
        y += kLinha;
    }
    // The height follows what was drawn: with the present tables y ends at 169.2, so the band is
    // 170.2 high. Adding a line to the longer column moves all that follows and enlarges the band.
    b->height = y + 1;
}

// Gives null when no cell was drawn for the key, which callers must test before using the result.
report::Label* TfrmRlLeitos::celula(const QString& tipo, const QString& codigo, QChar coluna) const
{
    return m_celulas.value(chave(tipo, codigo, coluna));
}

// Meant for groups that have a total line; for another group the lookup gives null.
report::Label* TfrmRlLeitos::total(const QString& grupo, QChar coluna) const
{
    return m_celulas.value(chave(grupo, QStringLiteral("TOT"), coluna));
}

void TfrmRlLeitos::preencheRegistro()
{
    m_kuve->text = Estab.kuve;
    m_nome->text = Estab.nome_fanta;
    // Running totals by group: surgical, clinical, obstetric, paediatric,
    // hospital day and the three intensive-care rows.
    QHash<QString, QPair<int, int>> totais;
    // Two rows of one type and code write to the same cell, where the later text stays, while both
    // quantities enter the total.
    for (const TLeito& l : Estab.leitos) {
        const QString& tipo = l.codtpleito;
        // The quantity is printed as the text it arrived in; only the totals go through inteiro.
        if (report::Label* e = celula(tipo, l.cod_leito, u'E')) {
            e->text = l.qtde_exist;
            celula(tipo, l.cod_leito, u'C')->text = l.qtde_puv;
        }
        QString grupo;
        // These types have a total line of their own and are their own group key. Type 6 has none,
        // so it is left out of the sums.
        if (tipo == QLatin1String("1") || tipo == QLatin1String("2") || tipo == QLatin1String("4") ||
            tipo == QLatin1String("5") || tipo == QLatin1String("7")) {
            grupo = tipo;
        } else if (tipo == QLatin1String("3")) {
            const int codigo = l.cod_leito.toInt();
            // The integer division rounds a code down to the first of its three: 79 gives 74 + 5 /
            // 3 * 3 = 77, hence "UTI77". The length test keeps out a text such as "074", which
            // converts to 74 but matches no drawn code.
            if (l.cod_leito.size() == 2 && codigo >= 74 && codigo <= 82)
                grupo = QStringLiteral("UTI%1").arg(74 + (codigo - 74) / 3 * 3);
        }
        if (grupo.isEmpty())
            continue;
        // The first access to a group creates its pair with zeros, so no earlier setup is needed.
        totais[grupo].first += inteiro(l.qtde_exist);
        totais[grupo].second += inteiro(l.qtde_puv);
    }
    for (auto it = totais.cbegin(); it != totais.cend(); ++it) {
        // A total of zero is not written, which leaves the cell's text as it was.
        if (it.value().first > 0)
            total(it.key(), u'E')->text = QString::number(it.value().first);
        if (it.value().second > 0)
            total(it.key(), u'C')->text = QString::number(it.value().second);
    }
}

}  // namespace reports
