/*
 * Prints the team reports: totals by type, members by team, teams by establishment or
 * professional, dismissed professionals and deactivated teams. The first two classes build their
 * own bands and drive them with lambdas that keep one master row read ahead and walk a detail list
 * by index. The other five supply queries, master texts and cells to ListaMestreDetalhe. In both
 * forms the current master row provides the key for its detail list. Prepara has to run before
 * printing, because it stores the filter that the queries use.
 */
#include "reports/rl_equipes.h"

#include <QDate>

#include "reports/rotulo_arial.h"

namespace reports {

namespace {

// The fields are filled by position, so the argument order has to follow the declaration of
// FiltroEquipes; two swapped strings would still compile and would filter on the wrong field.
TdmConsultas::FiltroEquipes filtroDe(const QString& codMun, const QString& segmento, const QString& munSegmento,
                                     const QString& unidadeId, const QString& tipoEquipe)
{
    return TdmConsultas::FiltroEquipes{codMun, segmento, munSegmento, unidadeId, tipoEquipe};
}

// The occupations whose members placed in another team's area are counted.
bool cboContadoEmOutraEquipe(const QString& cbo)
{
    return cbo == QLatin1String("223208") || cbo == QLatin1String("322430") || cbo == QLatin1String("322425");
}

}  // namespace

// Describes the first filled field in the order municipality, segment, establishment, type, even
// if several are set. With codMun "12", tipoEquipe "05" and texto "X" the result is "Seleção:
// Município : 12 - X". munSegmento does not affect the text.
QString informacaoEquipes(TdmConsultas& dm, const TdmConsultas::FiltroEquipes& f, const QString& texto)
{
    const QString sep = QStringLiteral(" - ");
    if (!f.codMun.isEmpty())
        return QStringLiteral("Seleção: Município : ") + f.codMun + sep + texto;
    if (!f.segmento.isEmpty())
        return QStringLiteral("Seleção: Segmento : ") + f.segmento + sep + texto;
    // The filter holds an internal id, so the code to print is looked up first; this is the one
    // branch that needs dm.
    if (!f.unidadeId.isEmpty())
        return QStringLiteral("Seleção: Estabelecimento : KUVE ") + dm.BuscaCodigoEstab(f.unidadeId) + sep + texto;
    if (!f.tipoEquipe.isEmpty())
        return QStringLiteral("Seleção: Tipo de Equipe : ") + f.tipoEquipe + sep + texto;
    // With none of the four fields set, texto is left out as well.
    return QStringLiteral("Seleção: Todos");
}

// ---- TfrmRlTotEquipesporTipo ----------------------------------------------------------------

TfrmRlTotEquipesporTipo::TfrmRlTotEquipesporTipo(TdmConsultas& dm, QObject* owner) : TfrmRlPadrao(owner), m_dm(dm)
{
    qrlTituloRelat->text = QStringLiteral("Relatório de Totalização de Equipes por Tipo");

    DetailBand1 = QuickRep1.addBand(report::BandType::Detail, 25, QStringLiteral("DetailBand1"));
    DetailBand1->frameSides = report::TopSide;
    rotuloArial8(DetailBand1, QStringLiteral("lblTipo"), 1, 1.5, 24, QStringLiteral("Tipo Equipe :"), true);
    qrlTipo = rotuloArial8(DetailBand1, QStringLiteral("qrlTipo"), 26, 1.5, 160, {}, true);
    rotuloArial8(DetailBand1, QStringLiteral("lblTotEquipes"), 1, 6, 30, QStringLiteral("Total de Equipes :"), true);
    qrlTotEquipes = rotuloArial8(DetailBand1, QStringLiteral("qrlTotEquipes"), 32, 6, 20);
    rotuloArial8(DetailBand1, QStringLiteral("lblPopAssist"), 1, 10.5, 80,
           QStringLiteral("População Assistida - Qtd Equipe Atuam em :"), true);
    rotuloArial8(DetailBand1, QStringLiteral("lblQuilomb"), 82, 10.5, 22, QStringLiteral("Quilombolas :"));
    qrlQuilomb = rotuloArial8(DetailBand1, QStringLiteral("qrlQuilomb"), 104, 10.5, 12);
    rotuloArial8(DetailBand1, QStringLiteral("lblAssent"), 118, 10.5, 20, QStringLiteral("Assentados :"));
    qrlAssent = rotuloArial8(DetailBand1, QStringLiteral("qrlAssent"), 138, 10.5, 12);
    rotuloArial8(DetailBand1, QStringLiteral("lblGeral"), 152, 10.5, 12, QStringLiteral("Geral :"));
    qrlGeral = rotuloArial8(DetailBand1, QStringLiteral("qrlGeral"), 164, 10.5, 12);
    rotuloArial8(DetailBand1, QStringLiteral("lblCbo"), 4, 19, 100, QStringLiteral("CBO / Especialidade"), true);
    rotuloArial8(DetailBand1, QStringLiteral("lblQtd"), 128, 19, 15, QStringLiteral("QTD"), true, Qt::AlignRight);
    // Starts without text because the heading depends on the type; DetailBand1 fills or blanks it
    // for each one.
    lblOutraEquipe = rotuloArial8(DetailBand1, QStringLiteral("lblOutraEquipe"), 150, 19, 36, {}, true, Qt::AlignRight);

    qrSubDetail = QuickRep1.addSubDetail(4.5, QStringLiteral("qrSubDetail"));
    // A type without members still shows its total, 0.
    qrSubDetail->printIfEmpty = true;
    qrlCbo = rotuloArial8(qrSubDetail, QStringLiteral("qrlCbo"), 4, 0.5, 120);
    qrlQtd = rotuloArial8(qrSubDetail, QStringLiteral("qrlQtd"), 128, 0.5, 15, {}, false, Qt::AlignRight);
    qrlOutra = rotuloArial8(qrSubDetail, QStringLiteral("qrlOutra"), 150, 0.5, 36, {}, false, Qt::AlignRight);
    GroupFooterBand1 = qrSubDetail->addFooter(7, QStringLiteral("GroupFooterBand1"));
    rotuloArial8(GroupFooterBand1, QStringLiteral("lblTotal"), 100, 1.5, 26, QStringLiteral("Total :"), true, Qt::AlignRight);
    qrlTotal = rotuloArial8(GroupFooterBand1, QStringLiteral("qrlTotal"), 128, 1.5, 15, {}, true, Qt::AlignRight);
    qrlTotalOutra = rotuloArial8(GroupFooterBand1, QStringLiteral("qrlTotalOutra"), 150, 1.5, 36, {}, true, Qt::AlignRight);

    // Clears what an earlier print left behind, then reads the first row ahead, since onNeedData
    // looks at m_proximo to decide whether there is anything to print. If the query does not open,
    // no row is fetched.
    QuickRep1.beforePrint = [this](bool& print) {
        m_tipo = m_proximo = TInfoRl{};
        m_cbos.clear();
        m_total = m_totalOutra = 0;
        print = m_dm.AbreRlTotEquipesPorTipo(m_filtro);
        if (print)
            m_dm.ProximoTotEquipesPorTipo(m_proximo);
        // The inherited step comes last so that it receives the outcome of the query in print.
        TfrmRlPadrao::QuickRep1BeforePrint(print);
    };
    // Makes the row read ahead the current one and fetches its successor. With rows A and B, the
    // first call makes A current and B next, the second makes B current, and the third returns
    // false. This relies on the fetch leaving valor1 empty when the rows run out.
    QuickRep1.onNeedData = [this] {
        if (m_proximo.valor1.isEmpty())
            return false;
        m_tipo = m_proximo;
        m_dm.ProximoTotEquipesPorTipo(m_proximo);
        return true;
    };
    DetailBand1->beforePrint = [this](bool&) {
        const QString& tipo = m_tipo.valor1;
        qrlTipo->text = tipo + QStringLiteral(" - ") + m_tipo.valor2;
        qrlTotEquipes->text = m_tipo.valor3;
        // Three separate counts are requested for each type, under the same filter and differing
        // only in the population key.
        qrlQuilomb->text = m_dm.ContaPopAssist(m_filtro, QStringLiteral("quilomb"), tipo);
        qrlAssent->text = m_dm.ContaPopAssist(m_filtro, QStringLiteral("assent"), tipo);
        qrlGeral->text = m_dm.ContaPopAssist(m_filtro, QStringLiteral("geral"), tipo);
        lblOutraEquipe->text = contaOutraEquipe() ? QStringLiteral("QTD Outra Equipe") : QString();
    };
    // The detail list belongs to the type just printed, so it is loaded once that type is current
    // and before the first detail row is requested.
    DetailBand1->afterPrint = [this](bool) {
        // Each type's lines and totals start afresh.
        m_cbos = m_dm.AbreRlTotCboEquipes(m_filtro, m_tipo.valor1);
        // The index must go back together with the new list. Left at 5 after a type with five
        // occupations, it would make a following type with two occupations print none of them.
        m_cbo = 0;
        m_total = m_totalOutra = 0;
    };
    qrSubDetail->onNeedData = [this] {
        if (m_cbo >= m_cbos.size())
            return false;
        const TInfoRl& l = m_cbos[m_cbo++];
        qrlCbo->text = l.valor1 + QStringLiteral(" - ") + l.valor2;
        qrlQtd->text = l.valor3;
        // toInt yields 0 for text that is not a number, so such a row still shows its text but
        // adds nothing to the total.
        m_total += l.valor3.toInt();
        // The label keeps its text between rows, so it is emptied first; for types without this
        // count it stays blank.
        qrlOutra->text.clear();
        if (contaOutraEquipe()) {
            if (cboContadoEmOutraEquipe(l.valor1)) {
                // The count is asked for once per row and used twice, for the cell and for the
                // sum, so the footer agrees with the lines above it.
                const int n = m_dm.ContaProfOutraEquipe(m_filtro, m_tipo.valor1, l.valor1);
                m_totalOutra += n;
                qrlOutra->text = QString::number(n);
            } else {
                // The dash marks an occupation outside the count, as distinct from a counted
                // occupation with 0.
                qrlOutra->text = QStringLiteral("-");
            }
        }
        return true;
    };
    // The sums are complete only after the type's last detail row: quantities 3 and 2 give 5 here.
    // For types without the second count its total is blank rather than 0.
    GroupFooterBand1->beforePrint = [this](bool&) {
        qrlTotal->text = QString::number(m_total);
        qrlTotalOutra->text = contaOutraEquipe() ? QString::number(m_totalOutra) : QString();
    };
}

void TfrmRlTotEquipesporTipo::Prepara(const QString& codMun, const QString& segmento, const QString& munSegmento,
                                      const QString& unidadeId, const QString& tipoEquipe, const QString& texto)
{
    // The filter is stored first because the selection text is built from it, and the print
    // handlers read it again later.
    m_filtro = filtroDe(codMun, segmento, munSegmento, unidadeId, tipoEquipe);
    qrlInfoAdicional->text = informacaoEquipes(m_dm, m_filtro, texto);
}

// Judges the current type, m_tipo, which stays put until onNeedData moves on. Heading, detail
// cells and footer thus agree within one type.
bool TfrmRlTotEquipesporTipo::contaOutraEquipe() const
{
    return m_tipo.valor1 == QLatin1String("02") || m_tipo.valor1 == QLatin1String("03");
}

// ---- TfrmRlProfporEquipe --------------------------------------------------------------------

namespace {

// The member columns: caption, left, width, alignment.
struct ColunaMembro {
    // Forms the object names: "Cbo" gives lblCbo for the caption and qrlCbo for the cell.
    const char* nome;
    const char* titulo;
    double x, largura;
    Qt::Alignment alinhamento;
};
// The order must match the celulas array in the constructor, which is paired with this table by
// position. The three columns with an empty title share one stacked heading instead.
constexpr ColunaMembro kMembros[] = {
    {"Nome", "Nome do Profissional", 1, 55, Qt::AlignLeft},
    {"Cbo", "CBO / Especialidade", 57, 58, Qt::AlignLeft},
    {"Amb", "", 116, 8, Qt::AlignRight},
    {"Hosp", "", 125, 8, Qt::AlignRight},
    {"Outr", "", 134, 8, Qt::AlignRight},
    {"Microarea", "Microárea", 145, 14, Qt::AlignLeft},
    {"Entrada", "Dt Entrada", 160, 15, Qt::AlignLeft},
    {"Deslig", "Dt Deslig", 176, 15, Qt::AlignLeft},
};

}  // namespace

TfrmRlProfporEquipe::TfrmRlProfporEquipe(TdmConsultas& dm, QObject* owner) : TfrmRlPadrao(owner), m_dm(dm)
{
    qrlTituloRelat->text = QStringLiteral("Relatório de Profissionais por Equipe");

    DetailBand1 = QuickRep1.addBand(report::BandType::Detail, 24, QStringLiteral("DetailBand1"));
    DetailBand1->frameSides = report::TopSide;
    // titulos and valores are paired by index. valores holds the addresses of the member pointers,
    // so the loop can create each label and store it in its member.
    const char* titulos[] = {"Estabelecimento :", "Tipo Equipe :", "Equipe :", "Código Inteligente :", "Município :"};
    report::Label** valores[] = {&qrlEstab, &qrlTipo, &qrlEquipe, &qrlCodInteligente, &qrlMunicipio};
    // The lines are 4.4 apart: the first sits at 1.5 and the fifth at 1.5 + 4 * 4.4 = 19.1, inside
    // the band height of 24.
    for (int i = 0; i < 5; ++i) {
        report::Label* titulo = rotuloArial8(DetailBand1, QStringLiteral("lblEquipe%1").arg(i), 1, 1.5 + i * 4.4, 32,
                                       QString::fromUtf8(titulos[i]), true);
        // Of the captions only this one is kept, because it has to be blanked along with its value
        // for most team types.
        if (i == 3)
            lblCodInteligente = titulo;
        *valores[i] = rotuloArial8(DetailBand1, QStringLiteral("qrlEquipe%1").arg(i), 34, 1.5 + i * 4.4, 155);
    }

    qrSubDetail = QuickRep1.addSubDetail(4.5, QStringLiteral("qrSubDetail"));
    // A team without members still prints its footer, with a total of 0.
    qrSubDetail->printIfEmpty = true;
    GroupHeaderBand1 = qrSubDetail->addHeader(12, QStringLiteral("GroupHeaderBand1"));
    GroupHeaderBand1->frameSides = report::BottomSide;
    // Eight targets for the eight entries of kMembros, in the same order. A column added to one
    // needs its counterpart at the same place in the other, or values land in the wrong label or
    // past the end.
    report::Label** celulas[] = {&qrlNome, &qrlCbo, &qrlAmb, &qrlHosp, &qrlOutr, &qrlMicroarea, &qrlEntrada, &qrlDeslig};
    int i = 0;
    for (const ColunaMembro& c : kMembros) {
        // An empty title creates no header label, but the cell below is created in either case.
        if (*c.titulo)
            rotuloArial8(GroupHeaderBand1, QStringLiteral("lbl") + QLatin1String(c.nome), c.x, 8, c.largura,
                   QString::fromUtf8(c.titulo), true);
        *celulas[i++] = rotuloArial8(qrSubDetail, QStringLiteral("qrl") + QLatin1String(c.nome), c.x, 0.5, c.largura, {},
                               false, c.alinhamento);
    }
    // Three centred lines at 0.5, 4.2 and 7.9 span 114 to 144, over the hours columns that run
    // from 116 to 142. The last one is nearly level with the other captions at 8.
    const char* carga[] = {"Carga Horária no", "Estabelecimento", "Amb - Hosp - Out"};
    for (int l = 0; l < 3; ++l)
        rotuloArial8(GroupHeaderBand1, QStringLiteral("lblCarga%1").arg(l), 114, 0.5 + l * 3.7, 30, QString::fromUtf8(carga[l]),
               true, Qt::AlignHCenter);
    GroupFooterBand1 = qrSubDetail->addFooter(7, QStringLiteral("GroupFooterBand1"));
    rotuloArial8(GroupFooterBand1, QStringLiteral("lblTotal"), 1, 1.5, 40, QStringLiteral("Total de Profissionais :"), true);
    qrlTotal = rotuloArial8(GroupFooterBand1, QStringLiteral("qrlTotal"), 42, 1.5, 20, {}, true);

    // Same preparation as in the totals report. m_membro is not reset here; it returns to 0 with
    // each team's member list, and until then the emptied list yields no rows.
    QuickRep1.beforePrint = [this](bool& print) {
        m_equipe = m_proximo = TInfoRl{};
        m_membros.clear();
        m_contador = 0;
        print = m_dm.AbreRlEquipes(m_filtro);
        if (print)
            m_dm.ProximaEquipeRl(m_proximo);
        TfrmRlPadrao::QuickRep1BeforePrint(print);
    };
    // The same read-ahead by one row. The end shows as an empty valor1, the field printed as the
    // municipality code, so this field decides whether a team is printed.
    QuickRep1.onNeedData = [this] {
        if (m_proximo.valor1.isEmpty())
            return false;
        m_equipe = m_proximo;
        m_dm.ProximaEquipeRl(m_proximo);
        return true;
    };
    DetailBand1->beforePrint = [this](bool&) {
        const TInfoRl& e = m_equipe;
        const QString sep = QStringLiteral(" - ");
        QString estab = QStringLiteral("KUVE : ") + e.valor9 + sep + e.valor10;
        // The status is looked up for each team, so an establishment with several teams carries
        // the notice on all of them.
        if (m_dm.EstabDesabilitado(e.valor9))
            estab += QStringLiteral("       (ESTABELECIMENTO DESATIVADO)");
        qrlEstab->text = estab;
        qrlTipo->text = e.valor4 + sep + e.valor8;
        qrlEquipe->text = QStringLiteral("INE : ") + e.valor5 + QStringLiteral("    /    ") + e.valor2 + sep + e.valor7;
        // Only the teams of type 05 carry the code made of the type, the
        // register code and the area.
        const bool inteligente = e.valor4 == QLatin1String("05");
        // Caption and value are both set for each team, since text from a previous team of type 05
        // would otherwise remain. The parts are joined without separators: type 05, register code
        // 1234567 and area 0012 give 0512345670012.
        lblCodInteligente->text = inteligente ? QStringLiteral("Código Inteligente :") : QString();
        qrlCodInteligente->text = inteligente ? e.valor4 + e.valor9 + e.valor2 : QString();
        qrlMunicipio->text = e.valor1 + sep + e.valor11;
    };
    // Members are looked up by the first three fields of the team row. Index and counter restart
    // with the list, so no position or count carries over from the previous team.
    DetailBand1->afterPrint = [this](bool) {
        m_membros = m_dm.AbreRlProfDaEquipe(m_equipe.valor1, m_equipe.valor2, m_equipe.valor3);
        m_membro = 0;
        m_contador = 0;
    };
    qrSubDetail->onNeedData = [this] {
        if (m_membro >= m_membros.size())
            return false;
        // Field numbers have their own meaning in each query: valor1 is the occupation code here
        // but the municipality code in the team row.
        const TInfoRl& m = m_membros[m_membro++];
        qrlNome->text = m.valor9;
        qrlCbo->text = m.valor1 + QStringLiteral(" - ") + m.valor10;
        qrlAmb->text = m.valor6;
        qrlHosp->text = m.valor7;
        qrlOutr->text = m.valor8;
        qrlMicroarea->text = m.valor3;
        qrlEntrada->text = m.valor4;
        qrlDeslig->text = m.valor5;
        // A member without a name is listed but not counted.
        if (!m.valor9.trimmed().isEmpty())
            ++m_contador;
        return true;
    };
    // The counter grows as the member rows are printed, so it is right only once the last one is
    // through. Five rows with one blank name print 4.
    GroupFooterBand1->beforePrint = [this](bool&) { qrlTotal->text = QString::number(m_contador); };
}

void TfrmRlProfporEquipe::Prepara(const QString& codMun, const QString& segmento, const QString& munSegmento,
                                  const QString& unidadeId, const QString& tipoEquipe, const QString& texto)
{
    m_filtro = filtroDe(codMun, segmento, munSegmento, unidadeId, tipoEquipe);
    qrlInfoAdicional->text = informacaoEquipes(m_dm, m_filtro, texto);
}

}  // namespace reports

// ---- TfrmRlEquipesPorEstab ------------------------------------------------------------------

namespace reports {

// The 2 is the number of master lines, so indexes 0 and 1 are valid in qrlLegendas and qrlMestre.
// The braces give each detail column its title, left and width, and celulas must follow that
// order.
TfrmRlEquipesPorEstab::TfrmRlEquipesPorEstab(TdmConsultas& dm, QObject* owner)
    : ListaMestreDetalhe(dm, QStringLiteral("Relatório de Equipes por Estabelecimento"), 2,
                         {{"Tipo Equipe", 1, 60}, {"Equipe", 62, 98}, {"Data de Ativação", 161, 28}},
                         QStringLiteral("Total de equipes :  "), false, owner)
{
    qrlLegendas[0]->width = 188;  // the municipality line has no caption
    // An establishment whose teams all lie in another municipality shows 0.
    m_totalSemLinhas = true;
}

void TfrmRlEquipesPorEstab::Prepara(const QString& unidadeId, const QString& codMun, const QString& informacao)
{
    m_unidadeId = unidadeId;
    m_codMun = codMun;
    qrlInfoAdicional->text = informacao;
}

bool TfrmRlEquipesPorEstab::abreMestre() { return m_dm.AbreRlEstabsComEquipes(m_unidadeId, m_codMun); }
void TfrmRlEquipesPorEstab::proximoMestre(TInfoRl& linha) { m_dm.ProximoEstabComEquipes(linha); }

void TfrmRlEquipesPorEstab::imprimeMestre(const TInfoRl& m)
{
    const QString sep = QStringLiteral(" - ");
    // The municipality goes through the shared helper; the lines after it fill the second master
    // line.
    municipioMestre(m.valor4, m.valor5);
    qrlLegendas[1]->text = QStringLiteral("Estabelecimento :");
    qrlMestre[1]->text = m.valor2 + sep + m.valor3;
}

// The key comes from the master row and not from the stored filter, so the teams belong to the
// establishment and municipality printed just above them.
QList<TInfoRl> TfrmRlEquipesPorEstab::leDetalhe(const TInfoRl& m) { return m_dm.AbreRlEquipesDoEstab(m.valor1, m.valor4); }

QStringList TfrmRlEquipesPorEstab::celulas(const TInfoRl& d)
{
    const QString sep = QStringLiteral(" - ");
    // Three cells for the three columns. The fields are picked by meaning, not by number: valor6
    // completes the type and valor5 is the activation date.
    return {d.valor1 + sep + d.valor6, QStringLiteral("INE : ") + d.valor4 + QStringLiteral("    /    ") + d.valor2 + sep + d.valor3,
            d.valor5};
}

// ---- TfrmRlProfDesligadosEstab --------------------------------------------------------------

TfrmRlProfDesligadosEstab::TfrmRlProfDesligadosEstab(TdmConsultas& dm, QObject* owner)
    : ListaMestreDetalhe(dm, QStringLiteral("Relatório de Profissionais Desligados no Estabelecimento"), 2,
                         {{"CPF", 1, 22},
                          {"Nome", 24, 62},
                          {"CBO", 87, 14},
                          {"Entrada", 102, 18},
                          {"Deslig", 121, 18},
                          {"Motivo Desligamento", 140, 49}},
                         QStringLiteral("Total de Profissionais : "), false, owner)
{
    // Neither master line has a caption.
    qrlLegendas[0]->width = 188;
    qrlLegendas[1]->width = 188;
    m_totalSemLinhas = true;
    SummaryBand1 = QuickRep1.addBand(report::BandType::Summary, 8, QStringLiteral("SummaryBand1"));
    SummaryBand1->frameSides = report::TopSide;
    qrlTotalGeral = rotuloArial8(SummaryBand1, QStringLiteral("qrlTotalGeral"), 1, 2, 100, {}, true);
    // The text is built when the band prints, because m_totalGeral is still growing while the
    // detail rows are produced.
    SummaryBand1->beforePrint = [this](bool&) {
        qrlTotalGeral->text = QStringLiteral("Total Geral de Profissionais : ") + QString::number(m_totalGeral);
    };
}

void TfrmRlProfDesligadosEstab::Prepara(const QString& unidadeId, const QString& codMun, const QString& cpf,
                                        const QString& informacao)
{
    m_unidadeId = unidadeId;
    m_codMun = codMun;
    m_cpf = cpf;
    qrlInfoAdicional->text = selecaoEstabMun(unidadeId, codMun, cpf, QStringLiteral("Profissional : "), informacao);
}

void TfrmRlProfDesligadosEstab::antesDeImprimir()
{
    // Both values survive in the object between prints. Without the reset, a second run starting
    // with the same establishment would omit its line, and the grand total would continue from the
    // first run.
    m_ultimoEstab.clear();
    m_totalGeral = 0;
}

bool TfrmRlProfDesligadosEstab::abreMestre() { return m_dm.AbreRlEstabsComDesligados(m_unidadeId, m_codMun, m_cpf); }
void TfrmRlProfDesligadosEstab::proximoMestre(TInfoRl& linha) { m_dm.ProximoEstabComDesligados(linha); }

void TfrmRlProfDesligadosEstab::imprimeMestre(const TInfoRl& m)
{
    const QString sep = QStringLiteral(" - ");
    // The establishment text is written whole into the widened caption label, so the value label
    // beside it is kept empty.
    qrlMestre[1]->text.clear();
    municipioMestre(m.valor4, m.valor5);
    // Compares the id with that of the preceding master row. Rows A, A, B print the line, a blank
    // and the line again, so the rows of one establishment must be adjacent for its line to appear
    // once.
    qrlLegendas[1]->text = m.valor1 != m_ultimoEstab ? QStringLiteral("KUVE : ") + m.valor2 + sep + m.valor3 : QString();
    m_ultimoEstab = m.valor1;
}

// The CPF is passed again here, because the master row identifies just the establishment; the
// details then follow the same selection as the master list.
QList<TInfoRl> TfrmRlProfDesligadosEstab::leDetalhe(const TInfoRl& m) { return m_dm.AbreRlProfDesligados(m.valor1, m_cpf); }

QStringList TfrmRlProfDesligadosEstab::celulas(const TInfoRl& d)
{
    // Counting happens as a side effect of building the cells, so this must run exactly once per
    // detail row; a second call for the same row would inflate the grand total.
    ++m_totalGeral;
    // The entry date shows only when it comes before the dismissal.
    const QString formato = QStringLiteral("dd/MM/yyyy");
    // Text that does not match the format gives an invalid date, which the condition below tests
    // for.
    const QDate entrada = QDate::fromString(d.valor4.trimmed(), formato);
    const QDate deslig = QDate::fromString(d.valor5.trimmed(), formato);
    // The comparison uses dates because day-first text does not sort by time: "02/01/2021" comes
    // before "15/12/2020" as text. It is strict, so equal dates show "-", as does a missing or
    // unreadable date on either side.
    const bool mostraEntrada = !d.valor4.trimmed().isEmpty() && entrada.isValid() && deslig.isValid() && deslig > entrada;
    return {d.valor1, d.valor2, d.valor3, mostraEntrada ? d.valor4 : QStringLiteral("-"), d.valor5,
            d.valor6 + QStringLiteral(" - ") + d.valor7};
}

// ---- TfrmRlEquipesDesativadas ---------------------------------------------------------------

TfrmRlEquipesDesativadas::TfrmRlEquipesDesativadas(TdmConsultas& dm, QObject* owner)
    : ListaMestreDetalhe(dm, QStringLiteral("Relatório de Equipes Desativadas"), 1,
                         {{"Estabelecimento", 1, 62}, {"Equipe", 64, 78}, {"Ativação", 143, 22}, {"Desativação", 166, 23}},
                         QStringLiteral("Total de equipes :  "), false, owner)
{
    qrlLegendas[0]->width = 188;  // the municipality line has no caption
    // Each team takes two lines: the kind of deactivation under the
    // establishment, its reason under the team; so do the column titles.
    GroupHeaderBand1->height = 9.5;
    // Left and width repeat those of the first two columns, so each second-line title stands under
    // its column.
    rotuloArial8(GroupHeaderBand1, QStringLiteral("lblTipo"), 1, 5, 62, QStringLiteral("Tipo"), true);
    rotuloArial8(GroupHeaderBand1, QStringLiteral("lblMotivo"), 64, 5, 78, QStringLiteral("Motivo"), true);
    // Each municipality's total, 0 included, starts afresh.
    m_totalSemLinhas = true;
}

void TfrmRlEquipesDesativadas::Prepara(const QString& unidadeId, const QString& codMun, const QString& informacao)
{
    m_unidadeId = unidadeId;
    m_codMun = codMun;
    qrlInfoAdicional->text = selecaoEstabMun(unidadeId, codMun, {}, {}, informacao);
}

bool TfrmRlEquipesDesativadas::abreMestre() { return m_dm.AbreRlMunComEquipesDesativ(m_unidadeId, m_codMun); }
void TfrmRlEquipesDesativadas::proximoMestre(TInfoRl& linha) { m_dm.ProximoMunComEquipesDesativ(linha); }

void TfrmRlEquipesDesativadas::imprimeMestre(const TInfoRl& m)
{
    municipioMestre(m.valor1, m.valor2);
}

QList<TInfoRl> TfrmRlEquipesDesativadas::leDetalhe(const TInfoRl& m)
{
    // A master row here is a municipality, so the establishment filter has to be passed along with
    // its code; otherwise it would not narrow the teams listed.
    return m_dm.AbreRlEquipesDesativadas(m_unidadeId, m.valor1);
}

// Takes the first printed line from linhas, so the two methods cannot drift apart.
QStringList TfrmRlEquipesDesativadas::celulas(const TInfoRl& d) { return linhas(d).value(0); }

QList<QStringList> TfrmRlEquipesDesativadas::linhas(const TInfoRl& d)
{
    const QString sep = QStringLiteral(" - ");
    // Each inner list is one printed line with its cells in column order; the second fills just
    // the first two of the four columns. A valor7 other than "01", an empty one included, prints
    // as DEFINITIVO.
    return {{d.valor8 + sep + d.valor9, QStringLiteral("INE : ") + d.valor1 + QStringLiteral(" / ") + d.valor2 + sep + d.valor3,
             d.valor4, d.valor5},
            {d.valor7 == QLatin1String("01") ? QStringLiteral("TEMPORÁRIO") : QStringLiteral("DEFINITIVO"),
             d.valor6 + sep + d.valor10}};
}

// ---- TfrmRlProfDesligadosEquipe -------------------------------------------------------------

TfrmRlProfDesligadosEquipe::TfrmRlProfDesligadosEquipe(TdmConsultas& dm, QObject* owner)
    : ListaMestreDetalhe(dm, QStringLiteral("Relatório de Profissionais Desligados nas Equipes"), 2,
                         {{"", 1, 30}, {"", 32, 157}}, QStringLiteral("Total de Profissionais :  "), false, owner)
{
    qrlLegendas[0]->width = 188;  // the municipality line has no caption
    m_totalSemLinhas = true;
}

void TfrmRlProfDesligadosEquipe::Prepara(const QString& unidadeId, const QString& codMun, const QString& informacao)
{
    m_unidadeId = unidadeId;
    m_codMun = codMun;
    qrlInfoAdicional->text = selecaoEstabMun(unidadeId, codMun, {}, {}, informacao);
}

// Makes the first establishment of each print show its line, even if the previous print ended with
// the same one.
void TfrmRlProfDesligadosEquipe::antesDeImprimir() { m_ultimoEstab.clear(); }

bool TfrmRlProfDesligadosEquipe::abreMestre() { return m_dm.AbreRlEstabsComDesligEquipe(m_unidadeId, m_codMun); }
// Rows come through the same fetch as in the teams by establishment report, although a different
// query is opened, so a change to that fetch affects both.
void TfrmRlProfDesligadosEquipe::proximoMestre(TInfoRl& linha) { m_dm.ProximoEstabComEquipes(linha); }

void TfrmRlProfDesligadosEquipe::imprimeMestre(const TInfoRl& m)
{
    municipioMestre(m.valor4, m.valor5);
    // Two establishments of one KUVE and name print their line once.
    const QString estab = m.valor2 + QStringLiteral(" - ") + m.valor3;
    // Only neighbouring master rows are compared: A, A, B, A prints A, nothing, B and A again. The
    // remembered text is updated after this test, or no row would count as new.
    const bool novo = estab != m_ultimoEstab;
    qrlLegendas[1]->text = novo ? QStringLiteral("Estabelecimento :") : QString();
    qrlMestre[1]->text = novo ? estab : QString();
    m_ultimoEstab = estab;
}

QList<TInfoRl> TfrmRlProfDesligadosEquipe::leDetalhe(const TInfoRl& m)
{
    return m_dm.AbreRlProfDesligadosEquipe(m.valor1, m.valor4);
}

QStringList TfrmRlProfDesligadosEquipe::celulas(const TInfoRl& d) { return linhas(d).value(0); }

QList<QStringList> TfrmRlProfDesligadosEquipe::linhas(const TInfoRl& d)
{
    const QString sep = QStringLiteral(" - ");
    const QString quatro = QStringLiteral("    ");
    // One record becomes four lines. The first two name the team with a caption in the left
    // column; the person's lines leave that column empty. Team lines are repeated for each person,
    // as nothing is compared with the record before.
    return {{QStringLiteral("Tipo Equipe :"), d.valor1 + sep + d.valor5},
            {QStringLiteral("Equipe :"), QStringLiteral("INE : ") + d.valor4 + QStringLiteral("    /    ") + d.valor2 + sep + d.valor3},
            {QString(), QStringLiteral("CPF : ") + d.valor8 + quatro + QStringLiteral("JUX : ") + d.valor9 + quatro +
                            QStringLiteral("Nome: ") + d.valor10 + quatro + QStringLiteral("CBO : ") + d.valor6},
            {QString(), QStringLiteral("Dt Entrada : ") + d.valor11 + QStringLiteral("   Dt Desligamento : ") + d.valor12}};
}

// ---- TfrmRlEquipesPorProf -------------------------------------------------------------------

TfrmRlEquipesPorProf::TfrmRlEquipesPorProf(TdmConsultas& dm, QObject* owner)
    : ListaMestreDetalhe(dm, QStringLiteral("Relatório de Equipes por Profissional"), 3, {{"", 1, 30}, {"", 32, 157}},
                         QString(), false, owner)
{
    // An empty footer separates the professionals.
    m_totalSemLinhas = true;
}

void TfrmRlEquipesPorProf::Prepara(const QString& profId, const QString& informacao)
{
    m_profId = profId;
    // An empty id leaves the selection line blank and informacao unused; the query still receives
    // the empty id.
    qrlInfoAdicional->text = profId.isEmpty() ? QString() : QStringLiteral("Profissional : ") + informacao;
}

bool TfrmRlEquipesPorProf::abreMestre() { return m_dm.AbreRlEquipesPorProfLista(m_profId); }
void TfrmRlEquipesPorProf::proximoMestre(TInfoRl& linha) { m_dm.ProximoProfComEquipe(linha); }

void TfrmRlEquipesPorProf::imprimeMestre(const TInfoRl& m)
{
    // Three master lines, matching the 3 given to the base, each with a caption and a value.
    // valor1 is not printed; leDetalhe uses it as the key for the teams.
    qrlLegendas[0]->text = QStringLiteral("Profissional :  CPF :");
    qrlMestre[0]->text = m.valor2;
    qrlLegendas[1]->text = QStringLiteral("JUX :");
    qrlMestre[1]->text = m.valor4;
    qrlLegendas[2]->text = QStringLiteral("Nome :");
    qrlMestre[2]->text = m.valor3;
}

QList<TInfoRl> TfrmRlEquipesPorProf::leDetalhe(const TInfoRl& m) { return m_dm.AbreRlEquipesDoProf(m.valor1); }

QStringList TfrmRlEquipesPorProf::celulas(const TInfoRl& d) { return linhas(d).value(0); }

QList<QStringList> TfrmRlEquipesPorProf::linhas(const TInfoRl& d)
{
    const QString sep = QStringLiteral(" - ");
    QString estab = QStringLiteral("KUVE : ") + d.valor1 + sep + d.valor2;
    // Asked each time the lines are built, and celulas builds them too, so a call to either method
    // performs the lookup.
    if (m_dm.EstabDesabilitado(d.valor1))
        estab += QStringLiteral("       (ESTABELECIMENTO DESATIVADO)");
    // Five lines per team, in the two untitled columns: caption on the left, value on the right.
    // The establishment is written for every team, even when it equals the previous one.
    return {{QStringLiteral("Estabelecimento :"), estab},
            {QStringLiteral("Tipo Equipe :"), d.valor3 + sep + d.valor4},
            {QStringLiteral("Equipe :"), QStringLiteral("INE : ") + d.valor5 + QStringLiteral("    /    ") + d.valor6 + sep + d.valor7},
            {QStringLiteral("Município :"), d.valor8 + sep + d.valor9},
            {QStringLiteral("Especialidade :"), d.valor10 + sep + d.valor11}};
}

}  // namespace reports
