/*
 * Prints three lists about professionals: their justifications as a master and detail report, and
 * two flat counted lists, by JUX and without an active bond. The flat lists share two helpers:
 * montaListaContada creates the bands and labels, then ligaListaContada attaches the callbacks, so
 * they must be called in that order. In every list, beforePrint resets the state and opens the
 * query, and onNeedData steps to the next record until its valor1 is empty. The justification list
 * reads one professional ahead and loads that person's justifications once the professional's band
 * has printed.
 */
#include "reports/rl_justificativas.h"

#include <functional>

#include "foundation/dm_consultas.h"
#include "reports/rotulo_arial.h"

namespace reports {

namespace {

// One column of a counted list; the same x and width serve the title and the cell below it, which
// keeps them aligned.
struct Coluna {
    const char* titulo;
    double x, largura;
};

// A counted list of three columns read by an iterator: titles under the page
// header on every page, one row per record, "TOTAL: " when anything printed.
void montaListaContada(TfrmRlPadrao& rl, const Coluna (&colunas)[3], report::Band*& titulos, report::Band*& linha,
                       report::Band*& resumo, report::Label* (&celulas)[3], report::Label*& total,
                       report::Label** tituloDe)
{
    titulos = rl.PhbMBasico->addChild(6, QStringLiteral("ChildBand1"));
    titulos->frameSides = report::BottomSide;
    linha = rl.QuickRep1.addBand(report::BandType::Detail, 4.5, QStringLiteral("DetailBand1"));
    for (int i = 0; i < 3; ++i) {
        report::Label* t = rotuloArial8(titulos, QStringLiteral("lblColuna%1").arg(i), colunas[i].x, 1,
                                        colunas[i].largura, QString::fromUtf8(colunas[i].titulo), true);
        // A caller that changes titles later passes an array to receive the labels; one with fixed
        // titles passes nullptr.
        if (tituloDe)
            tituloDe[i] = t;
        celulas[i] = rotuloArial8(linha, QStringLiteral("qrlColuna%1").arg(i), colunas[i].x, 0.5, colunas[i].largura);
    }
    resumo = rl.QuickRep1.addBand(report::BandType::Summary, 8, QStringLiteral("SummaryBand1"));
    resumo->frameSides = report::TopSide;
    total = rotuloArial8(resumo, QStringLiteral("qrlTotal"), 1, 2, 60, {}, true);
}

// The iterator drives the rows: more follow while the CPF is filled.
void ligaListaContada(TfrmRlPadrao& rl, report::Band* linha, report::Band* resumo, report::Label* const (&celulas)[3],
                      report::Label* total, int& contador, TInfoRl& info, std::function<bool()> abre,
                      std::function<void(TInfoRl&)> proximo)
{
    // The lambdas outlive this call and keep references to the form, the counter, the record and
    // the cell array. These must therefore be members of the form and not locals of its
    // constructor. The two functions are copied into the lambdas.
    rl.QuickRep1.beforePrint = [&rl, &contador, &info, abre](bool& print) {
        contador = 0;
        info = TInfoRl{};
        // The base handler runs last, so it receives the result of opening the query.
        print = abre();
        rl.QuickRep1BeforePrint(print);
    };
    rl.QuickRep1.onNeedData = [&info, proximo] {
        proximo(info);
        return !info.valor1.isEmpty();
    };
    linha->beforePrint = [&celulas, &contador, &info](bool&) {
        celulas[0]->text = info.valor1;
        celulas[1]->text = info.valor2;
        celulas[2]->text = info.valor3;
        // Counts each row as its band is about to print, so the total follows the printed rows and
        // not a separate query.
        ++contador;
    };
    // With no rows the band is suppressed; with 12 it prints "TOTAL: 12".
    resumo->beforePrint = [total, &contador](bool& print) {
        print = contador > 0;
        total->text = QStringLiteral("TOTAL: ") + QString::number(contador);
    };
}

}  // namespace

// ---- TfrmRlJustificativasPorProf ------------------------------------------------------------

TfrmRlJustificativasPorProf::TfrmRlJustificativasPorProf(TdmConsultas& dm, QObject* owner)
    : TfrmRlPadrao(owner), m_dm(dm)
{
    qrlTituloRelat->text = QStringLiteral("Relatório de Justificativas por Profissional");
    qrlInfoAdicional->text = QStringLiteral("Seleção: Todos");

    DetailBand1 = QuickRep1.addBand(report::BandType::Detail, 11, QStringLiteral("DetailBand1"));
    DetailBand1->frameSides = report::BottomSide;
    rotuloArial8(DetailBand1, QStringLiteral("lblCpf"), 1, 1, 36, QStringLiteral("Profissional :  CPF :"), true);
    qrlCpf = rotuloArial8(DetailBand1, QStringLiteral("qrlCpf"), 38, 1, 30);
    rotuloArial8(DetailBand1, QStringLiteral("lblJux"), 80, 1, 12, QStringLiteral("JUX :"), true);
    qrlJux = rotuloArial8(DetailBand1, QStringLiteral("qrlJux"), 93, 1, 40);
    rotuloArial8(DetailBand1, QStringLiteral("lblNome"), 1, 5.5, 36, QStringLiteral("Nome :"), true);
    qrlNome = rotuloArial8(DetailBand1, QStringLiteral("qrlNome"), 38, 5.5, 150);

    QRSubDetail1 = QuickRep1.addSubDetail(15, QStringLiteral("QRSubDetail1"));
    QRSubDetail1->printIfEmpty = false;
    rotuloArial8(QRSubDetail1, QStringLiteral("lblEstab"), 1, 1, 30, QStringLiteral("Estabelecimento :"), true);
    qrlEstab = rotuloArial8(QRSubDetail1, QStringLiteral("qrlEstab"), 32, 1, 156);
    rotuloArial8(QRSubDetail1, QStringLiteral("lblArtigo"), 1, 5.5, 30, QStringLiteral("Artigo :"), true);
    qrlArtigo = rotuloArial8(QRSubDetail1, QStringLiteral("qrlArtigo"), 32, 5.5, 40);
    rotuloArial8(QRSubDetail1, QStringLiteral("lblJustificativa"), 1, 10, 30, QStringLiteral("Justificativa :"), true);
    qrlJustificativa = rotuloArial8(QRSubDetail1, QStringLiteral("qrlJustificativa"), 32, 10, 156);

    QuickRep1.beforePrint = [this](bool& print) {
        // m_prof is the professional being printed and m_proximo the one already fetched after it.
        // Both are emptied so that a failed open leaves onNeedData with nothing to deliver.
        m_prof = m_proximo = TInfoRl{};
        m_justificativas.clear();
        print = m_dm.AbreRlProfComJustificativa(m_profId);
        if (print)
            m_dm.ProximoProfComJustificativa(m_proximo);
        TfrmRlPadrao::QuickRep1BeforePrint(print);
    };
    // Moves the read-ahead record into place and fetches the one after it. For two professionals A
    // and B, beforePrint loads A; the first call makes A current and fetches B, the second makes B
    // current and fetches an empty record, and the third returns false.
    QuickRep1.onNeedData = [this] {
        if (m_proximo.valor1.isEmpty())
            return false;
        m_prof = m_proximo;
        m_dm.ProximoProfComJustificativa(m_proximo);
        return true;
    };
    DetailBand1->beforePrint = [this](bool&) {
        qrlCpf->text = m_prof.valor2;
        qrlJux->text = m_prof.valor4;
        qrlNome->text = m_prof.valor3;
    };
    // The justifications are loaded for m_prof, not for m_proximo, which already holds the next
    // person. The index goes back to 0 here, since the previous professional left it at the end of
    // the list. The query takes valor1, while the CPF shown in the band is valor2.
    DetailBand1->afterPrint = [this](bool) {
        m_justificativas = m_dm.AbreRlJustificativasDoProf(m_prof.valor1);
        m_justificativa = 0;
    };
    // Delivers one justification per call and fills the labels itself, so this band needs no
    // beforePrint. An empty list returns false at once.
    QRSubDetail1->onNeedData = [this] {
        if (m_justificativa >= m_justificativas.size())
            return false;
        // The reference points into m_justificativas and holds only until the list is replaced for
        // the next professional.
        const TInfoRl& j = m_justificativas[m_justificativa++];
        QString estab = QStringLiteral("KUVE : ") + j.valor1 + QStringLiteral(" - ") + j.valor2;
        // Checked for every justification, so an establishment that appears in several rows is
        // marked in each of them.
        if (m_dm.EstabDesabilitado(j.valor1))
            estab += QStringLiteral("       (ESTABELECIMENTO DESATIVADO)");
        qrlEstab->text = estab;
        qrlArtigo->text = j.valor3;
        qrlJustificativa->text = j.valor4;
        return true;
    };
}

void TfrmRlJustificativasPorProf::Prepara(const QString& profId, const QString& informacao)
{
    m_profId = profId;
    // An empty id selects all professionals, and informacao is then ignored.
    qrlInfoAdicional->text = profId.isEmpty() ? QStringLiteral("Seleção: Todos")
                                              : QStringLiteral("Seleção: Profissional : ") + informacao;
}

// ---- TfrmRlProfJUX --------------------------------------------------------------------------

TfrmRlProfJUX::TfrmRlProfJUX(TdmConsultas& dm, QObject* owner) : TfrmRlPadrao(owner), m_dm(dm)
{
    // The helper takes exactly three columns. The third title is left empty because Prepara sets
    // it.
    static constexpr Coluna kColunas[] = {{"CPF", 1, 25}, {"NOME", 27, 110}, {"", 138, 50}};
    report::Label* titulos[3];
    montaListaContada(*this, kColunas, ChildBand1, DetailBand1, SummaryBand1, m_celulas, qrlTotal, titulos);
    qrlCpf = m_celulas[0];
    qrlNome = m_celulas[1];
    qrlJux = m_celulas[2];
    lblJux = titulos[2];
    // The opening lambda reads m_comCartao when the report runs, so a later call to Prepara
    // changes the selection without wiring the callbacks again.
    ligaListaContada(*this, DetailBand1, SummaryBand1, m_celulas, qrlTotal, m_contador, m_linha,
                     [this] { return m_dm.AbreRlProfCartao(m_comCartao); },
                     [this](TInfoRl& l) { m_dm.ProximoProfCartao(l); });
    // Gives the form a valid title and selection before any caller prepares it. It must follow the
    // assignment of lblJux, which Prepara writes to.
    Prepara(false);
}

void TfrmRlProfJUX::Prepara(bool comCartao)
{
    m_comCartao = comCartao;
    qrlTituloRelat->text = comCartao ? QStringLiteral("Profissionais com JUX") : QStringLiteral("Profissionais sem JUX");
    // Without JUX the third column loses its title, but its cells are still filled from valor3.
    lblJux->text = comCartao ? QStringLiteral("JUX") : QString();
}

// ---- TfrmRlProfSemVinc ----------------------------------------------------------------------

TfrmRlProfSemVinc::TfrmRlProfSemVinc(TdmConsultas& dm, QObject* owner) : TfrmRlPadrao(owner), m_dm(dm)
{
    qrlTituloRelat->text = QStringLiteral("Profissionais sem Vínculo ativo");
    // The column order differs from TfrmRlProfJUX: here valor2 is the JUX and valor3 the name, so
    // the record filled by ProximoProfSemVinc must follow this order.
    static constexpr Coluna kColunas[] = {{"CPF", 1, 25}, {"JUX", 27, 40}, {"NOME", 68, 120}};
    montaListaContada(*this, kColunas, ChildBand1, DetailBand1, SummaryBand1, m_celulas, qrlTotal, nullptr);
    qrlCpf = m_celulas[0];
    qrlJux = m_celulas[1];
    qrlNome = m_celulas[2];
    // No establishment, municipality, CPF or id: every professional without a bond.
    ligaListaContada(*this, DetailBand1, SummaryBand1, m_celulas, qrlTotal, m_contador, m_linha,
                     [this] { return m_dm.AbreProfissionaisRl({}, {}, {}, {}, QStringLiteral("3")); },
                     [this](TInfoRl& l) { m_dm.ProximoProfSemVinc(l); });
}

}  // namespace reports
