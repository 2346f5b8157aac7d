#include "dialogs/frm_padrao.h"

#include "foundation/dm_main.h"
#include "dialogs/dlg_sel_var.h"
#include "platform/ui/mensagem.h"
#include "platform/ui/modal_result.h"
#include "platform/ui/stored_text.h"

#include <QAbstractSpinBox>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr const char* kTag = "gkuveTag";

// A line edit that belongs to a composite field (date edit, combo box) is
// handled through that field.
bool editSolto(const QLineEdit* e)
{
    const QWidget* pai = e->parentWidget();
    return !qobject_cast<const QAbstractSpinBox*>(pai) && !qobject_cast<const QComboBox*>(pai);
}

}  // namespace

TfrmPadrao::TfrmPadrao(TdmMain& dmMain, TdmConsultas& dmConsultas, TfrmDlgSelVar& selVar, QWidget* parent)
    : QWidget(parent, Qt::Window), m_dmMain(dmMain), m_dmConsultas(dmConsultas), m_selVar(selVar)
{
    setObjectName(QStringLiteral("frmPadrao"));
    resize(860, 531);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_paTopo = new QFrame(this);
    m_paTopo->setObjectName(QStringLiteral("paTopo"));
    m_paTopo->setFixedHeight(58);
    auto* topo = new QHBoxLayout(m_paTopo);
    topo->setContentsMargins(2, 2, 2, 2);
    struct Botao {
        const char* nome;
        const char* texto;
        int tag;
    };
    const Botao botoes[] = {{"btnIncluir", "&Incluir", opIncluir},   {"btnAlterar", "&Alterar", opAlterar},
                            {"btnExcluir", "Excluir", opExcluir},    {"btnImprimir", "Imprimir", 6},
                            {"btnConsultar", "Consultar", opConsultar}, {"btnReserva1", "", 0},
                            {"btnReserva2", "", 0},                  {"btnReserva3", "", 0},
                            {"btnReserva4", "", 0},                  {"btnReserva5", "", 0},
                            {"btnSair", "Sair", 0}};
    for (const Botao& b : botoes) {
        auto* botao = new QToolButton(m_paTopo);
        botao->setObjectName(QLatin1String(b.nome));
        botao->setText(QString::fromUtf8(b.texto));
        botao->setProperty(kTag, b.tag);
        botao->setToolButtonStyle(Qt::ToolButtonTextOnly);
        botao->setMinimumSize(60, 50);
        topo->addWidget(botao);
        if (QByteArray(b.nome).startsWith("btnReserva"))
            botao->hide();
        m_botoes << botao;
    }
    m_btnImprimir = botaoOperacao(6);
    topo->addStretch(1);
    for (int tag : {opIncluir, opAlterar, opExcluir, opConsultar})
        connect(botaoOperacao(tag), &QToolButton::clicked, this, [this, tag] { ExecutaOperacao(tag); });
    connect(m_botoes.last(), &QToolButton::clicked, this, [this] { Sair(); });

    m_paStatus = new QFrame(m_paTopo);
    m_paStatus->setObjectName(QStringLiteral("paStatus"));
    auto* status = new QVBoxLayout(m_paStatus);
    status->setContentsMargins(0, 0, 0, 0);
    auto* grupo = new QGroupBox(QStringLiteral("Status"), m_paStatus);
    grupo->setObjectName(QStringLiteral("gbStatus"));
    auto* grupoLayout = new QVBoxLayout(grupo);
    auto* sendo = new QLabel(QStringLiteral("Sendo consistido"), grupo);
    sendo->setObjectName(QStringLiteral("paSendoConsistido"));
    grupoLayout->addWidget(sendo);
    status->addWidget(grupo);
    topo->addWidget(m_paStatus);
    m_paStatus->hide();
    layout->addWidget(m_paTopo);

    m_paCampos = new QWidget(this);
    m_paCampos->setObjectName(QStringLiteral("paCampos"));
    layout->addWidget(m_paCampos, 1);

    m_paBotoes = new QFrame(this);
    m_paBotoes->setObjectName(QStringLiteral("paBotoes"));
    auto* rodape = new QHBoxLayout(m_paBotoes);
    rodape->addStretch(1);
    m_btnGravar = new QPushButton(QStringLiteral("&Gravar"), m_paBotoes);
    m_btnGravar->setObjectName(QStringLiteral("btnGravar"));
    m_btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), m_paBotoes);
    m_btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    rodape->addWidget(m_btnGravar);
    rodape->addWidget(m_btnCancelar);
    rodape->addStretch(1);
    layout->addWidget(m_paBotoes);
    m_paBotoes->hide();
    connect(m_btnGravar, &QPushButton::clicked, this, &TfrmPadrao::GravarClick);
    connect(m_btnCancelar, &QPushButton::clicked, this, &TfrmPadrao::CancelarClick);
}

TfrmPadrao::~TfrmPadrao() = default;

QToolButton* TfrmPadrao::botaoOperacao(int tag) const
{
    for (QToolButton* b : m_botoes)
        if (b->property(kTag).toInt() == tag && tag != 0)
            return b;
    return nullptr;
}

int TfrmPadrao::Mensagem(int kind, const QString& text) { return ui::Mensagem(kind, text, this); }

void TfrmPadrao::DefineFiltros(const QString& filtro1, const QString& filtro2, const QString& filtro3)
{
    m_filtro1 = filtro1;
    m_filtro2 = filtro2;
    m_filtro3 = filtro3;
}

QString TfrmPadrao::GetChaveSelecionada()
{
    const QString chave = m_chave;
    m_chave.clear();
    m_nome.clear();
    return chave;
}

void TfrmPadrao::mostraBotoes(bool visivel)
{
    m_btnGravar->setVisible(visivel);
    m_btnCancelar->setVisible(visivel);
}

void TfrmPadrao::FinalizaOperacao()
{
    m_operacao = opNenhuma;
    LimpaCampos();
    m_paBotoes->hide();
    HabilitaCampos(false);
}

void TfrmPadrao::ExecutaOperacao(int tag)
{
    if (tag >= opIncluir && tag <= opExcluir && !m_dmMain.FuncaoPermitida(m_tag + tag)) {
        Mensagem(ui::kindAtencao, QStringLiteral("ATENÇÃO : \rAcesso não autorizado."));
        return;
    }
    Reinicia();
    m_operacao = tag;
    if (tag >= opIncluir && tag <= opExcluir && !m_dmMain.NenhumaFuncaoBloqueada()) {
        m_operacao = opNenhuma;
        Mensagem(ui::kindAtencao,
                 QStringLiteral("ATENÇÃO : \rBanco de dados em uso exclusivo por outro usuário, tente mais tarde."));
        return;
    }
    mostraBotoes(true);
    m_paBotoes->setVisible(tag == opIncluir || tag == opAlterar);
    HabilitaCampos(true);
    switch (tag) {
    case opIncluir: Incluir(); break;
    case opAlterar: Alterar(); break;
    case opExcluir: Excluir(); break;
    case opConsultar: Consultar(); break;
    default: break;
    }
}

void TfrmPadrao::GravarClick()
{
    if (m_operacao == opNenhuma || !Valida())
        return;
    if (Mensagem(ui::kindPergunta, QStringLiteral("Confirma ?")) != ui::mrOk)
        return;
    if (Grava() && m_finalizaAposGravar)
        FinalizaOperacao();
}

void TfrmPadrao::CancelarClick()
{
    if (Mensagem(ui::kindPergunta, QStringLiteral("Cancelar a edição de dados ?")) == ui::mrOk)
        Reinicia();
}

void TfrmPadrao::Sair() { close(); }

bool TfrmPadrao::Grava() { return true; }

bool TfrmPadrao::Valida() { return true; }

bool TfrmPadrao::PodeExcluir() { return true; }

void TfrmPadrao::Alterar() { Consultar(); }

void TfrmPadrao::Consultar()
{
    m_chave.clear();
    m_nome.clear();
    m_selVar.Prepara(m_tag);
    if (!m_filtro1.isEmpty() || !m_filtro2.isEmpty() || !m_filtro3.isEmpty())
        m_selVar.DefineFiltros(m_filtro1, m_filtro2, m_filtro3);
    if (m_selVar.exec() == ui::mrOk) {
        m_chave = m_selVar.GetCodigo();
        m_nome = m_selVar.GetNome();
        if (m_operacao == opExcluir) {
            m_chaveExclusao = m_chave;
            m_nomeExclusao = m_nome;
        }
    }
    if (!m_chave.isEmpty())
        CarregaRegistro();
    m_filtro1.clear();
    m_filtro2.clear();
    m_filtro3.clear();
}

void TfrmPadrao::Excluir()
{
    m_chaveExclusao.clear();
    m_nomeExclusao.clear();
    if (m_chave.isEmpty())
        Consultar();
    if (!m_chaveExclusao.isEmpty() && PodeExcluir()) {
        const QString pergunta =
            m_tag == 1001000
                ? QStringLiteral("ATENÇÃO : \rEste Estabelecimento será EXCLUÍDO da sua base LOCAL. \r\rConfirma a exclusão ? ")
                : QStringLiteral("Excluir ") + m_nomeExclusao + QStringLiteral(" ?");
        if (Mensagem(ui::kindPergunta, pergunta) == ui::mrOk)
            Grava();
    }
    m_chave.clear();
    m_nome.clear();
    FinalizaOperacao();
}

void TfrmPadrao::HabilitaCampos(bool habilita)
{
    for (QWidget* w : m_paCampos->findChildren<QWidget*>()) {
        const auto* edit = qobject_cast<QLineEdit*>(w);
        if ((edit && editSolto(edit)) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QTextEdit*>(w)
            || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractButton*>(w)
            || qobject_cast<QTableWidget*>(w) || qobject_cast<QListWidget*>(w))
            w->setEnabled(habilita);
    }
}

void TfrmPadrao::Incluir() { LimpaCampos(); }

void TfrmPadrao::Reinicia()
{
    m_chave.clear();
    m_nome.clear();
    m_lista1.clear();
    m_lista2.clear();
    FinalizaOperacao();
}

void TfrmPadrao::LimpaCampos()
{
    for (QLineEdit* e : m_paCampos->findChildren<QLineEdit*>())
        if (editSolto(e))
            ui::Esvazia(e);
    for (QTextEdit* t : m_paCampos->findChildren<QTextEdit*>())
        t->clear();
    for (QPlainTextEdit* t : m_paCampos->findChildren<QPlainTextEdit*>())
        t->clear();
    for (QComboBox* c : m_paCampos->findChildren<QComboBox*>()) {
        c->setCurrentIndex(-1);
        if (c->isEditable())
            c->clearEditText();
    }
    for (QButtonGroup* g : m_paCampos->findChildren<QButtonGroup*>()) {
        const bool exclusivo = g->exclusive();
        g->setExclusive(false);
        for (QAbstractButton* b : g->buttons())
            b->setChecked(false);
        g->setExclusive(exclusivo);
    }
    for (QRadioButton* r : m_paCampos->findChildren<QRadioButton*>()) {
        const bool exclusivo = r->autoExclusive();
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(exclusivo);
    }
    for (QCheckBox* c : m_paCampos->findChildren<QCheckBox*>())
        c->setChecked(false);
    for (QTableWidget* t : m_paCampos->findChildren<QTableWidget*>())
        t->clearContents();
    for (QListWidget* l : m_paCampos->findChildren<QListWidget*>())
        for (int i = 0; i < l->count(); ++i)
            if (l->item(i)->flags() & Qt::ItemIsUserCheckable)
                l->item(i)->setCheckState(Qt::Unchecked);
}

void TfrmPadrao::CarregaRegistro() { LimpaCampos(); }

void TfrmPadrao::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    Reinicia();
    HabilitaCampos(false);
    setWindowState(windowState() | Qt::WindowMaximized);
}

void TfrmPadrao::closeEvent(QCloseEvent* event)
{
    setAttribute(Qt::WA_DeleteOnClose, m_liberaAoFechar);
    event->accept();
}
