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
    case 2012000:
        return {kMun, kEstab, kProf};
    case 2011170:
        return {{"Todas", "1001111"}, {"Estadual", "1001111"}, {"Municipal", "1001111"}, {"Dupla", "1001111"}};
    default:
        return {};
    }
}

int tipoComoInteiro(const QString& tipo)
{
    bool ok = false;
    const int n = tipo.toInt(&ok);
    return ok ? n : 0;
}

// The selection panel shared by the dialogs: the filter groups above, the
// selection box and "Pesquisar" below.
struct Paineis {
    QVBoxLayout* selecao = nullptr;
    QLineEdit* caixa = nullptr;
    QPushButton* pesquisar = nullptr;
};

Paineis montaPaineis(ui::TfrmDlgPadrao* dlg)
{
    auto* layout = new QVBoxLayout(dlg->clientArea());
    auto* selecao = new QGroupBox(QStringLiteral("Seleção"), dlg->clientArea());
    selecao->setObjectName(QStringLiteral("paSelecao"));
    auto* colunaSelecao = new QVBoxLayout(selecao);
    layout->addWidget(selecao, 1);
    auto* info = new QGroupBox(QStringLiteral("Informação adicional"), dlg->clientArea());
    info->setObjectName(QStringLiteral("paInfoAdicional"));
    auto* linhaInfo = new QHBoxLayout(info);
    auto* caixa = new QLineEdit(info);
    caixa->setObjectName(QStringLiteral("edtInfoAdicional"));
    caixa->setReadOnly(true);
    auto* pesquisar = new QPushButton(QStringLiteral("Pesquisar"), info);
    pesquisar->setObjectName(QStringLiteral("btnPesq"));
    pesquisar->setAutoDefault(false);
    linhaInfo->addWidget(caixa, 1);
    linhaInfo->addWidget(pesquisar);
    layout->addWidget(info);
    dlg->mostraBotoes(true);
    dlg->suiBtnGravar()->setText(QStringLiteral("Ok"));
    dlg->resize(453, 330);
    return {colunaSelecao, caixa, pesquisar};
}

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
    new QGridLayout(this);
    connect(m_grupo, &QButtonGroup::idClicked, this, &GrupoOpcoes::itemClicado);
}

void GrupoOpcoes::setItens(const QStringList& itens)
{
    for (QAbstractButton* b : m_grupo->buttons()) {
        m_grupo->removeButton(b);
        delete b;
    }
    m_itens = itens;
    auto* grade = static_cast<QGridLayout*>(layout());
    for (int i = 0; i < itens.size(); ++i) {
        auto* b = new QRadioButton(itens.at(i), this);
        b->setObjectName(objectName() + QStringLiteral("_%1").arg(i));
        m_grupo->addButton(b, i);
        grade->addWidget(b, i / m_colunas, i % m_colunas);
    }
}

int GrupoOpcoes::itemIndex() const
{
    return m_grupo->checkedId();
}

void GrupoOpcoes::setItemIndex(int indice)
{
    if (QAbstractButton* b = m_grupo->button(indice))
        b->setChecked(true);
}

void GrupoOpcoes::clicaItem(int indice)
{
    if (QAbstractButton* b = m_grupo->button(indice))
        b->click();
}

// ---- TfrmDlgInfoRlOp ---------------------------------------------------------------

TfrmDlgInfoRlOp::TfrmDlgInfoRlOp(Pesquisador pesquisa, QWidget* parent)
    : ui::TfrmDlgPadrao(parent), m_pesquisa(std::move(pesquisa))
{
    setObjectName(QStringLiteral("frmDlgInfoRlOp"));
    setWindowTitle(QStringLiteral("Relatório - Informações"));
    const Paineis p = montaPaineis(this);
    rdgFiltrosRl = new GrupoOpcoes(QStringLiteral("rdgFiltrosRl"), QStringLiteral("Filtros"));
    rdgFiltrosProf = new GrupoOpcoes(QStringLiteral("rdgFiltrosProf"), QStringLiteral("Profissionais"));
    rdgFiltrosProf->setItens({QStringLiteral("Todos"), QStringLiteral("PUV"), QStringLiteral("Não PUV")});
    rdgFiltroGestao = new GrupoOpcoes(QStringLiteral("rdgFiltroGestao"), QStringLiteral("Gestão"));
    rdgFiltroGestao->setItens({QStringLiteral("Todas"), QStringLiteral("Estadual"), QStringLiteral("Municipal")});
    for (GrupoOpcoes* g : {rdgFiltrosRl, rdgFiltrosProf, rdgFiltroGestao})
        p.selecao->addWidget(g);
    edtInfoAdicional = p.caixa;
    btnPesq = p.pesquisar;
    connect(btnPesq, &QPushButton::clicked, this, &TfrmDlgInfoRlOp::btnPesqClick);
    connect(rdgFiltrosRl, &GrupoOpcoes::itemClicado, this, &TfrmDlgInfoRlOp::rdgFiltrosRlClick);
    // "Ok" carries its modal result; the warning of one code comes first.
    setButtonModalResult(suiBtnGravar(), ui::mrNone);
    connect(suiBtnGravar(), &QPushButton::clicked, this, &TfrmDlgInfoRlOp::suiBtnGravarClick);
    CodigoSelecionado.clear();
    edtInfoAdicional->clear();
}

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
    rdgFiltrosRl->setItemIndex(codigoRelatorio == 6000500 ? 2 : 0);
    if (codigoRelatorio == 2012000) {
        rdgFiltrosProf->show();
        rdgFiltrosProf->setItemIndex(0);
    }
    if (codigoRelatorio == 2011200) {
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
    edtInfoAdicional->clear();
    CodigoSelecionado.clear();
    const int tipo = tipoComoInteiro(lista1().value(rdgFiltrosRl->itemIndex()));
    ResultadoPesquisa r;
    if (tipo <= 0 || !m_pesquisa || !m_pesquisa(tipo, QString(), r))
        return;
    CodigoSelecionado = r.codigo;
    if (tipo == kTipoEstabelecimento)
        edtInfoAdicional->setText(r.codigo.mid(6, 7) + QStringLiteral(" - ") + r.nome);
    else
        edtInfoAdicional->setText(r.codigo + QStringLiteral(" - ") + r.nome);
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
                        "30 dias.\r\rKUVE Desativados => KUVE que foram desativados no sitema local e exportados para o "
                        "Ventrix. \r\rKUVE não consta no arquivo => Não consta informação do KUVE no arquivo de KUVE "
                        "válidos/expirados para competência vigente na base local.\r\rKUVE Válidos => KUVE disponíveis "
                        "no site KUVE para consulta (Desativados ou não)."));
    setModalResult(ui::mrOk);
}

void TfrmDlgInfoRlOp::GetSelecao(QString& tipo, QString& chave, QString& selecao, QString& radioProf,
                                 QString& radio) const
{
    tipo = const_cast<TfrmDlgPadrao*>(static_cast<const TfrmDlgPadrao*>(this))->lista1().value(rdgFiltrosRl->itemIndex());
    chave = CodigoSelecionado;
    selecao = edtInfoAdicional->text();
    radioProf = rdgFiltrosProf->isVisibleTo(this) ? QString::number(rdgFiltrosProf->itemIndex()) : QString();
    radio = rdgFiltroGestao->isVisibleTo(this) ? QString::number(rdgFiltroGestao->itemIndex())
                                               : QString::number(rdgFiltrosRl->itemIndex());
}

// ---- TfrmDlgRlEquipes --------------------------------------------------------------

TfrmDlgRlEquipes::TfrmDlgRlEquipes(Pesquisador pesquisa, QWidget* parent)
    : ui::TfrmDlgPadrao(parent), m_pesquisa(std::move(pesquisa))
{
    setObjectName(QStringLiteral("frmDlgRlEquipes"));
    setWindowTitle(QStringLiteral("Informações sobre o Relatório"));
    const Paineis p = montaPaineis(this);
    rdgFiltrosRl = new GrupoOpcoes(QStringLiteral("rdgFiltrosRl"), QStringLiteral("Filtros"));
    rdgFiltrosProf = new GrupoOpcoes(QStringLiteral("rdgFiltrosProf"), QStringLiteral("Profissionais"));
    rdgFiltrosProf->setItens({QStringLiteral("Todos"), QStringLiteral("PUV"), QStringLiteral("Não PUV")});
    p.selecao->addWidget(rdgFiltrosRl);
    p.selecao->addWidget(rdgFiltrosProf);
    edtInfoAdicional = p.caixa;
    btnPesq = p.pesquisar;
    connect(btnPesq, &QPushButton::clicked, this, &TfrmDlgRlEquipes::btnPesqClick);
    connect(rdgFiltrosRl, &GrupoOpcoes::itemClicado, edtInfoAdicional, &QLineEdit::clear);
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
    edtInfoAdicional->clear();
    CodigoSelecionado.clear();
    const int tipo = tipoComoInteiro(lista1().value(rdgFiltrosRl->itemIndex()));
    ResultadoPesquisa r;
    if (tipo <= 0 || !m_pesquisa || !m_pesquisa(tipo, QString(), r))
        return;
    CodigoSelecionado = r.codigo;
    edtInfoAdicional->setText(r.nome);
    if (tipo == kTipoSegmento)
        ValorExtra = r.info.valor3;
}

void TfrmDlgRlEquipes::GetSelecao(QString& tipo, QString& chave, QString& extra, QString& selecao,
                                  QString& radioProf) const
{
    tipo = const_cast<TfrmDlgPadrao*>(static_cast<const TfrmDlgPadrao*>(this))->lista1().value(rdgFiltrosRl->itemIndex());
    chave = CodigoSelecionado;
    extra = ValorExtra;
    selecao = edtInfoAdicional->text();
    radioProf = rdgFiltrosProf->isVisibleTo(this) ? QString::number(rdgFiltrosProf->itemIndex()) : QString();
}

// ---- TfrmDlgRlProfissional ---------------------------------------------------------

TfrmDlgRlProfissional::TfrmDlgRlProfissional(Pesquisador pesquisa, QWidget* parent)
    : ui::TfrmDlgPadrao(parent), m_pesquisa(std::move(pesquisa))
{
    setObjectName(QStringLiteral("frmDlgRlProfissional"));
    setWindowTitle(QStringLiteral("Informações sobre o Relatório"));
    const Paineis p = montaPaineis(this);
    rdgFiltrosRl = new GrupoOpcoes(QStringLiteral("rdgFiltrosRl"), QStringLiteral("Filtros"));
    rdgFiltrosProf = new GrupoOpcoes(QStringLiteral("rdgFiltrosProf"), QStringLiteral("Profissionais"));
    p.selecao->addWidget(rdgFiltrosRl);
    p.selecao->addWidget(rdgFiltrosProf);
    edtInfoAdicional = p.caixa;
    btnPesq = p.pesquisar;
    connect(btnPesq, &QPushButton::clicked, this, &TfrmDlgRlProfissional::btnPesqClick);
    connect(rdgFiltrosRl, &GrupoOpcoes::itemClicado, edtInfoAdicional, &QLineEdit::clear);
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
    edtInfoAdicional->clear();
    CodigoSelecionado.clear();
    const int tipo = tipoComoInteiro(lista1().value(rdgFiltrosRl->itemIndex()));
    ResultadoPesquisa r;
    if (tipo <= 0 || !m_pesquisa || !m_pesquisa(tipo, QString(), r))
        return;
    edtInfoAdicional->setText(r.codigo + QStringLiteral(" - ") + r.nome);
    CodigoSelecionado = r.info.valor1;
}

void TfrmDlgRlProfissional::GetSelecao(QString& tipo, QString& chave, QString& selecao) const
{
    tipo = const_cast<TfrmDlgPadrao*>(static_cast<const TfrmDlgPadrao*>(this))->lista1().value(rdgFiltrosRl->itemIndex());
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
