/*
 * Builds three printed lists of professionals under their establishments or municipalities. Each
 * constructor lays out the bands and installs the callbacks that fill them, while Prepara stores
 * the filters that QuickRep1.beforePrint later hands to the TdmConsultas query. The first and
 * third reports walk one cursor with a single row read ahead in m_linha: the sub-detail band
 * consumes the rows, and the master callback only asks whether one is left. The second report
 * reads establishments ahead in m_proximo and loads the professionals of each as a list. An empty
 * key field in the row read ahead ends a report.
 */
#include "reports/rl_profissionais_estab.h"

#include "foundation/dm_consultas.h"
#include "reports/rotulo_arial.h"

namespace reports {

namespace {

// A column: its title in `titulos` at `y`, its cell in `linha`.
struct Coluna {
    // Suffix of both label names: "Cpf" gives lblCpf for the title and qrlCpf for the cell.
    const char* nome;
    const char* titulo;
    // Shared by the title and the cell, which keeps them aligned when a column is moved.
    double x, largura;
};

// The array length N is deduced from the table. `celulas` must list one label pointer per column,
// in the same order, because the two are paired by position alone.
template <std::size_t N>
void colunas(const Coluna (&cs)[N], report::Band* titulos, double y, report::Band* linha,
             std::initializer_list<report::Label**> celulas)
{
    auto celula = celulas.begin();
    for (const Coluna& c : cs) {
        rotuloArial8(titulos, QStringLiteral("lbl") + QLatin1String(c.nome), c.x, y, c.largura, QString::fromUtf8(c.titulo),
               true);
        **celula++ = rotuloArial8(linha, QStringLiteral("qrl") + QLatin1String(c.nome), c.x, 0.5, c.largura);
    }
}

}  // namespace

// ---- TfrmRlProfPorEstab ---------------------------------------------------------------------

TfrmRlProfPorEstab::TfrmRlProfPorEstab(TdmConsultas& dm, QObject* owner) : TfrmRlPadrao(owner), m_dm(dm)
{
    qrlTituloRelat->text = QStringLiteral("Relatório de Profissionais por Estabelecimento");

    qrbMunicipio = QuickRep1.addBand(report::BandType::Detail, 7, QStringLiteral("qrbMunicipio"));
    // The heading band is also the master band, so its beforePrint runs for an establishment even
    // when no new municipality starts.
    qrbMunicipio->forceNewPage = true;
    qrlMunicipio = rotuloArial8(qrbMunicipio, QStringLiteral("qrlMunicipio"), 1, 2, 188, {}, true);

    qrbEstab = QuickRep1.addSubDetail(10.5, QStringLiteral("qrbEstab"));
    qrbEstab->printIfEmpty = false;
    qrlEstab = rotuloArial8(qrbEstab, QStringLiteral("qrlEstab"), 1, 1, 188, {}, true);
    qrbProf = QuickRep1.addSubDetail(4.5, QStringLiteral("qrbProf"));
    qrbProf->printIfEmpty = false;
    static constexpr Coluna kColunas[] = {{"Cpf", "CPF", 1, 22},
                                          {"Jux", "JUX", 24, 30},
                                          {"Nome", "NOME", 55, 55},
                                          {"Cbo", "CBO", 111, 58},
                                          {"Entrada", "DT ENTRADA", 170, 19}};
    // The titles sit on the establishment band, at 6 below the name at 1, so they come again with
    // each establishment.
    colunas(kColunas, qrbEstab, 6, qrbProf, {&qrlCpf, &qrlJux, &qrlNome, &qrlCbo, &qrlEntrada});
    qrbRodape = qrbProf->addFooter(7, QStringLiteral("qrbRodape"));
    rotuloArial8(qrbRodape, QStringLiteral("lblTotal"), 1, 1.5, 36, QStringLiteral("Total de Profissionais:"), true);
    qrlTotal = rotuloArial8(qrbRodape, QStringLiteral("qrlTotal"), 38, 1.5, 20, {}, true);

    QuickRep1.beforePrint = [this](bool& print) {
        // Under a municipality filter the heading never prints: the header
        // names the municipality.
        m_ultimoEstab = m_unidadeId;
        // Without a filter m_codMun is empty, so the first non-empty municipality code differs
        // from it and its heading prints.
        m_ultimoMunicipio = m_codMun;
        m_contador = 0;
        // A blank record makes onNeedData answer false at once when the query opens nothing, even
        // after an earlier print.
        m_linha = TInfoRl{};
        print = m_dm.AbreRlProfPorEstab(m_unidadeId, m_codMun);
        // The first row is read here because onNeedData only looks at m_linha and does not advance
        // the cursor.
        if (print)
            m_dm.ProximoProfPorEstab(m_linha);
        TfrmRlPadrao::QuickRep1BeforePrint(print);
    };
    // One master record per establishment: its rows are read by the bands.
    QuickRep1.onNeedData = [this] { return !m_linha.valor9.isEmpty(); };
    qrbMunicipio->beforePrint = [this](bool& print) {
        // Re-armed for every master record, whether or not the heading prints. Otherwise qrbEstab
        // would never move m_ultimoEstab on, qrbProf would refuse the next establishment's rows,
        // and the master would repeat over the same unread row.
        m_estabImpresso = false;
        print = m_linha.valor8 != m_ultimoMunicipio;
        if (print) {
            qrlMunicipio->text = QStringLiteral("MUNICÍPIO : IBGE : ") + m_linha.valor8 + QStringLiteral(" - ") +
                                 m_linha.valor1;
            m_ultimoMunicipio = m_linha.valor8;
        }
    };
    qrbEstab->onNeedData = [this] {
        // Once per establishment, also when it is the one the report is
        // restricted to.
        if (m_estabImpresso)
            return false;
        // The second request for the same master record gets false, which ends this band after one
        // line.
        m_estabImpresso = true;
        m_contador = 0;
        qrlEstab->text = QStringLiteral("KUVE : ") + m_linha.valor2 + QStringLiteral(" - ") + m_linha.valor3;
        // This is the key qrbProf compares its rows with, so this band has to be asked first.
        m_ultimoEstab = m_linha.valor9;
        return true;
    };
    qrbProf->onNeedData = [this] {
        // Stops at the end of the data or at the first row of another establishment, which stays
        // in m_linha for the next master record. With keys A, A, B, the first master prints two
        // rows and leaves B waiting.
        if (m_linha.valor9.isEmpty() || m_linha.valor9 != m_ultimoEstab)
            return false;
        qrlCpf->text = m_linha.valor4;
        qrlJux->text = m_linha.valor5;
        qrlNome->text = m_linha.valor6;
        qrlCbo->text = m_linha.valor7 + QStringLiteral(" - ") + m_linha.valor10;
        qrlEntrada->text = m_linha.valor11;
        ++m_contador;
        // Advances only after the cells are filled, since it overwrites the row they are copied
        // from.
        m_dm.ProximoProfPorEstab(m_linha);
        return true;
    };
    qrbRodape->beforePrint = [this](bool&) { qrlTotal->text = QString::number(m_contador); };
}

void TfrmRlProfPorEstab::Prepara(const QString& unidadeId, const QString& codMun, const QString& informacao)
{
    m_unidadeId = unidadeId;
    m_codMun = codMun;
    // The establishment wins over the municipality in the caption, though both go to the query.
    // With neither, the text is emptied so that no earlier caption remains.
    qrlInfoAdicional->text = !unidadeId.isEmpty() ? QStringLiteral("Estab : ") + informacao
                             : !codMun.isEmpty()  ? QStringLiteral("Município : ") + informacao
                                                  : QString();
}

// ---- TfrmRlProfPuvNaoPuv --------------------------------------------------------------------

TfrmRlProfPuvNaoPuv::TfrmRlProfPuvNaoPuv(TdmConsultas& dm, QObject* owner) : TfrmRlPadrao(owner), m_dm(dm)
{
    qrlTituloRelat->text = QStringLiteral("Relatório de Profissionais PUV e não PUV");

    DetailBand1 = QuickRep1.addBand(report::BandType::Detail, 15, QStringLiteral("DetailBand1"));
    qrlMunicipio = rotuloArial8(DetailBand1, QStringLiteral("qrlMunicipio"), 1, 1, 188, {}, true);
    qrlEstab = rotuloArial8(DetailBand1, QStringLiteral("qrlEstab"), 1, 5.5, 188, {}, true);
    QRSubDetail1 = QuickRep1.addSubDetail(4.5, QStringLiteral("QRSubDetail1"));
    static constexpr Coluna kColunas[] = {
        {"Cpf", "CPF", 1, 22}, {"Jux", "JUX", 24, 30}, {"Nome", "Nome", 55, 110}, {"Puv", "PUV", 170, 15}};
    // The titles share the master band with the municipality and establishment lines, at 10.5 of
    // its 15 height.
    colunas(kColunas, DetailBand1, 10.5, QRSubDetail1, {&qrlCpf, &qrlJux, &qrlNome, &qrlPuv});
    GroupFooterBand1 = QRSubDetail1->addFooter(7, QStringLiteral("GroupFooterBand1"));
    qrlTotal = rotuloArial8(GroupFooterBand1, QStringLiteral("qrlTotal"), 1, 1.5, 80, {}, true);
    SummaryBand1 = QuickRep1.addBand(report::BandType::Summary, 8, QStringLiteral("SummaryBand1"));
    SummaryBand1->frameSides = report::TopSide;
    qrlTotalGeral = rotuloArial8(SummaryBand1, QStringLiteral("qrlTotalGeral"), 1, 2, 100, {}, true);

    QuickRep1.beforePrint = [this](bool& print) {
        m_ultimoMunicipio.clear();
        m_ultimoEstab.clear();
        m_contador = m_totalGeral = 0;
        m_estab = m_proximo = TInfoRl{};
        m_profs.clear();
        print = m_dm.AbreRlEstabsComProf(m_unidadeId, m_codMun);
        // Only m_proximo is filled here; the first onNeedData moves it into m_estab.
        if (print)
            m_dm.ProximoEstabComProf(m_proximo);
        TfrmRlPadrao::QuickRep1BeforePrint(print);
    };
    QuickRep1.onNeedData = [this] {
        if (m_proximo.valor4.isEmpty())
            return false;
        // Copy first, then read on: the bands work from m_estab while the cursor is already one
        // establishment ahead. With A and B, the calls give A, then B, then false.
        m_estab = m_proximo;
        m_dm.ProximoEstabComProf(m_proximo);
        return true;
    };
    DetailBand1->beforePrint = [this](bool&) {
        m_contador = 0;
        const QString sep = QStringLiteral(" - ");
        // A repeated municipality leaves its line blank, but the band still prints and keeps its
        // height.
        qrlMunicipio->text = m_estab.valor2 != m_ultimoMunicipio
                                 ? QStringLiteral("Município : ") + m_estab.valor2 + sep + m_estab.valor1
                                 : QString();
        m_ultimoMunicipio = m_estab.valor2;
        qrlEstab->text = m_estab.valor4 != m_ultimoEstab ? QStringLiteral("KUVE : ") + m_estab.valor3 + sep + m_estab.valor5
                                                         : QString();
        m_ultimoEstab = m_estab.valor4;
    };
    // Loads the list for the establishment just headed and rewinds the index. An index left at 3
    // by the previous establishment would hide a following list of two.
    DetailBand1->afterPrint = [this](bool) {
        m_profs = m_dm.AbreRlProfDoEstab(m_estab.valor4);
        m_prof = 0;
    };
    QRSubDetail1->onNeedData = [this] {
        // Tested before the subscript, so an empty list simply yields no rows.
        if (m_prof >= m_profs.size())
            return false;
        const TInfoRl& p = m_profs[m_prof++];
        ++m_contador;
        // Counts printed rows, not distinct people: a professional listed under two establishments
        // adds two. Unlike m_contador, it is cleared only at the start of the print.
        ++m_totalGeral;
        qrlCpf->text = p.valor1;
        qrlJux->text = p.valor2;
        qrlNome->text = p.valor3;
        // Only exactly "S" prints as Sim; any other value, an empty one included, prints as Não.
        qrlPuv->text = p.valor4 == QLatin1String("S") ? QStringLiteral("Sim") : QStringLiteral("Não");
        return true;
    };
    GroupFooterBand1->beforePrint = [this](bool&) {
        qrlTotal->text = QStringLiteral("Total de Profissionais : ") + QString::number(m_contador);
    };
    SummaryBand1->beforePrint = [this](bool&) {
        qrlTotalGeral->text = QStringLiteral("Total Geral de Profissionais : ") + QString::number(m_totalGeral);
    };
}

void TfrmRlProfPuvNaoPuv::Prepara(const QString& unidadeId, const QString& codMun, const QString& informacao)
{
    m_unidadeId = unidadeId;
    m_codMun = codMun;
    // Same precedence as in TfrmRlProfPorEstab: establishment, then municipality, then an empty
    // caption.
    qrlInfoAdicional->text = !unidadeId.isEmpty() ? QStringLiteral("Estab : ") + informacao
                             : !codMun.isEmpty()  ? QStringLiteral("Município : ") + informacao
                                                  : QString();
}

// ---- TfrmRlProfNaoPuvEmEstabPUV -------------------------------------------------------------

TfrmRlProfNaoPuvEmEstabPUV::TfrmRlProfNaoPuvEmEstabPUV(TdmConsultas& dm, QObject* owner)
    : TfrmRlPadrao(owner), m_dm(dm)
{
    qrlTituloRelat->text =
        QStringLiteral("Relatório de Profissionais Não PUV em Estabelecimentos com convênio exclusivo PUV");

    qrbMunicipio = QuickRep1.addBand(report::BandType::Detail, 11, QStringLiteral("qrbMunicipio"));
    qrbMunicipio->forceNewPage = true;
    qrlMunicipio = rotuloArial8(qrbMunicipio, QStringLiteral("qrlMunicipio"), 1, 1, 188, {}, true);
    qrbProf = QuickRep1.addSubDetail(4.5, QStringLiteral("qrbProf"));
    qrbProf->printIfEmpty = false;
    static constexpr Coluna kColunas[] = {{"Cpf", "CPF", 1, 22},
                                          {"Jux", "JUX", 24, 30},
                                          {"Nome", "Nome", 55, 55},
                                          {"Cbo", "CBO", 111, 14},
                                          {"Estab", "Estabelecimento", 126, 63}};
    // Here the titles belong to the municipality band, so they print only when its heading does.
    colunas(kColunas, qrbMunicipio, 6.5, qrbProf, {&qrlCpf, &qrlJux, &qrlNome, &qrlCbo, &qrlEstab});
    SummaryBand1 = QuickRep1.addBand(report::BandType::Summary, 8, QStringLiteral("SummaryBand1"));
    SummaryBand1->frameSides = report::TopSide;
    qrlTotal = rotuloArial8(SummaryBand1, QStringLiteral("qrlTotal"), 1, 2, 100, {}, true);

    QuickRep1.beforePrint = [this](bool& print) {
        // Cleared rather than set to m_codMun as in TfrmRlProfPorEstab, so the heading and its
        // column titles print under a municipality filter too.
        m_ultimoMunicipio.clear();
        // Not reset anywhere else, so the summary total covers all municipalities.
        m_contador = 0;
        m_linha = TInfoRl{};
        print = m_dm.AbreRlProfPrivEmEstabPublico(m_unidadeId, m_codMun);
        if (print)
            m_dm.ProximoProfPrivEmEstabPublico(m_linha);
        TfrmRlPadrao::QuickRep1BeforePrint(print);
    };
    // One master record per municipality: its rows are read by the band.
    QuickRep1.onNeedData = [this] { return !m_linha.valor8.isEmpty(); };
    qrbMunicipio->beforePrint = [this](bool& print) {
        // Compared before m_ultimoMunicipio is overwritten below; the other way round, the heading
        // would never print.
        print = m_linha.valor7 != m_ultimoMunicipio;
        qrlMunicipio->text = QStringLiteral("Município : IBGE : ") + m_linha.valor7 + QStringLiteral(" - ") + m_linha.valor1;
        // Tells qrbProf which municipality it may list.
        m_ultimoMunicipio = m_linha.valor7;
    };
    qrbProf->onNeedData = [this] {
        // A row of another municipality is left unread in m_linha, where it starts the next master
        // record.
        if (m_linha.valor8.isEmpty() || m_linha.valor7 != m_ultimoMunicipio)
            return false;
        ++m_contador;
        qrlCpf->text = m_linha.valor4;
        qrlJux->text = m_linha.valor5;
        qrlNome->text = m_linha.valor6;
        qrlCbo->text = m_linha.valor9;
        qrlEstab->text = m_linha.valor2 + QStringLiteral(" - ") + m_linha.valor3;
        m_dm.ProximoProfPrivEmEstabPublico(m_linha);
        return true;
    };
    SummaryBand1->beforePrint = [this](bool&) {
        qrlTotal->text = QStringLiteral("Total de Profissionais : ") + QString::number(m_contador);
    };
}

void TfrmRlProfNaoPuvEmEstabPUV::Prepara(const QString& unidadeId, const QString& codMun, const QString& informacao)
{
    m_unidadeId = unidadeId;
    m_codMun = codMun;
    // The text is shown as given, with no "Estab" or "Município" prefix.
    qrlInfoAdicional->text = informacao;
}

}  // namespace reports
