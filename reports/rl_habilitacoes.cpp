/*
 * Builds three printed lists from query rows that arrive one at a time in a TInfoRl record: grants
 * per establishment, KUVE codes that are not valid, and contracts per CNPJ. The constructors lay
 * out bands and labels and attach the callbacks that fill the group headings, and Prepara stores
 * the filters before a run. openRows then opens the query, fetchRow overwrites m_linha and reports
 * whether a row came, and printRow copies it into the detail labels. Headings and rows share that
 * one record, so the key field tested in fetchRow decides where a list ends.
 */
#include "reports/rl_habilitacoes.h"

#include "foundation/dm_consultas.h"

namespace reports {

namespace {

const QString kSep = QStringLiteral(" - ");

// "YYYYMM" as "MM/YYYY"; an empty competence reads "/".
QString mesAno(const QString& cmpt) { return cmpt.mid(4, 2) + QLatin1Char('/') + cmpt.left(4); }

struct Familia {
    int codigo;
    const char* titulo;
    const char* coluna;
};

// One entry per report code that gives the form its own title and first column caption. The texts
// are narrow UTF-8 literals and must go through QString::fromUtf8, or the accents are lost.
const Familia kFamilias[] = {
    {2011202, "Relatório de Estabelecimentos por Habilitação", "Habilitação"},
    {2011203, "Relatório de Estabelecimentos por Regra Contratual", "Regra Contratual"},
    {2011204, "Relatório de Estabelecimentos por Gestão/Metas", "Gestão/Metas"},
    {2011205, "Relatório de Estabelecimentos por Incentivos", "Incentivos"},
    {2011208, "Relatório de Estabelecimentos por Adesão", "Adesão"},
};

}  // namespace

// ---- TfrmRlEstabporHabilitacao ---------------------------------------------------------

TfrmRlEstabporHabilitacao::TfrmRlEstabporHabilitacao(TdmConsultas& dm, QObject* owner)
    : ListaPorMunicipio(dm, QStringLiteral("MUNICÍPIO : IBGE : "), owner)
{
    // The group is keyed on valor7, the same field whose emptiness ends the list in fetchRow,
    // while the heading itself shows valor2 and valor3.
    QRSubDetailEstab = QuickRep1.addGroup(11, QStringLiteral("QRSubDetailEstab"), [this] { return m_linha.valor7; });
    qrlEstab = rotuloFixo(QRSubDetailEstab, QStringLiteral("qrlEstab"), 3, 1, 186, {}, true);
    lblHabilitacao = rotuloFixo(QRSubDetailEstab, QStringLiteral("lblHabilitacao"), 5, 6, 82, {}, true);
    rotuloFixo(QRSubDetailEstab, QStringLiteral("lblTipo"), 88, 6, 18, QStringLiteral("Tipo"), true);
    rotuloFixo(QRSubDetailEstab, QStringLiteral("lblCmptInicial"), 107, 6, 22, QStringLiteral("Comp. Inicial"), true);
    rotuloFixo(QRSubDetailEstab, QStringLiteral("lblCmptFinal"), 130, 6, 22, QStringLiteral("Comp. Final"), true);
    rotuloFixo(QRSubDetailEstab, QStringLiteral("lblPortaria"), 153, 6, 22, QStringLiteral("Portaria"), true);
    lblLeito = rotuloFixo(QRSubDetailEstab, QStringLiteral("lblLeito"), 176, 6, 13, {}, true, Qt::AlignRight);
    // The heading depends on the current row, so its text is set just before the band prints; the
    // label is created empty.
    QRSubDetailEstab->beforePrint = [this](bool&) { qrlEstab->text = m_linha.valor2 + kSep + m_linha.valor3; };
    DetailBand1->height = 5;
    qrlHabilitacao = rotuloFixo(DetailBand1, QStringLiteral("qrlHabilitacao"), 5, 0.5, 82);
    qrlTipo = rotuloFixo(DetailBand1, QStringLiteral("qrlTipo"), 88, 0.5, 18);
    qrlCmptInicial = rotuloFixo(DetailBand1, QStringLiteral("qrlCmptInicial"), 107, 0.5, 22);
    qrlCmptFinal = rotuloFixo(DetailBand1, QStringLiteral("qrlCmptFinal"), 130, 0.5, 22);
    qrlPortaria = rotuloFixo(DetailBand1, QStringLiteral("qrlPortaria"), 153, 0.5, 22);
    qrlLeito = rotuloFixo(DetailBand1, QStringLiteral("qrlLeito"), 176, 0.5, 13, {}, false, Qt::AlignRight);
}

void TfrmRlEstabporHabilitacao::Prepara(int codigo, const QString& unidadeId, const QString& codMun,
                                        const QString& item, const QString& informacao)
{
    m_codigo = codigo;
    m_unidadeId = unidadeId;
    m_codMun = codMun;
    m_item = item;
    // The form can be prepared again for another code. printRow writes qrlLeito only for 2011202,
    // so without this clearing a value from an earlier run would repeat on each row of the next
    // report.
    lblLeito->text.clear();
    qrlLeito->text.clear();
    // The codes in the table are distinct, so at most one entry matches. The loop has to come
    // before the information line below, which reuses the caption set here.
    for (const Familia& f : kFamilias) {
        if (f.codigo != codigo)
            continue;
        qrlTituloRelat->text = QString::fromUtf8(f.titulo);
        lblHabilitacao->text = QString::fromUtf8(f.coluna);
    }
    if (codigo == 2011202)
        lblLeito->text = QStringLiteral("Leitos");
    // Only one filter is described, the establishment before the municipality before the item,
    // although openRows passes all three on. With both an establishment and a municipality given,
    // the line reads "Estab : " and informacao; with only an item under code 2011205 it reads
    // "Incentivos : " and informacao.
    if (!unidadeId.isEmpty())
        qrlInfoAdicional->text = QStringLiteral("Estab : ") + informacao;
    else if (!codMun.isEmpty())
        qrlInfoAdicional->text = QStringLiteral("Município : ") + informacao;
    else if (!item.isEmpty())
        qrlInfoAdicional->text = lblHabilitacao->text + QStringLiteral(" : ") + informacao;
    else
        qrlInfoAdicional->text.clear();
}

bool TfrmRlEstabporHabilitacao::openRows()
{
    return m_dm.AbreRlEstabPorHabilitacao(m_codigo, m_unidadeId, m_codMun, m_item);
}

bool TfrmRlEstabporHabilitacao::fetchRow()
{
    // The query fills the shared record in place, and a record with an empty valor7 is taken as
    // the end of the rows.
    m_dm.ProximoEstabPorHabilitacao(m_linha);
    return !m_linha.valor7.isEmpty();
}

void TfrmRlEstabporHabilitacao::printRow(bool&)
{
    qrlHabilitacao->text = m_linha.valor5 + kSep + m_linha.valor6;
    // Only "1" is FEDERAL; any other value, an empty one included, prints as LOCAL.
    qrlTipo->text = m_linha.valor8 == QLatin1String("1") ? QStringLiteral("FEDERAL") : QStringLiteral("LOCAL");
    // A competence of "202403" prints as "03/2024".
    qrlCmptInicial->text = mesAno(m_linha.valor9);
    qrlCmptFinal->text = mesAno(m_linha.valor10);
    qrlPortaria->text = m_linha.valor11;
    if (m_codigo == 2011202)
        qrlLeito->text = m_linha.valor12;
}

// ---- TfrmRlKuveNaoValidos --------------------------------------------------------------

TfrmRlKuveNaoValidos::TfrmRlKuveNaoValidos(TdmConsultas& dm, QObject* owner)
    : ListReport(RowStyle::FetchOnNeed, owner), m_dm(dm)
{
    qrlTituloRelat->text = QStringLiteral("Relação de KUVE não válidos");
    qrlInfoAdicional->text.clear();
    // The column captions sit in the group heading below, so they come back with each municipality
    // and the separate caption band is not needed.
    ChildBand1->enabled = false;
    QRBand1 = QuickRep1.addGroup(14, QStringLiteral("QRBand1"), [this] { return m_linha.valor1; });
    qrlMunicipio = rotuloFixo(QRBand1, QStringLiteral("qrlMunicipio"), 1, 1.5, 188, {}, true);
    rotuloFixo(QRBand1, QStringLiteral("lblKuve"), 4, 8, 120, QStringLiteral("KUVE"), true);
    rotuloFixo(QRBand1, QStringLiteral("lblStatus"), 130, 8, 58, QStringLiteral("Status"), true);
    QRBand1->frameSides = report::BottomSide;
    // The row carries only the municipality code, so the name is looked up each time a heading
    // prints.
    QRBand1->beforePrint = [this](bool&) {
        qrlMunicipio->text = QStringLiteral("Município : IBGE : ") + m_linha.valor1 + kSep +
                             m_dm.BuscaNomeMunicipio(m_linha.valor1);
    };
    DetailBand1->height = 5;
    qrlKuve = rotuloFixo(DetailBand1, QStringLiteral("qrlKuve"), 4, 0.5, 124);
    qrlStatus = rotuloFixo(DetailBand1, QStringLiteral("qrlStatus"), 130, 0.5, 58);

    // The total, then the legend of the statuses.
    SummaryBand1->height = 36;
    // printSummary writes the caption and the number together into qrlTotal, so the separate title
    // label stays blank.
    qrlTotalTitulo->text.clear();
    qrlTotal->left = 4;
    // One entry is one printed line. Adjacent literals without a comma join into a single line, as
    // in the On-line and Expirado entries, while the last entry is a line of its own that
    // continues the one before it.
    static const char* const legenda[] = {
        "Legenda :",
        "On-line                            => KUVE gerado a partir do site KUVE e que ainda não foi exportado para o "
        "Ventrix",
        "Expirado                         => KUVE gerado pelo KUVE on-line que não foi exportado para o Ventrix no "
        "prazo de 30 dias",
        "Desativado                     => KUVE que foi desativado no sistema local e exportado para o Ventrix",
        "Não consta no arquivo => Não consta informação do KUVE no arquivo de KUVE válidos/expirados para competência",
        "vigente na base local",
    };
    double y = 8;
    int n = 0;
    for (const char* linha : legenda) {
        ++n;
        rotuloFixo(SummaryBand1, QStringLiteral("qrlLegenda%1").arg(n), 4, y, 186,
                                  QString::fromUtf8(linha), n == 1);
        y += 4.5;
    }
}

void TfrmRlKuveNaoValidos::Prepara(const QString& codMun)
{
    m_codMun = codMun;
}

bool TfrmRlKuveNaoValidos::openRows()
{
    // Drops the last row of an earlier run, so the group key and the heading do not start from old
    // data.
    m_linha = TInfoRl{};
    return m_dm.AbreRlCodigosNaoValidos(m_codMun);
}

bool TfrmRlKuveNaoValidos::fetchRow()
{
    m_dm.ProximoCodigoNaoValido(m_linha);
    // The end test looks at the code in valor2, not at the group key in valor1, so a row with an
    // empty municipality does not end the list.
    return !m_linha.valor2.isEmpty();
}

void TfrmRlKuveNaoValidos::printRow(bool&)
{
    qrlKuve->text = m_linha.valor2 + kSep + m_linha.valor3;
    const QString& s = m_linha.valor4;
    // The wording has to match the legend in the summary. Any status other than "2", "3" or "4",
    // an empty one included, falls to the last text.
    qrlStatus->text = s == QLatin1String("2")   ? QStringLiteral("Desativado")
                      : s == QLatin1String("3") ? QStringLiteral("On-line")
                      : s == QLatin1String("4") ? QStringLiteral("Expirado")
                                                : QStringLiteral("Não consta no arquivo");
}

void TfrmRlKuveNaoValidos::printSummary()
{
    qrlTotal->text = QStringLiteral("Total : ") + QString::number(nLinhas);
}

// ---- TfrmRlContratosPorCNPJ ------------------------------------------------------------

TfrmRlContratosPorCNPJ::TfrmRlContratosPorCNPJ(TdmConsultas& dm, QObject* owner)
    : ListReport(RowStyle::ReadAhead, owner), m_dm(dm)
{
    qrlTituloRelat->text = QStringLiteral("Relatório de Contratos por CNPJ");
    ChildBand1->enabled = false;
    SummaryBand1->enabled = false;
    DetailBand = QuickRep1.addGroup(7, QStringLiteral("DetailBand1Cnpj"), [this] { return m_linha.valor1; });
    qrlCnpj = rotuloFixo(DetailBand, QStringLiteral("qrlCnpj"), 1, 1.5, 188, {}, true);
    DetailBand->frameSides = report::BottomSide;
    DetailBand->beforePrint = [this](bool&) {
        qrlCnpj->text = QStringLiteral("CNPJ : ") + m_linha.valor1 + kSep + m_linha.valor2;
    };
    // The count of the CNPJ's contracts closes its group and starts again.
    GroupFooterBand1 = DetailBand->addFooter(7, QStringLiteral("GroupFooterBand1"));
    qrlTotalContratos = rotuloFixo(GroupFooterBand1, QStringLiteral("qrlTotalContratos"), 4, 1, 120, {}, true);
    // The footer prints only the counter and no field of m_linha, so it does not matter which row
    // the record holds when the group closes.
    GroupFooterBand1->beforePrint = [this](bool&) {
        qrlTotalContratos->text = QStringLiteral("Total de contratos :  ") + QString::number(nContratos);
    };
    // The reset must wait until the footer has printed. With three contracts for one CNPJ,
    // printRow raises the count to 3, the footer shows 3, and the first row of the next CNPJ makes
    // it 1.
    GroupFooterBand1->afterPrint = [this](bool) { nContratos = 0; };

    // Each contract takes two lines: type and validity dates at 0.5, the trade name across the
    // width at 4.5.
    DetailBand1->height = 9;
    qrlTipoContrato = rotuloFixo(DetailBand1, QStringLiteral("qrlTipoContrato"), 4, 0.5, 60);
    qrlVigInicial = rotuloFixo(DetailBand1, QStringLiteral("qrlVigInicial"), 66, 0.5, 50);
    qrlVigFinal = rotuloFixo(DetailBand1, QStringLiteral("qrlVigFinal"), 120, 0.5, 50);
    qrlNomeFantasia = rotuloFixo(DetailBand1, QStringLiteral("qrlNomeFantasia"), 4, 4.5, 184);
}

void TfrmRlContratosPorCNPJ::Prepara(const QString& unidadeId, const QString& informacao)
{
    m_unidadeId = unidadeId;
    qrlInfoAdicional->text = informacao;
}

void TfrmRlContratosPorCNPJ::resetCounters()
{
    // Clears what an earlier run left behind, since a run that stops before its last footer would
    // leave a count for the next one to add to.
    nContratos = 0;
    m_linha = TInfoRl{};
}

bool TfrmRlContratosPorCNPJ::openRows()
{
    return m_dm.AbreRlContratosPorCnpj(m_unidadeId);
}

bool TfrmRlContratosPorCNPJ::fetchRow()
{
    m_dm.ProximoContratoPorCnpj(m_linha);
    return !m_linha.valor1.isEmpty();
}

void TfrmRlContratosPorCNPJ::printRow(bool&)
{
    // Only "C" is a CONTRATO; every other value prints as ADITIVO.
    qrlTipoContrato->text = QStringLiteral("Tipo Contrato: ") +
                            (m_linha.valor6 == QLatin1String("C") ? QStringLiteral("CONTRATO") : QStringLiteral("ADITIVO"));
    qrlVigInicial->text = QStringLiteral("Vig. Inicial: ") + m_linha.valor4;
    qrlVigFinal->text = QStringLiteral("Vig. Final: ") + m_linha.valor5;
    qrlNomeFantasia->text = QStringLiteral("Nome Fantasia: ") + m_linha.valor7;
    ++nContratos;
}

}  // namespace reports
