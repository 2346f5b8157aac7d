/*
 * Builds three lists on top of the shared report forms, each fed row by row from the query module.
 * The address list fetches a row per detail band and adds up its counts in the municipality
 * footer. The two service lists keep one unread row in m_linha: headings compare it with the last
 * value printed, and the sub-detail bands print it and then load the next. An empty identifying
 * field marks the end of the rows. Prepara has to run before printing, as it stores the filters
 * used when the query opens.
 */
#include "reports/rl_listas_estabelecimentos.h"

#include "foundation/dm_consultas.h"
#include "reports/rotulo_arial.h"

namespace reports {

using report::px;

namespace {

report::Font arial(double tamanho, bool negrito = false) { return report::Font{QStringLiteral("Arial"), tamanho, negrito}; }

// With a positive width the label is passed through celula with that width; otherwise it is
// returned as added.
report::Label* rotulo(report::Band* b, const QString& nome, double x, double y, const QString& texto = {},
                      bool negrito = false, double largura = 0)
{
    report::Label* l = b->addLabel(nome, x, y, texto, arial(8, negrito));
    return largura > 0 ? celula(l, largura) : l;
}

constexpr int kSecaoPrincipal = 1001000;

}  // namespace

// ---- TfrmRlEndUnidades ------------------------------------------------------------------

TfrmRlEndUnidades::TfrmRlEndUnidades(TdmConsultas& dm, QObject* owner)
    : ListReport(RowStyle::FetchOnNeed, owner), m_dm(dm)
{
    qrlTituloRelat->text = QStringLiteral("Relação de Endereços das Unidades");
    ChildBand1->enabled = false;
    // The group expression is constant, so the group never breaks and one heading and one footer
    // cover the whole list. That suits a list filtered by a single municipality.
    qrgMunicipio = QuickRep1.addGroup(8, QStringLiteral("qrgMunicipio"), [] { return QString(); });
    rotulo(qrgMunicipio, QStringLiteral("lblMunicipio"), 1, 2, QStringLiteral("Município"), true);
    m_nomeMunicipio = rotulo(qrgMunicipio, QStringLiteral("qrlNmMunicipio"), 22, 2, {}, true, 160);
    qrgMunicipio->beforePrint = [this](bool& print) {
        // Without a municipality filter the heading is suppressed, but the counter is still reset,
        // since the footer uses it either way.
        print = !m_codMun.isEmpty();
        m_totalMunicipio = 0;
        if (print)
            m_nomeMunicipio->text = m_dm.BuscaNomeMunicipio(m_codMun);
    };
    qrbTotMunicipio = qrgMunicipio->addFooter(8, QStringLiteral("qrbTotMunicipio"));
    qrbTotMunicipio->frameSides = report::TopSide;
    rotulo(qrbTotMunicipio, QStringLiteral("lblTotMunicipio"), 1, 2, QStringLiteral("Total de Unidades do Município"), true);
    m_totMunicipio = rotulo(qrbTotMunicipio, QStringLiteral("qrlTotMunicipio"), 60, 2, {}, true);
    // Adds the group's count to TotalGeral even when the footer itself is not printed. Without
    // this step the summary would have nothing to show for an unfiltered list.
    qrbTotMunicipio->beforePrint = [this](bool& print) {
        print = !m_codMun.isEmpty();
        m_totMunicipio->text = QString::number(m_totalMunicipio);
        TotalGeral += m_totalMunicipio;
    };

    // Room for three text lines, at 0.5, 5 and 9.5.
    DetailBand1->height = 15;
    DetailBand1->frameSides = report::BottomSide;
    m_nome = rotulo(DetailBand1, QStringLiteral("qrlNmUnidade"), 1, 0.5, {}, true, 187);
    rotulo(DetailBand1, QStringLiteral("lblEnd"), 1, 5, QStringLiteral("End"));
    m_endereco = rotulo(DetailBand1, QStringLiteral("qrlEndereco"), 10, 5, {}, false, 85);
    rotulo(DetailBand1, QStringLiteral("lblBairro"), 97, 5, QStringLiteral("Bairro"));
    m_bairro = rotulo(DetailBand1, QStringLiteral("qrlBairro"), 108, 5, {}, false, 50);
    rotulo(DetailBand1, QStringLiteral("lblCep"), 160, 5, QStringLiteral("Cep"));
    m_cep = rotulo(DetailBand1, QStringLiteral("qrlCep"), 168, 5, {}, false, 21);
    rotulo(DetailBand1, QStringLiteral("lblComplemento"), 1, 9.5, QStringLiteral("Compl"));
    m_complemento = rotulo(DetailBand1, QStringLiteral("qrlComplemento"), 10, 9.5, {}, false, 60);
    rotulo(DetailBand1, QStringLiteral("lblRegiaoSaude"), 72, 9.5, QStringLiteral("Região de Saúde"));
    m_regiao = rotulo(DetailBand1, QStringLiteral("qrlRegiaoSaude"), 97, 9.5, {}, false, 25);
    rotulo(DetailBand1, QStringLiteral("lblDistSanit"), 125, 9.5, QStringLiteral("Distrito Sanitário"));
    m_distrito = rotulo(DetailBand1, QStringLiteral("qrlDistSanit"), 152, 9.5, {}, false, 37);
    qrlTotalTitulo->text = QStringLiteral("Total de Unidades");
    qrlTotal->left = 40;
}

// Stores the filters that openRows passes on. An empty codMun also switches off the municipality
// heading and footer.
void TfrmRlEndUnidades::Prepara(const QString& unidadeId, const QString& codMun)
{
    m_unidadeId = unidadeId;
    m_codMun = codMun;
    qrlInfoAdicional->text.clear();
}

// Starts both counts at zero, so a second run of the same form does not add to the first.
void TfrmRlEndUnidades::resetCounters()
{
    TotalGeral = 0;
    m_totalMunicipio = 0;
}

bool TfrmRlEndUnidades::openRows()
{
    return m_dm.AbreEstabelecimentosRl(m_unidadeId, m_codMun, QString());
}

// Reads the next establishment into m_estab, which printRow then shows. An empty unidade_id means
// there are no more.
bool TfrmRlEndUnidades::fetchRow()
{
    m_dm.ProximoEstabelecimentoRl(kSecaoPrincipal, m_estab);
    return !m_estab.unidade_id.isEmpty();
}

void TfrmRlEndUnidades::printRow(bool&)
{
    m_nome->text = m_estab.nome_fanta;
    m_endereco->text = m_estab.logradouro + QLatin1Char(' ') + m_estab.numero;
    m_bairro->text = m_estab.bairro;
    m_complemento->text = m_estab.complement;
    m_cep->text = m_estab.cod_cep;
    m_regiao->text = m_estab.reg_saude;
    m_distrito->text = m_estab.dist_sanit;
    // Counts rows as they are printed; the group footer later moves the count into the grand
    // total.
    ++m_totalMunicipio;
}

void TfrmRlEndUnidades::printSummary()
{
    // The grand total, printed when more than one establishment was listed.
    SummaryBand1->enabled = TotalGeral > 1;
    qrlTotal->text = QString::number(TotalGeral);
}

// ---- ListaServicos ---------------------------------------------------------------------

ListaServicos::ListaServicos(TdmConsultas& dm, const QString& titulo, QObject* owner) : TfrmRlPadrao(owner), m_dm(dm)
{
    qrlTituloRelat->text = titulo;
    QRBand1 = QuickRep1.addBand(report::BandType::Detail, 7, QStringLiteral("QRBand1"));
    // abre and proxima are pure virtual, so they are called from this handler at printing time and
    // not from the constructor, when the subclass part does not exist yet.
    QuickRep1.beforePrint = [this](bool& print) {
        // Emptied first so that a row left from an earlier run cannot pass the onNeedData test if
        // the query does not open.
        m_linha = TInfoRl{};
        // Only looks at the waiting row and does not advance. The sub-detail bands must consume at
        // least one row per master record, or the report would repeat the same record without end.
        QuickRep1.onNeedData = [this] { return !m_linha.valor1.isEmpty(); };
        print = abre();
        if (print)
            proxima();
        TfrmRlPadrao::QuickRep1BeforePrint(print);
    };
}

// The codes are stored before informacao is called, because one of its overrides reads them to
// build the text.
void ListaServicos::Prepara(const QString& servico, const QString& dsServico, const QString& classificacao,
                            const QString& dsClassificacao)
{
    m_servico = servico;
    m_classificacao = classificacao;
    informacao(dsServico, dsClassificacao);
}

// ---- TfrmRlEquipesSrvClass ------------------------------------------------------------------

TfrmRlEquipesSrvClass::TfrmRlEquipesSrvClass(TdmConsultas& dm, QObject* owner)
    : ListaServicos(dm, QStringLiteral("Relatório de Serviços/Classificação por Grupo de CBO"), owner)
{
    report::Label* grupo = rotulo(QRBand1, QStringLiteral("qrlGrupo"), 1, 1.5, {}, true);
    // Prints a heading only when the group changes, and records the group that the sub-detail band
    // compares with. For rows of groups A, A, B, the first master record prints A and its two
    // rows, and the second starts with the heading B.
    QRBand1->beforePrint = [this, grupo](bool& print) {
        print = m_linha.valor1 != m_grupo;
        if (print) {
            m_grupo = m_linha.valor1;
            grupo->text = QStringLiteral("Grupo ") + m_linha.valor1;
        }
    };
    QRSubDetail1 = QuickRep1.addSubDetail(5, QStringLiteral("QRSubDetail1"));
    report::Label* cbo = rotulo(QRSubDetail1, QStringLiteral("qrlCbo"), 8, 0.5, {}, false, 180);
    QRSubDetail1->printIfEmpty = false;
    // Prints the waiting row while it belongs to the current group. The text is copied before
    // proxima, which overwrites m_linha; the row that ends the group stays there for the next
    // master record.
    QRSubDetail1->onNeedData = [this, cbo] {
        if (m_linha.valor1.isEmpty() || m_linha.valor1 != m_grupo)
            return false;
        cbo->text = m_linha.valor2;
        proxima();
        return true;
    };
}

bool TfrmRlEquipesSrvClass::abre()
{
    // Forgets the last heading, so a repeated run prints its first group again.
    m_grupo.clear();
    return m_dm.AbreRlCboPorServClass(m_servico, m_classificacao);
}

void TfrmRlEquipesSrvClass::proxima()
{
    m_dm.ProximoCboPorServClass(m_linha);
}

// Joins codes and descriptions, so service 101 "X" with classification 001 "Y" reads "Serv/Class :
// 101-X / 001-Y". Empty parts leave their separators in place.
void TfrmRlEquipesSrvClass::informacao(const QString& dsServico, const QString& dsClassificacao)
{
    qrlInfoAdicional->text = QStringLiteral("Serv/Class : ") + m_servico + QStringLiteral("-") + dsServico +
                             QStringLiteral(" / ") + m_classificacao + QStringLiteral("-") + dsClassificacao;
}

// ---- TfrmRlEstabServEspec -------------------------------------------------------------------

TfrmRlEstabServEspec::TfrmRlEstabServEspec(TdmConsultas& dm, QObject* owner)
    : ListaServicos(dm, QStringLiteral("Estabelecimentos por Serviços Especializados"), owner)
{
    report::Label* municipio = rotulo(QRBand1, QStringLiteral("qrlMunicipio"), 1, 1.5, {}, true, 187);
    // A municipality heading appears only when its code differs from the last one printed;
    // consecutive establishments of one municipality share it.
    QRBand1->beforePrint = [this, municipio](bool& print) {
        print = m_linha.valor5 != m_municipio;
        if (print) {
            m_municipio = m_linha.valor5;
            municipio->text = QStringLiteral("Município : IBGE : ") + m_linha.valor5;
        }
    };
    QRSubDetailEstab = QuickRep1.addSubDetail(5.5, QStringLiteral("QRSubDetailEstab"));
    QRSubDetailEstab->printIfEmpty = false;
    report::Label* estab = rotulo(QRSubDetailEstab, QStringLiteral("qrlEstab"), 4, 1, {}, true, 185);
    // The first call for a new establishment prints its line and sets the flag. The second finds
    // the flag, clears it for the next master record and ends the band. No row is consumed here,
    // as the same row still holds the first service.
    QRSubDetailEstab->onNeedData = [this, estab] {
        // At most once per master record.
        if (m_estabImpresso || m_linha.valor1.isEmpty() || m_linha.valor1 == m_estab) {
            m_estabImpresso = false;
            return false;
        }
        m_estab = m_linha.valor1;
        m_estabImpresso = true;
        estab->text = QStringLiteral("KUVE : ") + m_linha.valor2;
        return true;
    };
    // Has to follow the establishment band: that one sets m_estab, and until then the waiting row
    // would match no establishment and none of its services would be printed.
    QRSubDetailServico = QuickRep1.addSubDetail(4.5, QStringLiteral("QRSubDetailServico"));
    QRSubDetailServico->printIfEmpty = false;
    report::Label* servico = rotulo(QRSubDetailServico, QStringLiteral("qrlServico"), 10, 0.5, {}, false, 178);
    // Prints and consumes the services of the current establishment, leaving the first row of the
    // next one in m_linha.
    QRSubDetailServico->onNeedData = [this, servico] {
        if (m_linha.valor1.isEmpty() || m_linha.valor1 != m_estab)
            return false;
        servico->text = m_linha.valor3 + QStringLiteral("  x  ") + m_linha.valor4;
        proxima();
        return true;
    };
}

// Clears the remembered headings and the flag before opening the query, so that nothing carries
// over from an earlier run.
bool TfrmRlEstabServEspec::abre()
{
    m_municipio.clear();
    m_estab.clear();
    m_estabImpresso = false;
    return m_dm.AbreRlEstabServEspec(m_servico, m_classificacao);
}

void TfrmRlEstabServEspec::proxima()
{
    m_dm.ProximoEstabServEspec(m_linha);
}

// Shows both descriptions, or the service alone. A classification without a service leaves the
// line empty, and descriptions of blanks count as absent.
void TfrmRlEstabServEspec::informacao(const QString& dsServico, const QString& dsClassificacao)
{
    const bool temServico = !dsServico.trimmed().isEmpty();
    const bool temClassificacao = !dsClassificacao.trimmed().isEmpty();
    if (temServico && temClassificacao)
        qrlInfoAdicional->text = dsServico + QStringLiteral("  x  ") + dsClassificacao;
    else if (temServico)
        qrlInfoAdicional->text = dsServico;
    else
        qrlInfoAdicional->text.clear();
}

}  // namespace reports
