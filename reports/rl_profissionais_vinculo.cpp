/*
 * Provides a common master and detail report, ListaMestreDetalhe, and four reports built on it.
 * The base lays out the bands and drives the print; the derived reports supply the queries, the
 * master lines and the cells through hooks, and their Prepara stores the filters those hooks use.
 * On printing, the base opens the master query and reads one record ahead, then for each master
 * prints its lines, loads its detail list and turns each detail record into rows of text. The
 * count in the group footer starts again with each master.
 */
#include "reports/rl_profissionais_vinculo.h"

#include "foundation/dm_consultas.h"
#include "reports/rotulo_arial.h"

namespace reports {

namespace {

const QString kSep = QStringLiteral(" - ");
// Spacing of the master lines and height of a detail row alike, so changing it affects both.
constexpr double kAlturaLinha = 4.5;

}  // namespace

// The hooks are called only from the callbacks, never directly in this constructor, where the
// derived part of the object does not exist yet.
ListaMestreDetalhe::ListaMestreDetalhe(TdmConsultas& dm, const QString& titulo, int linhasMestre,
                                       const QList<Coluna>& colunas, const QString& tituloTotal, bool novaPagina,
                                       QObject* owner)
    : TfrmRlPadrao(owner), m_dm(dm)
{
    qrlTituloRelat->text = titulo;
    // The height grows with the master lines: 6.5 for one and 15.5 for three, whose last line
    // starts at 10.5.
    DetailBand1 = QuickRep1.addBand(report::BandType::Detail, 2 + linhasMestre * kAlturaLinha,
                                    QStringLiteral("DetailBand1"));
    DetailBand1->forceNewPage = novaPagina;
    DetailBand1->frameSides = report::TopSide;
    for (int i = 0; i < linhasMestre; ++i) {
        const double y = 1.5 + i * kAlturaLinha;
        // Caption and value of a line share the index i. The derived reports address them by fixed
        // numbers, which must stay below linhasMestre.
        qrlLegendas << rotuloArial8(DetailBand1, QStringLiteral("lblMestre%1").arg(i), 1, y, 50, {}, true);
        qrlMestre << rotuloArial8(DetailBand1, QStringLiteral("qrlMestre%1").arg(i), 52, y, 137, {}, true);
    }
    qrSubDetail = QuickRep1.addSubDetail(kAlturaLinha, QStringLiteral("qrSubDetail"));
    // The column titles print also over no row.
    qrSubDetail->printIfEmpty = true;
    GroupHeaderBand1 = qrSubDetail->addHeader(5.5, QStringLiteral("GroupHeaderBand1"));
    GroupHeaderBand1->frameSides = report::BottomSide;
    int i = 0;
    for (const Coluna& c : colunas) {
        rotuloArial8(GroupHeaderBand1, QStringLiteral("lblColuna%1").arg(i), c.x, 1, c.largura,
                     QString::fromUtf8(c.titulo), true);
        // Appended in column order, since the detail callback matches cells to texts by index.
        qrlCelulas << rotuloArial8(qrSubDetail, QStringLiteral("qrlColuna%1").arg(i), c.x, 0.5, c.largura);
        ++i;
    }
    GroupFooterBand1 = qrSubDetail->addFooter(7, QStringLiteral("GroupFooterBand1"));
    qrlTotal = rotuloArial8(GroupFooterBand1, QStringLiteral("qrlTotal"), 1, 1.5, 100, {}, true);

    QuickRep1.beforePrint = [this](bool& print) {
        m_contador = 0;
        m_mestre = m_proximo = TInfoRl{};
        m_ultimoMunicipio.clear();
        m_detalhe.clear();
        m_linhas.clear();
        // Runs before the master query is opened, so a derived report can clear its own state
        // before any record is printed.
        antesDeImprimir();
        print = abreMestre();
        // Reads the first master ahead; onNeedData then moves it into m_mestre.
        if (print)
            proximoMestre(m_proximo);
        TfrmRlPadrao::QuickRep1BeforePrint(print);
    };
    QuickRep1.onNeedData = [this] {
        // An empty valor1 means no more masters, so each master query has to fill that field in
        // every record.
        if (m_proximo.valor1.isEmpty())
            return false;
        // Copied before the cursor moves on, so the bands and leDetalhe see the current master and
        // not the next one.
        m_mestre = m_proximo;
        proximoMestre(m_proximo);
        return true;
    };
    DetailBand1->beforePrint = [this](bool&) { imprimeMestre(m_mestre); };
    // The detail is read after the master lines are out. Pending rows, position and count are
    // reset together, so nothing carries over from the previous master.
    DetailBand1->afterPrint = [this](bool) {
        m_detalhe = leDetalhe(m_mestre);
        m_linhas.clear();
        m_posicao = 0;
        m_contador = 0;
    };
    qrSubDetail->onNeedData = [this] {
        // One detail record may give several printed rows. A new record is fetched only when the
        // pending rows run out, and it is counted then: records giving 3 and 1 rows print four
        // rows but count as 2.
        if (m_linhas.isEmpty()) {
            if (m_posicao >= m_detalhe.size())
                return false;
            m_linhas = linhas(m_detalhe[m_posicao++]);
            ++m_contador;
        }
        // A record for which linhas returns nothing still prints one blank row; the test also
        // keeps takeFirst off an empty list.
        const QStringList textos = m_linhas.isEmpty() ? QStringList() : m_linhas.takeFirst();
        for (int c = 0; c < qrlCelulas.size(); ++c)
            qrlCelulas[c]->text = textos.value(c);
        return true;
    };
    // The caption is captured by value because the callback outlives the constructor's arguments.
    GroupFooterBand1->beforePrint = [this, tituloTotal](bool& print) {
        // A master with no detail gets no footer unless m_totalSemLinhas is set.
        print = m_contador > 0 || m_totalSemLinhas;
        // Without a caption the footer only separates the groups.
        qrlTotal->text = tituloTotal.isEmpty() ? QString() : tituloTotal + QString::number(m_contador);
    };
}

void ListaMestreDetalhe::municipioMestre(const QString& codigo, const QString& nome)
{
    qrlMestre[0]->text.clear();
    qrlLegendas[0]->text = codigo != m_ultimoMunicipio ? QStringLiteral("Município : ") + codigo + kSep + nome : QString();
    m_ultimoMunicipio = codigo;
}

// Caption for the first filter that is set, in the order establishment, municipality, third filter
// with its own prefix `outro`. With a municipality and a third filter both given, the text starts
// with "Município : ". With none, informacao is dropped.
QString selecaoEstabMun(const QString& unidadeId, const QString& codMun, const QString& terceiro,
                        const QString& outro, const QString& informacao)
{
    if (!unidadeId.isEmpty())
        return QStringLiteral("Estab : ") + informacao;
    if (!codMun.isEmpty())
        return QStringLiteral("Município : ") + informacao;
    if (!terceiro.isEmpty())
        return outro + informacao;
    return QString();
}

// ---- TfrmRlProfPorCBO -----------------------------------------------------------------------

TfrmRlProfPorCBO::TfrmRlProfPorCBO(TdmConsultas& dm, QObject* owner)
    : ListaMestreDetalhe(dm, QStringLiteral("Relatório de Profissionais por CBO"), 1,
                         {{"CPF", 1, 22}, {"JUX", 24, 30}, {"NOME", 55, 60}, {"ESTABELECIMENTO", 116, 73}},
                         QStringLiteral("TOTAL: "), false, owner)
{
}

void TfrmRlProfPorCBO::Prepara(const QString& unidadeId, const QString& codMun, const QString& cbo,
                               const QString& informacao, const QString&)
{
    m_unidadeId = unidadeId;
    m_codMun = codMun;
    m_cbo = cbo;
    // The caption names one filter only, but abreMestre passes all three to the query.
    qrlInfoAdicional->text = selecaoEstabMun(unidadeId, codMun, cbo, QStringLiteral("CBO : "), informacao);
}

bool TfrmRlProfPorCBO::abreMestre() { return m_dm.AbreRlCboDoEstab(m_unidadeId, m_codMun, m_cbo); }
void TfrmRlProfPorCBO::proximoMestre(TInfoRl& linha) { m_dm.ProximoCboRl(linha); }

void TfrmRlProfPorCBO::imprimeMestre(const TInfoRl& mestre)
{
    qrlLegendas[0]->text = QStringLiteral("CBO :");
    qrlMestre[0]->text = mestre.valor1 + kSep + mestre.valor2;
}

QList<TInfoRl> TfrmRlProfPorCBO::leDetalhe(const TInfoRl& mestre)
{
    // The CBO comes from the master record, while the establishment and municipality filters are
    // repeated so that the detail keeps to the same selection.
    return m_dm.AbreRlProfPorCbo(m_unidadeId, m_codMun, mestre.valor1);
}

// Four texts in the order of the constructor's columns; the last joins two fields under
// ESTABELECIMENTO.
QStringList TfrmRlProfPorCBO::celulas(const TInfoRl& d) { return {d.valor1, d.valor2, d.valor3, d.valor4 + kSep + d.valor5}; }

// ---- TfrmRlProfPorCBO_1999A -----------------------------------------------------------------

TfrmRlProfPorCBO_1999A::TfrmRlProfPorCBO_1999A(TdmConsultas& dm, QObject* owner)
    : ListaMestreDetalhe(dm, QStringLiteral("Profissionais com CBO 1999A1 e 1999A2"), 1,
                         {{"CPF", 1, 22}, {"JUX", 24, 30}, {"NOME", 55, 100}, {"KUVE", 160, 25}},
                         QStringLiteral("TOTAL: "), true, owner)
{
}

void TfrmRlProfPorCBO_1999A::Prepara(const QString& unidadeId, const QString& codMun, const QString& informacao,
                                     const QString&)
{
    m_unidadeId = unidadeId;
    m_codMun = codMun;
    qrlInfoAdicional->text = informacao;
}

// The master query takes no CBO from the caller. Advancing and reading the detail use the same
// calls as TfrmRlProfPorCBO.
bool TfrmRlProfPorCBO_1999A::abreMestre() { return m_dm.AbreRlCboGenericos(m_unidadeId, m_codMun); }
void TfrmRlProfPorCBO_1999A::proximoMestre(TInfoRl& linha) { m_dm.ProximoCboRl(linha); }

void TfrmRlProfPorCBO_1999A::imprimeMestre(const TInfoRl& mestre)
{
    qrlLegendas[0]->text = QStringLiteral("CBO :");
    qrlMestre[0]->text = mestre.valor1 + kSep + mestre.valor2;
}

QList<TInfoRl> TfrmRlProfPorCBO_1999A::leDetalhe(const TInfoRl& mestre)
{
    return m_dm.AbreRlProfPorCbo(m_unidadeId, m_codMun, mestre.valor1);
}

// The KUVE column shows valor4 alone, without the second field that TfrmRlProfPorCBO adds.
QStringList TfrmRlProfPorCBO_1999A::celulas(const TInfoRl& d) { return {d.valor1, d.valor2, d.valor3, d.valor4}; }

// ---- TfrmRlProfPorEstabPorCBO ---------------------------------------------------------------

TfrmRlProfPorEstabPorCBO::TfrmRlProfPorEstabPorCBO(TdmConsultas& dm, QObject* owner)
    : ListaMestreDetalhe(dm, QStringLiteral("Relatório de Profissionais por Estabelecimento e CBO"), 3,
                         {{"CPF", 1, 22}, {"JUX", 24, 30}, {"NOME", 55, 100}, {"DATA ENTRADA", 160, 25}},
                         QStringLiteral("TOTAL de Profissionais por CBO: "), false, owner)
{
    // From 1 to 189, the same right edge as the value labels, over the value that municipioMestre
    // leaves empty.
    qrlLegendas[0]->width = 188;  // the municipality line has no caption
}

void TfrmRlProfPorEstabPorCBO::Prepara(const QString& unidadeId, const QString& codMun, const QString& cbo,
                                       const QString& informacao, const QString&)
{
    m_unidadeId = unidadeId;
    m_codMun = codMun;
    m_cbo = cbo;
    qrlInfoAdicional->text = informacao;
}

void TfrmRlProfPorEstabPorCBO::antesDeImprimir()
{
    // The base does not reset this field. Left over from an earlier print, it would blank the
    // first establishment line if that print had ended on the same establishment.
    m_ultimoEstab.clear();
}

bool TfrmRlProfPorEstabPorCBO::abreMestre() { return m_dm.AbreRlCboPorEstab(m_unidadeId, m_codMun, m_cbo); }
void TfrmRlProfPorEstabPorCBO::proximoMestre(TInfoRl& linha) { m_dm.ProximoCboPorEstab(linha); }

void TfrmRlProfPorEstabPorCBO::imprimeMestre(const TInfoRl& m)
{
    municipioMestre(m.valor6, m.valor7);
    qrlLegendas[1]->text = QStringLiteral("CBO :");
    qrlMestre[1]->text = m.valor1 + kSep + m.valor2;
    const QString estab = m.valor4 + kSep + m.valor5;
    // Decided before m_ultimoEstab is updated. For a second CBO in the same establishment both
    // labels of the line are emptied, so the name appears only with the first.
    const bool novo = estab != m_ultimoEstab;
    qrlLegendas[2]->text = novo ? QStringLiteral("Estabelecimento: ") : QString();
    qrlMestre[2]->text = novo ? estab : QString();
    m_ultimoEstab = estab;
}

QList<TInfoRl> TfrmRlProfPorEstabPorCBO::leDetalhe(const TInfoRl& m)
{
    // All three keys come from the master record, not from the filters, because each master is one
    // CBO within one establishment.
    return m_dm.AbreRlProfDoCboNoEstab(m.valor3, m.valor6, m.valor1);
}

QStringList TfrmRlProfPorEstabPorCBO::celulas(const TInfoRl& d) { return {d.valor1, d.valor2, d.valor3, d.valor4}; }

// ---- TfrmRlProfPorTpVinculacao --------------------------------------------------------------

TfrmRlProfPorTpVinculacao::TfrmRlProfPorTpVinculacao(TdmConsultas& dm, QObject* owner)
    : ListaMestreDetalhe(dm, QStringLiteral("Relatório de Profissionais por Vinculação, Tipo e SubTipo"), 1,
                         {{"CPF", 1, 22}, {"JUX", 24, 30}, {"NOME", 55, 60}, {"KUVE", 116, 16}, {"CBO", 133, 56}},
                         QStringLiteral("TOTAL: "), true, owner)
{
}

void TfrmRlProfPorTpVinculacao::Prepara(const QString& unidadeId, const QString& codMun, const QString& indVinc,
                                        const QString& informacao, const QString&)
{
    m_unidadeId = unidadeId;
    m_codMun = codMun;
    m_indVinc = indVinc;
    // The prefix "Vinculação : " appears only when neither an establishment nor a municipality is
    // given.
    qrlInfoAdicional->text =
        selecaoEstabMun(unidadeId, codMun, indVinc, QStringLiteral("Vinculação : "), informacao);
}

bool TfrmRlProfPorTpVinculacao::abreMestre() { return m_dm.AbreRlTiposVinculacao(m_unidadeId, m_codMun, m_indVinc); }
void TfrmRlProfPorTpVinculacao::proximoMestre(TInfoRl& linha) { m_dm.ProximoTipoVinculacao(linha); }

void TfrmRlProfPorTpVinculacao::imprimeMestre(const TInfoRl& m)
{
    const QString barra = QStringLiteral("  /  ");
    const QString hifen = QStringLiteral("-");
    qrlLegendas[0]->text = QStringLiteral("Vinculação / Tipo / SubTipo :");
    // Three pairs on one line: fields 1, A, 2, B, 3, C print as "1-A  /  2-B  /  3-C".
    qrlMestre[0]->text = m.valor1 + hifen + m.valor2 + barra + m.valor3 + hifen + m.valor4 + barra + m.valor5 + hifen + m.valor6;
}

QList<TInfoRl> TfrmRlProfPorTpVinculacao::leDetalhe(const TInfoRl& m)
{
    // The key is the first field of each pair, joined without a separator in the printed order:
    // "01", "02" and "03" give "010203". It goes before the filters, unlike in AbreRlProfPorCbo.
    return m_dm.AbreRlProfPorVinculacao(m.valor1 + m.valor3 + m.valor5, m_unidadeId, m_codMun);
}

QStringList TfrmRlProfPorTpVinculacao::celulas(const TInfoRl& d)
{
    // Five texts for five columns; CBO takes the last two fields.
    return {d.valor1, d.valor2, d.valor3, d.valor4, d.valor5 + kSep + d.valor6};
}

}  // namespace reports
