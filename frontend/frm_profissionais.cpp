#include "frontend/frm_profissionais.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/dm_consultas.h"
#include "foundation/dm_main.h"
#include "foundation/dm_simplificado.h"
#include "foundation/types/cadastro_records.h"
#include "foundation/types/report_records.h"
#include "frontend/application_end.h"
#include "frontend/chamadas_consiste.h"
#include "frontend/coded_combos.h"
#include "dialogs/dlg_sel_var.h"
#include "frontend/frm_main.h"
#include "reports/lancador_relatorios.h"
#include "platform/ui/content_widths.h"
#include "platform/ui/enter_button.h"
#include "platform/ui/wheel_guard.h"
#include "platform/ui/mensagem.h"
#include "platform/ui/stored_text.h"
#include "platform/ui/modal_result.h"
#include "upgrade/team_links.h"

namespace {

const QString kTituloPainel = QStringLiteral("Dados do Profissional");
const QString kAtencao = QStringLiteral("ATENÇÃO : \r");
const QString kConfirmarAlteracao = QStringLiteral("Confirmar Alteração");

// The floor, in characters, of a list combo in a crowded row.
constexpr int kItensApertados = 25;

// Municipality, occupation, establishment and agency searches.
constexpr int kPesqEstab = 1001000, kPesqCbo = 1001150, kPesqMun = 1001110, kPesqAgencia = 1001390;

// The Enter chains of the three pages.
const QList<QStringList> kCadeias = {
    {"edtCpf", "edtNmProf", "edtNmMae", "edtNmPai", "rdgSexo", "edtDtNasc", "edtCdMunNasc", "cmbRacaCor",
     "cmbEtnia", "rdgFreqEscolar", "cmbEscolaridade", "cmbSitFam", "cmbTpCertidao", "edtNmCartorio", "edtLivro",
     "edtFolhas", "edtTermo", "edtDtEmissCertidaoNasc", "edtCertNovaMatricula", "edtCertNovaAcervo",
     "edtCertNovaNuServRegCiv", "edtCertNovaAno", "edtCertNovaTipo", "edtCertNovaLivro", "edtCertNovaFolha",
     "edtCertNovaTermo", "edtCertNovaDV", "edtCertNovaDtEmiss", "edtNoIdentidade", "cmbUfIdentidade",
     "cmbEmissorIdentidade", "edtDtEmissIdentidade", "edtPis", "edtNoCtps", "edtSerieCtps", "edtUfCtps",
     "edtDtEmissaoCtps", "edtTitEleit", "edtZonaTitEleit", "edtSecaoTitEleit", "rdgNacionalidade", "edtDtEntrada",
     "edtDtNaturalizacao", "edtNoPortaria", "cmbPaisOrigem"},
    {"cmbTpLogradouro", "edtLogradouroRes", "edtNoRes", "edtComplRes", "edtBairroRes", "edtCdMunRes", "edtCepRes",
     "edtTelefoneRes", "cmbBancos", "edtAgencia", "edtContaCorrente"},
    {"edtKuve", "edtEntradaProf", "edtDesligamentoProf", "cmbUFCRM", "edtRegistroConselho", "cmbOrgaoEmissReg",
     "cmbMotivoDeslig", "edtCargaHorAmb", "edtCargaHorOutros", "cmbVinculacao"},
};

}  // namespace

TFrmProfissionais::TFrmProfissionais(TdmMain& dmMain, TdmConsultas& dmConsultas, TDmCadastros& dmCadastros,
                                     TDmSimplificado& dmSimplificado, TfrmDlgSelVar* selVar, QWidget* parent)
    : QWidget(parent, Qt::Window),
      m_dm(dmMain),
      m_consultas(dmConsultas),
      m_cadastros(dmCadastros),
      m_simplificado(dmSimplificado),
      m_selVarProprio(selVar ? nullptr : new TfrmDlgSelVar(dmConsultas, this)),
      m_selVar(selVar ? *selVar : *m_selVarProprio),
      m_consiste(&ChamaConsisteProfIndiv),
      m_checaEquipes(&ConsisteEquipes),
      m_ficha([this](const QString& cpf, const QString& nome) {
          // The sheet needs no search: the launcher gets none.
          reports::LancadorRelatorios(m_consultas, {})
              .ChamaRlFichaProf(QString(), QString(), cpf, m_simplificado.Profissional().prof_id, QString(), nome, true);
      })
{
    setObjectName(QStringLiteral("FrmProfissionais"));
    setProperty("Tag", 1002000);
    setWindowTitle(QStringLiteral(
        "GKUVE Simplificado - Cadastro de Profissionais - versão 3.0.40 para Consultórios Isolados NÃO PUV "));
    m_tmrWsJux.setObjectName(QStringLiteral("tmrWsJux"));
    m_tmrWsJux.setInterval(250);
    m_tmrWsJux.setSingleShot(true);
    connect(&m_tmrWsJux, &QTimer::timeout, this, &TFrmProfissionais::ConsultaJux);
    m_timerAlteraInfo.setObjectName(QStringLiteral("timerAlteraInfo"));
    m_timerAlteraInfo.setInterval(500);
    connect(&m_timerAlteraInfo, &QTimer::timeout, this, &TFrmProfissionais::timerAlteraInfoTimer);
    m_combos = new CodedCombos(this);
    criaTela();
    CarregaListas();
    Reinicia();
    HabilitaPaineis(false);
}

TFrmProfissionais::~TFrmProfissionais() = default;

// ---- layout -------------------------------------------------------------------------

QLineEdit* TFrmProfissionais::edit(const char* nome, int tamanho, bool maiusculas)
{
    auto* e = new QLineEdit;
    e->setObjectName(QString::fromLatin1(nome));
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    if (maiusculas)
        connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            const int pos = e->cursorPosition();
            if (t != t.toUpper()) {
                e->setText(t.toUpper());
                e->setCursorPosition(pos);
            }
        });
    e->installEventFilter(this);
    m_w.insert(e->objectName(), e);
    return e;
}

QLineEdit* TFrmProfissionais::data(const char* nome)
{
    QLineEdit* e = edit(nome, 0, false);
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    return e;
}

QComboBox* TFrmProfissionais::combo(const char* nome, bool listaFechada)
{
    auto* c = new QComboBox;
    c->setObjectName(QString::fromLatin1(nome));
    c->setEditable(!listaFechada);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->installEventFilter(this);
    m_w.insert(c->objectName(), c);
    return c;
}

QGroupBox* TFrmProfissionais::radios(const char* nome, const QString& titulo, const QStringList& itens)
{
    auto* g = new QGroupBox(titulo);
    g->setObjectName(QString::fromLatin1(nome));
    auto* l = new QHBoxLayout(g);
    auto* grupo = new QButtonGroup(g);
    for (int i = 0; i < itens.size(); ++i) {
        auto* r = new QRadioButton(itens[i]);
        r->setObjectName(QString::fromLatin1(nome) + QString::number(i));
        grupo->addButton(r, i);
        l->addWidget(r);
    }
    g->installEventFilter(this);
    m_grupos.insert(g->objectName(), grupo);
    m_w.insert(g->objectName(), g);
    return g;
}

QPushButton* TFrmProfissionais::botao(const char* nome, const QString& texto)
{
    auto* b = new QPushButton(texto);
    b->setObjectName(QString::fromLatin1(nome));
    m_w.insert(b->objectName(), b);
    return b;
}

namespace {

// An edit that takes a row's spare width is never narrowed below the width
// it asks for: where the row is short of room, its list combos give way (down
// to their floor) instead.
void naoEncolhe(QWidget* controle)
{
    if (auto* e = qobject_cast<QLineEdit*>(controle))
        e->setMinimumWidth(e->sizeHint().width());
}

// A "caption over control" cell of a row. A cell that does not stretch
// keeps its control's own width (short edits and list combos are as wide as
// what they hold); the row's spare width goes to the cells that stretch,
// once every cell has the width it asks for where the row has room.
struct Celula {
    QString rotulo;  // none: the control carries its own caption
    QWidget* controle;
    int estica = 0;
};

// A row of cells. Where the row is short of the width its cells ask for (a
// list combo as wide as its widest item), the list combos of the cells that
// do not stretch keep to their floor and the cells that stretch take the
// rest: a long list never takes the room of the edit beside it that holds a
// long text, and a row of lists alone keeps them at their floor.
class LinhaQueEstica : public QHBoxLayout {
public:
    void cede(QComboBox* combo) { m_cedem << combo; }
    void setGeometry(const QRect& r) override
    {
        const bool curta = r.width() < larguraPedida();
        for (QComboBox* c : std::as_const(m_cedem))
            c->setMaximumWidth(curta ? c->minimumWidth() : QWIDGETSIZE_MAX);
        QHBoxLayout::setGeometry(r);
    }

private:
    // What a combo kept to its floor leaves out of its cell's hint.
    int cortado(const QWidget* w) const
    {
        int n = 0;
        for (const QComboBox* c : m_cedem)
            if (w == c || w->isAncestorOf(c))
                n += qMax(0, c->sizeHint().width() - c->maximumWidth());
        return n;
    }
    // The width the cells ask for with every combo as wide as its items.
    int larguraPedida() const
    {
        const QMargins m = contentsMargins();
        int total = m.left() + m.right(), celulas = 0;
        for (int i = 0; i < count(); ++i) {
            QLayout* celula = itemAt(i)->layout();
            if (!celula)
                continue;
            int pedida = 0;
            for (int j = 0; j < celula->count(); ++j) {
                QLayoutItem* it = celula->itemAt(j);
                if (!it->isEmpty())
                    pedida = qMax(pedida, it->sizeHint().width() + (it->widget() ? cortado(it->widget()) : 0));
            }
            total += pedida;
            ++celulas;
        }
        return total + spacing() * qMax(0, celulas - 1);
    }
    QList<QComboBox*> m_cedem;
};

QHBoxLayout* linha(const QList<Celula>& celulas)
{
    auto* h = new LinhaQueEstica;
    h->setSpacing(12);  // a short control under a long caption still parts the captions
    bool alguemEstica = false;
    for (const Celula& c : celulas) {
        auto* v = new QVBoxLayout;
        v->setSpacing(1);
        if (!c.rotulo.isNull()) {
            auto* l = new QLabel(c.rotulo);
            l->setBuddy(c.controle);
            v->addWidget(l);
        }
        v->addWidget(c.controle, 0, c.estica > 0 ? Qt::Alignment() : Qt::AlignLeft);
        v->addStretch();
        // A stretch factor would share the row by its factors down to each
        // control's minimum, cutting a list combo narrower than its items
        // while its row has room: the cells that stretch expand instead.
        if (c.estica > 0) {
            c.controle->setSizePolicy(QSizePolicy::Expanding, c.controle->sizePolicy().verticalPolicy());
            naoEncolhe(c.controle);
        }
        h->addLayout(v);
        alguemEstica = alguemEstica || c.estica > 0;
    }
    // A row whose cells keep their widths leaves its spare width at its end;
    // short of room, its list combos keep to their floor as in any row.
    if (!alguemEstica)
        h->addStretch();
    for (const Celula& c : celulas) {
        if (c.estica > 0)
            continue;
        if (auto* combo = qobject_cast<QComboBox*>(c.controle))
            h->cede(combo);
        for (QComboBox* combo : c.controle->findChildren<QComboBox*>())
            h->cede(combo);
    }
    return h;
}

// Controls side by side in one cell (a code and its "Pesquisar"); the
// control at `estica` takes the spare width.
QWidget* juntos(const QList<QWidget*>& controles, int estica = -1)
{
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < controles.size(); ++i)
        h->addWidget(controles.at(i), i == estica ? 1 : 0);
    if (estica >= 0)
        naoEncolhe(controles.at(estica));
    return w;
}

// A page sits in the tab's frame, inside the titled panel, inside the
// window: each would add the style's margin on both sides, so the page's
// own margin is narrow.
QVBoxLayout* layoutDaPagina(QWidget* pagina)
{
    auto* l = new QVBoxLayout(pagina);
    l->setContentsMargins(4, 4, 4, 4);
    return l;
}

QGroupBox* caixa(const QString& titulo, const char* nome, const QList<QHBoxLayout*>& linhas)
{
    auto* c = new QGroupBox(titulo);
    c->setObjectName(QString::fromLatin1(nome));
    auto* v = new QVBoxLayout(c);
    v->setSpacing(4);
    for (QHBoxLayout* l : linhas)
        v->addLayout(l);
    return c;
}

}  // namespace

void TFrmProfissionais::criaTela()
{
    auto* raiz = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    const QList<std::tuple<const char*, QString, int>> botoes = {
        {"suiBtnInc", QStringLiteral("Incluir"), 1},      {"suiBtnAlt", QStringLiteral("Alterar"), 2},
        {"suiBtnExc", QStringLiteral("Excluir"), 3},      {"toolBtnAux1", QStringLiteral("Consistência"), 0},
        {"suiBtnVisRl", QStringLiteral("Imprimir"), 6},   {"suiBtnSair", QStringLiteral("Sair"), 0},
    };
    for (const auto& [nome, texto, tag] : botoes) {
        auto* b = new QToolButton;
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(texto);
        b->setProperty("Tag", tag);
        b->setMinimumWidth(90);
        barra->addWidget(b);
        m_w.insert(b->objectName(), b);
    }
    barra->addStretch();
    m_lblCelsol = new QLabel;
    m_lblCelsol->setObjectName(QStringLiteral("lblCelsol"));
    m_lblCelsol->setStyleSheet(QStringLiteral("color: red; font-size: 24pt;"));
    barra->addWidget(m_lblCelsol);
    m_w.insert(m_lblCelsol->objectName(), m_lblCelsol);
    raiz->addLayout(barra);

    m_painel = new QGroupBox(kTituloPainel);
    m_painel->setObjectName(QStringLiteral("pnlInfoProf"));
    auto* lp = new QVBoxLayout(m_painel);
    m_paginas = new QTabWidget;
    m_paginas->setObjectName(QStringLiteral("pgCtrlProf"));
    auto rolavel = [](QWidget* w) {
        auto* s = new QScrollArea;
        s->setWidget(w);
        s->setWidgetResizable(true);
        s->setFrameShape(QFrame::NoFrame);
        return s;
    };
    m_paginas->addTab(rolavel(criaPaginaIdentificacao()), QStringLiteral("Dados de identificação"));
    m_paginas->addTab(rolavel(criaPaginaComplementares()), QStringLiteral("Dados Complementares"));
    m_paginas->addTab(criaPaginaVinculos(), QStringLiteral("Vínculos"));
    lp->addWidget(m_paginas);

    auto* rodape = new QHBoxLayout;
    m_status = new QGroupBox(QStringLiteral("Status"));
    m_status->setObjectName(QStringLiteral("grbInfoStatus"));
    auto* ls = new QHBoxLayout(m_status);
    m_paStatusMov = new QLabel;
    m_paStatusMov->setObjectName(QStringLiteral("paStatusMov"));
    m_paStatusMov->setAlignment(Qt::AlignCenter);
    m_paStatusMov->setMinimumSize(180, 24);
    m_paStatusMov->setAutoFillBackground(true);
    ls->addWidget(m_paStatusMov);
    rodape->addWidget(m_status);
    rodape->addStretch();
    m_paBtns = new QWidget;
    m_paBtns->setObjectName(QStringLiteral("paBtns"));
    auto* lb = new QHBoxLayout(m_paBtns);
    QPushButton* gravar = botao("suiBtnGravar", QStringLiteral("Gravar"));
    QPushButton* cancelar = botao("suiBtnCancelar", QStringLiteral("Cancelar"));
    lb->addWidget(gravar);
    lb->addWidget(cancelar);
    rodape->addWidget(m_paBtns);
    lp->addLayout(rodape);
    raiz->addWidget(m_painel, 1);

    for (const char* nome : {"suiBtnInc", "suiBtnAlt", "suiBtnExc"}) {
        auto* b = controle<QToolButton>(QString::fromLatin1(nome));
        connect(b, &QToolButton::clicked, this, [this, b] { acaoToolbar(b->property("Tag").toInt()); });
    }
    connect(controle<QToolButton>("toolBtnAux1"), &QToolButton::clicked, this, &TFrmProfissionais::toolBtnAux1Click);
    connect(controle<QToolButton>("suiBtnVisRl"), &QToolButton::clicked, this, &TFrmProfissionais::suiBtnVisRlClick);
    connect(controle<QToolButton>("suiBtnSair"), &QToolButton::clicked, this, &TFrmProfissionais::Sair);
    connect(gravar, &QPushButton::clicked, this, &TFrmProfissionais::suiBtnGravarClick);
    connect(cancelar, &QPushButton::clicked, this, &TFrmProfissionais::Cancelar);
    for (const char* nome : {"btnPesqKuve", "btnPesqCbo", "btnPesqMunNasc", "btnPesqMun", "btnPesqAgencia"}) {
        auto* b = controle<QPushButton>(QString::fromLatin1(nome));
        connect(b, &QPushButton::clicked, this, [this, b] { Pesquisa(b); });
    }
    connect(m_grupos.value("rdgSexo"), &QButtonGroup::idClicked, this, [] {});
    connect(controle<QComboBox>("cmbRacaCor"), &QComboBox::currentTextChanged, this, &TFrmProfissionais::HabilitaEtnia);

    ui::AjustaLarguras(this);
    // Lists in crowded rows give way further than others where long items
    // leave their row short of room: the termination's reason (beside the
    // bond's dates and buttons), the country of origin (beside the
    // nationality's dates and ordinance) and the certificate's type (beside
    // the registry office's name, book, sheet, term and date).
    for (const char* n : {"cmbMotivoDeslig", "cmbPaisOrigem", "cmbTpCertidao"})
        ui::LarguraDosItens(controle<QComboBox>(QString::fromLatin1(n)), kItensApertados);
    ui::ProtegeDaRoda(this);
    // The blinking caption of a bond change must not move the buttons beside it.
    ui::LarguraDasLegendas(controle<QPushButton>("btnAltVinculo"), {QStringLiteral("Alterar"), kConfirmarAlteracao});
}

QWidget* TFrmProfissionais::criaPaginaIdentificacao()
{
    auto* pagina = new QWidget;
    auto* l = layoutDaPagina(pagina);
    auto* etnia = new QGroupBox(QStringLiteral("Etnia"));
    etnia->setObjectName(QStringLiteral("gpbEtnia"));
    (new QHBoxLayout(etnia))->addWidget(combo("cmbEtnia"));
    m_w.insert(etnia->objectName(), etnia);
    QGroupBox* ident = caixa(QString(), "pnlIdentificacao",
        {linha({{QStringLiteral("CPF"), edit("edtCpf", 11)},
                {QStringLiteral("Nome do Profissional"), edit("edtNmProf", 60), 1},
                {QStringLiteral("PIS / PASEP"), edit("edtPis", 11)},
                {QStringLiteral("Código JUX"), edit("edtCodigoJux", 15)},
                {QStringLiteral("Data de Inclusão JUX"), data("edtdt_jux")}}),
         linha({{QString(), radios("rdgSexo", QStringLiteral("Sexo"), {QStringLiteral("Masculino"), QStringLiteral("Feminino")})},
                {QStringLiteral("Nome da Mãe"), edit("edtNmMae", 60), 1},
                {QStringLiteral("Nome do Pai"), edit("edtNmPai", 60), 1}}),
         linha({{QStringLiteral("Data do Nascimento"), data("edtDtNasc")},
                {QStringLiteral("IBGE do Município"),
                 juntos({edit("edtCdMunNasc", 6, false), botao("btnPesqMunNasc", QStringLiteral("Pesquisar"))})},
                {QStringLiteral("Município de Nascimento"), edit("edtNmMunNasc", 0), 1},
                {QStringLiteral("UF"), edit("edtUfMunNasc", 2)}}),
         linha({{QStringLiteral("Raça / Cor"), combo("cmbRacaCor")},
                {QString(), etnia},
                {QString(), radios("rdgFreqEscolar", QStringLiteral("Frequenta escola"), {QStringLiteral("Sim"), QStringLiteral("Não")})}}),
         linha({{QStringLiteral("Escolaridade"), combo("cmbEscolaridade")},
                {QStringLiteral("Situação Familiar / Conjugal"), combo("cmbSitFam")}})});
    m_paineis << ident;
    for (const char* n : {"edtNmMunNasc", "edtUfMunNasc"})
        controle<QLineEdit>(n)->setReadOnly(true);
    l->addWidget(ident);

    QGroupBox* cert = radios("rdgCertidao", QStringLiteral("Certidão"), {QStringLiteral("Antiga"), QStringLiteral("Nova")});
    auto* campos = new QVBoxLayout;
    campos->setSpacing(4);
    static_cast<QBoxLayout*>(cert->layout())->addLayout(campos, 1);
    campos->addLayout(linha({{QStringLiteral("Tipo de Certidão"), combo("cmbTpCertidao")},
                             {QStringLiteral("Nome do Cartório"), edit("edtNmCartorio", 60), 1},
                             {QStringLiteral("Livro"), edit("edtLivro", 8)},
                             {QStringLiteral("Folhas"), edit("edtFolhas", 4)},
                             {QStringLiteral("Termo"), edit("edtTermo", 8)},
                             {QStringLiteral("Data de Emissão"), data("edtDtEmissCertidaoNasc")}}));
    auto* linhaNova = new QHBoxLayout;
    linhaNova->addWidget(new QLabel(QStringLiteral("Matrícula")));
    for (const auto& [n, t] : QList<std::pair<const char*, int>>{{"edtCertNovaMatricula", 6}, {"edtCertNovaAcervo", 2},
                                                                 {"edtCertNovaNuServRegCiv", 2}, {"edtCertNovaAno", 4},
                                                                 {"edtCertNovaTipo", 1}, {"edtCertNovaLivro", 5},
                                                                 {"edtCertNovaFolha", 3}, {"edtCertNovaTermo", 7},
                                                                 {"edtCertNovaDV", 2}})
        linhaNova->addWidget(edit(n, t));
    linhaNova->addWidget(new QLabel(QStringLiteral("Data de Emissão")));
    linhaNova->addWidget(data("edtCertNovaDtEmiss"));
    linhaNova->addStretch();
    campos->addLayout(linhaNova);
    m_paineis << cert;
    l->addWidget(cert);

    QGroupBox* docs = caixa(QStringLiteral("Documentos"), "pnlDocumentos",
        {linha({{QStringLiteral("Identidade"), edit("edtNoIdentidade", 15)},
                {QStringLiteral("UF"), combo("cmbUfIdentidade")},
                {QStringLiteral("Órgão Emissor"), combo("cmbEmissorIdentidade")},
                {QStringLiteral("Data de Emissão"), data("edtDtEmissIdentidade")}}),
         linha({{QStringLiteral("CTPS Número"), edit("edtNoCtps", 7)},
                {QStringLiteral("Série"), edit("edtSerieCtps", 5)},
                {QStringLiteral("UF"), edit("edtUfCtps", 2)},
                {QStringLiteral("Data de Emissão"), data("edtDtEmissaoCtps")},
                {QStringLiteral("Título de Eleitor"), edit("edtTitEleit", 13)},
                {QStringLiteral("Zona"), edit("edtZonaTitEleit", 4)},
                {QStringLiteral("Seção"), edit("edtSecaoTitEleit", 4)}})});
    m_paineis << docs;
    l->addWidget(docs);

    QGroupBox* nac = caixa(QStringLiteral("Nacionalidade"), "pnlNacionalidade",
        {linha({{QString(), radios("rdgNacionalidade", QStringLiteral("Nacionalidade"),
                                   {QStringLiteral("Brasileira"), QStringLiteral("Estrangeira")})},
                {QStringLiteral("Dt de Entrada no País"), data("edtDtEntrada")},
                {QStringLiteral("Dt.Naturalização"), data("edtDtNaturalizacao")},
                {QStringLiteral("N° da Portaria"), edit("edtNoPortaria", 16)},
                {QStringLiteral("País de Origem"), combo("cmbPaisOrigem", true)}})});
    m_paineis << nac;
    l->addWidget(nac);
    l->addStretch();
    return pagina;
}

QWidget* TFrmProfissionais::criaPaginaComplementares()
{
    auto* pagina = new QWidget;
    auto* l = layoutDaPagina(pagina);
    QGroupBox* res = caixa(QStringLiteral("Residência"), "pnlResidencia",
        {linha({{QStringLiteral("Tipo de Logradouro"), combo("cmbTpLogradouro")},
                {QStringLiteral("Logradouro"), edit("edtLogradouroRes", 50), 1},
                {QStringLiteral("Número"), edit("edtNoRes", 10)}}),
         linha({{QStringLiteral("Complemento"), edit("edtComplRes", 20)},
                {QStringLiteral("Bairro"), edit("edtBairroRes", 20)},
                {QStringLiteral("CEP"), edit("edtCepRes", 8)},
                {QStringLiteral("Telefone"), edit("edtTelefoneRes", 40), 1}}),
         linha({{QStringLiteral("Código IBGE do Município"),
                 juntos({edit("edtCdMunRes", 6, false), botao("btnPesqMun", QStringLiteral("Pesquisar"))})},
                {QStringLiteral("Município"), edit("edtNmMunRes", 0), 1},
                {QStringLiteral("UF"), edit("edtUfRes", 2)}})});
    for (const char* n : {"edtNmMunRes", "edtUfRes"})
        controle<QLineEdit>(n)->setReadOnly(true);
    m_paineis << res;
    l->addWidget(res);
    QGroupBox* conta = caixa(QStringLiteral("Conta-corrente"), "pnlContaCorrente",
        {linha({{QStringLiteral("Banco"), combo("cmbBancos")},
                {QStringLiteral("Agência"),
                 juntos({edit("edtAgencia", 5), botao("btnPesqAgencia", QStringLiteral("Pesquisar"))})},
                {QStringLiteral("Nome da Agência"), edit("edtNmAgencia", 0), 1},
                {QStringLiteral("Conta-Corrente"), edit("edtContaCorrente", 14)}})});
    controle<QLineEdit>("edtNmAgencia")->setReadOnly(true);
    m_paineis << conta;
    l->addWidget(conta);
    l->addStretch();
    return pagina;
}

QWidget* TFrmProfissionais::criaPaginaVinculos()
{
    auto* pagina = new QWidget;
    auto* l = layoutDaPagina(pagina);
    auto* horas = new QGroupBox(QStringLiteral("Carga Horária Semanal"));
    horas->setObjectName(QStringLiteral("grbCargaHoraria"));
    horas->setLayout(linha({{QStringLiteral("AMBULATORIAL"), edit("edtCargaHorAmb", 3)},
                            {QStringLiteral("OUTROS"), edit("edtCargaHorOutros", 3)}}));
    auto* esfera = new QLabel;
    esfera->setObjectName(QStringLiteral("lblEsferaAdm"));
    // Its caption sets the cell's width: a long sphere description takes the
    // row's spare width and is cut beyond it, never widening the row.
    esfera->setMinimumWidth(1);
    m_w.insert(esfera->objectName(), esfera);
    auto* botoes = new QWidget;
    auto* lb = new QHBoxLayout(botoes);
    lb->setContentsMargins(0, 0, 0, 0);
    for (const auto& [n, t] : QList<std::pair<const char*, QString>>{{"btnIncVinculo", QStringLiteral("Incluir")},
                                                                    {"btnAltVinculo", QStringLiteral("Alterar")},
                                                                    {"btnExcVinculo", QStringLiteral("Excluir")},
                                                                    {"btnJustificativa", QStringLiteral("Justificativa")}})
        lb->addWidget(botao(n, t));
    // Nothing in this edition offers the justification of a bond.
    controle<QPushButton>("btnJustificativa")->setVisible(false);
    controle<QPushButton>("btnJustificativa")->setEnabled(false);
    QGroupBox* vin = caixa(QStringLiteral("Vínculo"), "pnlVinculo",
        {linha({{QStringLiteral("KUVE e Nome Fantasia do estabelecimento"),
                 juntos({edit("edtKuve", 7), edit("edtNmFantasia", 0), botao("btnPesqKuve", QStringLiteral("Pesquisar"))}, 1), 3},
                {QStringLiteral("CBO - Código Brasileiro de Ocupação"),
                 juntos({edit("edtCbo", 0), botao("btnPesqCbo", QStringLiteral("Pesquisar"))}, 0), 2}}),
         linha({{QString(), horas},
                {QStringLiteral("Reg. Conselho Classe"), edit("edtRegistroConselho", 60), 1},
                {QStringLiteral("Órgão emissor"), combo("cmbOrgaoEmissReg")},
                {QStringLiteral("UF CRM"), combo("cmbUFCRM")}}),
         linha({{QStringLiteral("Vinculação"), combo("cmbVinculacao")},
                {QStringLiteral("Tipo"), combo("cmbTipoVinculacao")},
                {QStringLiteral("SubTipo"), combo("cmbSubTipoVinculacao")}}),
         linha({{QStringLiteral("Esfera Administrativa"), esfera, 1},
                {QStringLiteral("Data de Entrada"), data("edtEntradaProf")},
                {QStringLiteral("Data de Desligamento"), data("edtDesligamentoProf")},
                {QStringLiteral("Motivo de Desligamento"), combo("cmbMotivoDeslig")},
                {QStringLiteral(" "), botoes}})});
    for (const char* n : {"edtKuve", "edtNmFantasia", "edtCbo"})
        controle<QLineEdit>(n)->setReadOnly(true);
    m_paineis << vin;
    l->addWidget(vin);
    criaGrades(pagina);
    return pagina;
}

void TFrmProfissionais::carregaLista(QComboBox* c, int tipo, const QStringList& parametros)
{
    QStringList codigos = parametros, textos;
    if (!m_consultas.CarregaListaDominio(tipo, codigos, textos))
        codigos.clear();
    m_combos->fill(c, codigos, textos);
}

void TFrmProfissionais::CarregaListas()
{
    const QList<std::pair<const char*, int>> listas = {
        {"cmbTpCertidao", 1002020}, {"cmbEmissorIdentidade", 1002030}, {"cmbRacaCor", 1002050},
        {"cmbEtnia", 1003019},      {"cmbPaisOrigem", 1002060},        {"cmbEscolaridade", 1002070},
        {"cmbSitFam", 1002080},     {"cmbTpLogradouro", 1002090},      {"cmbOrgaoEmissReg", 1002040},
        {"cmbUfIdentidade", 1001113}, {"cmbUFCRM", 1001113},           {"cmbBancos", 1001380},
        {"cmbVinculacao", 1001103}, {"cmbMotivoDeslig", 1001490},
    };
    for (const auto& [nome, tipo] : listas)
        carregaLista(controle<QComboBox>(QString::fromLatin1(nome)), tipo);
    reservaTiposDeVinculo();
    // The state combos show the state codes themselves.
    for (const char* n : {"cmbUfIdentidade", "cmbUFCRM"}) {
        QComboBox* c = controle<QComboBox>(QString::fromLatin1(n));
        const QStringList codigos = m_combos->codes(c);
        m_combos->fill(c, codigos, codigos);
    }
    controle<QPushButton>("btnPesqKuve")->setProperty("Tag", kPesqEstab);
    controle<QPushButton>("btnPesqCbo")->setProperty("Tag", kPesqCbo);
    controle<QPushButton>("btnPesqMunNasc")->setProperty("Tag", kPesqMun);
    controle<QPushButton>("btnPesqMun")->setProperty("Tag", kPesqMun);
    controle<QPushButton>("btnPesqAgencia")->setProperty("Tag", kPesqAgencia);
}

void TFrmProfissionais::reservaTiposDeVinculo()
{
    // The types follow the vinculação chosen, the subtypes its type: their
    // combos are as wide as the widest type and subtype of any vinculação,
    // so that a choice moves nothing in their row.
    QStringList tipos, subtipos;
    for (const QString& vinculacao : m_combos->codes(controle<QComboBox>("cmbVinculacao"))) {
        QStringList codigosTipo{vinculacao}, textosTipo;
        if (!m_consultas.CarregaListaDominio(1001104, codigosTipo, textosTipo))
            continue;
        tipos << textosTipo;
        for (const QString& tipo : std::as_const(codigosTipo)) {
            QStringList codigosSub{vinculacao, tipo}, textosSub;
            if (m_consultas.CarregaListaDominio(1001105, codigosSub, textosSub))
                subtipos << textosSub;
        }
    }
    ui::LarguraDosItensPossiveis(controle<QComboBox>("cmbTipoVinculacao"), tipos);
    ui::LarguraDosItensPossiveis(controle<QComboBox>("cmbSubTipoVinculacao"), subtipos);
}

QString TFrmProfissionais::CodigoCombo(const QComboBox* c) const
{
    return m_combos->code(c);
}

void TFrmProfissionais::SelecionaCodigo(QComboBox* c, const QString& codigo, const QString& textoGuardado)
{
    m_combos->show(c, codigo, textoGuardado);
}

// ---- messages and state ---------------------------------------------------------------

int TFrmProfissionais::Mensagem(int tipo, const QString& texto)
{
    return ui::Mensagem(tipo, texto, this);
}

bool TFrmProfissionais::falha(const QString& texto, int pagina, QWidget* foco)
{
    Mensagem(ui::kindAtencao, texto);
    if (pagina >= 0)
        m_paginas->setCurrentIndex(pagina);
    if (foco)
        foco->setFocus();
    return false;
}

void TFrmProfissionais::Abre()
{
    show();
    setWindowState(windowState() | Qt::WindowMaximized);
    raise();
    activateWindow();
}

void TFrmProfissionais::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (e->spontaneous())
        return;
    DestacaCampos();
    m_paginas->setCurrentIndex(0);
    Reinicia();
    HabilitaCampos(false);
    controle<QToolButton>("toolBtnAux1")->setVisible(m_dm.FuncaoPermitida(1002007));
    HabilitaPaineis(false);
    m_painel->setTitle(kTituloPainel);
    marcaCadastroAberto(QStringLiteral("P"));
}

void TFrmProfissionais::hideEvent(QHideEvent* e)
{
    QWidget::hideEvent(e);
    marcaCadastroAberto(QStringLiteral(" "));
}

void TFrmProfissionais::closeEvent(QCloseEvent* e)
{
    // The main window keeps this form for the whole run: closing by the
    // frame leaves it as "Sair" does, hidden, never freed under its owner.
    e->ignore();
    Sair();
}

void TFrmProfissionais::Reinicia()
{
    m_chave.clear();
    m_nome.clear();
    FinalizaOperacao();
    m_painel->setTitle(kTituloPainel);
}

void TFrmProfissionais::FinalizaOperacao()
{
    m_operacao = kNenhuma;
    LimpaCampos();
    m_paBtns->setVisible(false);
    HabilitaCampos(false);
}

void TFrmProfissionais::LimpaCampos()
{
    m_painel->setTitle(kTituloPainel);
    for (QButtonGroup* g : std::as_const(m_grupos)) {
        g->setExclusive(false);
        for (QAbstractButton* b : g->buttons())
            b->setChecked(false);
        g->setExclusive(true);
    }
    for (QWidget* w : std::as_const(m_w)) {
        if (auto* e = qobject_cast<QLineEdit*>(w))
            ui::Esvazia(e);
        else if (auto* c = qobject_cast<QComboBox*>(w)) {
            c->setCurrentIndex(-1);
            if (c->isEditable())
                c->setEditText(QString());
        }
    }
    controle<QLabel>("lblEsferaAdm")->clear();
    esvaziaGrades();
    m_unidadeId.clear();
    m_cbo.clear();
    IniciaAlteracao(0);
}

void TFrmProfissionais::HabilitaCampos(bool on)
{
    for (QWidget* w : std::as_const(m_w)) {
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QPushButton*>(w))
            w->setEnabled(on);
        else if (m_grupos.contains(w->objectName()))
            w->setEnabled(on);
    }
    m_grade->setEnabled(on);
    m_gradeDeslig->setEnabled(on);
    controle<QPushButton>("suiBtnGravar")->setEnabled(true);
    controle<QPushButton>("suiBtnCancelar")->setEnabled(true);
    controle<QPushButton>("btnJustificativa")->setEnabled(false);
    // Card fields are filled by loading and by the lookup alone.
    controle<QLineEdit>("edtCodigoJux")->setEnabled(false);
    controle<QLineEdit>("edtdt_jux")->setEnabled(false);
    if (on) {
        controle<QComboBox>("cmbTipoVinculacao")->setEnabled(false);
        controle<QComboBox>("cmbSubTipoVinculacao")->setEnabled(false);
        HabilitaEtnia();
    }
}

void TFrmProfissionais::HabilitaPaineis(bool on)
{
    for (QWidget* p : std::as_const(m_paineis))
        p->setEnabled(on);
    m_grade->parentWidget()->setEnabled(on);
    m_status->setVisible(on);
}

void TFrmProfissionais::HabilitaEtnia()
{
    auto* grupo = m_w.value("gpbEtnia");
    const bool indigena = controle<QComboBox>("cmbRacaCor")->currentText().left(2) == QLatin1String("05");
    grupo->setEnabled(indigena);
    if (!indigena) {
        auto* etnia = controle<QComboBox>("cmbEtnia");
        etnia->setCurrentIndex(-1);
        etnia->setEditText(QString());
    }
}

void TFrmProfissionais::DestacaCampos()
{
    const QStringList obrigatorios = {"edtNmProf", "edtCpf", "edtNmMae", "edtDtNasc", "edtNoIdentidade",
                                      "cmbUfIdentidade", "cmbEmissorIdentidade", "edtDtEmissIdentidade",
                                      "cmbTpLogradouro", "edtLogradouroRes", "edtBairroRes", "edtCdMunRes",
                                      "edtNmMunRes", "edtUfRes"};
    for (const QString& n : obrigatorios)
        m_w.value(n)->setStyleSheet(QStringLiteral("background-color: #ffffe1;"));
}

void TFrmProfissionais::MostraStatus(const QString& codigo)
{
    struct Estilo {
        QString texto;
        QString cor;
    };
    Estilo e;
    if (!m_dm.RetornaCompetenciaHist().isEmpty()) {
        e = {QStringLiteral("HISTÓRICO"), QStringLiteral("black")};
        m_status->setTitle(QStringLiteral("Consultando"));
    } else {
        m_status->setTitle(QStringLiteral("Status"));
        static const QHash<QString, Estilo> estilos = {
            {"1", {QStringLiteral("Não aprovado"), QStringLiteral("rgb(255,55,55)")}},
            {"2", {QStringLiteral("Consistido"), QStringLiteral("rgb(0,183,0)")}},
            {"3", {QStringLiteral("Exportado"), QStringLiteral("rgb(113,113,255)")}},
            {"7", {QStringLiteral("Consistindo..."), QStringLiteral("maroon")}},
            {"C", {QStringLiteral("Carregando..."), QStringLiteral("olive")}},
            {"G", {QStringLiteral("Gravando..."), QStringLiteral("green")}},
            {"O", {QString(), QStringLiteral("rgb(239,235,222)")}},
        };
        e = estilos.value(codigo, {QString(), QStringLiteral("rgb(239,235,222)")});
    }
    m_codigoStatus = codigo;
    m_paStatusMov->setText(e.texto);
    m_paStatusMov->setStyleSheet(
        QStringLiteral("background-color: %1; color: white; font-weight: bold;").arg(e.cor));
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QString TFrmProfissionais::textoStatus() const
{
    return m_paStatusMov->text();
}

// ---- toolbar ---------------------------------------------------------------------------

void TFrmProfissionais::acaoToolbar(int operacao)
{
    controle<QLineEdit>("edtEntradaProf")->clear();
    controle<QLineEdit>("edtDesligamentoProf")->clear();
    if (!m_dm.FuncaoPermitida(1002000 + operacao)) {
        Mensagem(ui::kindAtencao, kAtencao + QStringLiteral("Acesso não autorizado."));
        return;
    }
    m_paginas->setCurrentIndex(0);
    Reinicia();
    m_operacao = operacao;
    if (operacao >= kInclusao && operacao <= kExclusao && !m_dm.NenhumaFuncaoBloqueada()) {
        Mensagem(ui::kindAtencao,
                 kAtencao + QStringLiteral("Banco de dados em uso exclusivo por outro usuário, tente mais tarde."));
        m_operacao = kNenhuma;
        return;
    }
    m_paBtns->setVisible(operacao == kInclusao || operacao == kAlteracao);
    HabilitaCampos(true);
    switch (operacao) {
    case kInclusao: Incluir(); break;
    case kAlteracao: Alterar(); break;
    case kExclusao: Excluir(); break;
    default: Consultar(); break;
    }
}

void TFrmProfissionais::Incluir()
{
    LimpaCampos();
    m_listaExclusao.clear();
    // A new professional starts from an empty record: nothing of the one
    // shown before may be saved with him.
    m_simplificado.Profissional() = TProfissional();
    m_profIdCarregado.clear();
    HabilitaPaineis(true);
    MostraStatus(QStringLiteral("O"));
    m_painel->setTitle(kTituloPainel);
    controle<QComboBox>("cmbTipoVinculacao")->setEnabled(false);
    controle<QComboBox>("cmbSubTipoVinculacao")->setEnabled(false);
    DestacaCampos();
    controle<QLineEdit>("edtCpf")->setFocus();
}

void TFrmProfissionais::Alterar()
{
    Consultar();
    if (controle<QLineEdit>("edtNmProf")->text().isEmpty())
        return;
    HabilitaPaineis(true);
    m_paginas->setCurrentIndex(0);
    controle<QComboBox>("cmbTipoVinculacao")->setEnabled(false);
    controle<QComboBox>("cmbSubTipoVinculacao")->setEnabled(false);
    m_paginasGrades->setCurrentIndex(0);
    controle<QLineEdit>("edtCpf")->setFocus();
}

bool TFrmProfissionais::Consultar()
{
    m_chave.clear();
    m_nome.clear();
    // The lookup shows even on a register without professionals: the clerk
    // sees that there is none to choose and leaves it as any other. Enter on
    // its empty grid chooses no row, and so no key.
    m_selVar.Prepara(1002000);
    if (m_selVar.exec() == ui::mrOk && !m_selVar.GetCodigo().isEmpty()) {
        // The row shows the CPF; its key is the professional's id.
        TInfoRl info;
        m_selVar.CarregaInfo(1002000, info);
        m_chave = info.valor1.isEmpty() ? m_selVar.GetCodigo().rightJustified(16, QLatin1Char('0')) : info.valor1;
        m_nome = m_selVar.GetNome();
    }
    if (m_operacao == kExclusao) {
        m_chaveExclusao = m_chave;
        m_nomeExclusao = m_nome;
    }
    if (!m_chave.isEmpty())
        CarregaRegistro(m_chave);
    HabilitaPaineis(false);
    return !m_chave.isEmpty();
}

void TFrmProfissionais::CarregaRegistro(const QString& chave)
{
    const QString profId = chave;  // the chosen key is cleared below
    LimpaCampos();
    m_listaExclusao.clear();
    m_gravacaoSilenciosa = false;
    m_paginas->setCurrentIndex(0);
    MostraStatus(QStringLiteral("C"));
    m_chave.clear();
    m_nome.clear();
    TProfissional p;
    m_consultas.CarregaProfissional(profId, QString(), true, false, p);
    m_simplificado.Profissional() = p;
    MostraStatus(QStringLiteral("O"));
    if (p.nome_prof.isEmpty()) {
        m_profIdCarregado.clear();
        return;
    }
    if (p.cod_jux.isEmpty() || p.dt_jux.isEmpty())
        iniciaTimerJux();
    if (p.statusmov == QLatin1String("1") || p.statusmov == QLatin1String("2") || p.statusmov == QLatin1String("3"))
        MostraStatus(p.statusmov);
    m_profIdCarregado = p.prof_id;
    preencheControles();
}

void TFrmProfissionais::preencheControles()
{
    const TProfissional& p = m_simplificado.Profissional();
    // A stored value longer than its edit is shown and edited whole.
    auto texto = [this](const char* n, const QString& v) { ui::MostraGuardado(controle<QLineEdit>(QString::fromLatin1(n)), v); };
    const QList<std::pair<const char*, QString>> campos = {
        {"edtCpf", p.cpf_prof},          {"edtNmProf", p.nome_prof},      {"edtPis", p.pispasep},
        {"edtCodigoJux", p.cod_jux},     {"edtdt_jux", p.dt_jux},         {"edtNmMae", p.nome_mae},
        {"edtNmPai", p.nome_pai},        {"edtDtNasc", p.data_nasc},      {"edtCdMunNasc", p.cod_mun},
        {"edtNoIdentidade", p.num_ident}, {"edtDtEmissIdentidade", p.dtemiident},
        {"edtDtEntrada", p.data_entra},  {"edtDtNaturalizacao", p.dt_natur}, {"edtNoPortaria", p.portaria},
        {"edtTitEleit", p.tit_eleit},    {"edtZonaTitEleit", p.zona},     {"edtSecaoTitEleit", p.secao},
        {"edtNoCtps", p.ctps_numer},     {"edtSerieCtps", p.serie},       {"edtUfCtps", p.sigestctps},
        {"edtDtEmissaoCtps", p.dtemisctps}, {"edtNmCartorio", p.nome_carto}, {"edtLivro", p.num_livro},
        {"edtFolhas", p.num_folha},      {"edtTermo", p.num_termo},       {"edtDtEmissCertidaoNasc", p.data_emiss},
        {"edtLogradouroRes", p.logradouro}, {"edtNoRes", p.numero},       {"edtComplRes", p.complement},
        {"edtBairroRes", p.bairrodist},  {"edtCepRes", p.cod_cep},        {"edtTelefoneRes", p.telefone},
        {"edtCdMunRes", p.cod_mun_res},  {"edtUfRes", p.uf_res},          {"edtAgencia", p.num_agenc},
        {"edtContaCorrente", p.conta_cc},
    };
    for (const auto& [n, v] : campos)
        texto(n, v);
    const QString cpf = p.cpf_prof;
    m_painel->setTitle(QStringLiteral("Dados do Profissional  -  CPF ") + cpf.mid(0, 3) + "." + cpf.mid(3, 3) + "." +
                       cpf.mid(6, 3) + "-" + cpf.mid(9, 2) + QStringLiteral("  -  ") + p.nome_prof +
                       QStringLiteral("  -  Alterado em ") + p.data_atu);
    if (!p.cod_mun.isEmpty()) {
        texto("edtNmMunNasc", m_consultas.BuscaNomeMunicipio(p.cod_mun));
        texto("edtUfMunNasc", m_consultas.BuscaUFMunicipio(p.cod_mun));
    }
    if (!p.cod_mun_res.isEmpty())
        texto("edtNmMunRes", m_consultas.BuscaNomeMunicipio(p.cod_mun_res));
    auto marca = [this](const char* grupo, int id) {
        if (QAbstractButton* b = m_grupos.value(QString::fromLatin1(grupo))->button(id))
            b->setChecked(true);
    };
    if (p.sexo == QLatin1String("M")) marca("rdgSexo", 0);
    if (p.sexo == QLatin1String("F")) marca("rdgSexo", 1);
    if (p.ind_nacio == QLatin1String("1")) marca("rdgNacionalidade", 0);
    if (p.ind_nacio == QLatin1String("2")) marca("rdgNacionalidade", 1);
    if (p.fr_escolar == QLatin1String("S")) marca("rdgFreqEscolar", 0);
    if (p.fr_escolar == QLatin1String("N")) marca("rdgFreqEscolar", 1);
    if (!p.cod_banco.isEmpty() && !p.num_agenc.isEmpty())
        texto("edtNmAgencia", m_consultas.BuscaNomeAgencia(p.cod_banco, p.num_agenc));
    const QList<std::pair<const char*, QString>> combos = {
        {"cmbUfIdentidade", p.sigla_est},  {"cmbTpLogradouro", p.cd_tp_logr}, {"cmbBancos", p.cod_banco},
        {"cmbEmissorIdentidade", p.codorgemis}, {"cmbEscolaridade", p.codescolar}, {"cmbSitFam", p.cd_sit_fam},
        {"cmbTpCertidao", p.cod_certid},   {"cmbRacaCor", p.cd_raca},       {"cmbEtnia", p.co_etnia},
    };
    for (const auto& [n, v] : combos)
        SelecionaCodigo(controle<QComboBox>(QString::fromLatin1(n)), v);
    // The country's name is saved from the combo's text.
    SelecionaCodigo(controle<QComboBox>("cmbPaisOrigem"), p.cd_pais, p.nome_pais);
    HabilitaEtnia();
    esvaziaGrades();
    for (const TVinculoProf& v : p.vinculos)
        GravaVinculoGrade(v, false);
    for (const TVinculoDesligProf& v : p.vinculos_desligados)
        IncluiVinculoDesligado(v);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFrmProfissionais::Cancelar()
{
    if (Mensagem(ui::kindPergunta, QStringLiteral("Cancelar a edição de dados ?")) != ui::mrOk)
        return;
    m_timerAlteraInfo.stop();
    LimpaCampos();
    HabilitaCampos(false);
    HabilitaPaineis(false);
    LimpaProfissional(m_simplificado.Profissional());
    m_painel->setTitle(kTituloPainel);
    m_paginas->setCurrentIndex(0);
}

void TFrmProfissionais::Sair()
{
    m_timerAlteraInfo.stop();
    FechaCadastro();
}

bool TFrmProfissionais::FechaCadastro()
{
    // Once the program is ending nobody is asked: the edit is dropped as
    // "OK" drops it, nothing is saved unasked.
    if (controle<QLineEdit>("edtCpf")->isEnabled() && !aplicacao::TerminacaoSolicitada() &&
        Mensagem(ui::kindPergunta,
                 QStringLiteral("Cancelar a edição de dados e fechar o cadastro de profissionais?")) != ui::mrOk)
        return false;
    m_paStatusMov->clear();
    HabilitaPaineis(false);
    LimpaCampos();
    HabilitaCampos(false);
    LimpaProfissional(m_simplificado.Profissional());
    m_operacao = kNenhuma;
    hide();
    return true;
}

// ---- searches and exits ------------------------------------------------------------------

void TFrmProfissionais::Pesquisa(QPushButton* b)
{
    const int tipo = b->property("Tag").toInt();
    QString filtro;
    if (b->objectName() == QLatin1String("btnPesqAgencia")) {
        auto* bancos = controle<QComboBox>("cmbBancos");
        if (bancos->findText(bancos->currentText(), Qt::MatchExactly) < 0) {
            Mensagem(ui::kindAtencao,
                     kAtencao + QStringLiteral("Antes de pesquisar Agências, é necessário informar o Banco."));
            return;
        }
        filtro = CodigoCombo(bancos);
    }
    if (!m_selVar.Prepara(tipo))
        return;
    if (!filtro.isEmpty())
        m_selVar.DefineFiltros(filtro, QString(), QString());
    if (m_selVar.exec() != ui::mrOk)
        return;
    const QString codigo = m_selVar.GetCodigo(), nome = m_selVar.GetNome();
    TInfoRl info;
    m_selVar.CarregaInfo(tipo, info);
    if (codigo.isEmpty())
        return;
    const QString n = b->objectName();
    if (n == QLatin1String("btnPesqKuve")) {
        EscolheEstabelecimento(codigo, info.valor3, nome);
    } else if (n == QLatin1String("btnPesqCbo")) {
        EscolheCbo(codigo, nome);
    } else if (n == QLatin1String("btnPesqMunNasc")) {
        controle<QLineEdit>("edtCdMunNasc")->setText(codigo);
        controle<QLineEdit>("edtNmMunNasc")->setText(nome);
        controle<QLineEdit>("edtUfMunNasc")->setText(m_consultas.BuscaUFMunicipio(codigo));
    } else if (n == QLatin1String("btnPesqMun")) {
        controle<QLineEdit>("edtCdMunRes")->setText(codigo);
        controle<QLineEdit>("edtNmMunRes")->setText(nome);
        controle<QLineEdit>("edtUfRes")->setText(m_consultas.BuscaUFMunicipio(codigo));
        if (!nome.isEmpty())
            controle<QLineEdit>("edtCepRes")->setFocus();
    } else if (n == QLatin1String("btnPesqAgencia")) {
        controle<QLineEdit>("edtAgencia")->setText(codigo);
        controle<QLineEdit>("edtNmAgencia")->setText(nome);
        if (!nome.isEmpty())
            controle<QLineEdit>("edtContaCorrente")->setFocus();
    }
}

void TFrmProfissionais::municipioSaida(QLineEdit* campo)
{
    const bool nascimento = campo->objectName() == QLatin1String("edtCdMunNasc");
    QLineEdit* nome = controle<QLineEdit>(nascimento ? "edtNmMunNasc" : "edtNmMunRes");
    QLineEdit* uf = controle<QLineEdit>(nascimento ? "edtUfMunNasc" : "edtUfRes");
    TMunicipio m;
    if (!campo->text().trimmed().isEmpty() && m_consultas.LeMunicipio(campo->text().trimmed(), false, m)) {
        nome->setText(m.nome_mun);
        uf->setText(m.uf);
    } else {
        nome->clear();
        uf->clear();
    }
}

void TFrmProfissionais::proximoCampo(QWidget* atual)
{
    const QString n = atual->objectName();
    QString proximo;
    if (n == QLatin1String("cmbVinculacao") || n == QLatin1String("cmbTipoVinculacao")) {
        const char* seguinte = n == QLatin1String("cmbVinculacao") ? "cmbTipoVinculacao" : "cmbSubTipoVinculacao";
        proximo = controle<QComboBox>(seguinte)->isEnabled() ? QString::fromLatin1(seguinte) : QStringLiteral("edtCbo");
    } else if (n == QLatin1String("cmbSubTipoVinculacao")) {
        proximo = QStringLiteral("edtCbo");
    } else {
        for (const QStringList& cadeia : kCadeias) {
            const int i = cadeia.indexOf(n);
            if (i >= 0 && i + 1 < cadeia.size())
                proximo = cadeia[i + 1];
        }
    }
    if (QWidget* w = m_w.value(proximo)) {
        if (m_grupos.contains(proximo)) {
            QAbstractButton* b = m_grupos.value(proximo)->checkedButton();
            (b ? b : m_grupos.value(proximo)->buttons().first())->setFocus();
        } else {
            w->setFocus();
        }
    }
}

void TFrmProfissionais::enterEm(QWidget* w, QKeyEvent* e)
{
    // On a button Enter presses it; in a field it moves along the chain.
    if (ui::enterClicksFocusedButton(QApplication::focusWidget(), e))
        return;
    QWidget* atual = w;
    while (atual && !m_w.contains(atual->objectName()))
        atual = atual->parentWidget();
    if (atual)
        proximoCampo(atual);
}

void TFrmProfissionais::keyPressEvent(QKeyEvent* e)
{
    if (ui::isEnterKey(e)) {
        enterEm(focusWidget(), e);
        return;
    }
    QWidget::keyPressEvent(e);
}

bool TFrmProfissionais::eventFilter(QObject* watched, QEvent* event)
{
    if (ui::isEnterKey(event)) {
        if (auto* w = qobject_cast<QWidget*>(watched)) {
            enterEm(w, static_cast<QKeyEvent*>(event));
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        const QString n = watched->objectName();
        if (n == QLatin1String("edtCdMunNasc") || n == QLatin1String("edtCdMunRes"))
            municipioSaida(static_cast<QLineEdit*>(watched));
        else if (n == QLatin1String("edtCpf"))
            cpfSaida();
        else if (n == QLatin1String("edtAgencia")) {
            TAgencia a;
            if (m_consultas.LeAgencia(controle<QComboBox>("cmbBancos")->currentText().left(3),
                                      controle<QLineEdit>("edtAgencia")->text(), a))
                controle<QLineEdit>("edtNmAgencia")->setText(a.nome_agenc);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TFrmProfissionais::marcaCadastroAberto(const QString& marca)
{
    if (auto* principal = qobject_cast<TFrmMain*>(parentWidget())) {
        QString marcador = marca;
        principal->CadastroAberto(marca, marcador);
    }
}

void TFrmProfissionais::EscolheEstabelecimento(const QString& unidadeId, const QString& kuve, const QString& nome)
{
    m_unidadeId = unidadeId;
    controle<QLineEdit>("edtKuve")->setText(kuve);
    controle<QLineEdit>("edtNmFantasia")->setText(nome);
    if (!kuve.isEmpty())
        controle<QLineEdit>("edtRegistroConselho")->setFocus();
    MostraEsferaAdm();
}

void TFrmProfissionais::EscolheCbo(const QString& cbo, const QString& nome)
{
    m_cbo = cbo;
    controle<QLineEdit>("edtCbo")->setText(cbo + " - " + nome);
    if (!nome.isEmpty())
        controle<QLineEdit>("edtCargaHorAmb")->setFocus();
}
