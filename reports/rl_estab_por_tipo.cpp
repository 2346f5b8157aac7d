/*
 * Prints three establishment lists, by type, by level of care and by equipment type, on a common
 * base that supplies the municipality heading. The base constructor adds the outer group, and each
 * derived constructor then adds an inner group and the detail labels. Prepara must store the
 * filters first, because resetCounters derives the remembered municipality from m_codMun and
 * openRows hands the filters to the query. From then on fetchRow refills m_linha, which the inner
 * group keys, their headings and printRow read.
 */
#include "reports/rl_estab_por_tipo.h"

#include "foundation/dm_consultas.h"

namespace reports {

namespace {

const QString kSep = QStringLiteral(" - ");

}  // namespace

// ---- ListaPorMunicipio ---------------------------------------------------------------

ListaPorMunicipio::ListaPorMunicipio(TdmConsultas& dm, const QString& prefixo, QObject* owner)
    : ListReport(RowStyle::ReadAhead, owner), m_dm(dm)
{
    // Both bands are off because the lists that need captions put them in their inner group
    // heading, and none of the three prints a total.
    ChildBand1->enabled = false;
    SummaryBand1->enabled = false;
    // The lambda defers codMunicipio() until printing, when m_linha holds a row. As this group is
    // added before those of the derived classes, it is the outermost.
    qrbDetail = QuickRep1.addGroup(7, QStringLiteral("qrbDetail"), [this] { return codMunicipio(); });
    qrlMunicipio = rotuloFixo(qrbDetail, QStringLiteral("qrlMunicipio"), 1, 1.5, 188, {}, true);
    qrbDetail->frameSides = report::BottomSide;
    // prefixo is captured by value because the handler outlives the constructor: the derived
    // classes pass a temporary, and a reference to it would dangle by the time a heading prints.
    qrbDetail->beforePrint = [this, prefixo](bool& print) {
        // Under a municipality filter the remembered code is already that
        // municipality's: no heading.
        print = mudouChave(codMunicipio(), m_ultimoMunicipio);
        qrlMunicipio->text = prefixo + codMunicipio() + kSep + nomeMunicipio();
    };
}

// With the filter 120001 the remembered code equals that of the first row and the heading is held
// back; with an empty filter the first code differs and its heading prints. Clearing m_linha drops
// the last row of an earlier run.
void ListaPorMunicipio::resetCounters()
{
    m_ultimoMunicipio = m_codMun;
    m_linha = TInfoRl{};
}

// ---- TfrmRlEstabporTipoSubTipo ---------------------------------------------------------

TfrmRlEstabporTipoSubTipo::TfrmRlEstabporTipoSubTipo(TdmConsultas& dm, QObject* owner)
    : ListaPorMunicipio(dm, QStringLiteral("MUNICÍPIO : IBGE : "), owner)
{
    qrlTituloRelat->text = QStringLiteral("Relatório de Estabelecimento por Tipo");
    // The type group is nested in the municipality's: a new municipality
    // starts its types afresh even when its first type is the last one of
    // the municipality before.
    QRSubDetailEstab = QuickRep1.addGroup(6, QStringLiteral("QRSubDetailEstab"), [this] { return m_linha.valor5; });
    qrlTipo = rotuloFixo(QRSubDetailEstab, QStringLiteral("qrlTipo"), 3, 1, 186, {}, true);
    QRSubDetailEstab->beforePrint = [this](bool&) {
        qrlTipo->text = QStringLiteral("TIPO : ") + m_linha.valor5 + QStringLiteral(" - ") + m_linha.valor6;
    };
    DetailBand1->height = 5;
    qrlEstab = rotuloFixo(DetailBand1, QStringLiteral("qrlEstab"), 8, 0.5, 180);
}

// Has to run before printing, since resetCounters and openRows read what is stored here.
// informacao is shown on the information line and does not filter.
void TfrmRlEstabporTipoSubTipo::Prepara(const QString& unidadeId, const QString& codMun, const QString& informacao)
{
    m_unidadeId = unidadeId;
    m_codMun = codMun;
    qrlInfoAdicional->text = informacao;
}

bool TfrmRlEstabporTipoSubTipo::openRows()
{
    return m_dm.AbreRlEstabPorTipo(m_unidadeId, m_codMun);
}

// valor7 is not printed in this list; it is tested as the end marker, and an empty one stops the
// report.
bool TfrmRlEstabporTipoSubTipo::fetchRow()
{
    m_dm.ProximoEstabPorTipo(m_linha);
    return !m_linha.valor7.isEmpty();
}

// The type is left out of the line because the heading above already shows it, from valor5 and
// valor6.
void TfrmRlEstabporTipoSubTipo::printRow(bool&)
{
    qrlEstab->text = m_linha.valor2 + kSep + m_linha.valor3;
}

// ---- TfrmRlEstabporNivelAtencao --------------------------------------------------------

TfrmRlEstabporNivelAtencao::TfrmRlEstabporNivelAtencao(TdmConsultas& dm, QObject* owner)
    : ListaPorMunicipio(dm, QStringLiteral("MUNICÍPIO : IBGE : "), owner)
{
    qrlTituloRelat->text = QStringLiteral("Relatório de Estabelecimentos por Nível de Atenção");
    // One heading per establishment (its id: two establishments never
    // share their lines).
    QRSubDetailEstab = QuickRep1.addGroup(11, QStringLiteral("QRSubDetailEstab"), [this] { return m_linha.valor7; });
    qrlEstab = rotuloFixo(QRSubDetailEstab, QStringLiteral("qrlEstab"), 3, 1, 186, {}, true);
    // The captions sit inside the group heading and so repeat for each establishment. Their left
    // positions 8, 50 and 152 match the detail labels below and have to change with them.
    rotuloFixo(QRSubDetailEstab, QStringLiteral("lblNivel"), 8, 6, 40, QStringLiteral("Nível de Atenção"), true);
    rotuloFixo(QRSubDetailEstab, QStringLiteral("lblAtividade"), 50, 6, 100, QStringLiteral("Atividade"), true);
    rotuloFixo(QRSubDetailEstab, QStringLiteral("lblGestao"), 152, 6, 36, QStringLiteral("Gestão"), true);
    QRSubDetailEstab->beforePrint = [this](bool&) { qrlEstab->text = m_linha.valor2 + kSep + m_linha.valor3; };
    DetailBand1->height = 5;
    qrlNivel = rotuloFixo(DetailBand1, QStringLiteral("qrlNivel"), 8, 0.5, 40);
    qrlAtividade = rotuloFixo(DetailBand1, QStringLiteral("qrlAtividade"), 50, 0.5, 100);
    qrlGestao = rotuloFixo(DetailBand1, QStringLiteral("qrlGestao"), 152, 0.5, 36);
}

// Unlike the other two lists this one takes a third filter, gestao, which goes to the query
// unchanged.
void TfrmRlEstabporNivelAtencao::Prepara(const QString& unidadeId, const QString& codMun, const QString& gestao,
                                         const QString& informacao)
{
    m_unidadeId = unidadeId;
    m_codMun = codMun;
    m_gestao = gestao;
    qrlInfoAdicional->text = informacao;
}

bool TfrmRlEstabporNivelAtencao::openRows()
{
    return m_dm.AbreRlEstabPorNivelAtencao(m_unidadeId, m_codMun, m_gestao);
}

// valor7 serves twice, as the key of the establishment group and as the end marker when it is
// empty.
bool TfrmRlEstabporNivelAtencao::fetchRow()
{
    m_dm.ProximoEstabPorNivelAtencao(m_linha);
    return !m_linha.valor7.isEmpty();
}

void TfrmRlEstabporNivelAtencao::printRow(bool&)
{
    const QString& nivel = m_linha.valor5;
    // Codes other than 1 and 2, the empty one included, print a blank cell and the row still
    // appears. A row with valor5 "2" and valor8 "1" reads HOSPITALAR and ESTADUAL.
    qrlNivel->text = nivel == QLatin1String("1")   ? QStringLiteral("AMBULATORIAL")
                     : nivel == QLatin1String("2") ? QStringLiteral("HOSPITALAR")
                                                   : QString();
    qrlAtividade->text = m_linha.valor6;
    const QString& gestao = m_linha.valor8;
    qrlGestao->text = gestao == QLatin1String("1")   ? QStringLiteral("ESTADUAL")
                      : gestao == QLatin1String("2") ? QStringLiteral("MUNICIPAL")
                                                     : QString();
}

// ---- TfrmRlTipodeEquipporEstab ---------------------------------------------------------

TfrmRlTipodeEquipporEstab::TfrmRlTipodeEquipporEstab(TdmConsultas& dm, QObject* owner)
    : ListaPorMunicipio(dm, QStringLiteral("MUNICÍPIO : "), owner)
{
    qrlTituloRelat->text = QStringLiteral("Quantitativo de Tipos de Equipamentos por Estabelecimento");
    // The key is valor7 while the heading shows valor2 and valor3, so two establishments with the
    // same name still get separate headings.
    QRSubDetailEstab = QuickRep1.addGroup(11, QStringLiteral("QRSubDetailEstab"), [this] { return m_linha.valor7; });
    qrlEstab = rotuloFixo(QRSubDetailEstab, QStringLiteral("qrlEstab"), 3, 1, 186, {}, true);
    rotuloFixo(QRSubDetailEstab, QStringLiteral("lblTipoEquip"), 8, 6, 110, QStringLiteral("TIPO DE EQUIPAMENTO"), true);
    rotuloFixo(QRSubDetailEstab, QStringLiteral("lblExistente"), 120, 6, 32, QStringLiteral("TOTAL EXISTENTE"), true,
           Qt::AlignRight);
    rotuloFixo(QRSubDetailEstab, QStringLiteral("lblEmUso"), 156, 6, 32, QStringLiteral("TOTAL EM USO"), true,
           Qt::AlignRight);
    QRSubDetailEstab->beforePrint = [this](bool&) {
        qrlEstab->text = QStringLiteral("KUVE : ") + m_linha.valor2 + kSep + m_linha.valor3;
    };
    DetailBand1->height = 5;
    qrlTipoEquip = rotuloFixo(DetailBand1, QStringLiteral("qrlTipoEquip"), 8, 0.5, 110);
    // Right-aligned in the same boxes as their captions, 120 to 152 and 156 to 188, so that the
    // figures line up under the titles by their last digit.
    qrlExistente = rotuloFixo(DetailBand1, QStringLiteral("qrlExistente"), 120, 0.5, 32, {}, false, Qt::AlignRight);
    qrlEmUso = rotuloFixo(DetailBand1, QStringLiteral("qrlEmUso"), 156, 0.5, 32, {}, false, Qt::AlignRight);
}

void TfrmRlTipodeEquipporEstab::Prepara(const QString& unidadeId, const QString& codMun, const QString& informacao)
{
    m_unidadeId = unidadeId;
    m_codMun = codMun;
    qrlInfoAdicional->text = informacao;
}

bool TfrmRlTipodeEquipporEstab::openRows()
{
    return m_dm.AbreRlTipoEquipPorEstab(m_unidadeId, m_codMun);
}

// An empty valor7 ends the list here too, so the group key is never blank on a printed row.
bool TfrmRlTipodeEquipporEstab::fetchRow()
{
    m_dm.ProximoTipoEquipPorEstab(m_linha);
    return !m_linha.valor7.isEmpty();
}

// Both totals arrive as text in the row and are printed unchanged; nothing is added up here, so
// the counting has to be done before the row is fetched.
void TfrmRlTipodeEquipporEstab::printRow(bool&)
{
    qrlTipoEquip->text = m_linha.valor4 + kSep + m_linha.valor5;
    qrlExistente->text = m_linha.valor8;
    qrlEmUso->text = m_linha.valor9;
}

}  // namespace reports
