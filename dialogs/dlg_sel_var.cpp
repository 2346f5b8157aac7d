/*
 * Runs a lookup dialog: a grid with the result of a query, a search panel below it for the kinds
 * that have tabs, and the chosen row kept for the caller. Prepara or PreparaFiltro must come
 * first, as they set the kind and run the first query; DefineFiltros may then narrow it. The
 * user's own searches go through Pesquisa, and all these paths meet in AbrePesquisa, which reads
 * the shared m_args. A double click or Enter in the grid stores the row's values and closes the
 * dialog, after which CarregaInfo hands them over. The kind number decides captions, tabs, widths
 * and the parameter that receives the typed text.
 */
#include "dialogs/dlg_sel_var.h"

#include "foundation/dm_consultas.h"
#include "dialogs/dlg_sel_var_maiusculas.h"
#include "dialogs/dlg_sel_var_modelo.h"
#include "dialogs/dlg_sel_var_tipos.h"
#include "platform/ui/grid_helpers.h"
#include "platform/ui/modal_result.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>

namespace {

bool ehEnter(QEvent* event)
{
    // The type is tested first because the cast below is valid for key events alone. Return and
    // the keypad's Enter arrive as different keys, and both must count.
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

// Builds the widgets and their connections without running a query, so the grid stays empty until
// one of the prepare methods is called.
TfrmDlgSelVar::TfrmDlgSelVar(TdmConsultas& dmConsultas, QWidget* parent)
    : ui::TfrmDlgPadrao(parent), m_dm(dmConsultas)
{
    setObjectName(QStringLiteral("frmDlgSelVar"));
    setWindowTitle(QStringLiteral("Seleção de dados"));
    setSizeGripEnabled(true);

    auto* layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_modelo = new selvar::ModeloPesquisa(this);
    m_grade = new QTableView(clientArea());
    m_grade->setObjectName(QStringLiteral("DBGrid1"));
    m_grade->setModel(m_modelo);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_grade->horizontalHeader()->setSectionsClickable(false);  // a title click does nothing
    // A caption starts where its column starts: centred over a column wider
    // than the grid (a message's description) it would lie out of sight.
    m_grade->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_grade->verticalHeader()->setVisible(true);
    m_grade->verticalHeader()->setDefaultSectionSize(20);
    m_grade->setAlternatingRowColors(false);
    layout->addWidget(m_grade, 1);
    connect(m_grade, &QAbstractItemView::doubleClicked, this, [this] { DBGrid1DblClick(); });
    // A reset of the model gives the grid default widths again.
    connect(m_modelo, &QAbstractItemModel::modelReset, this, [this] { aplicaLarguras(); });

    m_painel = new QGroupBox(QStringLiteral("Pesquisa"), clientArea());
    m_painel->setObjectName(QStringLiteral("paPesquisa"));
    m_painel->setCheckable(true);  // the title collapses and expands it
    auto* painelLayout = new QVBoxLayout(m_painel);
    painelLayout->setContentsMargins(4, 4, 4, 4);
    m_conteudoPainel = new QWidget(m_painel);
    painelLayout->addWidget(m_conteudoPainel);
    auto* conteudo = new QVBoxLayout(m_conteudoPainel);
    conteudo->setContentsMargins(0, 0, 0, 0);
    m_abas = new QTabBar(m_conteudoPainel);
    m_abas->setObjectName(QStringLiteral("tbCtrlPesquisa"));
    m_abas->setShape(QTabBar::RoundedNorth);
    conteudo->addWidget(m_abas);
    auto* linha = new QHBoxLayout;
    m_edtPesquisa = new QLineEdit(m_conteudoPainel);
    m_edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    m_edtPesquisa->setValidator(new ValidadorMaiusculas(m_edtPesquisa));
    m_btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), m_conteudoPainel);
    m_btnPesquisar->setObjectName(QStringLiteral("btnPesquisar"));
    // An auto-default button is pressed by Enter anywhere in a dialog. With it left on, Enter in
    // the search field would start one search through returnPressed and a second through the
    // button.
    m_btnPesquisar->setAutoDefault(false);
    linha->addWidget(m_edtPesquisa, 1);
    linha->addWidget(m_btnPesquisar);
    conteudo->addLayout(linha);
    layout->addWidget(m_painel);

    // Unchecking the group box by itself would just disable its content; hiding the inner widget
    // is what makes the panel collapse to its title.
    connect(m_painel, &QGroupBox::toggled, m_conteudoPainel, &QWidget::setVisible);
    // The focus moves to the text only while the panel is on screen, so that a tab change made
    // during preparation leaves it alone.
    connect(m_abas, &QTabBar::currentChanged, this, [this] {
        if (m_painel->isVisible())
            m_edtPesquisa->setFocus();
    });
    connect(m_edtPesquisa, &QLineEdit::returnPressed, this, [this] { Pesquisa(); });
    connect(m_btnPesquisar, &QPushButton::clicked, this, [this] { Pesquisa(); });
    // Hidden until AbrePesquisa finds that the kind has search tabs.
    m_painel->hide();
}

TfrmDlgSelVar::~TfrmDlgSelVar() = default;

bool TfrmDlgSelVar::Prepara(int tipo) { return PreparaFiltro(tipo, 0, QString()); }

// Starts a fresh lookup: the three parameters are cleared so that nothing from an earlier use of
// the dialog narrows this one. Returns true when at least one row was found, which lets the caller
// decide whether to show the dialog at all.
bool TfrmDlgSelVar::PreparaFiltro(int tipo, int campoPesquisa, const QString& filtroSituacao)
{
    m_args.TipoPesquisa = tipo;
    m_args.CampoPesquisa = campoPesquisa;
    m_args.FiltroSituacao = filtroSituacao;
    m_args.Param1.clear();
    m_args.Param2.clear();
    m_args.Param3.clear();
    AbrePesquisa();
    m_edtPesquisa->clear();
    // The grid has the kind's captions even when nothing was listed.
    MontaColunas();
    // temDados is asked first because after a failed query the model has been emptied and there
    // may be no result to count.
    return m_modelo->temDados() && m_modelo->dados().quantidade() > 0;
}

// Kind, search field and situation filter stay as the last preparation left them, so this has to
// follow it. The query runs again at once with the new parameters.
void TfrmDlgSelVar::DefineFiltros(const QString& param1, const QString& param2, const QString& param3)
{
    m_args.Param1 = param1;
    m_args.Param2 = param2;
    m_args.Param3 = param3;
    MontaColunas();
    AbrePesquisa();
}

// Passes on what the last confirmed row left behind, so it is meaningful after the dialog has
// ended with mrOk. The kind comes from the caller and is not taken from m_args.
void TfrmDlgSelVar::CarregaInfo(int tipo, TInfoRl& info) const
{
    info = selvar::InfoDoTipo(tipo, m_codigo, m_nome, m_extras);
}

void TfrmDlgSelVar::MontaColunas()
{
    m_modelo->defineColunas(selvar::ColunasDoTipo(m_args.TipoPesquisa));
}

void TfrmDlgSelVar::aplicaLarguras()
{
    // The kind's widths go in first and the widening comes last; in the other order the fixed
    // widths would undo it.
    const QList<int> larguras = m_modelo->larguras();
    for (int i = 0; i < larguras.size(); ++i)
        m_grade->setColumnWidth(i, larguras.at(i));
    // A kind's width may be too narrow for its caption or its values (a CPF
    // in 75 pixels): such a column is widened to show them whole.
    ui::AlargaColunas(m_grade);
}

// Opens the search described by m_args and brings caption, tabs, grid and panel into line with it.
// The caption uses Param1, so the parameters must be set before the call.
void TfrmDlgSelVar::AbrePesquisa()
{
    setWindowTitle(selvar::LegendaDoTipo(m_args.TipoPesquisa, m_args.Param1));
    // The tabs are rebuilt only when the kind's set differs: a search keeps
    // the tab the user chose.
    const QStringList abas = selvar::AbasDoTipo(m_args.TipoPesquisa);
    QStringList atuais;
    for (int i = 0; i < m_abas->count(); ++i)
        atuais << m_abas->tabText(i);
    if (atuais != abas) {
        // Removing and adding tabs would emit currentChanged for each step, and the handler would
        // pull the focus into the search field while the bar is half built.
        const QSignalBlocker semSinais(m_abas);
        while (m_abas->count() > 0)
            m_abas->removeTab(0);
        for (const QString& aba : abas)
            m_abas->addTab(aba);
    }

    const RespostaPesquisa resposta = m_dm.PesquisaDados(m_args);
    // A search that did not open empties the grid, so rows of the previous search cannot be
    // mistaken for its result and chosen.
    if (resposta.aberta())
        m_modelo->defineDados(resposta.dados);
    else
        m_modelo->limpa();
    if (resposta.situacao == RespostaPesquisa::Situacao::Erro)
        Mensagem(2, QStringLiteral("ATENÇÃO : \rErro ao pesquisar os dados. Consulte o arquivo de erros."));

    m_painel->setVisible(!abas.isEmpty());
    // Each search opens the panel again, even if the user had collapsed it.
    if (!abas.isEmpty())
        m_painel->setChecked(true);
    // Selecting the first row gives the grid a current row, so Enter can confirm it without a
    // click.
    if (m_modelo->rowCount() > 0)
        m_grade->selectRow(0);
}

// Rebuilds the arguments from the typed text. Parameters that the kind does not mark as kept are
// cleared first, otherwise the text of an earlier search would go on filtering.
void TfrmDlgSelVar::Pesquisa()
{
    const int tipo = m_args.TipoPesquisa;
    if (!selvar::MantemParametro(tipo, 1))
        m_args.Param1.clear();
    if (!selvar::MantemParametro(tipo, 2))
        m_args.Param2.clear();
    if (!selvar::MantemParametro(tipo, 3))
        m_args.Param3.clear();
    // Stands for no chosen field, and remains when the text is blank: the search then runs on the
    // kept parameters alone.
    m_args.CampoPesquisa = -1;
    const QString texto = m_edtPesquisa->text().trimmed();
    if (!texto.isEmpty()) {
        m_args.CampoPesquisa = selvar::CampoDaAba(tipo, m_abas->currentIndex());
        // The kind tells which parameter takes the text. If the answer is 2, "ABC" goes to Param2,
        // and Param1 and Param3 hold a value only where they are kept; an answer outside 1 to 3
        // leaves the text unused.
        switch (selvar::ParametroDoTexto(tipo)) {
        case 1: m_args.Param1 = texto; break;
        case 2: m_args.Param2 = texto; break;
        case 3: m_args.Param3 = texto; break;
        default: break;
        }
    }
    AbrePesquisa();
    m_edtPesquisa->setFocus();
}

void TfrmDlgSelVar::DBGrid1DblClick()
{
    // Kinds meant for browsing have nothing to hand back, so a double click or Enter leaves the
    // dialog open.
    if (selvar::SoNavegacao(m_args.TipoPesquisa))
        return;
    // Cleared before the row is read, so that a choice without a valid row leaves no values from
    // an earlier one. The dialog still ends with mrOk in that case, with code, name and extras
    // empty.
    m_codigo.clear();
    m_nome.clear();
    m_extras.clear();
    const ResultadoPesquisa& dados = m_modelo->dados();
    const int linha = m_grade->currentIndex().isValid() ? m_grade->currentIndex().row() : -1;
    if (linha >= 0 && linha < dados.quantidade()) {
        m_codigo = dados.valor(linha, QStringLiteral("CODIGO"));
        m_nome = dados.valor(linha, QStringLiteral("NOME"));
        // Columns missing from the result are skipped and not filled with blanks, so a position in
        // m_extras need not match the column number. With INFO1 and INFO3 alone, INFO3 lands at
        // index 1.
        for (int n = 1; n <= 15; ++n) {
            const QString coluna = QStringLiteral("INFO%1").arg(n);
            if (dados.coluna(coluna) >= 0)
                m_extras << dados.valor(linha, coluna);
        }
    }
    setModalResult(ui::mrOk);
}

bool TfrmDlgSelVar::eventFilter(QObject* watched, QEvent* event)
{
    if (ui::TfrmDlgPadrao::eventFilter(watched, event))
        return true;
    // The grid pointer is tested because events can arrive before the constructor has created it.
    // Key events may reach the grid or its viewport, so both are accepted; returning true stops
    // Enter from being handled again further on.
    if (m_grade && ehEnter(event) && (watched == m_grade || watched == m_grade->viewport()) && isVisible()) {
        DBGrid1DblClick();
        return true;
    }
    return false;
}

// Sizes the dialog to its columns: the widths are summed and LarguraDialogo turns the sum and the
// screen width into the final one, with 1024 assumed when there is no screen.
void TfrmDlgSelVar::ajustaLargura()
{
    int soma = 0;
    for (int c = 0; c < m_modelo->columnCount(); ++c)
        soma += m_grade->columnWidth(c);
    const QScreen* tela = screen();
    const int larguraTela = tela ? tela->geometry().width() : 1024;
    const int w = selvar::LarguraDialogo(soma, larguraTela);
    // The limits are relaxed before the resize, since a minimum or maximum set earlier would cut
    // the new width back.
    setMinimumSize(130, 32);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    resize(w, height());
}

void TfrmDlgSelVar::showEvent(QShowEvent* event)
{
    // A spontaneous event comes from the window system, for instance when a minimised window
    // returns, and must not undo the size the user chose. For a show made by the program the width
    // is set before the base class handles the event, so that it works with the final size.
    if (!event->spontaneous())
        ajustaLargura();
    ui::TfrmDlgPadrao::showEvent(event);
    if (event->spontaneous())
        return;
    // Unlike the other dialogs, the lookup may be resized by the user.
    setMinimumSize(130, 32);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Just the horizontal place is worked out again; the height on screen stays where the base
    // class put it. The screen's left edge is added because a second monitor does not begin at 0.
    if (const QScreen* tela = screen())
        move(tela->geometry().left() + selvar::EsquerdaDialogo(width(), tela->geometry().width()), y());
    if (m_painel->isVisible()) {
        // Each opening starts at the first tab with the cursor in the text; without a panel the
        // grid takes the focus, so the arrow keys and Enter work at once.
        m_abas->setCurrentIndex(0);
        m_edtPesquisa->setFocus();
    } else {
        m_grade->setFocus();
    }
}
