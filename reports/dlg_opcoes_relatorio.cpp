/*
 * Builds the option dialogs that ask what a report should cover and hands the answers back as
 * strings. The caller supplies a lookup function, names the report code (through Prepara, or
 * CodigoRelatorio in the service and classification dialog), shows the dialog and reads
 * GetSelecao. In the dialogs built on DialogoFiltros the radio buttons and lista1() run in
 * parallel: the checked index picks a lookup kind, "Pesquisar" searches with it, and the result
 * goes to a read-only box for the user and a separate key for the report. The service and
 * classification dialog has no radio buttons and keeps one code for each of its two rows.
 */
#include "reports/dlg_opcoes_relatorio.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace reports {

namespace {

// Caption and lookup kind of one radio button. The kind is text because it also carries markers
// that start no search, such as "T".
struct Item {
    const char* texto;
    const char* tipo;
};

const Item kTotal{"Total", "T"};
const Item kEstab{"Estabelecimento", "1001000"};
const Item kMun{"Município", "1001111"};
const Item kProf{"Profissional", "1002000"};

// The filter items after "Total" of each report code.
QList<Item> itensDoCodigo(int codigo)
{
    // Both lists are tested before the switch, so a code that needs its own items below must not
    // stand in either of them.
    static const QList<int> estabMun = {2011010, 2011020, 2011030, 2011040, 2011050, 2011060, 2011070,
                                        2011080, 2011090, 2011160, 2011190, 2011200, 2011207, 2012010,
                                        2012090, 2012100, 2012200, 2012900, 2012930, 2012950, 2013020,
                                        2013040, 2020010, 2020020, 2020060, 2020090, 6000400, 6000410,
                                        6000500};
    static const QList<int> soMun = {2011110, 2011120, 2011150, 2011180, 2011201, 2012030, 2012040,
                                     2015010, 2015020, 2020030, 2020040, 2020050, 2020070, 2030020};
    if (estabMun.contains(codigo))
        return {kEstab, kMun};
    if (soMun.contains(codigo))
        return {kMun};
    switch (codigo) {
    case 2012095:
    case 2012940:
        return {kEstab, kMun, {"CBO", "1001150"}};
    case 2012080:
        return {kEstab, kMun, {"Vinculação", "1001114"}};
    case 2011202:
        return {kEstab, kMun, {"Habilitação", "1003004"}};
    case 2011203:
        return {kEstab, kMun, {"Regras Contratuais", "1003005"}};
    case 2011204:
        return {kEstab, kMun, {"Gestão/Metas", "1003006"}};
    case 2011205:
        return {kEstab, kMun, {"Incentivos", "1003008"}};
    case 2011208:
        return {kEstab, kMun, {"Adesão", "1003017"}};
    case 2012960:
        return {kEstab, kMun, kProf};
    case 2013030:
        return {kEstab};
    case 2012300:
    case 2012400:
    case 2012500:
        return {kProf};
    case 2015000:
        return {{"Mantenedora", "1003000"}, kEstab, kMun};
    // Prepara adds no "Total" for this code, so the first entry, the municipality, gets index 0
    // and is the one preselected.
    case 2012000:
        return {kMun, kEstab, kProf};
    // The four entries share one kind, so the kind cannot tell them apart. The choice reaches the
    // caller as the radio index of GetSelecao, for example 2 for "Municipal".
    case 2011170:
        return {{"Todas", "1001111"}, {"Estadual", "1001111"}, {"Municipal", "1001111"}, {"Dupla", "1001111"}};
    default:
        return {};
    }
}

// Gives 0 for a kind that is not a number, which pesquisaItem takes as nothing to look up: "T",
// "0" and an empty kind all end as 0, while "1001000" becomes 1001000.
int tipoComoInteiro(const QString& tipo)
{
    bool ok = false;
    const int n = tipo.toInt(&ok);
    return ok ? n : 0;
}

// Appends captions and kinds together, so that position i of tipos belongs to the radio button
// with id i. After {kTotal} and then {kEstab, kMun}, ids 0, 1 and 2 stand for "T", "1001000" and
// "1001111". setItens rebuilds the buttons, which drops the current choice, so the index has to be
// set after the last call.
void adicionaItens(GrupoOpcoes* grupo, QStringList& tipos, const QList<Item>& itens)
{
    QStringList textos = grupo->itens();
    for (const Item& i : itens) {
        textos << QString::fromUtf8(i.texto);
        tipos << QString::fromLatin1(i.tipo);
    }
    grupo->setItens(textos);
}

}  // namespace

// ---- GrupoOpcoes ---------------------------------------------------------------------

GrupoOpcoes::GrupoOpcoes(const QString& nome, const QString& titulo, QWidget* parent) : QGroupBox(titulo, parent)
{
    setObjectName(nome);
    m_grupo = new QButtonGroup(this);
    // A layout constructed with the group as its parent installs itself there; setItens relies on
    // this when it casts layout() to a grid.
    new QGridLayout(this);
    // idClicked follows a click, by the user or through click(), but not setChecked, so
    // setItemIndex does not raise itemClicado.
    connect(m_grupo, &QButtonGroup::idClicked, this, &GrupoOpcoes::itemClicado);
}

void GrupoOpcoes::setItens(const QStringList& itens)
{
    // buttons() returns a list of its own, so removing buttons inside the loop does not disturb
    // the iteration. Deleting a button also takes it out of the grid.
    for (QAbstractButton* b : m_grupo->buttons()) {
        m_grupo->removeButton(b);
        delete b;
    }
    m_itens = itens;
    auto* grade = static_cast<QGridLayout*>(layout());
    for (int i = 0; i < itens.size(); ++i) {
        auto* b = new QRadioButton(itens.at(i), this);
        b->setObjectName(objectName() + QStringLiteral("_%1").arg(i));
        // The id is the position in the list; itemIndex, setItemIndex and the parallel list of
        // kinds all depend on that.
        m_grupo->addButton(b, i);
        // Fills row by row: with two columns, item 3 lands in row 1, column 1.
        grade->addWidget(b, i / m_colunas, i % m_colunas);
    }
}

int GrupoOpcoes::itemIndex() const
{
    return m_grupo->checkedId();
}

// Selects without raising itemClicado. An index that has no button, such as -1, is ignored and the
// current choice stays.
void GrupoOpcoes::setItemIndex(int indice)
{
    if (QAbstractButton* b = m_grupo->button(indice))
        b->setChecked(true);
}

// Takes the button's normal click path, so itemClicado is raised and, in the filter group, the
// selection box is emptied.
void GrupoOpcoes::clicaItem(int indice)
{
    if (QAbstractButton* b = m_grupo->button(indice))
        b->click();
}

// ---- DialogoFiltros ---------------------------------------------------------------

DialogoFiltros::DialogoFiltros(const QString& nome, const QString& titulo, Pesquisador pesquisa, QWidget* parent)
    : ui::TfrmDlgPadrao(parent), m_pesquisa(std::move(pesquisa))
{
    setObjectName(nome);
    setWindowTitle(titulo);
    auto* layout = new QVBoxLayout(clientArea());
    auto* selecao = new QGroupBox(QStringLiteral("Seleção"), clientArea());
    selecao->setObjectName(QStringLiteral("paSelecao"));
    m_selecao = new QVBoxLayout(selecao);
    layout->addWidget(selecao, 1);
    auto* info = new QGroupBox(QStringLiteral("Informação adicional"), clientArea());
    info->setObjectName(QStringLiteral("paInfoAdicional"));
    auto* linhaInfo = new QHBoxLayout(info);
    edtInfoAdicional = new QLineEdit(info);
    edtInfoAdicional->setObjectName(QStringLiteral("edtInfoAdicional"));
    // Read-only, so the box shows what a search found and never typed text that would have no key
    // behind it.
    edtInfoAdicional->setReadOnly(true);
    btnPesq = new QPushButton(QStringLiteral("Pesquisar"), info);
    btnPesq->setObjectName(QStringLiteral("btnPesq"));
    // An auto-default button in a Qt dialog can be triggered by Enter; switching it off keeps that
    // key from starting a search.
    btnPesq->setAutoDefault(false);
    linhaInfo->addWidget(edtInfoAdicional, 1);
    linhaInfo->addWidget(btnPesq);
    layout->addWidget(info);
    mostraBotoes(true);
    suiBtnGravar()->setText(QStringLiteral("Ok"));
    resize(453, 330);

    // Both groups are created without a parent. Adding them to m_selecao below makes the "Seleção"
    // box their parent and owner.
    rdgFiltrosRl = new GrupoOpcoes(QStringLiteral("rdgFiltrosRl"), QStringLiteral("Filtros"));
    rdgFiltrosProf = new GrupoOpcoes(QStringLiteral("rdgFiltrosProf"), QStringLiteral("Profissionais"));
    rdgFiltrosProf->setItens({QStringLiteral("Todos"), QStringLiteral("PUV"), QStringLiteral("Não PUV")});
    m_selecao->addWidget(rdgFiltrosRl);
    m_selecao->addWidget(rdgFiltrosProf);
    // Another filter item empties the box; the key stays until the next search.
    connect(rdgFiltrosRl, &GrupoOpcoes::itemClicado, edtInfoAdicional, &QLineEdit::clear);
}

// Looks up the kind at the position of the checked button. With none checked the index is -1 and
// value() answers an empty string, which later counts as no lookup kind. The const_cast is there
// to reach lista1(); the list is only read.
QString DialogoFiltros::TipoSelecionado() const
{
    return const_cast<DialogoFiltros*>(this)->lista1().value(rdgFiltrosRl->itemIndex());
}

bool DialogoFiltros::pesquisaItem(int& tipo, ResultadoPesquisa& r)
{
    // Emptied before the search starts, so a cancelled search, or one on "Total", leaves no
    // earlier choice behind.
    edtInfoAdicional->clear();
    CodigoSelecionado.clear();
    tipo = tipoComoInteiro(TipoSelecionado());
    // Tested from left to right: no lookup for kind 0, and none when no function was given, since
    // calling an empty std::function throws. Callers use r only when the answer is true.
    return tipo > 0 && m_pesquisa && m_pesquisa(tipo, QString(), r);
}

// ---- TfrmDlgInfoRlOp ---------------------------------------------------------------

TfrmDlgInfoRlOp::TfrmDlgInfoRlOp(Pesquisador pesquisa, QWidget* parent)
    : DialogoFiltros(QStringLiteral("frmDlgInfoRlOp"), QStringLiteral("Relatório - Informações"), std::move(pesquisa),
                     parent)
{
    rdgFiltroGestao = new GrupoOpcoes(QStringLiteral("rdgFiltroGestao"), QStringLiteral("Gestão"));
    rdgFiltroGestao->setItens({QStringLiteral("Todas"), QStringLiteral("Estadual"), QStringLiteral("Municipal")});
    painelSelecao()->addWidget(rdgFiltroGestao);
    connect(btnPesq, &QPushButton::clicked, this, &TfrmDlgInfoRlOp::btnPesqClick);
    // "Ok" closes once its handler has shown the warning of one code.
    connect(suiBtnGravar(), &QPushButton::clicked, this, &TfrmDlgInfoRlOp::suiBtnGravarClick);
}

// Rebuilds the filter group for one report code. Kinds and buttons are emptied and refilled in the
// same order to stay parallel. The two extra groups are hidden first and shown only for the codes
// that use them, because GetSelecao decides from their visibility what to return.
void TfrmDlgInfoRlOp::Prepara(int codigoRelatorio)
{
    CodigoRelatorio = codigoRelatorio;
    lista1().clear();
    rdgFiltrosProf->hide();
    rdgFiltroGestao->hide();
    if (codigoRelatorio == 6000400 || codigoRelatorio == 6000410 || codigoRelatorio == 6000500) {
        setWindowTitle(codigoRelatorio == 6000400   ? QStringLiteral("Geração TXT - QOR/VUR/ZIBE/ZIB (PRÉVIA) ")
                       : codigoRelatorio == 6000410 ? QStringLiteral("Geração TXT - QOR/VUR/ZIBE/ZIB (PRÉVIA) - ANTERIOR ")
                                                    : QStringLiteral("Geração TXT - DRAQ"));
        rdgFiltrosProf->setTitle(QStringLiteral("Gestão"));
        rdgFiltrosProf->show();
    }
    rdgFiltrosRl->setItens({});
    // Two codes have no "Total": one management choice, one professional.
    if (codigoRelatorio == 2011170)
        rdgFiltrosRl->setTitle(QStringLiteral("Gestão"));
    else if (codigoRelatorio != 2012000)
        adicionaItens(rdgFiltrosRl, lista1(), {kTotal});
    adicionaItens(rdgFiltrosRl, lista1(), itensDoCodigo(codigoRelatorio));
    // For 6000500 the items are "Total", "Estabelecimento" and "Município", so index 2 preselects
    // the municipality. The other codes start on their first item.
    rdgFiltrosRl->setItemIndex(codigoRelatorio == 6000500 ? 2 : 0);
    if (codigoRelatorio == 2012000) {
        rdgFiltrosProf->show();
        rdgFiltrosProf->setItemIndex(0);
    }
    if (codigoRelatorio == 2011200) {
        // While this group is shown, GetSelecao returns its index in radio in place of the filter
        // group's.
        rdgFiltroGestao->show();
        rdgFiltroGestao->setItemIndex(0);
    }
    if (codigoRelatorio == 2011080) {
        setWindowTitle(QStringLiteral("Fichas Estab. (Direto na Impressora)"));
        Mensagem(3, QStringLiteral("ATENÇÃO : \rEssa opção envia o relatório direto para a impressora !"));
    }
}

void TfrmDlgInfoRlOp::btnPesqClick()
{
    int tipo = 0;
    ResultadoPesquisa r;
    if (!pesquisaItem(tipo, r))
        return;
    // The key keeps the whole code, even where the box shows only a part of it.
    CodigoSelecionado = r.codigo;
    // An establishment shows the register code inside its id.
    const QString codigo = tipo == kTipoEstabelecimento ? r.codigo.mid(6, 7) : r.codigo;
    edtInfoAdicional->setText(codigo + QStringLiteral(" - ") + r.nome);
}

void TfrmDlgInfoRlOp::rdgFiltrosRlClick()
{
    edtInfoAdicional->clear();
}

void TfrmDlgInfoRlOp::suiBtnGravarClick()
{
    if (CodigoRelatorio == 2011201)
        Mensagem(3, QStringLiteral(
                        "ATENÇÃO : \r\rKUVE On-line => KUVE gerados a partir do site KUVE, que não estão disponíveis "
                        "para consulta no site e não estão expirados. \rex: KUVE gerados no prazo de 30 dias e que não "
                        "foram exportados para o Ventrix; KUVE rejeitados; KUVE excluídos. \r\rKUVE Expirados => KUVE "
                        "gerados pelo KUVE on-line, que não foram exportados para o Ventrix (Base Nacional) no prazo de "
                        "30 dias.\r\rKUVE Desativados => KUVE que foram desativados no sistema local e exportados para o "
                        "Ventrix. \r\rKUVE não consta no arquivo => Não consta informação do KUVE no arquivo de KUVE "
                        "válidos/expirados para competência vigente na base local.\r\rKUVE Válidos => KUVE disponíveis "
                        "no site KUVE para consulta (Desativados ou não)."));
}

void TfrmDlgInfoRlOp::GetSelecao(QString& tipo, QString& chave, QString& selecao, QString& radioProf,
                                 QString& radio) const
{
    tipo = TipoSelecionado();
    chave = CodigoSelecionado;
    selecao = edtInfoAdicional->text();
    // isVisibleTo asks whether the group would show if the dialog did. isVisible would be false
    // for every group once the dialog has closed, which is when this is read. A hidden group gives
    // an empty string, not an index.
    radioProf = rdgFiltrosProf->isVisibleTo(this) ? QString::number(rdgFiltrosProf->itemIndex()) : QString();
    radio = rdgFiltroGestao->isVisibleTo(this) ? QString::number(rdgFiltroGestao->itemIndex())
                                               : QString::number(rdgFiltrosRl->itemIndex());
}

// ---- TfrmDlgRlEquipes --------------------------------------------------------------

TfrmDlgRlEquipes::TfrmDlgRlEquipes(Pesquisador pesquisa, QWidget* parent)
    : DialogoFiltros(QStringLiteral("frmDlgRlEquipes"), QStringLiteral("Informações sobre o Relatório"),
                     std::move(pesquisa), parent)
{
    connect(btnPesq, &QPushButton::clicked, this, &TfrmDlgRlEquipes::btnPesqClick);
}

void TfrmDlgRlEquipes::Prepara(int codigoRelatorio)
{
    lista1().clear();
    rdgFiltrosRl->setItens({});
    rdgFiltrosProf->hide();
    adicionaItens(rdgFiltrosRl, lista1(), {{"Todos", "0"}});
    if (codigoRelatorio == 2020080 || codigoRelatorio == 2012060)
        adicionaItens(rdgFiltrosRl, lista1(),
                      {{"Município", "1001110"}, {"Segmento", "1001370"}, kEstab, {"Tipo de Equipe", "1001420"}});
    rdgFiltrosRl->setItemIndex(0);
}

void TfrmDlgRlEquipes::btnPesqClick()
{
    int tipo = 0;
    ResultadoPesquisa r;
    if (!pesquisaItem(tipo, r))
        return;
    CodigoSelecionado = r.codigo;
    edtInfoAdicional->setText(r.nome);
    // Written for a segment search only, so the extra value belongs with kind 1001370 and has no
    // meaning for the other kinds.
    if (tipo == kTipoSegmento)
        ValorExtra = r.info.valor3;
}

void TfrmDlgRlEquipes::GetSelecao(QString& tipo, QString& chave, QString& extra, QString& selecao,
                                  QString& radioProf) const
{
    tipo = TipoSelecionado();
    chave = CodigoSelecionado;
    extra = ValorExtra;
    selecao = edtInfoAdicional->text();
    // Prepara hides this group, so the result is empty unless the group is shown afterwards.
    radioProf = rdgFiltrosProf->isVisibleTo(this) ? QString::number(rdgFiltrosProf->itemIndex()) : QString();
}

// ---- TfrmDlgRlProfissional ---------------------------------------------------------

TfrmDlgRlProfissional::TfrmDlgRlProfissional(Pesquisador pesquisa, QWidget* parent)
    : DialogoFiltros(QStringLiteral("frmDlgRlProfissional"), QStringLiteral("Informações sobre o Relatório"),
                     std::move(pesquisa), parent)
{
    connect(btnPesq, &QPushButton::clicked, this, &TfrmDlgRlProfissional::btnPesqClick);
}

void TfrmDlgRlProfissional::Prepara(int codigoRelatorio)
{
    lista1().clear();
    rdgFiltrosRl->setItens({});
    rdgFiltrosProf->hide();
    adicionaItens(rdgFiltrosRl, lista1(), {{"Todos", "0"}});
    if (codigoRelatorio == 2013010 || codigoRelatorio == 2012600)
        adicionaItens(rdgFiltrosRl, lista1(), {kProf});
    rdgFiltrosRl->setItemIndex(0);
}

void TfrmDlgRlProfissional::btnPesqClick()
{
    int tipo = 0;
    ResultadoPesquisa r;
    if (!pesquisaItem(tipo, r))
        return;
    edtInfoAdicional->setText(r.codigo + QStringLiteral(" - ") + r.nome);
    // The key is the first value of the result record, not the code displayed in the box; the two
    // must not be swapped.
    CodigoSelecionado = r.info.valor1;
}

void TfrmDlgRlProfissional::GetSelecao(QString& tipo, QString& chave, QString& selecao) const
{
    tipo = TipoSelecionado();
    chave = CodigoSelecionado;
    selecao = edtInfoAdicional->text();
}

// ---- TfrmDlgRlEquipesSrvClas -------------------------------------------------------

TfrmDlgRlEquipesSrvClas::TfrmDlgRlEquipesSrvClas(Pesquisador pesquisa, QWidget* parent)
    : ui::TfrmDlgPadrao(parent), m_pesquisa(std::move(pesquisa))
{
    setObjectName(QStringLiteral("frmDlgRlEquipesSrvClas"));
    setWindowTitle(QStringLiteral("Consulta Equipes, por procedimento"));
    auto* layout = new QVBoxLayout(clientArea());
    lblTitulo = new QLabel(clientArea());
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont negrito = lblTitulo->font();
    negrito.setBold(true);
    lblTitulo->setFont(negrito);
    layout->addWidget(lblTitulo);
    // Builds one row of caption, read-only box and search button. The last two parameters are
    // references to the member pointers, which are set here and which Pesquisa later compares with
    // the clicked button.
    auto linha = [&](const QString& rotulo, const QString& caixa, const QString& botao, int tipo, QLineEdit*& edt,
                     QPushButton*& btn) {
        layout->addWidget(new QLabel(rotulo, clientArea()));
        auto* h = new QHBoxLayout;
        edt = new QLineEdit(clientArea());
        edt->setObjectName(caixa);
        edt->setReadOnly(true);
        btn = new QPushButton(QStringLiteral("Pesquisar"), clientArea());
        btn->setObjectName(botao);
        btn->setAutoDefault(false);
        btn->setProperty("Tag", tipo);
        h->addWidget(edt, 1);
        h->addWidget(btn);
        layout->addLayout(h);
        // b copies the button's pointer. Capturing the parameter btn by reference would tie the
        // handler to a call that has long returned.
        connect(btn, &QPushButton::clicked, this, [this, b = btn] { Pesquisa(b); });
    };
    linha(QStringLiteral("Serviço"), QStringLiteral("edtDsSrvEsp"), QStringLiteral("btnPesqSrvEsp"),
          kTipoServicoEspecializado, edtDsSrvEsp, btnPesqSrvEsp);
    linha(QStringLiteral("Classificação"), QStringLiteral("edtClassSrvEsp"), QStringLiteral("btnPesqClassSrvEsp"),
          kTipoClassificacaoServico, edtClassSrvEsp, btnPesqClassSrvEsp);
    layout->addStretch(1);
    mostraBotoes(true);
    suiBtnGravar()->setText(QStringLiteral("Ok"));
    resize(453, 220);
}

// Runs when the dialog is shown, so CodigoRelatorio must be set before that. Any code other than
// 2011140, the initial 0 included, gets the second caption.
void TfrmDlgRlEquipesSrvClas::showEvent(QShowEvent* event)
{
    // The caption follows the report the caller set.
    const QString titulo = CodigoRelatorio == 2011140 ? QStringLiteral("Rel. de Estabelecimentos por Serviços Especializados")
                                                      : QStringLiteral("Serviços/Classificação por Grupo de CBO");
    setWindowTitle(titulo);
    lblTitulo->setText(titulo);
    ui::TfrmDlgPadrao::showEvent(event);
}

void TfrmDlgRlEquipesSrvClas::Pesquisa(QPushButton* botao)
{
    const int tipo = botao->property("Tag").toInt();
    ResultadoPesquisa r;
    // A classification is looked up among those of the chosen service.
    const QString filtro = botao == btnPesqClassSrvEsp ? CodigoServico : QString();
    const bool escolheu = m_pesquisa && m_pesquisa(tipo, filtro, r);
    // Without a choice the result is reset, which also drops anything the lookup may have filled
    // in. The code and box of the clicked row are then emptied together, so they keep matching.
    if (!escolheu)
        r = ResultadoPesquisa{};
    if (botao == btnPesqSrvEsp) {
        CodigoServico = r.codigo;
        edtDsSrvEsp->setText(r.nome);
    } else {
        CodigoClassificacao = r.codigo;
        edtClassSrvEsp->setText(r.nome);
    }
}

void TfrmDlgRlEquipesSrvClas::GetSelecao(QString& servico, QString& dsServico, QString& classificacao,
                                         QString& dsClassificacao) const
{
    servico = CodigoServico;
    dsServico = edtDsSrvEsp->text();
    classificacao = CodigoClassificacao;
    dsClassificacao = edtClassSrvEsp->text();
}

}  // namespace reports
