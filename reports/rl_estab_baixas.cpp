/*
 * Prints two lists: the deactivated establishments under municipality headings, and the deleted
 * ones as a flat table. Both work through the hooks of ListReport: openRows starts a query in the
 * TdmConsultas object, fetchRow refills one row member and tells whether it holds data, and
 * printRow copies that member into labels. The municipality heading reads the same row member, so
 * it names the municipality of the row it stands above. Prepara has to run before the first list
 * is printed, as it supplies the municipality filter.
 */
#include "reports/rl_estab_baixas.h"

#include "foundation/dm_consultas.h"

namespace reports {

namespace {

constexpr int kSecaoPrincipal = 1001000;

report::Font arial8(bool negrito) { return report::Font{QStringLiteral("Arial"), 8, negrito}; }

}  // namespace

// ---- TfrmRlEstabDesativados -------------------------------------------------------

TfrmRlEstabDesativados::TfrmRlEstabDesativados(TdmConsultas& dm, QObject* owner)
    : ListReport(RowStyle::FetchOnNeed, owner), m_dm(dm)
{
    qrlTituloRelat->text = QStringLiteral("Relatório de Estabelecimentos Desativados");
    // The column captions go under each municipality heading.
    ChildBand1->enabled = false;
    // The municipality heading: a group on the managing municipality,
    // printed before the first establishment of each one.
    QRBand1 = QuickRep1.addGroup(14, QStringLiteral("QRBand1"), [this] { return m_estab.codmungest; });
    qrlMunicipio = rotuloFixo(QRBand1, QStringLiteral("qrlMunicipio"), 1, 1.5, 187, {}, true);
    QRBand1->addLabel(QStringLiteral("lblEstabelecimento"), 4, 8, QStringLiteral("Estabelecimento"), arial8(true));
    QRBand1->addLabel(QStringLiteral("lblMotivo"), 120, 8, QStringLiteral("Motivo"), arial8(true));
    // Runs per heading and not per row, so the name lookup is made once for each group of equal
    // codmungest.
    QRBand1->beforePrint = [this](bool&) {
        m_ultimoMunicipio = m_estab.codmungest;
        qrlMunicipio->text = QStringLiteral("Município : IBGE : ") + m_ultimoMunicipio + QStringLiteral(" - ") +
                             m_dm.BuscaNomeMunicipio(m_ultimoMunicipio);
    };
    QRBand1->frameSides = report::BottomSide;
    DetailBand1->height = 5;
    // Both detail labels share their left positions, 4 and 120, with the captions in the heading;
    // move them together.
    qrlEstabelecimento = rotuloFixo(DetailBand1, QStringLiteral("qrlEstabelecimento"), 4, 0.5, 112);
    qrlMotivo = rotuloFixo(DetailBand1, QStringLiteral("qrlMotivo"), 120, 0.5, 69);
    qrlTotalTitulo->text = QStringLiteral("Total de Estabelecimentos : ");
    qrlTotal->left = 50;
}

// The query is filtered by codMun; selecao is display text. With an empty codMun the information
// line stays blank, whatever selecao holds.
void TfrmRlEstabDesativados::Prepara(const QString& codMun, const QString& selecao)
{
    m_codMun = codMun;
    qrlInfoAdicional->text = codMun.isEmpty() ? QString() : QStringLiteral("Município : ") + selecao;
}

void TfrmRlEstabDesativados::resetCounters()
{
    m_ultimoMunicipio.clear();
}

bool TfrmRlEstabDesativados::openRows()
{
    return m_dm.AbreRlEstabDesativados(m_codMun);
}

// An empty unidade_id after the fetch marks the end of the rows.
bool TfrmRlEstabDesativados::fetchRow()
{
    m_dm.ProximoEstabelecimentoRl(kSecaoPrincipal, m_estab);
    return !m_estab.unidade_id.isEmpty();
}

void TfrmRlEstabDesativados::printRow(bool&)
{
    qrlEstabelecimento->text = m_estab.kuve + QStringLiteral(" - ") + m_estab.nome_fanta;
    qrlMotivo->text = m_dm.BuscaDescMotivoDesab(m_estab.cd_motivo_desab);
}

void TfrmRlEstabDesativados::printSummary()
{
    qrlTotal->text = QString::number(nLinhas);
}

// ---- TfrmRlEstabExcluidos ---------------------------------------------------------

TfrmRlEstabExcluidos::TfrmRlEstabExcluidos(TdmConsultas& dm, QObject* owner)
    : ListReport(RowStyle::FetchOnNeed, owner), m_dm(dm)
{
    qrlTituloRelat->text = QStringLiteral("Estabelecimentos Excluídos");
    qrlInfoAdicional->text.clear();
    qrlNome = addColumn(QStringLiteral("Nome"), QStringLiteral("NOME FANTASIA"), 2, 100);
    qrlKuve = addColumn(QStringLiteral("Kuve"), QStringLiteral("KUVE"), 104, 15);
    qrlData = addColumn(QStringLiteral("Data"), QStringLiteral("Data"), 121, 16);
    qrlUsuario = addColumn(QStringLiteral("Usuario"), QStringLiteral("Usuário"), 139, 26);
    qrlMaquina = addColumn(QStringLiteral("Maquina"), QStringLiteral("Máquina"), 167, 22);
    qrlTotalTitulo->text = QStringLiteral("TOTAL: ");
    qrlTotal->left = 20;
}

bool TfrmRlEstabExcluidos::openRows()
{
    return m_dm.AbreRlEstabExcluidos();
}

// The KUVE in valor1 doubles as the end marker: an empty one ends the list.
bool TfrmRlEstabExcluidos::fetchRow()
{
    m_dm.ProximoEstabExcluido(m_linha);
    return !m_linha.valor1.isEmpty();
}

// Name and user are cut at 55 and 12 characters: a 60-character name prints its first 55, a
// shorter one prints whole.
void TfrmRlEstabExcluidos::printRow(bool&)
{
    qrlNome->text = m_linha.valor3.left(55);
    qrlKuve->text = m_linha.valor1;
    qrlData->text = m_linha.valor4;
    qrlUsuario->text = m_linha.valor5.left(12);
    qrlMaquina->text = m_linha.valor2;
}

void TfrmRlEstabExcluidos::printSummary()
{
    // With no rows the total band is switched off instead of showing 0.
    SummaryBand1->enabled = nLinhas > 0;
    qrlTotal->text = QString::number(nLinhas);
}

}  // namespace reports
