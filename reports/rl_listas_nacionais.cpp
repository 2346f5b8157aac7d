/*
 * Builds lists of professionals and placements from queries that are opened in each report's
 * beforePrint handler. The bond lists keep two rows, the one being printed and the one read ahead,
 * and group them by professional. The programme list reads a row per detail band, and the
 * placement list lets a sub-detail band consume the rows of each municipality. Every run resets
 * its rows and counters first, so a form can be printed again. Prepara supplies the filters or the
 * mode beforehand.
 */
#include "reports/rl_listas_nacionais.h"

#include "reports/rotulo_arial.h"

namespace reports {

namespace {

// Title, left edge and width of a column. One entry places both the title and the cell under it,
// which keeps them aligned.
struct Coluna {
    const char* titulo;
    double x, largura;
};

}  // namespace

// ---- the over-the-limit lists ---------------------------------------------------------------

ListaVinculosNacional::ListaVinculosNacional(TdmConsultas& dm, TdmConsultas::ListaVinculos lista,
                                             const QString& titulo, QObject* owner)
    : TfrmRlPadrao(owner), m_dm(dm), m_lista(lista)
{
    qrlTituloRelat->text = titulo;
    // Only the list of public bonds has the ESFERA column; this flag decides the layout here and
    // the number of texts in the detail handler.
    const bool esfera = lista == TdmConsultas::ListaVinculos::Mais2Publicos;
    QList<Coluna> colunas = {{"KUVE", 1, 50}, {"MUN", 52, 12}};
    if (esfera)
        colunas.append({"ESFERA", 65, 12});
    // The later columns shift to make room for ESFERA. With it, CBO starts at 78 and VINCULAÇÃO at
    // 91 with width 81; without it, at 66 and 79 with width 93. Both end at 172, where ENTRADA
    // begins.
    const double x = esfera ? 78 : 66;
    colunas.append({{"CBO", x, 12}, {"VINCULAÇÃO", x + 13, 172 - x - 13}, {"ENTRADA", 172, 17}});

    // A professional is his CPF and name: two people of one name stay apart.
    QRGroup1 = QuickRep1.addGroup(11, QStringLiteral("QRGroup1"), [this] { return m_linha.valor1 + m_linha.valor2; });
    qrlProf = rotuloArial8(QRGroup1, QStringLiteral("qrlProf"), 1, 1, 188, {}, true);
    DetailBand1 = QuickRep1.addBand(report::BandType::Detail, 4.5, QStringLiteral("DetailBand1"));
    int i = 0;
    for (const Coluna& c : colunas) {
        rotuloArial8(QRGroup1, QStringLiteral("lblColuna%1").arg(i), c.x, 6, c.largura, QString::fromUtf8(c.titulo),
                     true);
        // Cells are appended in column order, and the detail handler fills them by index.
        qrlCelulas << rotuloArial8(DetailBand1, QStringLiteral("qrlColuna%1").arg(i), c.x, 0.5, c.largura);
        ++i;
    }
    QRGroup1->addFooter(4, QStringLiteral("GroupFooterBand1"));  // a spacing line

    QuickRep1.beforePrint = [this](bool& print) {
        // Clears both rows, then reads the first one ahead. The onNeedData handler moves it into
        // m_linha, so m_linha stays empty until printing asks for data.
        m_linha = m_proxima = TInfoRl{};
        print = m_dm.AbreRlListaVinculos(m_lista, m_cpf);
        if (print)
            m_dm.ProximoListaVinculos(m_proxima);
        TfrmRlPadrao::QuickRep1BeforePrint(print);
    };
    // Moves the waiting row into m_linha and reads another. For rows A and B, the calls give A,
    // then B, then false. At the end m_linha is not touched, so it still holds the last row
    // printed.
    QuickRep1.onNeedData = [this] {
        if (m_proxima.valor1.isEmpty())
            return false;
        m_linha = m_proxima;
        m_dm.ProximoListaVinculos(m_proxima);
        return true;
    };
    QRGroup1->beforePrint = [this](bool& print) {
        // An empty CPF means that no row was loaded, and the heading is dropped.
        print = !m_linha.valor1.isEmpty();
        qrlProf->text = QStringLiteral("CPF : ") + m_linha.valor1 + QStringLiteral(" - ") + m_linha.valor2;
    };
    DetailBand1->beforePrint = [this, esfera](bool&) {
        const TInfoRl& l = m_linha;
        // The public list abbreviates the employment category.
        const QString categoria = esfera && l.valor7 == QLatin1String("01") ? QStringLiteral("VINC EMPREG") : l.valor8;
        const QString barra = QStringLiteral("  /  ");
        const QString hifen = QStringLiteral("-");
        // The texts must follow the column order: five of them, or six with ESFERA.
        QStringList textos = {l.valor3, l.valor4};
        if (esfera)
            textos << l.valor5;
        // The bond column joins three code and description pairs, for example "01-VINC EMPREG  /
        // 02-X  /  03-Y". The fields are joined even when empty, so the separators remain.
        textos << l.valor6
               << l.valor7 + hifen + categoria + barra + l.valor9 + hifen + l.valor10 + barra + l.valor11 + hifen +
                      l.valor12
               << l.valor13;
        // value() gives an empty text for a missing index, where direct indexing would be out of
        // range.
        for (int c = 0; c < qrlCelulas.size(); ++c)
            qrlCelulas[c]->text = textos.value(c);
    };
}

// The CPF is only stored here; the query receives it when printing starts.
void ListaVinculosNacional::Prepara(const QString& cpf, const QString& informacao)
{
    m_cpf = cpf;
    qrlInfoAdicional->text = informacao;
}

// The one subclass whose list kind switches on the ESFERA column and the shortened category.
TfrmRlProfMais2VincPubl::TfrmRlProfMais2VincPubl(TdmConsultas& dm, QObject* owner)
    : ListaVinculosNacional(dm, TdmConsultas::ListaVinculos::Mais2Publicos,
                            QStringLiteral("Profissionais com mais de 2 vínculos públicos"), owner)
{
}

TfrmRlProfMais5VincPriv::TfrmRlProfMais5VincPriv(TdmConsultas& dm, QObject* owner)
    : ListaVinculosNacional(dm, TdmConsultas::ListaVinculos::Mais5Privados,
                            QStringLiteral("Profissionais com mais de 5 vínculos privados"), owner)
{
}

TfrmRlProfWIBMais3Estab::TfrmRlProfWIBMais3Estab(TdmConsultas& dm, QObject* owner)
    : ListaVinculosNacional(dm, TdmConsultas::ListaVinculos::WibMais3Estab,
                            QStringLiteral("Profissionais WIB em mais de 3 estabelecimentos"), owner)
{
}

// ---- TfrmRlProfLUMEDA -----------------------------------------------------------------------

TfrmRlProfLUMEDA::TfrmRlProfLUMEDA(TdmConsultas& dm, QObject* owner) : TfrmRlPadrao(owner), m_dm(dm)
{
    ChildBand1 = PhbMBasico->addChild(6, QStringLiteral("ChildBand1"));
    ChildBand1->frameSides = report::BottomSide;
    DetailBand1 = QuickRep1.addBand(report::BandType::Detail, 4.5, QStringLiteral("DetailBand1"));
    const Coluna colunas[] = {{"CPF", 1, 25}, {"NOME", 27, 90}, {"Município", 118, 71}};
    // Addresses of the label members, so that the loop can set them. Their order must match that
    // of the columns.
    report::Label** celulas[] = {&qrlCpf, &qrlNome, &qrlMunicipio};
    for (int i = 0; i < 3; ++i) {
        rotuloArial8(ChildBand1, QStringLiteral("lblColuna%1").arg(i), colunas[i].x, 1, colunas[i].largura,
                     QString::fromUtf8(colunas[i].titulo), true);
        *celulas[i] = rotuloArial8(DetailBand1, QStringLiteral("qrlColuna%1").arg(i), colunas[i].x, 0.5,
                                   colunas[i].largura);
    }
    SummaryBand1 = QuickRep1.addBand(report::BandType::Summary, 8, QStringLiteral("SummaryBand1"));
    SummaryBand1->frameSides = report::TopSide;
    qrlTotal = rotuloArial8(SummaryBand1, QStringLiteral("qrlTotal"), 1, 2, 60, {}, true);

    // The query opened here and the one read in onNeedData are both chosen by programaA, so the
    // mode must not change during a run.
    QuickRep1.beforePrint = [this](bool& print) {
        m_contador = 0;
        m_linha = TInfoRl{};
        print = programaA() ? m_dm.AbreRlProgramaA() : m_dm.AbreRlProgramaB();
        TfrmRlPadrao::QuickRep1BeforePrint(print);
    };
    // Reads without looking ahead: each call loads the next row and reports whether it has a CPF.
    QuickRep1.onNeedData = [this] {
        if (programaA())
            m_dm.ProximoProgramaA(m_linha);
        else
            m_dm.ProximoProgramaB(m_linha);
        return !m_linha.valor1.isEmpty();
    };
    DetailBand1->beforePrint = [this](bool&) {
        qrlCpf->text = m_linha.valor1;
        qrlNome->text = m_linha.valor2;
        qrlMunicipio->text = m_linha.valor3;
        // Counts printed lines for the total in the summary band.
        ++m_contador;
    };
    SummaryBand1->beforePrint = [this](bool& print) {
        // A list without lines prints no total.
        print = m_contador > 0;
        qrlTotal->text = QStringLiteral("TOTAL: ") + QString::number(m_contador);
    };
}

// The mode is stored before the title is chosen, as programaA reads it. The comparison is
// case-sensitive, and an empty mode selects the second title.
void TfrmRlProfLUMEDA::Prepara(const QString& modo)
{
    m_modo = modo;
    qrlTituloRelat->text = programaA() ? QStringLiteral("Profissionais participantes do LUMEDA")
                                       : QStringLiteral("Profissionais participantes do BOLVERA");
}

// ---- TfrmRlProfCritLotBolvera ---------------------------------------------------------------

TfrmRlProfCritLotBolvera::TfrmRlProfCritLotBolvera(TdmConsultas& dm, QObject* owner) : TfrmRlPadrao(owner), m_dm(dm)
{
    qrlTituloRelat->text = QStringLiteral("Relatório de Critério Lotação Prof Bolvera no Estabelecimento");
    qrbMunicipio = QuickRep1.addBand(report::BandType::Detail, 11, QStringLiteral("qrbMunicipio"));
    // Each municipality heading starts on a new page.
    qrbMunicipio->forceNewPage = true;
    qrlMunicipio = rotuloArial8(qrbMunicipio, QStringLiteral("qrlMunicipio"), 1, 1, 188, {}, true);
    qrbLinha = QuickRep1.addSubDetail(4.5, QStringLiteral("qrbLinha"));
    qrbLinha->printIfEmpty = false;
    const Coluna colunas[] = {{"Estabelecimento", 1, 100}, {"Área", 102, 20}, {"INE", 123, 30},
                              {"Critério de Lotação", 154, 35}};
    // In the order of the columns above, since one index serves both arrays.
    report::Label** celulas[] = {&qrlEstab, &qrlArea, &qrlIne, &qrlCriterio};
    for (int i = 0; i < 4; ++i) {
        rotuloArial8(qrbMunicipio, QStringLiteral("lblColuna%1").arg(i), colunas[i].x, 6, colunas[i].largura,
                     QString::fromUtf8(colunas[i].titulo), true);
        *celulas[i] = rotuloArial8(qrbLinha, QStringLiteral("qrlColuna%1").arg(i), colunas[i].x, 0.5,
                                   colunas[i].largura);
    }
    SummaryBand1 = QuickRep1.addBand(report::BandType::Summary, 8, QStringLiteral("SummaryBand1"));
    SummaryBand1->frameSides = report::TopSide;
    qrlTotal = rotuloArial8(SummaryBand1, QStringLiteral("qrlTotal"), 1, 2, 60, {}, true);

    QuickRep1.beforePrint = [this](bool& print) {
        m_contador = 0;
        // Forgetting the last municipality makes the first heading print again on a repeated run.
        m_ultimoMunicipio.clear();
        m_linha = TInfoRl{};
        print = m_dm.AbreRlCriterioLotacao(m_unidadeId, m_codMun);
        if (print)
            m_dm.ProximoCriterioLotacao(m_linha);
        TfrmRlPadrao::QuickRep1BeforePrint(print);
    };
    // One master record per municipality: its rows are read by the band.
    QuickRep1.onNeedData = [this] { return !m_linha.valor4.isEmpty(); };
    // Compares before recording the new municipality. The recorded code is what lets qrbLinha
    // accept the rows that follow, so this handler must run before that band asks for data.
    qrbMunicipio->beforePrint = [this](bool& print) {
        print = m_linha.valor2 != m_ultimoMunicipio;
        qrlMunicipio->text = QStringLiteral("Município : IBGE : ") + m_linha.valor2 + QStringLiteral(" - ") + m_linha.valor3;
        m_ultimoMunicipio = m_linha.valor2;
    };
    // Prints rows until the municipality changes or valor4 is empty. With two rows of one
    // municipality and one of another, the first master record takes two rows and leaves the third
    // waiting for the next page.
    qrbLinha->onNeedData = [this] {
        if (m_linha.valor4.isEmpty() || m_linha.valor2 != m_ultimoMunicipio)
            return false;
        ++m_contador;
        qrlEstab->text = m_linha.valor4 + QStringLiteral(" - ") + m_linha.valor5;
        qrlArea->text = m_linha.valor6;
        qrlIne->text = m_linha.valor7;
        qrlCriterio->text = m_linha.valor1;
        // Advances only after the labels have their texts, because the call overwrites m_linha.
        m_dm.ProximoCriterioLotacao(m_linha);
        return true;
    };
    // Unlike the programme list, this total is printed even when it is zero.
    SummaryBand1->beforePrint = [this](bool&) { qrlTotal->text = QStringLiteral("Total : ") + QString::number(m_contador); };
}

// Keeps the two filters for the query that beforePrint opens; the information text goes straight
// to the heading.
void TfrmRlProfCritLotBolvera::Prepara(const QString& unidadeId, const QString& codMun, const QString& informacao)
{
    m_unidadeId = unidadeId;
    m_codMun = codMun;
    qrlInfoAdicional->text = informacao;
}

}  // namespace reports
