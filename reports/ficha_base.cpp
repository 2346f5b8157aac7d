/*
 * Draws registration forms from framed boxes and runs them as reports, one record to a page,
 * either filled from the data module or blank for writing by hand. DesenhoFicha places the boxes
 * and registers their value labels. FichaCadastro drives the printing: before-print opens the
 * data, each request for data loads a record, and the main band then clears the labels, restarts
 * the list sections and fills in the record. FichaEstabelecimento supplies the establishment
 * records. Set the filters and emBranco before the report is prepared.
 */
#include "reports/ficha_base.h"

#include "foundation/dm_consultas.h"
#include "reports/rotulo_arial.h"

namespace reports {

using report::Font;
using report::Shape;

namespace {

Font arial(double tamanho, bool negrito = false) { return Font{QStringLiteral("Arial"), tamanho, negrito}; }

// The smallest sizes a box's value and caption are set in before they
// wrap, and the room a text keeps from the frame around it (mm).
constexpr double kMinimoValor = 6;
// Font sizes are in points, unlike the margin below, which is in millimetres.
constexpr double kMinimoRotulo = 5;
constexpr double kMargemMoldura = 0.2;

}  // namespace

// ---- DesenhoFicha -----------------------------------------------------------------------

report::Shape* DesenhoFicha::moldura(const QString& nome, double x, double y, double w, double h)
{
    return m_band->addShape(QStringLiteral("shp") + nome, Shape::Kind::Rectangle, x, y, w, h);
}

// The caption is placed first because its lower edge is the upper limit of the value. With y = 1,
// h = 11 and w = 70, the value starts at 7.6, may reach down to 11.8 and is 68.4 wide, which
// leaves 0.8 free on either side.
report::Label* DesenhoFicha::caixa(const QString& nome, const QString& rotulo, double x, double y, double w, double h)
{
    moldura(nome, x, y, w, h);
    report::Label* cap = texto(QStringLiteral("cap") + nome, rotulo, x + 0.8, y + 0.3, 5.5);
    ajustaNaCaixa(cap, w - 1.6, cap->top, cap->top + cap->height, kMinimoRotulo);
    // The value's line near the bottom; it may use the box up from under
    // the caption to just above the frame.
    report::Label* v = campo(nome, x + 0.8, y + h - 4.4, 8);
    return ajustaNaCaixa(v, w - 1.6, cap->top + cap->height, y + h - kMargemMoldura, kMinimoValor);
}

// A 4 mm square for a mark, with its caption 1 mm to the right of the frame. An empty caption adds
// no label.
report::Label* DesenhoFicha::marca(const QString& nome, const QString& rotulo, double x, double y)
{
    report::Label* v = celula(nome, x, y, 4, 4);
    if (!rotulo.isEmpty())
        texto(QStringLiteral("cap") + nome, rotulo, x + 5, y + 0.6, 6);
    return v;
}

report::Label* DesenhoFicha::celula(const QString& nome, double x, double y, double w, double h)
{
    moldura(nome, x, y, w, h);
    // Centres a line taken as 3.2 mm high: in a cell of height 4 it starts 0.4 below the top.
    report::Label* v = campo(nome, x + kMargemMoldura, y + (h - 3.2) / 2, 7);
    v->alignment = Qt::AlignHCenter;
    return ajustaNaCaixa(v, w - 2 * kMargemMoldura, y + kMargemMoldura, y + h - kMargemMoldura, kMinimoValor);
}

report::Label* DesenhoFicha::titulo(const QString& nome, const QString& texto, double x, double y, double w, double h)
{
    report::Shape* s = moldura(nome, x, y, w, h);
    s->fill = QColor(225, 225, 225);
    // Added straight to the band and not through campo, so LimpaCampos leaves the heading's text
    // alone.
    report::Label* l = m_band->addLabel(nome, x + 1, y + (h - 3.6) / 2, texto, arial(7.5, true));
    return l;
}

report::Label* DesenhoFicha::texto(const QString& nome, const QString& texto, double x, double y, double tamanho,
                                   bool negrito)
{
    return m_band->addLabel(nome, x, y, texto, arial(tamanho, negrito));
}

report::Label* DesenhoFicha::valor(const QString& nome, double x, double y, double w, double tamanho)
{
    // The qualified name reaches the free function; plain celula would find the member, which
    // takes other arguments.
    return reports::celula(campo(nome, x, y, tamanho), w);
}

// Registers the label in m_campos, and only labels registered there are emptied between records.
report::Label* DesenhoFicha::campo(const QString& nome, double x, double y, double tamanho)
{
    report::Label* v = m_band->addLabel(nome, x, y, {}, arial(tamanho));
    m_campos.lista.append(v);
    m_campos.porNome.insert(nome, v);
    return v;
}

// ---- FichaCadastro ---------------------------------------------------------------------

FichaCadastro::FichaCadastro(TdmConsultas* dm, const QString& titulo, QObject* owner)
    : TfrmRlPadrao(owner), m_dm(dm)
{
    qrlTituloRelat->text = titulo;
    qrlInfoAdicional->text.clear();
    PrincipalBand = QuickRep1.addBand(report::BandType::Detail, 10, QStringLiteral("PrincipalBand"));
    PrincipalBand->forceNewPage = true;
    // The order matters: clearing first keeps a value of the previous record from showing where
    // the new one sets nothing, and clearing after preencheRegistro would wipe the record.
    PrincipalBand->beforePrint = [this](bool&) {
        LimpaCampos();
        reiniciaSecoes();
        preencheRegistro();
    };
    // emBranco is read at each preparation, not at construction. The virtual methods are reached
    // from these handlers, which run later, when the descendant is fully built.
    QuickRep1.beforePrint = [this](bool& print) {
        m_brancoImpresso = false;
        if (emBranco) {
            // Answers true once and then false, so a blank form is exactly one record. The flag is
            // reset above for the next preparation.
            QuickRep1.onNeedData = [this] {
                if (m_brancoImpresso)
                    return false;
                m_brancoImpresso = true;
                limpaRegistro();
                return true;
            };
            print = true;
        } else {
            QuickRep1.onNeedData = [this] { return proximo(); };
            print = m_dm && abreDados();
        }
        TfrmRlPadrao::QuickRep1BeforePrint(print);
    };
    montaRodapeAssinaturas();
}

// Keeps each domain as two newline-joined strings, so no code or description may itself contain a
// newline. Without a data module the cache stays empty and DescricaoDominio answers an empty
// string.
void FichaCadastro::CarregaDominios(const QList<int>& tipos)
{
    m_dominios.clear();
    if (!m_dm)
        return;
    for (int tipo : tipos) {
        ListaCodigosAux.clear();
        ListaDescricoesAux.clear();
        m_dm->CarregaListaDominio(tipo, ListaCodigosAux, ListaDescricoesAux);
        m_dominios.append({QString::number(tipo), ListaCodigosAux.join(QLatin1Char('\n')),
                           ListaDescricoesAux.join(QLatin1Char('\n'))});
    }
}

// Finds the first code that matches, ignoring case, and returns the description at the same
// position: with codes "1", "2" and descriptions "A", "B", code "2" gives "B". The two auxiliary
// lists are overwritten and keep this domain's entries afterwards.
QString FichaCadastro::DescricaoDominio(int tipo, const QString& codigo)
{
    ListaCodigosAux.clear();
    ListaDescricoesAux.clear();
    const QString chave = QString::number(tipo);
    for (const Dominio& d : m_dominios) {
        if (d.tipo != chave)
            continue;
        ListaCodigosAux = d.codigos.split(QLatin1Char('\n'));
        ListaDescricoesAux = d.descricoes.split(QLatin1Char('\n'));
        break;
    }
    for (qsizetype i = 0; i < ListaCodigosAux.size(); ++i)
        if (ListaCodigosAux.at(i).compare(codigo, Qt::CaseInsensitive) == 0)
            return ListaDescricoesAux.value(i);
    return QString();
}

void FichaCadastro::LimpaCampos()
{
    for (report::Label* v : m_campos.lista)
        v->text.clear();
}

void FichaCadastro::montaRodapeAssinaturas()
{
    report::Band* rodape = QuickRep1.addBand(report::BandType::PageFooter, 24, QStringLiteral("PfbAssinaturas"));
    CamposFicha manuais;  // the footer's boxes are filled by hand
    DesenhoFicha d(rodape, manuais);
    const struct {
        const char* nome;
        const char* rotulo;
        double x, y;
    } caixas[] = {
        {"Cadastrador", "Assinatura e Carimbo do(a) Cadastrador(a)", 0, 1},
        {"Diretor", "Assinatura e Carimbo do Diretor da Unidade", 95, 1},
        {"GestorMun", "Assinatura e Carimbo do(a) Gestor Municipal do PUV", 0, 12.5},
        {"GestorEst", "Assinatura e Carimbo do(a) Gestor Estadual do PUV", 95, 12.5},
    };
    // Each signature box of 70 and date box of 25 make 95, so two pairs fill 190 mm. The lower row
    // ends at 23.5, inside the band's 24.
    for (const auto& c : caixas) {
        const QString nome = QString::fromLatin1(c.nome);
        d.caixa(QStringLiteral("qrlAss") + nome, QString::fromUtf8(c.rotulo), c.x, c.y, 70, 11);
        d.caixa(QStringLiteral("qrlData") + nome, QStringLiteral("Data"), c.x + 70, c.y, 25, 11);
    }
}

SecaoLista* FichaCadastro::adicionaSecao(const QString& nome, double alturaCabecalho, double alturaLinha,
                                         std::function<QList<int>()> seleciona, std::function<void(int)> preenche)
{
    auto secao = std::make_unique<SecaoLista>();
    SecaoLista* s = secao.get();
    s->band = QuickRep1.addSubDetail(alturaLinha, nome);
    if (alturaCabecalho > 0)
        s->band->addHeader(alturaCabecalho, nome + QStringLiteral("Cab"));
    s->band->printIfEmpty = true;
    s->seleciona = std::move(seleciona);
    s->preenche = std::move(preenche);
    // s stays valid while m_secoes grows, because the vector holds unique_ptrs and the section
    // itself does not move. Nothing clears the labels between lines, so preenche must set all of
    // them on each call, also for position -1, which stands for a blank line.
    s->band->onNeedData = [this, s] {
        if (s->pos >= s->fila.size())
            return false;
        const int posicao = s->fila.at(s->pos++);
        s->preenche(posicao);
        return true;
    };
    m_secoes.push_back(std::move(secao));
    return s;
}

QList<int> FichaCadastro::todas(qsizetype n)
{
    QList<int> r;
    for (int i = 0; i < n; ++i)
        r << i;
    return r;
}

void FichaCadastro::reiniciaSecoes()
{
    for (const auto& s : m_secoes) {
        s->pos = 0;
        const bool linhasEmBranco = emBranco && !s->fixa;
        // Fixed sections call seleciona even on a blank form, so it must cope with an emptied
        // record.
        s->fila = linhasEmBranco ? QList<int>(kLinhasEmBranco, -1) : s->seleciona();
        // Lines to write on carry a rule.
        s->band->frameSides = linhasEmBranco ? quint8(s->moldura | report::BottomSide) : s->moldura;
    }
}

// ---- FichaEstabelecimento ----------------------------------------------------------------

FichaEstabelecimento::FichaEstabelecimento(TdmConsultas* dm, const QString& titulo, int secao, QObject* owner)
    : FichaCadastro(dm, titulo, owner), m_secao(secao)
{
}

// Only stores the filters; abreDados reads them when the report is prepared. CnpjMant is not
// touched here and has to be set separately.
void FichaEstabelecimento::Prepara(const QString& unidadeId, const QString& codMun, const QString& selecao)
{
    UnidadeId = unidadeId;
    CodMun = codMun;
    qrlInfoAdicional->text = selecao;
}

bool FichaEstabelecimento::abreDados()
{
    return dm()->AbreEstabelecimentosRl(UnidadeId, CodMun, CnpjMant);
}

bool FichaEstabelecimento::proximo()
{
    dm()->ProximoEstabelecimentoRl(m_secao, Estab);
    // An empty id marks the end of the data, so a record without one would stop the report.
    return !Estab.unidade_id.isEmpty();
}

void FichaEstabelecimento::limpaRegistro()
{
    Estab = TEstabelecimento{};
}

// Draws a heading and, 5 mm below it, boxes of 30 and 160 that fill the 190 mm width. The value
// labels go back through the references for the caller to fill.
void FichaEstabelecimento::montaIdentificacao(report::Band* band, double y, report::Label*& kuve, report::Label*& nome)
{
    DesenhoFicha d = desenho(band);
    d.titulo(QStringLiteral("qrlTitIdent"), QStringLiteral("IDENTIFICAÇÃO"), 0, y, 190);
    kuve = d.caixa(QStringLiteral("qrlKuve"), QStringLiteral("KUVE"), 0, y + 5, 30);
    nome = d.caixa(QStringLiteral("qrlNomeFanta"), QStringLiteral("Nome Fantasia do Estabelecimento"), 30, y + 5, 160);
}

}  // namespace reports
