/*
 * Answers what the lookup dialog asks about a search kind from three constant tables keyed by the
 * kind's number: captions with tabs, search fields, and grid columns. The lookups fall back to an
 * empty or neutral answer for an unlisted kind, so a kind may be in one table and absent from
 * another. Tab position ties the first two tables together: the index of a tab's title is also the
 * index of its field code. Once a row is chosen, InfoDoTipo spreads its values over numbered
 * fields according to the kind. The last two functions are plain arithmetic for the dialog's width
 * and left edge.
 */
#include "dialogs/dlg_sel_var_tipos.h"

#include <QMap>
#include <cmath>
#include <initializer_list>

namespace selvar {

namespace {

bool em(int tipo, std::initializer_list<int> tipos)
{
    for (int t : tipos)
        if (t == tipo)
            return true;
    return false;
}

const QStringList kCodigoNome = {"Código", "Nome"};
const QStringList kKuveFantasiaIbge = {"KUVE", "Nome Fantasia", "IBGE"};

struct Legenda {
    // QMap::value() returns a default Legenda for an unlisted kind, which is how AbasDoTipo ends
    // up with an empty list.
    Legenda() = default;
    Legenda(const QString& t, const QStringList& a, const QString& f = {}, const QString& l = {})
        : texto(t), abas(a), federal(f), local(l)
    {
    }
    QString texto;
    QStringList abas;
    QString federal;  // caption with Param1 "1", and with "2"; empty: no variants
    QString local;
};

// The table is built on the first call and only read afterwards, so references and iterators into
// it stay valid for the rest of the run.
const QMap<int, Legenda>& legendas()
{
    static const QMap<int, Legenda> m = [] {
        QMap<int, Legenda> l;
        auto add = [&](std::initializer_list<int> tipos, const Legenda& legenda) {
            for (int t : tipos)
                l.insert(t, legenda);
        };
        // The suffixes carry their own leading space and are passed per kind because they agree in
        // number with the base: "Habilitações" gives "Habilitações Federais", but "Adesão" gives
        // "Adesão Federal".
        auto federalLocal = [](const QString& base, const QString& federal, const QString& local) {
            return Legenda{base, kCodigoNome, base + federal, base + local};
        };
        add({1001180, 1001200, 1001220}, {"Serviços", {}});
        add({1001230}, {"Leitos", {}});
        add({1002012}, {"Equipes X Profissionais do Estabelecimento", {}});
        add({1002013}, {"Profissionais da Equipe", {}});
        add({1003004}, federalLocal("Habilitações", " Federais", " Locais"));
        add({1003005}, federalLocal("Regras Contratuais", " Federais", " Locais"));
        add({1003006}, federalLocal("Contrato de Gestão/Metas", " Federais", " Locais"));
        add({1003008}, {"Incentivos", kCodigoNome});
        add({1003009}, federalLocal("Incentivos Não Redes", " Federais", " Locais"));
        add({1003010}, federalLocal("Incentivos Redes", " Federais", " Locais"));
        add({1003017}, federalLocal("Adesão", " Federal", " Local"));
        add({1001380}, {"Bancos", {}});
        add({1001390}, {"Agências Bancárias", kCodigoNome});
        add({1001370}, {"Segmentos Territoriais", kCodigoNome});
        add({1001410}, {"Áreas", kCodigoNome});
        add({1003001}, {"Mantidos", {}});
        // The order of the titles is significant, since campos() lists its codes in the same
        // order. Here "CNPJ" is tab 2 and so searches with code 3, the third entry of {1, 2, 3, 4,
        // 10}. Moving a title means moving its code too.
        add({1001000}, {"Estabelecimentos", {"Nome", "KUVE", "CNPJ", "CPF", "IBGE"}});
        add({1003012}, {"Estabelecimentos", {"Nome", "KUVE"}});
        add({1003013}, {"Equipes", {"Nome", "Codigo"}});
        add({1001110, 1001111, 1001112}, {"Municípios", kCodigoNome});
        add({1001290}, {"Instalações Físicas", {}});
        add({1001270}, {"Serviços Especializados", {"Nome", "Código"}});
        add({10213155}, {"Classificação de Serviços", {}});
        add({1001520}, {"Serviços/Classificação do Estabelecimento", {}});
        add({1002100}, {"Especialidades do profissional", {}});
        add({1003016}, {"Consulta de Mapeamento Indígena", {}});
        add({3005000}, {"Consistência - Mensagens de erro", {"Código", "Mensagem"}});
        add({1002000}, {"Profissionais", {"Nome", "CPF", "JUX"}});
        add({1002010, 1002014}, {"Profissionais", {"Nome", "CPF", "JUX", "CBO"}});
        add({1002015}, {"Profissionais Preceptores", {"Nome", "CPF", "JUX"}});
        add({1003000}, {"Mantenedoras", {"Nome", "CNPJ"}});
        add({1003024}, {"Administração / Gerência Tercerizada", {"Nome", "CNPJ"}});
        add({4002000}, {"Mapeamento Territorial", {}});
        add({1001340}, {"Prestadores", {"Nome", "KUVE"}});
        add({1001150}, {"Ocupações", kCodigoNome});
        add({1001470}, {"Cooperativas Brasil", {"Nome", "KUVE"}});
        add({1001480}, {"Ocupações da Cooperativa", kCodigoNome});
        add({1001400}, {"Informe o motivo de desativação do estabelecimento", {}});
        add({1001100}, {"Equipes de Saúde", {"Código", "Nome", "KUVE", "IBGE", "Identificador Nacional"}});
        add({1001250}, {"Equipamentos", {}});
        add({1001420}, {"Tipos de Equipes", {}});
        add({1002011}, {"Profissionais e CBO nesse Estabelecimento de Saúde", {"CPF", "JUX", "Nome", "CBO"}});
        add({1003014}, {"Aldeias", kCodigoNome});
        add({1003015}, {"Pólo-Base", kCodigoNome});
        add({1001540}, {"Pontos de Telessaúde", kKuveFantasiaIbge});
        add({1003021}, {"Hospital Geral de Referência", kKuveFantasiaIbge});
        add({1003022}, {"Unidade Básica de Saúde de Referência", kKuveFantasiaIbge});
        add({1003023}, {"Centro de Atenção Psicossocial (CAPS) de Referência", kKuveFantasiaIbge});
        add({1001560}, {"Bases descentralizadas", {"KUVE", "Nome", "IBGE"}});
        add({1001570}, {"Estabelecimentos de Unidade Movel Terrestre", {"Nome", "KUVE", "IBGE"}});
        add({1003020}, {"ONG/OS/OSCIP", {"CNPJ", "Razão Social", "Nome Fantasia"}});
        add({1001114}, {"Vinculação, Tipo e SubTipo", {}});
        return l;
    }();
    return m;
}

// Search-field codes of the tabs and the parameter that takes the text.
struct Campos {
    // Indexed by tab position from 0, so it needs at least as many codes as the kind has titles in
    // legendas().
    QList<int> porAba;
    int parametro;
};

// Each kind that has tabs in legendas() needs an entry here; without one CampoDaAba gives -1 and
// ParametroDoTexto gives 0 for it. The parameter that takes the text is chosen together with the
// ones MantemParametro keeps: 1001340 keeps parameters 1 and 2 and takes the text in 3.
const QMap<int, Campos>& campos()
{
    static const QMap<int, Campos> m = [] {
        QMap<int, Campos> c;
        auto add = [&](std::initializer_list<int> tipos, const Campos& cs) {
            for (int t : tipos)
                c.insert(t, cs);
        };
        add({1001000}, {{1, 2, 3, 4, 10}, 1});
        add({1001100}, {{13, 1, 2, 10, 15}, 1});
        add({1001110, 1001111, 1001112}, {{10, 1}, 1});
        add({1001150}, {{9, 1}, 1});
        add({1001270}, {{1, 0}, 1});
        add({1001340}, {{1, 2}, 3});
        add({1001370, 1001410}, {{13, 1}, 1});
        add({1001390}, {{0, 1}, 2});
        add({1001470}, {{1, 2}, 1});
        add({1001480}, {{9, 1}, 2});
        add({1001540, 1003021, 1003023}, {{2, 1, 10}, 1});
        // The decentralised bases keep the caller's municipality in Param1
        // and search with Param2, as the basic units of reference do.
        add({1001560}, {{2, 1, 10}, 2});
        add({1001570}, {{1, 2, 10}, 1});
        // 1002000 shares this entry although it has three tabs, so no tab of that kind leads to
        // the fourth code, 9. The other two kinds use it for their "CBO" tab.
        add({1002000, 1002010, 1002014}, {{1, 4, 14, 9}, 2});
        add({1002011}, {{4, 14, 1, 9}, 2});
        add({1002015}, {{1, 4, 14}, 1});
        add({1003000, 1003024}, {{1, 3}, 1});
        add({1003004, 1003005, 1003006, 1003008, 1003009, 1003010, 1003017}, {{13, 1}, 2});
        add({1003012}, {{1, 2}, 3});
        add({1003013}, {{1, 13}, 3});
        add({1003014, 1003015}, {{13, 1}, 2});
        add({1003020}, {{3, 6, 5}, 1});
        add({1003022}, {{2, 1, 10}, 2});
        add({3005000}, {{0, 1}, 1});
        return c;
    }();
    return m;
}

using Cols = QList<ColunaGrade>;

// The order of the entries is the order on screen, and the widths feed the sum given to
// LarguraDialogo. A kind left out is shown with the result's own columns: 1001290 has a caption
// but no entry here.
const QMap<int, Cols>& colunas()
{
    static const QMap<int, Cols> m = [] {
        QMap<int, Cols> c;
        auto add = [&](std::initializer_list<int> tipos, const Cols& cs) {
            for (int t : tipos)
                c.insert(t, cs);
        };
        add({1001150, 1001270, 1001480, 1003006, 1003008, 1003009, 1003010, 1003017, 10213155},
            {{"codigo", "CÓDIGO", 50}, {"nome", "NOME", 700}});
        add({1001110, 1001111, 1001112}, {{"codigo", "CÓDIGO", 50}, {"nome", "NOME", 700}, {"info3", "UF", 50}});
        add({3005000}, {{"codigo", "CÓDIGO", 50}, {"nome", "NOME", 270}, {"Info1", "DESCRIÇÃO", 600}});
        add({1001230}, {{"codigo", "CÓDIGO", 50}, {"nome", "NOME", 500}, {"Info1", "TIPO", 50}});
        add({1001520}, {{"CODIGO", "SERVIÇO", 600}, {"NOME", "CLASSIFICAÇÃO", 600}});
        add({1003004}, {{"codigo", "CÓDIGO", 50}, {"nome", "NOME", 800}});
        add({1003005}, {{"codigo", "CÓDIGO", 50}, {"nome", "NOME", 980}});
        add({1001380}, {{"codigo", "BANCO", 75}, {"nome", "NOME", 425}});
        add({1001390}, {{"codigo", "AGÊNCIA", 75}, {"nome", "NOME", 425}});
        // These kinds show KUVE from info1, while the kinds of the next entry show it from codigo,
        // so the two entries can't be merged despite equal titles and widths.
        add({1001000, 1001470}, {{"info1", "KUVE", 75}, {"nome", "NOME", 425}});
        add({1001340, 1003001, 1003012}, {{"codigo", "KUVE", 75}, {"nome", "NOME", 425}});
        add({1003013}, {{"codigo", "CÓDIGO", 50},
                        {"nome", "EQUIPE", 250},
                        {"Info1", "CÓDIGO", 50},
                        {"Info2", "SEGMENTO", 250},
                        {"Info3", "TIPO DE EQUIPE", 300}});
        add({1003000}, {{"codigo", "CNPJ", 75}, {"nome", "NOME", 425}});
        add({1003024}, {{"codigo", "CNPJ", 75}, {"nome", "NOME EMPRESARIAL", 425}});
        add({1002000, 1002010, 1002014}, {{"codigo", "CPF", 75}, {"nome", "NOME", 270}, {"jux", "JUX", 100}});
        add({1002015}, {{"codigo", "CPF", 75},
                        {"nome", "NOME", 270},
                        {"jux", "JUX", 100},
                        {"info2", "KUVE", 70},
                        {"info3", "Nome Fantasia", 400}});
        add({1002011, 1002013}, {{"codigo", "CPF", 75},
                                 {"nome", "NOME", 270},
                                 {"info9", "JUX", 95},
                                 {"info1", "COD CBO", 55},
                                 {"info2", "CBO", 250},
                                 {"info6", "PUV", 30},
                                 {"info3", "CHS AMB", 55},
                                 {"info4", "CHS HOSP", 60},
                                 {"info5", "CHS OUTROS", 75}});
        // Shared by two kinds. 1001410 appends a fifth column to a temporary copy, so the base
        // list stays as it is: the widths sum to 545 for 1001370 and to 610 for 1001410.
        const Cols segmentos = {
            {"Info3", "IBGE", 50}, {"Info4", "MUNICÍPIO", 250}, {"nome", "NOME", 200}, {"codigo", "CÓDIGO", 45}};
        add({1001370}, segmentos);
        add({1001410}, Cols(segmentos) << ColunaGrade{"Info5", "SEGMENTO", 65});
        add({1001420}, {{"codigo", "CÓDIGO", 45}});
        add({1001100}, {{"Info9", "IDENTIFICADOR (INE)", 120},
                        {"codigo1", "CÓDIGO", 45},
                        {"tpequipe", "TIPO DE EQUIPE", 280},
                        {"nome", "NOME", 210},
                        {"info4", "KUVE", 55},
                        {"info5", "ESTABELECIMENTO", 280},
                        {"Info3", "IBGE", 50},
                        {"Info8", "MUNICÍPIO", 250}});
        add({1002100}, {{"nome", "NOME", 400}, {"InfoAdicional", "REGISTRO", 100}});
        add({1002012}, {{"info6", "TIPO EQUIPE", 300},
                        {"info7", "EQUIPE", 150},
                        {"codigo", "CPF", 75},
                        {"nome", "NOME", 350},
                        {"info1", "COD CBO", 55},
                        {"info2", "CBO", 250},
                        {"info3", "CHS AMB", 55},
                        {"info4", "CHS HOSP", 60},
                        {"info5", "CHS OUTROS", 75}});
        add({1003014, 1003015}, {{"codigo", "CODIGO", 140}, {"nome", "NOME", 425}});
        add({1003016}, {{"municipio_dsei", "MUNICÍPIO DSEI", 220},
                        {"dsei", "DSEI", 120},
                        {"municipio_polo", "MUNICÍPIO POLO", 220},
                        {"polo_base", "POLO BASE", 150},
                        {"municipio_aldeia", "MUNICÍPIO ALDEIA", 220},
                        {"aldeia", "ALDEIA", 350}});
        add({1001540, 1003021, 1003022, 1003023},
            {{"codigo", "KUVE", 50}, {"nome", "NOME FANTASIA", 300}, {"info1", "IBGE", 55}});
        add({1001560}, {{"codigo", "KUVE-SEQ", 75}, {"nome", "BASE DESCENTRALIZADA", 300}, {"info1", "IBGE", 255}});
        add({1001570}, {{"codigo", "KUVE", 75}, {"nome", "NOME FANTASIA", 300}, {"info1", "IBGE", 255}});
        add({1003020}, {{"codigo", "CNPJ", 95}, {"nome", "RAZAO SOCIAL", 350}, {"info1", "NOME FANTASIA", 250}});
        add({1001114}, {{"INFO1", "Vinculação", 250}, {"INFO2", "Tipo", 250}, {"INFO3", "SubTipo", 250}});
        return c;
    }();
    return m;
}

// Trimmed, "0" when empty (hours).
QString horas(const QString& valor)
{
    const QString t = valor.trimmed();
    return t.isEmpty() ? QStringLiteral("0") : t;
}

// Gives access by number to fields that are separate members, so that ranges can be filled in a
// loop. n must lie between 1 and 13, because it indexes the array directly; the calls below go up
// to 12. The pointer refers into info and is good only while info exists.
QString* valorN(TInfoRl& info, int n)
{
    QString* valores[] = {&info.valor1, &info.valor2, &info.valor3, &info.valor4,  &info.valor5,  &info.valor6, &info.valor7,
                        &info.valor8, &info.valor9, &info.valor10, &info.valor11, &info.valor12, &info.valor13};
    return valores[n - 1];
}

// valor[primeiro..] = extras[desde..], `quantos` of them.
void copia(TInfoRl& info, const QStringList& extras, int primeiro, int desde, int quantos)
{
    // value() yields an empty string past the end of extras, so a short row blanks the remaining
    // target fields instead of failing, including a code or name already stored there.
    for (int i = 0; i < quantos; ++i)
        *valorN(info, primeiro + i) = extras.value(desde + i);
}

}  // namespace

QString LegendaDoTipo(int tipo, const QString& param1)
{
    const auto it = legendas().constFind(tipo);
    if (it == legendas().constEnd())
        return {};
    // The comparison is exact. For 1003017, "1" gives "Adesão Federal", "2" gives "Adesão Local"
    // and any other text gives "Adesão". A kind without variants, such as 1001380, keeps "Bancos"
    // whatever the parameter is.
    if (!it->federal.isEmpty() && param1 == QLatin1String("1"))
        return it->federal;
    if (!it->local.isEmpty() && param1 == QLatin1String("2"))
        return it->local;
    return it->texto;
}

QStringList AbasDoTipo(int tipo) { return legendas().value(tipo).abas; }

int CampoDaAba(int tipo, int aba)
{
    const auto it = campos().constFind(tipo);
    // A tab bar without tabs reports -1 as its current index, and at() requires an index in range,
    // so both ends are tested first. The answer for "none" has to be -1 because 0 is a real field
    // code, used by 1001270, 1001390 and 3005000.
    if (it == campos().constEnd() || aba < 0 || aba >= it->porAba.size())
        return -1;
    return it->porAba.at(aba);
}

// The explicit fallback makes an unlisted kind answer 0, which matches none of the parameter
// numbers 1 to 3.
int ParametroDoTexto(int tipo) { return campos().value(tipo, Campos{{}, 0}).parametro; }

bool MantemParametro(int tipo, int parametro)
{
    // The lists are independent, so a kind may keep several parameters: 1002013 keeps all three,
    // 1002014 keeps 1 and 3 and takes the text in 2. A kind in no list, such as 1001000, keeps
    // none.
    switch (parametro) {
    case 1:
        return em(tipo, {1001340, 1001390, 1001480, 1001560, 1002010, 1002011, 1002013, 1002014, 1002015,
                         1003004, 1003005, 1003006, 1003008, 1003009, 1003010, 1003012, 1003013, 1003014,
                         1003015, 1003017, 1003022});
    case 2:
        return em(tipo, {1001340, 1002013, 1003012, 1003013});
    case 3:
        return em(tipo, {1001112, 1001410, 1002013, 1002014});
    default:
        return false;
    }
}

QList<ColunaGrade> ColunasDoTipo(int tipo) { return colunas().value(tipo); }

bool SoNavegacao(int tipo) { return tipo == 1003016; }

TInfoRl InfoDoTipo(int tipo, const QString& codigo, const QString& nome, const QStringList& e)
{
    TInfoRl info;
    // Code and name are the starting point for every kind. The cases below add to them or
    // overwrite them, and a kind without a case returns just these two. Extras count from 0 and
    // the valor fields from 1.
    info.valor1 = codigo;
    info.valor2 = nome;
    switch (tipo) {
    case 1001000:
        info.valor3 = e.value(0);
        break;
    case 1003012:
    case 1001230:
    case 1002000:
    case 1002010:
    case 1002014:
        // The first extra takes the place of the code, which is not returned for these kinds; the
        // name stays in valor2.
        info.valor1 = e.value(0);
        break;
    case 1003013:
        info.valor1 = e.value(0);
        info.valor2 = e.value(1);
        // Extras 3, 4 and 5 go to valor4, valor5 and valor6. Extra 2 is passed over and valor3 is
        // left unset.
        copia(info, e, 4, 3, 3);
        break;
    case 1002015:
        copia(info, e, 1, 0, 3);
        break;
    case 1002100:
        // The copy would overwrite code and name, so it is made only when all three extras are
        // there; a shorter row keeps codigo and nome.
        if (e.size() >= 3)
            copia(info, e, 1, 0, 3);
        break;
    case 1002011:
        copia(info, e, 1, 0, 2);
        // valor3 to valor5 take extras 2 to 4 as hours, so a blank one arrives as "0" rather than
        // as empty text. The following copy carries on from extra 5 into valor6, up to extra 10 in
        // valor11.
        for (int i = 3; i <= 5; ++i)
            *valorN(info, i) = horas(e.value(i - 1));
        copia(info, e, 6, 5, 6);
        break;
    case 1001100:
        copia(info, e, 3, 0, 6);
        break;
    case 1001370:
        copia(info, e, 3, 0, 2);
        break;
    case 1001410:
        copia(info, e, 3, 0, 3);
        break;
    case 1001110:
    case 1001111:
    case 1001112:
    case 1001540:
    case 1003021:
    case 1003022:
    case 1003020:
        info.valor3 = e.value(0);
        break;
    case 1003023:
        // The twelve extras fill valor1 to valor12 in order, replacing code and name. The copy is
        // split in two because extra 5, an hours value, has to pass through horas() on its way to
        // valor6.
        copia(info, e, 1, 0, 5);
        info.valor6 = horas(e.value(5));
        copia(info, e, 7, 6, 6);
        break;
    case 1001560:
        // One extra holds two values: its first 6 characters and, after one skipped character, up
        // to 160 more. "123456-ABC" gives "123456" in valor3 and "ABC" in valor4; with nothing
        // after the separator valor4 is empty.
        info.valor3 = e.value(0).left(6);
        info.valor4 = e.value(0).mid(7, 160);
        info.valor5 = e.value(1);
        break;
    case 1003024:
        copia(info, e, 3, 0, 9);
        break;
    default:
        break;
    }
    return info;
}

int LarguraDialogo(int somaColunas, int larguraTela)
{
    int w = somaColunas + 14;
    // Columns summing to 500 on a 1920 pixel screen give 514. A sum of 1030 on a 1024 pixel screen
    // would give 1044 and is cut to 984, while the single 45 pixel column of 1001420 gives 59 and
    // is raised to 464.
    if (w > larguraTela - 40)
        w = larguraTela - 40;
    else if (w < 464)
        w = 464;
    return w;
}

int EsquerdaDialogo(int largura, int larguraTela)
{
    // Dividing by 2.0 keeps the half that integer division would drop, and nearbyint() follows the
    // current rounding mode, by default halves to even. Rounding each half separately can differ
    // by a pixel from halving the difference: for a screen of 1365 and a dialog of 515, 682.5
    // becomes 682 and 257.5 becomes 258, so the edge is 424 and not 425.
    auto metade = [](int v) { return int(std::nearbyint(v / 2.0)); };  // halves to even
    return metade(larguraTela) - metade(largura);
}

}  // namespace selvar
