/*
 * Prints four list reports on the management of establishments and the care they provide: a
 * detailed list under municipality headings, a table of totals per municipality, and two tables
 * that repeat a code list inside each municipality. Constructors build the labels and Prepara
 * stores the filters; a run then goes through openRows, fetchRow, which loads a record into
 * m_linha and tells whether there was one, and printRow, which copies it into the labels. Group
 * headings read m_linha too, so they show the row loaded last. The last two reports share
 * TotaisPorItem, and their classes supply the list, the captions and the query for the counts.
 */
#include "reports/rl_gestao.h"

#include "foundation/dm_consultas.h"

namespace reports {

namespace {

// Identifiers passed to CarregaListaDominio: the first feeds TfrmRlTotGestaoDet, the other two
// TfrmRlTotAtendPrestado.
constexpr int kListaProgramas = 1001030;
constexpr int kListaAtendimentos = 1001040;
constexpr int kListaConvenios = 1001050;

const QString kSep = QStringLiteral(" - ");

}  // namespace

// ---- TfrmRlEstabPorGestao ----------------------------------------------------------

TfrmRlEstabPorGestao::TfrmRlEstabPorGestao(TdmConsultas& dm, QObject* owner)
    : ListReport(RowStyle::ReadAhead, owner), m_dm(dm)
{
    qrlTituloRelat->text = QStringLiteral("Relatório de Estabelecimentos por Gestão");
    ChildBand1->enabled = false;
    // A heading at each new municipality code, with the column captions.
    qrbDetail = QuickRep1.addGroup(14, QStringLiteral("qrbDetail"), [this] { return m_linha.valor1; });
    qrlMunicipio = rotuloFixo(qrbDetail, QStringLiteral("qrlMunicipio"), 1, 1.5, 188, {}, true);
    // The caption objects differ from the value labels of the detail band only in the case of
    // their first letter (lblKuve and LblKuve).
    rotuloFixo(qrbDetail, QStringLiteral("lblKuve"), 4, 8, 100, QStringLiteral("KUVE"), true);
    rotuloFixo(qrbDetail, QStringLiteral("lblGestao"), 150, 8, 39, QStringLiteral("GESTÃO"), true);
    qrbDetail->frameSides = report::BottomSide;
    // The heading text is set at print time because the municipality is known only once a row is
    // loaded; its name is looked up per heading, not per row.
    qrbDetail->beforePrint = [this](bool&) {
        qrlMunicipio->text = QStringLiteral("Município : IBGE : ") + m_linha.valor1 + kSep +
                             m_dm.BuscaNomeMunicipio(m_linha.valor1);
    };
    DetailBand1->height = 5;
    LblKuve = rotuloFixo(DetailBand1, QStringLiteral("LblKuve"), 4, 0.5, 144);
    LblGestao = rotuloFixo(DetailBand1, QStringLiteral("LblGestao"), 150, 0.5, 39);

    // Room for four total lines, 4.5 apart from 1.5 to 15. The inherited total title and value are
    // blanked below because these lines replace them.
    SummaryBand1->height = 22;
    qrlTotalTitulo->text.clear();
    qrlTotal->text.clear();
    qrlTotMunicipal = rotuloFixo(SummaryBand1, QStringLiteral("qrlTotMunicipal"), 4, 1.5, 120, {}, true);
    qrlTotEstadual = rotuloFixo(SummaryBand1, QStringLiteral("qrlTotEstadual"), 4, 6, 120, {}, true);
    qrlTotDupla = rotuloFixo(SummaryBand1, QStringLiteral("qrlTotDupla"), 4, 10.5, 120, {}, true);
    qrlTotGeral = rotuloFixo(SummaryBand1, QStringLiteral("qrlTotGeral"), 4, 15, 120, {}, true);
}

void TfrmRlEstabPorGestao::Prepara(const QString& escolha, const QString& codMun)
{
    m_escolha = escolha.trimmed();
    m_codMun = codMun;
}

// The information line is derived from m_escolha here, so Prepara has to run first. Clearing
// m_linha keeps the municipality of an earlier run out of the group key.
void TfrmRlEstabPorGestao::resetCounters()
{
    nEstadual = nMunicipal = nDupla = 0;
    m_linha = TInfoRl{};
    if (m_escolha == QLatin1String("1"))
        qrlInfoAdicional->text = QStringLiteral("Somente Gestão Estadual");
    else if (m_escolha == QLatin1String("2"))
        qrlInfoAdicional->text = QStringLiteral("Somente Gestão Municipal");
    else if (m_escolha == QLatin1String("3"))
        qrlInfoAdicional->text = QStringLiteral("Somente Gestão Dupla");
    else
        qrlInfoAdicional->text = QStringLiteral("Todas ");
}

bool TfrmRlEstabPorGestao::openRows()
{
    return m_dm.AbreRlEstabPorGestao(m_escolha, m_codMun);
}

// An empty valor4 marks the end of the rows; this report does not print that field.
bool TfrmRlEstabPorGestao::fetchRow()
{
    m_dm.ProximoEstabPorGestao(m_linha);
    return !m_linha.valor4.isEmpty();
}

void TfrmRlEstabPorGestao::printRow(bool&)
{
    LblKuve->text = m_linha.valor2 + kSep + m_linha.valor3;
    // The level is printed as received and then compared in exact capitals. Each row adds to
    // exactly one counter, so the three counters sum to the rows printed.
    LblGestao->text = m_linha.valor5;
    // An establishment without a known level counts as dual.
    if (m_linha.valor5 == QLatin1String("ESTADUAL"))
        ++nEstadual;
    else if (m_linha.valor5 == QLatin1String("MUNICIPAL"))
        ++nMunicipal;
    else
        ++nDupla;
}

void TfrmRlEstabPorGestao::printSummary()
{
    // A choice other than "1", "2" or "3", including an empty one, means all levels, matching the
    // last branch of resetCounters.
    const bool todas = m_escolha != QLatin1String("1") && m_escolha != QLatin1String("2") &&
                       m_escolha != QLatin1String("3");
    // A hidden total becomes an empty text rather than a removed label, so the others keep their
    // positions. With choice "2" only the municipal line shows; with "0" all four do.
    auto linha = [](bool mostra, const char* titulo, int n) {
        return mostra ? QString::fromUtf8(titulo) + QString::number(n) : QString();
    };
    qrlTotMunicipal->text = linha(todas || m_escolha == QLatin1String("2"), "Total da Gestão Municipal : ", nMunicipal);
    qrlTotEstadual->text = linha(todas || m_escolha == QLatin1String("1"), "Total da Gestão Estadual : ", nEstadual);
    qrlTotDupla->text = linha(todas || m_escolha == QLatin1String("3"), "Total da Gestão Dupla : ", nDupla);
    qrlTotGeral->text = linha(todas, "Total de Estabelecimentos : ", nLinhas);
}

// ---- TfrmRlTotGestao ---------------------------------------------------------------

TfrmRlTotGestao::TfrmRlTotGestao(TdmConsultas& dm, QObject* owner) : ListReport(RowStyle::ReadAhead, owner), m_dm(dm)
{
    qrlTituloRelat->text = QStringLiteral("Totalização de Gestão");
    SummaryBand1->enabled = false;
    qrlMunicipio = addColumn(QStringLiteral("Municipio"), QStringLiteral("Município"), 2, 90);
    qrlMunicipal = addColumn(QStringLiteral("Municipal"), QStringLiteral("Municipal"), 95, 22, Qt::AlignRight);
    qrlEstadual = addColumn(QStringLiteral("Estadual"), QStringLiteral("Estadual"), 119, 22, Qt::AlignRight);
    qrlDupla = addColumn(QStringLiteral("Dupla"), QStringLiteral("Dupla"), 143, 22, Qt::AlignRight);
    qrlTotal4 = addColumn(QStringLiteral("Total4"), QStringLiteral("Total"), 167, 22, Qt::AlignRight);
}

void TfrmRlTotGestao::Prepara(const QString& codMun, const QString& informacao)
{
    m_codMun = codMun;
    qrlInfoAdicional->text = informacao;
}

bool TfrmRlTotGestao::openRows()
{
    return m_dm.AbreRlTotGestao(m_codMun);
}

// The end of the rows is an empty municipality name in valor1.
bool TfrmRlTotGestao::fetchRow()
{
    m_dm.ProximoTotGestao(m_linha);
    return !m_linha.valor1.isEmpty();
}

void TfrmRlTotGestao::printRow(bool&)
{
    qrlMunicipio->text = m_linha.valor1;
    qrlMunicipal->text = m_linha.valor2;
    qrlEstadual->text = m_linha.valor3;
    qrlDupla->text = m_linha.valor4;
    qrlTotal4->text = m_linha.valor5;
}

// ---- TotaisPorItem -----------------------------------------------------------------

TotaisPorItem::TotaisPorItem(TdmConsultas& dm, QObject* owner) : ListReport(RowStyle::ReadAhead, owner), m_dm(dm)
{
    SummaryBand1->enabled = false;
    // Keyed on the code: two municipalities of one name are two groups.
    QRBand1 = QuickRep1.addGroup(7, QStringLiteral("QRBand1"), [this] { return m_linha.valor6; });
    qrlMunicipio = rotuloFixo(QRBand1, QStringLiteral("qrlMunicipio"), 1, 1.5, 188, {}, true);
    QRBand1->frameSides = report::BottomSide;
    // The group still breaks when its heading is suppressed; mostraMunicipio decides only whether
    // the band prints.
    QRBand1->beforePrint = [this](bool& print) {
        print = mostraMunicipio();
        qrlMunicipio->text = m_linha.valor1;
    };
}

// Creates the value labels, so a derived constructor must call it before a run, since printRow
// writes through these pointers. A missing title gives an empty caption, because value() tolerates
// a short list.
void TotaisPorItem::colunas(const QStringList& titulos)
{
    qrlItem = addColumn(QStringLiteral("Item"), titulos.value(0), 2, 90);
    qrlValor2 = addColumn(QStringLiteral("Valor2"), titulos.value(1), 95, 22, Qt::AlignRight);
    qrlValor3 = addColumn(QStringLiteral("Valor3"), titulos.value(2), 119, 22, Qt::AlignRight);
    qrlValor4 = addColumn(QStringLiteral("Valor4"), titulos.value(3), 143, 22, Qt::AlignRight);
    qrlValor5 = addColumn(QStringLiteral("Valor5"), titulos.value(4), 167, 22, Qt::AlignRight);
}

void TotaisPorItem::Prepara(const QString& codMun, const QString& informacao)
{
    m_codMun = codMun;
    qrlInfoAdicional->text = informacao;
}

void TotaisPorItem::resetCounters()
{
    m_linha = TInfoRl{};
    // One before the first entry, so that the first fetch lands on entry 0.
    m_indice = -1;
}

// The check for an empty list also protects fetchRow, which reads codigos.at(0) on its first call.
bool TotaisPorItem::openRows()
{
    // Without the list there is no line to print for any municipality.
    return m_listasCarregadas && !codigos.isEmpty() && m_dm.AbreRlTotGestao(m_codMun);
}

// Walks the list once per municipality. With three entries the calls are (0, false), (1, false),
// (2, false), then (0, true), so the query moves on only when the list wraps. The first call after
// opening does not advance.
bool TotaisPorItem::fetchRow()
{
    // The next entry of the same municipality, or entry 0 of the next one.
    const bool avanca = m_indice + 1 >= codigos.size();
    m_indice = avanca ? 0 : m_indice + 1;
    proximo(codigos.at(m_indice), avanca, m_linha);
    return !m_linha.valor1.isEmpty();
}

void TotaisPorItem::printRow(bool&)
{
    // textos runs parallel to codigos, so the same index gives the description of the code just
    // counted.
    qrlItem->text = textos.value(m_indice);
    qrlValor2->text = m_linha.valor2;
    qrlValor3->text = m_linha.valor3;
    qrlValor4->text = m_linha.valor4;
    qrlValor5->text = m_linha.valor5;
}

// ---- TfrmRlTotGestaoDet / TfrmRlTotAtendPrestado ---------------------------------------

TfrmRlTotGestaoDet::TfrmRlTotGestaoDet(TdmConsultas& dm, QObject* owner) : TotaisPorItem(dm, owner)
{
    qrlTituloRelat->text = QStringLiteral("Totalização de Gestão Analítico");
    colunas({QStringLiteral("Gestão"), QStringLiteral("Municipal"), QStringLiteral("Estadual"), QStringLiteral("Dupla"),
             QStringLiteral("Total")});
    // The list is read once, at construction, and reused by each run of this object. A failed load
    // is remembered and makes openRows return false.
    m_listasCarregadas = m_dm.CarregaListaDominio(kListaProgramas, codigos, textos);
}

void TfrmRlTotGestaoDet::proximo(const QString& codigo, bool avanca, TInfoRl& info)
{
    m_dm.ProximoTotGestaoDet(codigo, avanca, info);
}

TfrmRlTotAtendPrestado::TfrmRlTotAtendPrestado(TdmConsultas& dm, QObject* owner) : TotaisPorItem(dm, owner)
{
    qrlTituloRelat->text = QStringLiteral("Atendimentos Prestados");
    colunas({QStringLiteral("Atendimento"), QStringLiteral("PUV"), QStringLiteral("Particular"),
             QStringLiteral("Seguro Próprio"), QStringLiteral("Seguro Terceiros")});
    QStringList textosConvenios;
    // Both lists must load for the report to open; if the first fails, the second is not tried.
    // The agreement descriptions are dropped, as only their codes go to the query.
    m_listasCarregadas = m_dm.CarregaListaDominio(kListaAtendimentos, codigos, textos) &&
                         m_dm.CarregaListaDominio(kListaConvenios, convenios, textosConvenios);
}

// Passes all agreement codes on each call, so one record brings back the four counts of the care
// type.
void TfrmRlTotAtendPrestado::proximo(const QString& codigo, bool avanca, TInfoRl& info)
{
    m_dm.ProximoTotAtendPrestado(codigo, avanca, convenios, info);
}

}  // namespace reports
