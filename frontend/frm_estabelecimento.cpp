// The establishment form: layout, value sets, loading, status panel,
// keyboard chain, field exits, searches, enabling and clearing, leaving.
#include "frontend/frm_estabelecimento.h"

#include "foundation/date_functions.h"
#include "foundation/desativacao.h"
#include "foundation/dm_consultas.h"
#include "foundation/dm_main.h"
#include "foundation/dm_simplificado.h"
#include "foundation/types/gestor.h"
#include "frontend/application_end.h"
#include "frontend/chamadas_consiste.h"
#include "dialogs/dlg_sel_var.h"
#include "frontend/main_window_texts.h"
#include "frontend/radio_grupo.h"
#include "platform/ui/content_widths.h"
#include "platform/ui/enter_button.h"
#include "platform/ui/stored_text.h"
#include "platform/ui/wheel_guard.h"
#include "platform/ui/grid_helpers.h"
#include "platform/ui/mensagem.h"
#include "ui_frm_estabelecimento_identificacao.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

const QString kTituloDesenho = QStringLiteral("GKUVE Simplificado - Cadastro de Estabelecimentos");
const QString kTituloExecucao = QStringLiteral(
    "GKUVE Simplificado - Cadastro de Estabelecimentos - Versão 3.0.40 para Consultórios Isolados NÃO PUV ");
const QString kPainel = QStringLiteral("Dados do Estabelecimento de Saúde");
const QString kConfirmarAlteracao = QStringLiteral("Confirmar Alteração");
constexpr int kLarguraPainel = 850;
constexpr int kAlturaPainel = 600;

QLineEdit* edita(QWidget* pai, const char* nome, int maximo = 0)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    if (maximo > 0)
        e->setMaxLength(maximo);
    return e;
}

QComboBox* combo(QWidget* pai, const char* nome)
{
    // The list combos take typed text, as the user may type an item.
    auto* c = new QComboBox(pai);
    c->setObjectName(nome);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

QPushButton* botao(QWidget* pai, const char* nome, const QString& texto)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    return b;
}

QLabel* painelFixo(QWidget* pai, const char* nome, const QString& texto)
{
    auto* l = new QLabel(texto, pai);
    l->setObjectName(nome);
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return l;
}

RadioGrupo* grupo(QWidget* pai, const char* nome, const QString& titulo, const QStringList& itens, int colunas = 1)
{
    auto* g = new RadioGrupo(pai);
    g->setObjectName(nome);
    g->setTitle(titulo);
    g->setItens(itens, colunas);
    return g;
}

QTreeWidget* arvore(QWidget* pai, const char* nome, const QStringList& colunas)
{
    auto* t = new QTreeWidget(pai);
    t->setObjectName(nome);
    t->setRootIsDecorated(false);
    t->setHeaderLabels(colunas);
    t->setHeaderHidden(colunas.size() == 1 && colunas.first().isEmpty());
    t->header()->setStretchLastSection(true);
    t->setMinimumHeight(110);
    return t;
}

// The three buttons of a sub-list editor in one row, or in one column
// beside the grid.
QBoxLayout* botoesEditor(QWidget* pai, const char* inclui, const char* altera, const char* exclui,
                         const QString& textoExclui, QList<QPushButton*>& is, QList<QPushButton*>& as,
                         QList<QPushButton*>& es, QBoxLayout::Direction direcao = QBoxLayout::LeftToRight)
{
    auto* h = new QBoxLayout(direcao);
    is << botao(pai, inclui, QStringLiteral("Incluir"));
    as << botao(pai, altera, QStringLiteral("Alterar"));
    es << botao(pai, exclui, textoExclui);
    h->addWidget(is.last());
    h->addWidget(as.last());
    h->addWidget(es.last());
    h->addStretch();
    return h;
}

QString simNao(const QString& v)
{
    return v == QLatin1String("1") ? QStringLiteral("Sim") : QStringLiteral("Não");
}

// Upper-case typing in an edit.
void maiusculas(QLineEdit* e)
{
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        const QString m = t.toUpper();
        if (m != t) {
            const int pos = e->cursorPosition();
            e->setText(m);
            e->setCursorPosition(pos);
        }
    });
}

}  // namespace

TFrmEstabelecimento::TFrmEstabelecimento(const ModulosEstabelecimento& modulos, QWidget* parent)
    : QMainWindow(parent), m_mod(modulos), m_ui(std::make_unique<Ui::PaginaIdentificacao>())
{
    setObjectName(QStringLiteral("FrmEstabelecimento"));
    setProperty("Tag", kCodigoFuncao);
    setWindowTitle(kTituloDesenho);
    m_consiste = [](const TEstabelecimento& e) { return ChamaConsisteEstabIndiv(e); };
    m_escolhe = [this](QString& id, QString& nome) {
        m_dlgSelVar->Prepara(kCodigoFuncao);
        if (m_dlgSelVar->exec() != ui::mrOk)
            return false;
        TInfoRl info;
        m_dlgSelVar->CarregaInfo(kCodigoFuncao, info);
        id = info.valor1;
        nome = info.valor2;
        return true;
    };
    m_combos = new CodedCombos(this);
    criaTela();
    m_dlgSelVar = std::make_unique<TfrmDlgSelVar>(m_mod.consultas, this);
    CarregaListas();
    ligaEditores();
    HabilitaCampos(false);
    HabilitaAcoes(false);
}

TFrmEstabelecimento::~TFrmEstabelecimento() = default;

// ---- layout ------------------------------------------------------------------------------

void TFrmEstabelecimento::criaTela()
{
    auto* fundo = new QWidget(this);
    fundo->setObjectName(QStringLiteral("fundo"));
    setCentralWidget(fundo);

    m_toolbar = new QWidget(fundo);
    m_toolbar->setObjectName(QStringLiteral("ToolBar1"));
    auto* barra = new QHBoxLayout(m_toolbar);
    barra->setContentsMargins(4, 2, 4, 2);
    auto ferramenta = [&](QToolButton*& b, const char* nome, const QString& texto, int tag) {
        b = new QToolButton(m_toolbar);
        b->setObjectName(nome);
        b->setText(texto);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setMinimumWidth(80);
        if (tag)
            b->setProperty("Tag", tag);
        barra->addWidget(b);
    };
    ferramenta(suiBtnInc, "suiBtnInc", QStringLiteral("Incluir"), 1);
    ferramenta(suiBtnAlt, "suiBtnAlt", QStringLiteral("Alterar"), 2);
    ferramenta(suiBtnExc, "suiBtnExc", QStringLiteral("Excluir"), 3);
    ferramenta(suiBtnPendencia, "suiBtnPendencia", QStringLiteral("Consistência"), 0);
    ferramenta(SuiBtnProfissionais, "SuiBtnProfissionais", QStringLiteral("Profissionais"), 1002011);
    ferramenta(suiBtnExportar, "suiBtnExportar", QStringLiteral("Exportar"), 0);
    ferramenta(suiBtnImprimir, "suiBtnImprimir", QStringLiteral("Imprimir"), 2011010);
    ferramenta(suiBtnLocalizacao, "suiBtnLocalizacao", QStringLiteral("Localização"), 0);
    ferramenta(ToolButton6, "ToolButton6", QStringLiteral("Sair"), 0);
    barra->addStretch();
    for (QToolButton* b : {suiBtnPendencia, SuiBtnProfissionais, suiBtnExportar, suiBtnImprimir, suiBtnLocalizacao})
        b->setEnabled(false);
    for (QToolButton* b : {suiBtnInc, suiBtnAlt, suiBtnExc})
        connect(b, &QToolButton::clicked, this, [this, b]() { suiBtnIncClick(b->property("Tag").toInt()); });
    connect(suiBtnPendencia, &QToolButton::clicked, this, &TFrmEstabelecimento::suiBtnPendenciaClick);
    connect(SuiBtnProfissionais, &QToolButton::clicked, this, &TFrmEstabelecimento::SuiBtnProfissionaisClick);
    connect(suiBtnExportar, &QToolButton::clicked, this, &TFrmEstabelecimento::suiBtnExportarClick);
    connect(suiBtnImprimir, &QToolButton::clicked, this, &TFrmEstabelecimento::suiBtnImprimirClick);
    connect(suiBtnLocalizacao, &QToolButton::clicked, this, &TFrmEstabelecimento::suiBtnLocalizacaoClick);
    connect(ToolButton6, &QToolButton::clicked, this, &TFrmEstabelecimento::ToolButton6Click);

    sPanelDados = new QGroupBox(kPainel, fundo);
    sPanelDados->setObjectName(QStringLiteral("sPanelDados"));
    sPanelDados->installEventFilter(this);
    auto* painel = new QVBoxLayout(sPanelDados);
    PagControlEstabelecimentos = new QTabWidget(sPanelDados);
    PagControlEstabelecimentos->setObjectName(QStringLiteral("PagControlEstabelecimentos"));
    // Every page's caption is read whole: the panel is made as wide as the
    // tabs need (posicionaPainel).
    PagControlEstabelecimentos->setUsesScrollButtons(false);
    PagControlEstabelecimentos->setElideMode(Qt::ElideNone);
    painel->addWidget(PagControlEstabelecimentos, 1);

    auto* pagina0 = new QWidget;
    pagina0->setObjectName(QStringLiteral("TBEIdentificacao"));
    m_ui->setupUi(pagina0);
    pagina0->setObjectName(QStringLiteral("TBEIdentificacao"));
    m_ui->rdgTpPessoa->setItens({QStringLiteral("Jurídica"), QStringLiteral("Física")}, 2);
    m_ui->rdgEsferaAdm->setItens({QStringLiteral("SES"), QStringLiteral("SMS")}, 2);
    m_ui->btnPesqMun->setProperty("Tag", 1001110);
    for (QLineEdit* e : {m_ui->edtRazaoSocial, m_ui->edtNomeFantasia, m_ui->edtLogradouro, m_ui->edtNoLogradouro,
                         m_ui->edtComplemento, m_ui->edtNomeMun, m_ui->edtCdMun, m_ui->edtBairro, m_ui->edtUf,
                         m_ui->edtCep, m_ui->edtTelefone, m_ui->edtFax, m_ui->edtAlvara})
        maiusculas(e);
    PagControlEstabelecimentos->addTab(pagina0, QStringLiteral("Identificação"));
    PagControlEstabelecimentos->addTab(criaPaginaCaracterizacao(), QStringLiteral("Caracterização"));
    PagControlEstabelecimentos->addTab(criaPaginaInstalacoes(), QStringLiteral("Inst.Físicas"));
    PagControlEstabelecimentos->addTab(criaPaginaServicos(), QStringLiteral("Serv.Especializados"));
    PagControlEstabelecimentos->addTab(criaPaginaEquipamentos(), QStringLiteral("Equipamentos"));
    PagControlEstabelecimentos->addTab(criaPaginaRejeitos(), QStringLiteral("Rejeitos"));
    PagControlEstabelecimentos->addTab(criaPaginaInfra(), QStringLiteral("InfraEstrutura de Comunicação e Informática"));

    grbInfoStatus = new QGroupBox(QStringLiteral("Status"), sPanelDados);
    grbInfoStatus->setObjectName(QStringLiteral("grbInfoStatus"));
    auto* status = new QHBoxLayout(grbInfoStatus);
    m_paStatusMov = new QLabel(grbInfoStatus);
    m_paStatusMov->setObjectName(QStringLiteral("paStatusMov"));
    m_paStatusMov->setAlignment(Qt::AlignCenter);
    m_paStatusMov->setMinimumSize(220, 28);
    m_paStatusMov->setAutoFillBackground(true);
    status->addWidget(m_paStatusMov);
    status->addStretch();
    grbInfoStatus->hide();
    painel->addWidget(grbInfoStatus);

    paBtns = new QWidget(fundo);
    paBtns->setObjectName(QStringLiteral("paBtns"));
    auto* bts = new QHBoxLayout(paBtns);
    bts->addStretch();
    suiBtnGravar = botao(paBtns, "suiBtnGravar", QStringLiteral("Gravar"));
    suiBtnCancelar = botao(paBtns, "suiBtnCancelar", QStringLiteral("Cancelar"));
    bts->addWidget(suiBtnGravar);
    bts->addWidget(suiBtnCancelar);
    connect(suiBtnGravar, &QPushButton::clicked, this, &TFrmEstabelecimento::suiBtnGravarClick);
    connect(suiBtnCancelar, &QPushButton::clicked, this, &TFrmEstabelecimento::suiBtnCancelarClick);

    timerAlteraInfo = new QTimer(this);
    timerAlteraInfo->setObjectName(QStringLiteral("timerAlteraInfo"));
    timerAlteraInfo->setInterval(500);
    connect(timerAlteraInfo, &QTimer::timeout, this, &TFrmEstabelecimento::timerAlteraInfoTimer);

    connect(m_ui->btnPesqMun, &QPushButton::clicked, this, &TFrmEstabelecimento::btnDiretorClinicoClick);
    m_ui->edtCdMun->installEventFilter(this);
    connect(rdgFL_ConexaoInternet, &RadioGrupo::escolhido, this, &TFrmEstabelecimento::rdgFL_ConexaoInternetClick);
    cmbRetTributos->installEventFilter(this);
    edtKuvePrest->installEventFilter(this);

    ui::AjustaLarguras(this);
    ui::ProtegeDaRoda(this);
    // The blinking caption of a pending change must not move the buttons
    // beside it.
    for (QPushButton* b : m_botoesAltera)
        ui::LarguraDasLegendas(b, {QStringLiteral("Alterar"), kConfirmarAlteracao});
    resize(1024, 720);
}

QWidget* TFrmEstabelecimento::criaPaginaCaracterizacao()
{
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("tbsCaract"));
    auto* g = new QGridLayout(p);
    g->setVerticalSpacing(3);
    int l = 0;
    auto linha = [&](const QString& rotulo, QWidget* w) {
        g->addWidget(new QLabel(rotulo, p), l, 0);
        g->addWidget(w, l++, 1);
    };
    linha(QStringLiteral("Esfera Administrativa"), painelFixo(p, "pnlEsferaAdm", QStringLiteral(" 04-PRIVADA")));
    linha(QStringLiteral("Atividade de Ensino e Pesquisa"),
          painelFixo(p, "pnlAtivEnsino", QStringLiteral(" 04-UNIDADE SEM ATIVIDADE DE ENSINO")));
    linha(QStringLiteral("Natureza da Organização"), painelFixo(p, "pnlNatOrg", QStringLiteral(" 07-EMPRESA PRIVADA")));
    linha(QStringLiteral("Retenção de Tributos"), cmbRetTributos = combo(p, "cmbRetTributos"));
    linha(QStringLiteral("Tipo de Prestador"), pnlTipoPrestador = painelFixo(p, "pnlTipoPrestador", QString()));
    linha(QStringLiteral("Fluxo de Clientela"), cmbFluxoCli = combo(p, "cmbFluxoCli"));
    linha(QStringLiteral("Turno de Atendimento"), cmbTurnoAtendimento = combo(p, "cmbTurnoAtendimento"));
    linha(QStringLiteral("Nível de Hierarquia"), cmbNivelHierarquia = combo(p, "cmbNivelHierarquia"));
    g->setColumnStretch(1, 1);

    // The two editors side by side, each with its fields over its grid and
    // its buttons beside its fields, so that both grids keep their rows and
    // columns on a screen 1024 by 768.
    auto* atividade = new QGroupBox(QStringLiteral("Atividade"), p);
    atividade->setObjectName(QStringLiteral("grbAtividade"));
    auto* ga = new QGridLayout(atividade);
    ga->addWidget(new QLabel(QStringLiteral("Nível de Atenção"), atividade), 0, 0);
    ga->addWidget(cmbAtividadeNivelAtencao = combo(atividade, "cmbAtividadeNivelAtencao"), 1, 0);
    rdgGestaoNivelAtencao =
        grupo(atividade, "rdgGestaoNivelAtencao", QStringLiteral("Gestão"), {QStringLiteral("Estadual"), QStringLiteral("Municipal")}, 2);
    rdgGestaoNivelAtencao->setItemIndex(0);
    ga->addWidget(rdgGestaoNivelAtencao, 2, 0);
    ga->addLayout(botoesEditor(atividade, "btnIncluiNivAt", "btnAlteraNivAt", "btnExcluiNivAt",
                               QStringLiteral("Excluir seleção"), m_botoesInclui, m_botoesAltera, m_botoesExclui,
                               QBoxLayout::TopToBottom),
                  0, 1, 3, 1);
    vstNivelAtencao = std::make_unique<GradeSubLista<TGestao>>(
        arvore(atividade, "vstNivelAtencao", {QStringLiteral("Tipo"), QStringLiteral("Atividade"), QStringLiteral("Gestão")}),
        [](const TGestao& e) {
            return QStringList{e.tpAmbHosp == "1"   ? QStringLiteral("AMBULATORIO")
                               : e.tpAmbHosp == "2" ? QStringLiteral("Hospitalar")
                                                    : QString(),
                               e.dsProg,
                               e.ind_estmun == "1"   ? QStringLiteral("ESTADUAL")
                               : e.ind_estmun == "2" ? QStringLiteral("MUNICIPAL")
                                                     : QString()};
        });
    ga->addWidget(vstNivelAtencao->arvore(), 3, 0, 1, 2);
    ga->setColumnStretch(0, 1);
    ga->setVerticalSpacing(3);

    auto* atendimento = new QGroupBox(QStringLiteral("Atendimento Prestado"), p);
    atendimento->setObjectName(QStringLiteral("grbAtendPrest"));
    auto* gt = new QGridLayout(atendimento);
    gt->addWidget(new QLabel(QStringLiteral("Atendimento"), atendimento), 0, 0);
    gt->addWidget(painelFixo(atendimento, "pnlAtendimento", QStringLiteral(" 02-AMBULATORIAL")), 1, 0);
    gt->addWidget(new QLabel(QStringLiteral("Convênio"), atendimento), 2, 0);
    gt->addWidget(cmbConvenios = combo(atendimento, "cmbConvenios"), 3, 0);
    gt->addLayout(botoesEditor(atendimento, "btnIncluiAtPrest", "btnAlteraAtPrest", "btnExcluiAtPrest",
                               QStringLiteral("Excluir seleção"), m_botoesInclui, m_botoesAltera, m_botoesExclui,
                               QBoxLayout::TopToBottom),
                  0, 1, 4, 1);
    vstAtendPrest = std::make_unique<GradeSubLista<TAtendimentoPrestado>>(
        arvore(atendimento, "vstAtendPrest", {QStringLiteral("Atendimento"), QStringLiteral("Convênio")}),
        [](const TAtendimentoPrestado& e) { return QStringList{e.dsAtPrest, e.dsConvenio}; });
    gt->addWidget(vstAtendPrest->arvore(), 4, 0, 1, 2);
    gt->setColumnStretch(0, 1);
    gt->setVerticalSpacing(3);
    // Header and three rows.
    for (GradeDoRegistro* grade : std::initializer_list<GradeDoRegistro*>{vstNivelAtencao.get(), vstAtendPrest.get()})
        grade->arvore()->setMinimumHeight(84);

    auto* editores = new QHBoxLayout;
    editores->addWidget(atividade, 1);
    editores->addWidget(atendimento, 1);
    g->addLayout(editores, l++, 0, 1, 2);
    return p;
}

QWidget* TFrmEstabelecimento::criaPaginaInstalacoes()
{
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("tbsInstFis"));
    auto* v = new QVBoxLayout(p);
    auto* caixa = new QGroupBox(QStringLiteral("Instalações Físicas Ambulatoriais"), p);
    caixa->setObjectName(QStringLiteral("grbInstFis"));
    auto* g = new QGridLayout(caixa);
    g->addWidget(new QLabel(QStringLiteral("Instalação"), caixa), 0, 0);
    g->addWidget(cmbInstFisica = combo(caixa, "cmbInstFisica"), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Quantidade"), caixa), 0, 2);
    g->addWidget(edtQtdInstFis = edita(caixa, "edtQtdInstFis", 4), 0, 3);
    g->addLayout(botoesEditor(caixa, "btnIncluiInstFis", "btnAlteraInstFis", "btnExcluiInstFis",
                              QStringLiteral("Excluir"), m_botoesInclui, m_botoesAltera, m_botoesExclui),
                 1, 0, 1, 4);
    vstInstFisicas = std::make_unique<GradeSubLista<TInstFisAssist>>(
        arvore(caixa, "vstInstFisicas",
               {QStringLiteral("Tipo"), QStringLiteral("Descrição"), QStringLiteral("Subtipo"), QStringLiteral("Quantidade")}),
        [](const TInstFisAssist& e) { return QStringList{e.DsTpInst, e.descricao, e.DsSubTp, e.qtde_inst}; });
    vstInstFisicas->alinhaADireita({3});
    g->addWidget(vstInstFisicas->arvore(), 2, 0, 1, 4);
    g->setColumnStretch(1, 1);
    v->addWidget(caixa);
    return p;
}

QWidget* TFrmEstabelecimento::criaPaginaServicos()
{
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("tbsSrtvEsp"));
    auto* v = new QVBoxLayout(p);
    auto* caixa = new QGroupBox(QStringLiteral("Serviços Especializados"), p);
    caixa->setObjectName(QStringLiteral("grbSrvEsp"));
    auto* g = new QGridLayout(caixa);
    g->addWidget(new QLabel(QStringLiteral("Serviço"), caixa), 0, 0);
    g->addWidget(cmbServEsp = combo(caixa, "cmbServEsp"), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Classificação"), caixa), 1, 0);
    g->addWidget(cmbClassServEsp = combo(caixa, "cmbClassServEsp"), 1, 1);
    chkGrpTpProprioTerc = new QGroupBox(QStringLiteral("Característica"), caixa);
    chkGrpTpProprioTerc->setObjectName(QStringLiteral("chkGrpTpProprioTerc"));
    auto* ch = new QHBoxLayout(chkGrpTpProprioTerc);
    chkProprio = new QCheckBox(QStringLiteral("Próprio"), chkGrpTpProprioTerc);
    chkProprio->setObjectName(QStringLiteral("chkGrpTpProprioTerc0"));
    chkTerceirizado = new QCheckBox(QStringLiteral("Terceirizado"), chkGrpTpProprioTerc);
    chkTerceirizado->setObjectName(QStringLiteral("chkGrpTpProprioTerc1"));
    ch->addWidget(chkProprio);
    ch->addWidget(chkTerceirizado);
    g->addWidget(chkGrpTpProprioTerc, 0, 2, 2, 1);
    auto* terceiro = new QGroupBox(QStringLiteral("Terceiro"), caixa);
    terceiro->setObjectName(QStringLiteral("grbTerceiro"));
    auto* gt = new QHBoxLayout(terceiro);
    gt->addWidget(new QLabel(QStringLiteral("KUVE"), terceiro));
    gt->addWidget(edtKuvePrest = edita(terceiro, "edtKuvePrest", 7));
    gt->addWidget(edtDsPrestSrvEsp = edita(terceiro, "edtDsPrestSrvEsp"), 1);
    edtDsPrestSrvEsp->setReadOnly(true);
    gt->addWidget(btnPesqPrestSrvEsp = botao(terceiro, "btnPesqPrestSrvEsp", QStringLiteral("Pesquisar")));
    btnPesqPrestSrvEsp->setProperty("Tag", 1001340);
    g->addWidget(terceiro, 2, 0, 1, 3);
    g->addLayout(botoesEditor(caixa, "btnIncluiSrvEsp", "btnAlteraSrvEsp", "btnExcluiSrvEsp",
                              QStringLiteral("Excluir"), m_botoesInclui, m_botoesAltera, m_botoesExclui),
                 3, 0, 1, 3);
    vstSrvEsp = std::make_unique<GradeSubLista<TSrvEspecializado>>(
        arvore(caixa, "vstSrvEsp",
               {QStringLiteral("Serviço"), QStringLiteral("Classificação"), QStringLiteral("Terceiro"), QStringLiteral("Tipo"),
                QStringLiteral("Amb.PUV"), QStringLiteral("Amb.Não PUV"), QStringLiteral("Hosp.PUV"),
                QStringLiteral("Hosp.Não PUV")}),
        [](const TSrvEspecializado& e) {
            const QString tipo = e.cod_caract == "1"   ? QStringLiteral("Próprio")
                                 : e.cod_caract == "2" ? QStringLiteral("Terceirizado")
                                 : e.cod_caract == "3" ? QStringLiteral("Próprio e Terceirizado")
                                                       : QString();
            return QStringList{e.dsServico, e.dsClass,     e.cnpjcpf,          tipo,
                               simNao(e.d_ambpuv), simNao(e.d_amb), simNao(e.d_hosppuv), simNao(e.d_hosp)};
        });
    g->addWidget(vstSrvEsp->arvore(), 4, 0, 1, 3);
    v->addWidget(caixa);
    return p;
}

QWidget* TFrmEstabelecimento::criaPaginaEquipamentos()
{
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("tbsEquip"));
    auto* g = new QGridLayout(p);
    g->addWidget(new QLabel(QStringLiteral("Tipo de equipamento"), p), 0, 0);
    g->addWidget(cmbTpEquip = combo(p, "cmbTpEquip"), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Equipamento"), p), 1, 0);
    g->addWidget(cmbEquipamento = combo(p, "cmbEquipamento"), 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Existentes"), p), 0, 2);
    g->addWidget(edtQtEquipExist = edita(p, "edtQtEquipExist", 4), 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Em uso"), p), 1, 2);
    g->addWidget(edtQtEquipUso = edita(p, "edtQtEquipUso", 4), 1, 3);
    g->addLayout(botoesEditor(p, "btnIncluiEquip", "btnAlteraEquip", "btnExcluiEquip", QStringLiteral("Excluir seleção"),
                              m_botoesInclui, m_botoesAltera, m_botoesExclui),
                 2, 0, 1, 4);
    vstEquipamentos = std::make_unique<GradeSubLista<TEquipamento>>(
        arvore(p, "vstEquipamentos",
               {QStringLiteral("Equipamento"), QStringLiteral("Tipo"), QStringLiteral("Existentes"), QStringLiteral("Em uso"),
                QStringLiteral("PUV")}),
        [](const TEquipamento& e) {
            return QStringList{e.dsEquipamento, e.dsTpEquipamento, e.qtde_exist, e.qtde_uso, simNao(e.ind_puv)};
        });
    vstEquipamentos->alinhaADireita({2, 3});
    g->addWidget(vstEquipamentos->arvore(), 3, 0, 1, 4);
    g->setColumnStretch(1, 1);
    return p;
}

QWidget* TFrmEstabelecimento::criaPaginaRejeitos()
{
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("tbsRejeit"));
    auto* v = new QVBoxLayout(p);
    auto* caixa = new QGroupBox(QStringLiteral("Tipo"), p);
    caixa->setObjectName(QStringLiteral("grbRejeitos"));
    auto* g = new QGridLayout(caixa);
    g->addWidget(new QLabel(QStringLiteral("Tipo"), caixa), 0, 0);
    g->addWidget(cmbRejeitos = combo(caixa, "cmbRejeitos"), 0, 1);
    g->addLayout(botoesEditor(caixa, "btnIncluiRejeito", "btnAlteraRej", "btnExcluiRejeito",
                              QStringLiteral("Excluir seleção"), m_botoesInclui, m_botoesAltera, m_botoesExclui),
                 1, 0, 1, 2);
    vstRejeitos = std::make_unique<GradeSubLista<TRejeito>>(arvore(caixa, "vstRejeitos", {QString()}),
                                                            [](const TRejeito& e) { return QStringList{e.dsRejeito}; });
    g->addWidget(vstRejeitos->arvore(), 2, 0, 1, 2);
    g->setColumnStretch(1, 1);
    v->addWidget(caixa);
    return p;
}

QWidget* TFrmEstabelecimento::criaPaginaInfra()
{
    auto* p = new QWidget;
    p->setObjectName(QStringLiteral("tbs_InfraEstrutura"));
    auto* v = new QVBoxLayout(p);
    const QStringList simNaoItens{QStringLiteral("Sim"), QStringLiteral("Não")};
    auto* telefonia = new QGroupBox(QStringLiteral("Telefonia"), p);
    telefonia->setObjectName(QStringLiteral("pnlTelefonia"));
    auto* ht = new QHBoxLayout(telefonia);
    ht->addWidget(rdgFL_TelefoniaFixa = grupo(telefonia, "rdgFL_TelefoniaFixa", QStringLiteral("Telefonia Fixa"), simNaoItens, 2));
    ht->addWidget(rdgFL_TelefoniaMovel = grupo(telefonia, "rdgFL_TelefoniaMovel", QStringLiteral("Telefonia Móvel"), simNaoItens, 2));
    auto* internet = new QGroupBox(QStringLiteral("Conexão a Internet"), p);
    internet->setObjectName(QStringLiteral("pnlConexaoInternet"));
    auto* hi = new QHBoxLayout(internet);
    hi->addWidget(rdgFL_ConexaoInternet =
                      grupo(internet, "rdgFL_ConexaoInternet", QStringLiteral("Conexão a Internet"), simNaoItens, 2));
    hi->addWidget(rdgTP_ConexaoInternet = grupo(internet, "rdgTP_ConexaoInternet", QStringLiteral("Tipo de Conexão"),
                                                {QStringLiteral("1 - Discado"), QStringLiteral("2 - ADSL"),
                                                 QStringLiteral("3 - Link dedicado"), QStringLiteral("4 - Rádio"),
                                                 QStringLiteral("5 - Satélite"), QStringLiteral("6 - Cabo Modem"),
                                                 QStringLiteral("7- 3G"), QStringLiteral("8 - Fibra ótica")},
                                                4),
                  1);
    v->addWidget(telefonia);
    v->addWidget(internet);
    v->addStretch();
    return p;
}

QPoint TFrmEstabelecimento::PosicaoPainel(const QSize& janela, int baseBarra, int largura)
{
    // Halves go to the even neighbour (the default rounding mode).
    int topo = static_cast<int>(std::nearbyint(janela.height() / 2.0 - 280));
    if (topo < baseBarra + 2)
        topo = baseBarra + 2;
    const int esquerda = static_cast<int>(std::nearbyint(janela.width() / 2.0 - largura / 2.0));
    return {esquerda, topo};
}

void TFrmEstabelecimento::posicionaPainel()
{
    QWidget* fundo = centralWidget();
    const int alturaBarra = m_toolbar->sizeHint().height();
    m_toolbar->setGeometry(0, 0, fundo->width(), alturaBarra);
    const int alturaBotoes = paBtns->sizeHint().height();
    paBtns->setGeometry(0, fundo->height() - alturaBotoes, fundo->width(), alturaBotoes);
    // The designed width, or what the tabs' captions and the pages need,
    // centred as the designed panel is.
    const int largura = qMin(fundo->width(), qMax(kLarguraPainel, sPanelDados->minimumSizeHint().width()));
    const QPoint p = PosicaoPainel(fundo->size(), alturaBarra - 1, largura);
    // At least the designed height; on a taller window the panel reaches the
    // bottom buttons.
    const int altura = qMax(kAlturaPainel, fundo->height() - alturaBotoes - p.y() - 4);
    sPanelDados->setGeometry(qMax(0, p.x()), p.y(), largura, altura);
}

void TFrmEstabelecimento::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    posicionaPainel();
}

// ---- value sets --------------------------------------------------------------------------

void TFrmEstabelecimento::CarregaListas()
{
    LimpaGrades();
    const QList<QPair<QComboBox*, int>> listas{
        {cmbRetTributos, 1001080},           {cmbConvenios, 1001050},  {cmbTpEquip, 1001260},
        {cmbRejeitos, 1001140},              {cmbAtividadeNivelAtencao, 1001109},
        {cmbInstFisica, 1001290},            {cmbFluxoCli, 1001060},   {cmbTurnoAtendimento, 1001130},
        {cmbServEsp, 1001270},
    };
    for (const auto& [c, tipo] : listas) {
        QStringList codigos, textos;
        m_mod.simplificado.CarregaLista(tipo, codigos, textos);
        m_combos->fill(c, codigos, textos);
    }
}

// ---- activation, show, hide --------------------------------------------------------------

bool TFrmEstabelecimento::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    return QMainWindow::event(e);
}

void TFrmEstabelecimento::FormActivate()
{
    m_mod.main.SetaUsuarioAtual(QStringLiteral("MORV"));
    setWindowTitle(kTituloExecucao);
    GravaLogConsist();
    TGestor gestor;
    m_mod.consultas.LeGestor(gestor);
    // The toolbar's rights: the form's code plus the button's tag.
    for (QToolButton* b : {suiBtnInc, suiBtnAlt, suiBtnExc})
        b->setEnabled(m_mod.main.FuncaoPermitida(kCodigoFuncao + b->property("Tag").toInt()));
}

void TFrmEstabelecimento::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (e->spontaneous())
        return;
    MostraStatus(QStringLiteral("O"));
    posicionaPainel();
    PagControlEstabelecimentos->setCurrentIndex(0);
    m_usuario = m_mod.main.RetornaUsuario();
    pnlTipoPrestador->clear();
    // An edit under way keeps the rows it shows (the form may have been
    // hidden without leaving it).
    if (!m_ui->edtNoKuve->isEnabled())
        LimpaGrades();
    for (QToolButton* b : {suiBtnInc, suiBtnAlt, suiBtnExc})
        b->setEnabled(m_mod.main.FuncaoPermitida(kCodigoFuncao + b->property("Tag").toInt()));
    if (m_marcador)
        m_marcador(QStringLiteral("E"));
}

void TFrmEstabelecimento::closeEvent(QCloseEvent* e)
{
    // The main window keeps this form for the whole run: closing by the
    // frame (or the main window's close) is "Sair", which asks before
    // dropping an edit while the program is not ending.
    e->ignore();
    ToolButton6Click();
}

void TFrmEstabelecimento::hideEvent(QHideEvent* e)
{
    QMainWindow::hideEvent(e);
    if (!e->spontaneous() && m_marcador)
        m_marcador(QStringLiteral(" "));
}

int TFrmEstabelecimento::Mensagem(int tipo, const QString& texto)
{
    return ui::Mensagem(tipo, texto, this);
}

void TFrmEstabelecimento::FuncaoNaoDisponivel()
{
    Mensagem(ui::kindInformacao, textos::kFuncaoNaoDisponivel);
}

// ---- toolbar steps -----------------------------------------------------------------------

void TFrmEstabelecimento::limpaRegistro()
{
    LimpaEstabelecimento(m_mod.simplificado.Estabelecimento(), true);
    m_mod.simplificado.NovoEstabelecimento();
    m_carregado.reset();
}

void TFrmEstabelecimento::suiBtnIncClick(int tag)
{
    if (m_ui->edtRazaoSocial->isEnabled() && m_operacao != 3) {
        if (Mensagem(ui::kindPergunta, QStringLiteral("ATENÇÃO : \rDeseja salvar as alterações feitas ?")) == ui::mrOk)
            suiBtnGravarClick();
        else
            HabilitaAcoes(false);
        limpaRegistro();
    }
    sPanelDados->setTitle(kPainel + QStringLiteral(" : "));
    Reinicia();
    m_operacao = tag;
    if (tag == 1)
        HabilitaAcoes(true);
    HabilitaCampos(true);
    switch (tag) {
    case 1:
        Incluir();
        break;
    case 2:
        m_operacao = 2;
        Consultar();
        break;
    case 3:
        Excluir();
        break;
    case 4:
        Consultar();
        break;
    default:
        break;
    }
}

void TFrmEstabelecimento::Reinicia()
{
    m_dlgSelVar = std::make_unique<TfrmDlgSelVar>(m_mod.consultas, this);
    m_chaveSelecionada.clear();
    m_nomeSelecionado.clear();
    m_paStatusMov->clear();
    m_paStatusMov->setStyleSheet(QStringLiteral("color: white;"));
    FinalizaOperacao();
}

void TFrmEstabelecimento::FinalizaOperacao()
{
    m_operacao = 0;
    LimpaCampos();
    HabilitaCampos(false);
}

void TFrmEstabelecimento::Incluir()
{
    LimpaCampos();
    limpaRegistro();
    // A new establishment starts without the coordinates and evaluation of
    // the one held before.
    TEstabelecimento& e = m_mod.simplificado.Estabelecimento();
    e.nu_latitude.clear();
    e.nu_longitude.clear();
    e.dt_atu_geo.clear();
    e.no_usuario_geo.clear();
    e.ind_avalia.clear();
    e.ind_clasav.clear();
    e.StAvaliacaoQelva.clear();
    e.DtAvaliacaoQelva.clear();
    e.DtAcreditacao.clear();
    e.unidade_id.clear();
    m_idAtual.clear();
    // The empty grids are the new establishment's lists.
    for (GradeDoRegistro* g : grades())
        g->marcaDoRegistro();
    ui::FocaControle(m_ui->rdgTpPessoa);
}

void TFrmEstabelecimento::Consultar()
{
    m_chaveSelecionada.clear();
    m_nomeSelecionado.clear();
    QString id, nome;
    if (m_escolhe && m_escolhe(id, nome) && !id.isEmpty()) {
        m_chaveSelecionada = id;
        m_nomeSelecionado = nome;
        m_idAtual = id;
    }
    if (m_operacao == 3) {
        m_chaveExclusao = m_chaveSelecionada;
        m_nomeExclusao = m_nomeSelecionado;
    }
    if (!m_chaveSelecionada.isEmpty())
        CarregaRegistro();
}

void TFrmEstabelecimento::CarregaRegistro()
{
    LimpaGrades();
    m_idAtual.clear();
    TEstabelecimento& held = m_mod.simplificado.Estabelecimento();
    QString id;
    if (!held.unidade_id.isEmpty() && m_operacao != 3) {
        id = held.unidade_id;
    } else {
        id = m_chaveSelecionada;
        m_chaveSelecionada.clear();
        m_nomeSelecionado.clear();
    }
    pnlTipoPrestador->clear();
    m_idAtual = id;
    if (id.isEmpty())
        return;

    MostraStatus(QStringLiteral("C"));
    TEstabelecimento lido;
    m_mod.consultas.CarregaEstabelecimento(id, m_operacao, lido);
    held = lido;
    if (held.unidade_id.isEmpty()) {
        // Nothing was loaded (an in-use mark that could not be set, a failed
        // read): the panel keeps "Carregando...".
        m_carregado.reset();
        return;
    }
    m_carregado = held;
    MostraStatus(QStringLiteral("O"));

    if (m_operacao == 2 && desativacao::desativado(held.cd_motivo_desab)) {
        Mensagem(ui::kindAtencao, QStringLiteral("ATENÇÃO : \rEstabelecimento desativado."));
        return;
    }

    HabilitaAcoes(true);
    sPanelDados->setTitle(held.kuve.isEmpty() ? kPainel + QStringLiteral(" : ") + held.nome_fanta
                                              : kPainel + QStringLiteral(" : ") + held.kuve + QStringLiteral(" - ") +
                                                    held.nome_fanta);
    m_idAtual = held.unidade_id;
    // A stored value longer than its edit is shown and edited whole; the
    // municipality is the record's managing one, which the name and state
    // beside it describe.
    const QList<std::pair<QLineEdit*, QString>> campos{
        {m_ui->edtNoKuve, held.kuve},         {m_ui->edtRazaoSocial, held.r_social},
        {m_ui->edtNomeFantasia, held.nome_fanta}, {m_ui->edtLogradouro, held.logradouro},
        {m_ui->edtNoLogradouro, held.numero}, {m_ui->edtComplemento, held.complement},
        {m_ui->edtBairro, held.bairro},       {m_ui->edtCdMun, held.codmungest},
        {m_ui->edtNomeMun, held.NmMunicipioGestor}, {m_ui->edtUf, held.sigestgest},
        {m_ui->edtCep, held.cod_cep},         {m_ui->edtTelefone, held.telefone},
        {m_ui->edtFax, held.fax},             {m_ui->edtEmail, held.e_mail},
    };
    for (const auto& [edit, valor] : campos)
        ui::MostraGuardado(edit, valor);
    MostraStatus(held.statusmov, held.cd_motivo_desab);
    if (held.pfpj_ind == QLatin1String("1")) {
        m_ui->rdgTpPessoa->setItemIndex(1);
        ui::MostraGuardado(m_ui->edtCpfCnpj, held.cpf);
    } else if (held.pfpj_ind == QLatin1String("3")) {
        m_ui->rdgTpPessoa->setItemIndex(0);
        ui::MostraGuardado(m_ui->edtCpfCnpj, held.cnpj);
    } else {
        m_ui->rdgTpPessoa->setItemIndex(-1);
        ui::Esvazia(m_ui->edtCpfCnpj);
    }
    ui::MostraGuardado(m_ui->edtAlvara, held.num_alvara);
    m_ui->edtDtExpedicao->setText(held.data_exped);
    m_ui->rdgEsferaAdm->setItemIndex(-1);
    if (held.ind_orgexp == QLatin1String("1"))
        m_ui->rdgEsferaAdm->setItemIndex(0);
    else if (held.ind_orgexp == QLatin1String("2"))
        m_ui->rdgEsferaAdm->setItemIndex(1);
    cmbRetTributos->setCurrentIndex(held.pfpj_ind == QLatin1String("1") ? 1 : 0);
    pnlTipoPrestador->setText(m_mod.consultas.BuscaTipoPrestador(held.cod_esfadm, held.reten_trib));
    m_combos->show(cmbFluxoCli, held.cod_client);
    m_combos->show(cmbTurnoAtendimento, held.cod_turnat);
    held.reten_trib = held.pfpj_ind == QLatin1String("1") ? QStringLiteral("16") : QStringLiteral("14");
    held.cod_natorg = QStringLiteral("07");

    if (!held.infra_estrutura.isEmpty()) {
        const TInfraEstrutura& i = held.infra_estrutura.first();
        auto simNaoIndice = [](const QString& v) { return v == "1" ? 0 : v == "2" ? 1 : -1; };
        rdgFL_ConexaoInternet->setItemIndex(simNaoIndice(i.fl_conexaointernet));
        bool ok = false;
        const int tipo = i.tp_conexaointernet.toInt(&ok);
        rdgTP_ConexaoInternet->setItemIndex(ok ? tipo - 1 : -1);
        rdgFL_TelefoniaFixa->setItemIndex(simNaoIndice(i.fl_telefoniafixa));
        rdgFL_TelefoniaMovel->setItemIndex(simNaoIndice(i.fl_telefoniamovel));
        rdgFL_ConexaoInternetClick();
    }
    CarregaGrades();
    sPanelDados->show();
}

void TFrmEstabelecimento::CarregaGrades()
{
    LimpaGrades();
    TDmSimplificado& s = m_mod.simplificado;
    const TEstabelecimento& e = s.Estabelecimento();
    for (const TGestao& i : e.gestoes) {
        s.InsereGestao(i, *vstNivelAtencao, false);
        vstNivelAtencao->guardaOrigem(i);
    }
    for (const TAtendimentoPrestado& i : e.atendimentos) {
        s.InsereAtendimentoPrestado(i, *vstAtendPrest, false);
        vstAtendPrest->guardaOrigem(i);
    }
    for (const TEquipamento& i : e.equipamentos) {
        s.InsereEquipamento(i, *vstEquipamentos, false);
        vstEquipamentos->guardaOrigem(i);
    }
    for (const TInstFisAssist& i : e.inst_fisicas) {
        s.InsereInstalacaoFisica(i, *vstInstFisicas, false);
        vstInstFisicas->guardaOrigem(i);
    }
    for (const TSrvEspecializado& i : e.srv_especializados) {
        s.InsereServicoEspecializado(i, *vstSrvEsp, false);
        vstSrvEsp->guardaOrigem(i);
    }
    for (const TRejeito& i : e.rejeitos) {
        s.InsereRejeito(i, *vstRejeitos, false);
        vstRejeitos->guardaOrigem(i);
    }
    for (GradeDoRegistro* g : grades())
        g->marcaDoRegistro();
    ui::MostraGuardado(m_ui->edtAlvara, e.num_alvara);
    if (!DataVazia(e.data_exped))
        m_ui->edtDtExpedicao->setText(e.data_exped);
    if (e.ind_orgexp == QLatin1String("1"))
        m_ui->rdgEsferaAdm->setItemIndex(0);
    else if (e.ind_orgexp == QLatin1String("2"))
        m_ui->rdgEsferaAdm->setItemIndex(1);
}

// ---- status panel and blink timer --------------------------------------------------------

void TFrmEstabelecimento::MostraStatus(const QString& codigo, const QString& motivoDesab)
{
    QString texto;
    QColor cor;
    if (!m_mod.main.RetornaCompetenciaHist().isEmpty()) {
        texto = QStringLiteral("HISTÓRICO");
        cor = Qt::black;
        grbInfoStatus->setTitle(QStringLiteral("Consultando"));
    } else {
        if (codigo == QLatin1String("1"))
            texto = QStringLiteral("Não aprovado"), cor = QColor(255, 55, 55);
        if (codigo == QLatin1String("2"))
            texto = QStringLiteral("Consistido"), cor = QColor(0, 183, 0);
        if (codigo == QLatin1String("3"))
            texto = QStringLiteral("Exportado"), cor = QColor(113, 113, 255);
        if (codigo == QLatin1String("7"))
            texto = QStringLiteral("Consistindo..."), cor = QColor(128, 0, 0);
        if (desativacao::desativado(motivoDesab))
            texto = QStringLiteral("Desabilitado"), cor = QColor(128, 128, 128);
        if (codigo == QLatin1String("C"))
            texto = QStringLiteral("Carregando..."), cor = QColor(128, 128, 0);
        if (codigo == QLatin1String("G"))
            texto = QStringLiteral("Gravando..."), cor = QColor(0, 128, 0);
    }
    if (cor.isValid()) {
        m_paStatusMov->setText(texto);
        m_paStatusMov->setProperty("cor", cor);
        m_paStatusMov->setStyleSheet(QStringLiteral("background-color: %1; color: white; font-weight: bold;").arg(cor.name()));
    }
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFrmEstabelecimento::timerAlteraInfoTimer()
{
    for (QPushButton* b : m_botoesAltera)
        b->setText(QString());
    if (m_piscaLigado) {
        for (QPushButton* b : m_botoesAltera)
            b->setText(kConfirmarAlteracao);
        m_piscaLigado = false;
    } else {
        m_piscaLigado = true;
    }
}

// ---- keyboard ----------------------------------------------------------------------------

void TFrmEstabelecimento::keyPressEvent(QKeyEvent* e)
{
    if (ui::isEnterKey(e)) {
        // On a button Enter presses it; in a field it moves along the chain.
        if (!ui::enterClicksFocusedButton(QApplication::focusWidget(), e))
            proximoControle(QApplication::focusWidget());
        return;
    }
    QMainWindow::keyPressEvent(e);
}

void TFrmEstabelecimento::proximoControle(QWidget* atual)
{
    if (!atual)
        return;
    // A radio button or an editable combo's line edit stands for its group.
    QWidget* controle = atual;
    while (controle && controle != this && controle->objectName().isEmpty())
        controle = controle->parentWidget();
    if (controle && qobject_cast<QRadioButton*>(controle))
        controle = controle->parentWidget();
    if (controle && qobject_cast<QCheckBox*>(controle))
        controle = controle->parentWidget();
    if (!controle)
        return;
    const QString nome = controle->objectName();
    const QList<QStringList> cadeias{
        {"edtNoKuve", "rdgTpPessoa", "edtCpfCnpj", "edtRazaoSocial", "edtNomeFantasia", "edtLogradouro", "edtNoLogradouro",
         "edtComplemento", "edtBairro", "edtCdMun", "edtCep", "edtTelefone", "edtFax", "edtEmail", "edtAlvara",
         "edtDtExpedicao", "rdgEsferaAdm"},
        {"cmbRetTributos", "rdgGestaoNivelAtencao", "cmbAtividadeNivelAtencao", "cmbConvenios", "cmbFluxoCli",
         "cmbTurnoAtendimento"},
        {"cmbInstFisica", "edtQtdInstFis"},
        {"cmbClassServEsp", "chkGrpTpProprioTerc", "edtKuvePrest", "btnPesqPrestSrvEsp"},
        {"cmbTpEquip", "cmbEquipamento", "edtQtEquipExist", "edtQtEquipUso"},
        {"rdgFL_ConexaoInternet", "rdgTP_ConexaoInternet", "rdgFL_TelefoniaFixa", "rdgFL_TelefoniaMovel"},
    };
    QString proximo;
    if (nome == QLatin1String("cmbServEsp")) {
        proximo = cmbClassServEsp->isEnabled() ? QStringLiteral("cmbClassServEsp") : QStringLiteral("chkGrpTpProprioTerc");
    } else {
        for (const QStringList& c : cadeias) {
            const int i = c.indexOf(nome);
            if (i >= 0 && i + 1 < c.size())
                proximo = c.at(i + 1);
        }
    }
    if (proximo.isEmpty())
        return;
    QWidget* alvo = findChild<QWidget*>(proximo);
    if (!alvo || !alvo->isEnabled())
        return;
    // A group takes the focus on its chosen button, or its first one.
    if (auto* g = qobject_cast<QGroupBox*>(alvo)) {
        QList<QAbstractButton*> bs = g->findChildren<QAbstractButton*>();
        QAbstractButton* b = nullptr;
        for (QAbstractButton* x : bs)
            if (x->isChecked())
                b = x;
        if (!b && !bs.isEmpty())
            b = bs.first();
        if (b)
            alvo = b;
    }
    alvo->setFocus(Qt::TabFocusReason);
}

// ---- field exits -------------------------------------------------------------------------

bool TFrmEstabelecimento::eventFilter(QObject* o, QEvent* e)
{
    // A list filled later (classifications, equipment) may need a wider page.
    if (o == sPanelDados && e->type() == QEvent::LayoutRequest && paBtns)
        posicionaPainel();
    if (e->type() == QEvent::FocusOut) {
        if (o == m_ui->edtCdMun)
            edtCdMunExit();
        else if (o == cmbRetTributos)
            MostraTipoPrestador();
        else if (o == edtKuvePrest)
            edtKuvePrestExit();
    }
    return QMainWindow::eventFilter(o, e);
}

void TFrmEstabelecimento::edtCdMunExit()
{
    TMunicipio m;
    if (m_mod.consultas.LeMunicipio(m_ui->edtCdMun->text().trimmed(), false, m) && !m.cod_mun.isEmpty()) {
        m_ui->edtNomeMun->setText(m.nome_mun);
        m_ui->edtUf->setText(m.uf);
        ui::FocaControle(m_ui->edtCep);
    } else {
        m_ui->edtNomeMun->clear();
        m_ui->edtUf->clear();
    }
}

void TFrmEstabelecimento::MostraTipoPrestador()
{
    pnlTipoPrestador->clear();
    if (m_combos->isItem(cmbRetTributos))
        pnlTipoPrestador->setText(m_mod.consultas.BuscaTipoPrestador(QStringLiteral("04"), m_combos->code(cmbRetTributos)));
}

void TFrmEstabelecimento::edtKuvePrestExit()
{
    const QString codigo = ui::TextoGuardado(edtKuvePrest).trimmed();
    if (codigo.isEmpty())
        return;
    QStringList nomes;
    m_mod.consultas.BuscaEstabDuplicado(2, codigo, QString(), nomes);
    ui::MostraGuardado(edtKuvePrest, nomes.value(0));
}

void TFrmEstabelecimento::rdgFL_ConexaoInternetClick()
{
    const bool sim = rdgFL_ConexaoInternet->itemIndex() == 0;
    rdgTP_ConexaoInternet->setEnabled(sim && rdgFL_ConexaoInternet->isEnabled());
    if (rdgFL_ConexaoInternet->itemIndex() == 1)
        rdgTP_ConexaoInternet->setItemIndex(-1);
}

// ---- searches ----------------------------------------------------------------------------

void TFrmEstabelecimento::Pesquisa(QPushButton* botao)
{
    const bool historico = !m_mod.main.RetornaCompetenciaHist().isEmpty();
    if (historico)
        m_mod.main.ConectaConsultasHistorico(456);
    struct Volta {
        TdmMain& dm;
        bool ativo;
        ~Volta()
        {
            if (ativo)
                dm.ConectaConsultasHistorico(123);
        }
    } volta{m_mod.main, historico};

    const int tipo = botao->property("Tag").toInt();
    QString f1, f2;
    if (botao == btnPesqPrestSrvEsp) {
        if (m_codServico.isEmpty()) {
            Mensagem(ui::kindAtencao, QStringLiteral("ATENÇÃO : \rInforme o serviço"));
            return;
        }
        if (m_codClassificacao.isEmpty()) {
            Mensagem(ui::kindAtencao, QStringLiteral("ATENÇÃO : \rInforme a classificação"));
            return;
        }
        f1 = m_codServico;
        f2 = m_codClassificacao;
    }
    m_dlgSelVar->Prepara(tipo);
    if (!f1.isEmpty())
        m_dlgSelVar->DefineFiltros(f1, f2, QString());
    if (m_dlgSelVar->exec() != ui::mrOk)
        return;
    const QString codigo = m_dlgSelVar->GetCodigo();
    const QString nome = m_dlgSelVar->GetNome();
    TInfoRl info;
    m_dlgSelVar->CarregaInfo(tipo, info);
    if (codigo.isEmpty())
        return;
    if (botao == m_ui->btnPesqMun) {
        m_ui->edtCdMun->setText(codigo);
        m_ui->edtNomeMun->setText(nome);
        m_ui->edtUf->setText(info.valor3);
        ui::FocaControle(m_ui->edtCep);
    } else if (botao == btnPesqPrestSrvEsp) {
        m_codPrestador = codigo;
        m_nomePrestador = nome;
        ui::MostraGuardado(edtKuvePrest, codigo);
        edtDsPrestSrvEsp->setText(nome);
    }
}

void TFrmEstabelecimento::btnDiretorClinicoClick()
{
    if (!m_mod.main.RetornaCompetenciaHist().isEmpty())
        m_operacao = 4;
    Pesquisa(m_ui->btnPesqMun);
    if (!m_ui->edtNomeMun->text().isEmpty())
        ui::FocaControle(m_ui->edtCep);
}

void TFrmEstabelecimento::SuiBtnProfissionaisClick()
{
    if (!m_mod.main.RetornaCompetenciaHist().isEmpty())
        m_operacao = 4;
    if (m_operacao != 1 && m_operacao != 2 && m_operacao != 4)
        return;
    const QString id = m_mod.simplificado.Estabelecimento().unidade_id;
    if (id.isEmpty()) {
        Mensagem(ui::kindAtencao, QStringLiteral("ATENÇÃO : \runidade_id não informado"));
        return;
    }
    // The professionals of the establishment are only listed.
    m_dlgSelVar->Prepara(1002011);
    m_dlgSelVar->DefineFiltros(id, QString(), QString());
    m_dlgSelVar->exec();
}

// ---- enabling and clearing ---------------------------------------------------------------

void TFrmEstabelecimento::HabilitaCampos(bool ligado)
{
    paBtns->setVisible(ligado);
    for (int i = 0; i < PagControlEstabelecimentos->count(); ++i) {
        QWidget* pagina = PagControlEstabelecimentos->widget(i);
        for (QWidget* w : pagina->findChildren<QWidget*>()) {
            if (w == m_ui->btnPesqMun)
                continue;
            if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractButton*>(w) ||
                qobject_cast<QTreeWidget*>(w) || qobject_cast<RadioGrupo*>(w) || w == pnlTipoPrestador ||
                w == chkGrpTpProprioTerc)
                w->setEnabled(ligado);
        }
    }
    if (ligado) {
        rdgFL_ConexaoInternetClick();
        // The classification and the equipment follow their service and type.
        cmbClassServEsp->setEnabled(!cmbServEsp->currentText().trimmed().isEmpty());
        cmbEquipamento->setEnabled(!cmbTpEquip->currentText().trimmed().isEmpty());
        IniciaAlteracao(m_alteracaoPendente);
    }
}

void TFrmEstabelecimento::HabilitaAcoes(bool ligado)
{
    grbInfoStatus->setVisible(ligado);
    for (QWidget* w : std::initializer_list<QWidget*>{suiBtnGravar, suiBtnPendencia, suiBtnExportar, SuiBtnProfissionais,
                                                     suiBtnImprimir, suiBtnLocalizacao})
        w->setEnabled(ligado);
    if (ligado) {
        suiBtnLocalizacao->setEnabled(m_mod.main.AcessoWeb());
        PagControlEstabelecimentos->setCurrentIndex(0);
    }
    LimpaGrades();
}

void TFrmEstabelecimento::LimpaCampos()
{
    // The form's own controls (the lookup dialog is a child too).
    QWidget* fundo = centralWidget();
    for (QLineEdit* e : fundo->findChildren<QLineEdit*>()) {
        // An editable combo's own line edit is emptied with its combo.
        if (!qobject_cast<QComboBox*>(e->parentWidget()))
            ui::Esvazia(e);
    }
    for (QComboBox* c : fundo->findChildren<QComboBox*>()) {
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    for (RadioGrupo* g : fundo->findChildren<RadioGrupo*>())
        g->setItemIndex(-1);
    for (QCheckBox* c : fundo->findChildren<QCheckBox*>())
        c->setChecked(false);
    pnlTipoPrestador->clear();
    m_alteracaoPendente = 0;
    timerAlteraInfo->stop();
    for (QPushButton* b : m_botoesAltera)
        b->setText(QStringLiteral("Alterar"));
    m_codServico.clear();
    m_codClassificacao.clear();
    m_codPrestador.clear();
    m_nomePrestador.clear();
    m_codEquipamento.clear();
}

QList<GradeDoRegistro*> TFrmEstabelecimento::grades() const
{
    return {vstNivelAtencao.get(), vstAtendPrest.get(), vstInstFisicas.get(),
            vstSrvEsp.get(),       vstEquipamentos.get(), vstRejeitos.get()};
}

void TFrmEstabelecimento::LimpaGrades()
{
    for (GradeDoRegistro* g : grades())
        g->limpa();
}

// ---- leaving -----------------------------------------------------------------------------

void TFrmEstabelecimento::FechaCadastro()
{
    // Once the program is ending nobody is asked: the edit is dropped as
    // "OK" drops it, nothing is saved unasked.
    if (m_ui->edtNoKuve->isEnabled() && !aplicacao::TerminacaoSolicitada() &&
        Mensagem(ui::kindPergunta, QStringLiteral("Cancelar a edição de dados e fechar o cadastro de estabelecimentos ?")) !=
            ui::mrOk)
        return;
    m_paStatusMov->clear();
    HabilitaAcoes(false);
    LimpaCampos();
    HabilitaCampos(false);
    limpaRegistro();
    hide();
    timerAlteraInfo->stop();
    LimpaCampos();
    HabilitaCampos(false);
    HabilitaAcoes(false);
    limpaRegistro();
    sPanelDados->setTitle(kPainel);
    PagControlEstabelecimentos->setCurrentIndex(0);
}

void TFrmEstabelecimento::ToolButton6Click()
{
    FechaCadastro();
}

void TFrmEstabelecimento::focaNaPagina(QWidget* controle)
{
    // Offscreen and hidden windows keep no focus: tests read this mark.
    setProperty("controleFocado", controle->objectName());
    for (int i = 0; i < PagControlEstabelecimentos->count(); ++i)
        if (PagControlEstabelecimentos->widget(i)->isAncestorOf(controle))
            PagControlEstabelecimentos->setCurrentIndex(i);
    if (auto* g = qobject_cast<RadioGrupo*>(controle)) {
        // The group's focus goes to its chosen or first button.
        QList<QAbstractButton*> bs = g->findChildren<QAbstractButton*>();
        if (!bs.isEmpty()) {
            controle = bs.first();
            for (QAbstractButton* b : bs)
                if (b->isChecked())
                    controle = b;
        }
    }
    controle->setFocus(Qt::OtherFocusReason);
}
