/*
 * Prints two establishment lists, therapeutic residences and outsourced services, as detail lines
 * under establishment headings. Prepara stores the filters, openRows passes them to the query and
 * fetchRow overwrites m_linha, whose fields then feed the group keys, the headings and printRow
 * alike. Both reports read ahead, so a heading finds its row already in m_linha. They differ in
 * how they show the municipality: the residences have a group that starts a new page, the services
 * a line in ChildBand1.
 */
#include "reports/rl_estab_por_assunto.h"

#include "foundation/dm_consultas.h"

namespace reports {

namespace {

// Shortens the calls to ListReport::rotuloFixo; without the last two arguments it gives an empty
// label in normal weight, as the detail lines need.
report::Label* rotulo(report::Band* b, const QString& nome, double x, double y, double largura,
                      const QString& texto = {}, bool negrito = false)
{
    return ListReport::rotuloFixo(b, nome, x, y, largura, texto, negrito);
}

const QString kSep = QStringLiteral(" - ");

}  // namespace

// ---- TfrmRlEstabporResidTerapeutica ----------------------------------------------

TfrmRlEstabporResidTerapeutica::TfrmRlEstabporResidTerapeutica(TdmConsultas& dm, QObject* owner)
    : ListReport(RowStyle::ReadAhead, owner), m_dm(dm)
{
    qrlTituloRelat->text = QStringLiteral("Estabelecimentos por Residência Terapêutica");
    qrlInfoAdicional->text = QStringLiteral("Município");
    ChildBand1->enabled = false;
    SummaryBand1->enabled = false;

    // Added before the establishment group, which makes this the outer one; swapping the two
    // addGroup calls would reverse the nesting.
    qrgMunicipio = QuickRep1.addGroup(8, QStringLiteral("qrgMunicipio"), [this] { return m_linha.valor4; });
    qrgMunicipio->forceNewPage = true;
    m_municipio = rotulo(qrgMunicipio, QStringLiteral("qrlMunicipio"), 1, 2, 188, {}, true);
    // With no filter m_ultimoMunicipio starts empty, so a first row with code 120001 prints the
    // heading and is remembered. With the filter 120001 the codes already match and print becomes
    // false.
    qrgMunicipio->beforePrint = [this](bool& print) {
        // Under a municipality filter the heading never prints: the rows
        // all belong to the municipality already named.
        print = m_linha.valor4 != m_ultimoMunicipio;
        if (!print)
            return;
        m_ultimoMunicipio = m_linha.valor4;
        m_municipio->text = QStringLiteral("MUNICÍPIO : IBGE : ") + m_linha.valor4 + kSep + m_linha.valor1;
    };

    // The heading breaks whenever valor2 changes, so the query has to return the rows of an
    // establishment together.
    qrgEstabelecimento = QuickRep1.addGroup(14, QStringLiteral("qrgEstabelecimento"), [this] { return m_linha.valor2; });
    m_estab = rotulo(qrgEstabelecimento, QStringLiteral("qrlEstabelecimento"), 1, 1, 188, {}, true);
    struct Titulo {
        const char* nome;
        const char* texto;
        double x, largura;
    };
    // Each x matches a detail label created below, and each column ends before the next begins:
    // Número covers 2 to 16 and the name starts at 17. Change a column in both places.
    static const Titulo titulos[] = {{"lblNumero", "Número", 2, 14},
                                     {"lblNome", "Nome de Referência", 17, 45},
                                     {"lblMasc", "Masc.", 63, 11},
                                     {"lblFem", "Fem.", 75, 11},
                                     {"lblProfissional", "Profissional ou Responsável Técnico", 88, 64},
                                     {"lblAtivacao", "Ativação", 153, 18},
                                     {"lblDesativacao", "Desativação", 172, 17}};
    // The captions contain accented letters and so go through fromUtf8; the component names are
    // plain ASCII, for which QLatin1String is enough.
    for (const Titulo& t : titulos)
        rotulo(qrgEstabelecimento, QLatin1String(t.nome), t.x, 9, t.largura, QString::fromUtf8(t.texto), true);
    // Stands at 5.5, above the captions at 9, and spans 63 to 87 so that it covers both the Masc.
    // and Fem. columns.
    rotulo(qrgEstabelecimento, QStringLiteral("lblMoradores"), 63, 5.5, 24, QStringLiteral("Qtde Moradores"), true);
    qrgEstabelecimento->frameSides = report::BottomSide;
    qrgEstabelecimento->beforePrint = [this](bool&) { m_estab->text = m_linha.valor2 + kSep + m_linha.valor3; };

    DetailBand1->height = 5;
    m_numero = rotulo(DetailBand1, QStringLiteral("qrlNumero"), 2, 0.5, 14);
    m_nome = rotulo(DetailBand1, QStringLiteral("qrlNome"), 17, 0.5, 45);
    m_masc = rotulo(DetailBand1, QStringLiteral("qrlMasc"), 63, 0.5, 11);
    m_fem = rotulo(DetailBand1, QStringLiteral("qrlFem"), 75, 0.5, 11);
    m_prof = rotulo(DetailBand1, QStringLiteral("qrlProfissional"), 88, 0.5, 64);
    m_ativacao = rotulo(DetailBand1, QStringLiteral("qrlAtivacao"), 153, 0.5, 18);
    m_desativacao = rotulo(DetailBand1, QStringLiteral("qrlDesativacao"), 172, 0.5, 17);
}

// The two codes go to the query; selecao is printed as given, in place of the text set by the
// constructor.
void TfrmRlEstabporResidTerapeutica::Prepara(const QString& unidadeId, const QString& codMun, const QString& selecao)
{
    m_unidadeId = unidadeId;
    m_codMun = codMun;
    qrlInfoAdicional->text = selecao;
}

// Preloading the filter's code is what holds back the heading in a filtered list. The row is
// cleared so that the group keys keep nothing from an earlier run.
void TfrmRlEstabporResidTerapeutica::resetCounters()
{
    m_ultimoMunicipio = m_codMun;
    m_linha = TInfoRl{};
}

bool TfrmRlEstabporResidTerapeutica::openRows()
{
    return m_dm.AbreRlEstabPorResidTerap(m_unidadeId, m_codMun);
}

// valor2 is both the establishment group's key and the end marker, so a row without it would end
// the list.
bool TfrmRlEstabporResidTerapeutica::fetchRow()
{
    m_dm.ProximoEstabPorResidTerap(m_linha);
    return !m_linha.valor2.isEmpty();
}

void TfrmRlEstabporResidTerapeutica::printRow(bool&)
{
    m_numero->text = m_linha.valor5;
    m_nome->text = m_linha.valor6;
    m_masc->text = m_linha.valor8;
    m_fem->text = m_linha.valor9;
    // The name is cut at 30 characters; with the 9 of the separator, at most 39 characters precede
    // the CBO code.
    m_prof->text = m_linha.valor10.left(30) + QStringLiteral(" - CBO : ") + m_linha.valor11;
    m_ativacao->text = m_linha.valor12;
    m_desativacao->text = m_linha.valor13;
}

// ---- TfrmRlSrvTerceirizado ----------------------------------------------------------

// Read ahead: the page's municipality line needs the row the page begins
// with before that row prints.
TfrmRlSrvTerceirizado::TfrmRlSrvTerceirizado(TdmConsultas& dm, QObject* owner)
    : ListReport(RowStyle::ReadAhead, owner), m_dm(dm)
{
    qrlTituloRelat->text = QStringLiteral("Estabelecimentos com Serviços Terceirizados");
    SummaryBand1->enabled = false;
    // The page's municipality: that of the row the page begins with.
    m_municipio = rotulo(ChildBand1, QStringLiteral("qrlMunicipio"), 1, 1, 188, {}, true);
    // Bound to the page's band and not to a group, so a change of municipality further down the
    // page leaves this line as it is.
    ChildBand1->beforePrint = [this](bool&) {
        m_municipio->text = QStringLiteral("Município : IBGE : ") + m_linha.valor1 + kSep +
                            m_dm.BuscaNomeMunicipio(m_linha.valor1);
    };

    qrgEstabelecimento = QuickRep1.addGroup(11, QStringLiteral("qrgEstabelecimento"), [this] { return m_linha.valor2; });
    m_estab = rotulo(qrgEstabelecimento, QStringLiteral("qrlEstabelecimento"), 1, 1.5, 188, {}, true);
    rotulo(qrgEstabelecimento, QStringLiteral("lblServico"), 4, 6, 70, QStringLiteral("Serviço Especializado"), true);
    rotulo(qrgEstabelecimento, QStringLiteral("lblClassificacao"), 76, 6, 80, QStringLiteral("Classificação"), true);
    rotulo(qrgEstabelecimento, QStringLiteral("lblPrestador"), 158, 6, 32, QStringLiteral("Prestador"), true);
    qrgEstabelecimento->beforePrint = [this](bool&) {
        m_estab->text = QStringLiteral("KUVE : ") + m_linha.valor2 + kSep + m_linha.valor3;
    };

    DetailBand1->height = 5;
    m_servico = rotulo(DetailBand1, QStringLiteral("qrlServico"), 4, 0.5, 70);
    m_classificacao = rotulo(DetailBand1, QStringLiteral("qrlClassificacao"), 76, 0.5, 80);
    m_prestador = rotulo(DetailBand1, QStringLiteral("qrlPrestador"), 158, 0.5, 32);
}

void TfrmRlSrvTerceirizado::Prepara(const QString& unidadeId, const QString& codMun, const QString& selecao)
{
    m_unidadeId = unidadeId;
    m_codMun = codMun;
    qrlInfoAdicional->text = selecao;
}

// This class does not override resetCounters, so the old row is cleared here, before the query
// opens.
bool TfrmRlSrvTerceirizado::openRows()
{
    m_linha = TInfoRl{};
    return m_dm.AbreRlSrvTerceirizado(m_unidadeId, m_codMun);
}

// As in the residence list, an empty valor2 means that there are no more rows.
bool TfrmRlSrvTerceirizado::fetchRow()
{
    m_dm.ProximoSrvTerceirizado(m_linha);
    return !m_linha.valor2.isEmpty();
}

// The two halves of a text lie three fields apart: valor4 goes with valor7 and valor5 with valor8.
// The provider, valor6, stands alone.
void TfrmRlSrvTerceirizado::printRow(bool&)
{
    m_servico->text = m_linha.valor4 + kSep + m_linha.valor7;
    m_classificacao->text = m_linha.valor5 + kSep + m_linha.valor8;
    m_prestador->text = m_linha.valor6;
}

}  // namespace reports
