/*
 * Builds the dialog from which a pass is run, with a page for scope and progress and a page with
 * two checkable report lists. The constructor creates the widgets, hands the progress ones to a
 * panel that the passes report to, and connects the signals last. Choosing another scope drops the
 * code found by the previous lookup, and changing page reloads the lists. FiltroListas turns the
 * checked items into a report filter, and the first show of the window triggers FormShow.
 */
#include "consistency/dialogo_passagem.h"

#include "consistency/contexto.h"
#include "consistency/dm_consist.h"
#include "consistency/funcoes_consist.h"
#include "consistency/interface_usuario.h"
#include "consistency/passagens_progresso.h"
#include "dialogs/dlg_sel_var.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace consiste {
namespace {

// The page owns both the list and its layout through Qt's parent chain, so the returned pointer
// must not be deleted.
QListWidget* novaLista(const QString& nome, QWidget* pagina)
{
    auto* lista = new QListWidget(pagina);
    lista->setObjectName(nome);
    auto* l = new QVBoxLayout(pagina);
    l->setContentsMargins(6, 6, 6, 6);
    l->addWidget(lista);
    return lista;
}

QListWidgetItem* novoItem(QListWidget* lista, const QString& texto, const QStringList& codigos, bool marcado)
{
    // Passing the list to the constructor appends the item at once, so the calls below already act
    // on an item in the list and would emit itemChanged if signals were not blocked.
    auto* item = new QListWidgetItem(texto, lista);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    // A whole list of codes is kept, because one line of text may stand for several codes.
    item->setData(Qt::UserRole, codigos);
    return item;
}

// The codes of the checked items; nothing when "TODOS" (the first item) is
// checked or nothing is.
QStringList codigosMarcados(const QListWidget* lista)
{
    // The count is tested first because item(0) is null in a list that has not been loaded yet.
    if (lista->count() == 0 || lista->item(0)->checkState() == Qt::Checked)
        return {};
    QStringList codigos;
    for (int i = 1; i < lista->count(); ++i)
        if (lista->item(i)->checkState() == Qt::Checked)
            codigos << lista->item(i)->data(Qt::UserRole).toStringList();
    return codigos;
}

// The passes stop after their current record once the dialog's modal result
// is Ignore: "Cancelar", or "Sair" pressed while a pass runs.
class PainelDoDialogo : public PainelPassagem {
public:
    PainelDoDialogo(const ui::TfrmDlgPadrao& dialogo, QProgressBar* barra, QLineEdit* restante, QPlainTextEdit* resumo)
        : PainelPassagem(barra, restante, resumo), m_dialogo(dialogo)
    {
    }
    // Read anew at each call, so a result set while the pass runs is seen the next time it asks.
    // The dialog owns the panel, which keeps the reference valid.
    bool cancelRequested() const override { return m_dialogo.modalResult() == ui::mrIgnore; }

private:
    const ui::TfrmDlgPadrao& m_dialogo;
};

}  // namespace

DialogoPassagem::DialogoPassagem(Contexto& ctx, const Paginas& paginas, QWidget* parent)
    : ui::TfrmDlgPadrao(parent), m_ctx(ctx), m_textos(paginas)
{
    resize(600, 500);
    auto* area = new QVBoxLayout(clientArea());
    area->setContentsMargins(6, 6, 6, 6);
    m_paginas = new QTabWidget(clientArea());
    m_paginas->setObjectName(QStringLiteral("suiPageControl1"));
    area->addWidget(m_paginas);

    m_paginaExecutar = new QWidget;
    m_paginaExecutar->setObjectName(QStringLiteral("tsExecutar"));
    m_paginas->addTab(m_paginaExecutar, paginas.executar);

    m_btnIniciar = new QPushButton(QStringLiteral("Iniciar"), m_paginaExecutar);
    m_btnIniciar->setObjectName(QStringLiteral("BtnIniciar"));
    m_btnCancelar = new QPushButton(QStringLiteral("Cancelar"), m_paginaExecutar);
    m_btnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    for (QPushButton* b : {m_btnIniciar, m_btnCancelar}) {
        // In a Qt dialog, Enter can press an auto-default button; turning this off keeps Enter
        // from starting or cancelling a pass by accident.
        b->setAutoDefault(false);
        b->setMinimumWidth(90);
    }
    m_linhaBotoes = new QHBoxLayout;
    m_linhaBotoes->addStretch(1);
    m_linhaBotoes->addWidget(m_btnIniciar);
    m_linhaBotoes->addWidget(m_btnCancelar);
    m_linhaBotoes->addStretch(1);
    m_barra1 = new QProgressBar(m_paginaExecutar);
    m_barra1->setObjectName(QStringLiteral("ProgressBar1"));
    m_barra2 = new QProgressBar(m_paginaExecutar);
    m_barra2->setObjectName(paginas.nomeBarra2);
    for (QProgressBar* b : {m_barra1, m_barra2}) {
        b->setRange(0, 100);
        b->setValue(0);
    }
    m_edtRestante = new QLineEdit(m_paginaExecutar);
    m_edtRestante->setObjectName(QStringLiteral("edtTempoRestante"));
    m_edtRestante->setReadOnly(true);
    m_edtRestante->setEnabled(false);
    m_memo = new QPlainTextEdit(m_paginaExecutar);
    m_memo->setObjectName(QStringLiteral("Memo1"));
    m_memo->setReadOnly(true);
    // These two calls create the radio buttons, the lookup field and the lists, so they must come
    // before the connections below, which use those pointers.
    montaEscopo();
    montaRelatorio(paginas);

    suiBtnGravar()->setText(QStringLiteral("OK"));
    suiBtnCancelar()->setText(QStringLiteral("Sair"));
    mostraBotoes(true);

    m_painel = std::make_unique<PainelDoDialogo>(*this, m_barra1, m_edtRestante, m_memo);

    // Connected only after the pages are added: the first addTab already emits currentChanged,
    // which would call CarregaListas before the lists exist.
    connect(m_paginas, &QTabWidget::currentChanged, this, [this] {
        CarregaListas();
        AtualizaBotoes();
    });
    // clicked fires only on a user's action and once per click, whereas toggled would fire for the
    // button left as well as for the one chosen. Clicking the option already selected also clears
    // the lookup.
    for (QRadioButton* r : {m_ckTodos, m_ckMunicipio, m_ckEstabelecimento})
        connect(r, &QRadioButton::clicked, this, &DialogoPassagem::AtualizaEscopo);
    // Covers both clear() and setText(), so the search button's caption follows the field without
    // each caller updating it.
    connect(m_edtInfo, &QLineEdit::textChanged, this, &DialogoPassagem::AtualizaBotoes);
    connect(m_btnPesquisar, &QPushButton::clicked, this, &DialogoPassagem::suiButton1Click);
    connect(m_lstMensagens, &QListWidget::itemChanged, this,
            [this] { listaMarcada(m_lstMensagens, m_todosMensagens); });
    connect(m_lstMunicipios, &QListWidget::itemChanged, this,
            [this] { listaMarcada(m_lstMunicipios, m_todosMunicipios); });
}

DialogoPassagem::~DialogoPassagem() = default;

void DialogoPassagem::montaEscopo()
{
    m_paEscopo = new QWidget(m_paginaExecutar);
    m_paEscopo->setObjectName(QStringLiteral("paEscopo"));
    // The selector names this widget, so the border is not inherited by the controls inside it.
    m_paEscopo->setStyleSheet(QStringLiteral("QWidget#paEscopo { border: 1px solid palette(mid); }"));
    m_ckTodos = new QRadioButton(QStringLiteral("Todos"), m_paEscopo);
    m_ckTodos->setObjectName(QStringLiteral("CKTodos"));
    m_ckTodos->setChecked(true);
    m_ckMunicipio = new QRadioButton(QStringLiteral("Município"), m_paEscopo);
    m_ckMunicipio->setObjectName(QStringLiteral("CkMunicipio"));
    m_ckEstabelecimento = new QRadioButton(QStringLiteral("Estabelecimento"), m_paEscopo);
    m_ckEstabelecimento->setObjectName(QStringLiteral("CkEstabelecimento"));
    m_lblInfo = new QLabel(m_paEscopo);
    m_lblInfo->setObjectName(QStringLiteral("lblInfoAdicional"));
    m_edtInfo = new QLineEdit(m_paEscopo);
    m_edtInfo->setObjectName(QStringLiteral("edtInfoAdicional"));
    // Disabled for typing, so the text comes only from a lookup and stays paired with m_codigo.
    m_edtInfo->setEnabled(false);
    m_btnPesquisar = new QPushButton(QStringLiteral("Pesquisar"), m_paEscopo);
    m_btnPesquisar->setObjectName(QStringLiteral("suiButton1"));
    m_btnPesquisar->setAutoDefault(false);

    auto* l = new QGridLayout(m_paEscopo);
    l->setContentsMargins(6, 6, 6, 6);
    auto* radios = new QHBoxLayout;
    radios->addWidget(m_ckTodos);
    radios->addWidget(m_ckMunicipio);
    radios->addWidget(m_ckEstabelecimento);
    radios->addStretch(1);
    l->addLayout(radios, 0, 0, 1, 3);
    l->addWidget(m_lblInfo, 1, 0);
    l->addWidget(m_edtInfo, 1, 1);
    l->addWidget(m_btnPesquisar, 1, 2);
    l->setColumnStretch(1, 1);
    l->setColumnMinimumWidth(0, 100);
}

void DialogoPassagem::montaRelatorio(const Paginas& paginas)
{
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("tsRelatorio"));
    auto* l = new QVBoxLayout(pagina);
    m_subPaginas = new QTabWidget(pagina);
    m_subPaginas->setObjectName(QStringLiteral("suiPageControl2"));
    l->addWidget(m_subPaginas);

    auto* mensagens = new QWidget;
    mensagens->setObjectName(QStringLiteral("tsMensagens"));
    m_lstMensagens = novaLista(paginas.nomeMensagens, mensagens);
    m_subPaginas->addTab(mensagens, paginas.mensagens);
    auto* municipios = new QWidget;
    municipios->setObjectName(QStringLiteral("tsMunicipios"));
    m_lstMunicipios = novaLista(QStringLiteral("CkGrMunicipio"), municipios);
    m_subPaginas->addTab(municipios, QStringLiteral("Por Municípios"));

    m_paginas->addTab(pagina, paginas.relatorio);
    // The report page and one of its sub-pages are disabled in this
    // dialog's layout and nothing enables them.
    m_paginas->setTabEnabled(1, false);
    // The index follows the addTab order above: 0 is the messages page and 1 the municipalities
    // page.
    m_subPaginas->setTabEnabled(paginas.subPaginaDesabilitada, false);
}

// Gives 0 for everything, 1 for a municipality and 2 for an establishment. AtualizaEscopo and
// suiButton1Click branch on these numbers.
int DialogoPassagem::escopo() const
{
    if (m_ckMunicipio->isChecked())
        return 1;
    if (m_ckEstabelecimento->isChecked())
        return 2;
    return 0;
}

void DialogoPassagem::AtualizaBotoes()
{
    // Page 0 is the execution page, where the OK button stays hidden.
    suiBtnGravar()->setVisible(m_paginas->currentIndex() != 0);
    // Uses the same trimmed test as suiButton1Click, so the caption shows what the next click will
    // do. The two tests must stay alike.
    m_btnPesquisar->setText(m_edtInfo->text().trimmed().isEmpty() ? QStringLiteral("Pesquisar")
                                                                   : QStringLiteral("Limpar"));
}

void DialogoPassagem::AtualizaEscopo()
{
    // The old name and code belong to the scope just left; a municipality code kept here would
    // otherwise be taken for an establishment's.
    m_edtInfo->clear();
    m_codigo.clear();
    switch (escopo()) {
    case 0:
        m_btnPesquisar->setEnabled(false);
        break;
    case 1:
        m_btnPesquisar->setEnabled(true);
        m_lblInfo->setText(QStringLiteral("Município"));
        break;
    default:
        m_btnPesquisar->setEnabled(true);
        m_lblInfo->setText(QStringLiteral("Estabelecimento"));
        break;
    }
    AtualizaBotoes();
}

void DialogoPassagem::suiButton1Click()
{
    // With a name in the field the button acts as "Limpar": it drops the name and the code and
    // opens no dialog.
    if (!m_edtInfo->text().trimmed().isEmpty()) {
        m_edtInfo->clear();
        m_codigo.clear();
        return;
    }
    // Under "Todos" there is nothing to look up.
    const int qual = escopo();
    // Scope 0 is tested first, so PesquisaPermitida is not consulted when there is nothing to look
    // up.
    if (qual == 0 || !PesquisaPermitida())
        return;
    TfrmDlgSelVar pesquisa(m_ctx.consultas(), this);
    // The field is blank at this point, but m_codigo may still hold the code of an earlier lookup
    // whose name was blank. Clearing both means that a cancelled lookup leaves no code behind.
    m_edtInfo->clear();
    m_codigo.clear();
    pesquisa.Prepara(qual == 1 ? kPesquisaMunicipio : kPesquisaEstabelecimento);
    if (pesquisa.exec() == ui::mrOk) {
        m_codigo = pesquisa.GetCodigo();
        m_edtInfo->setText(pesquisa.GetNome());
    }
}

void DialogoPassagem::CarregaListas()
{
    // Filling the lists changes check states; unblocked, each change would run listaMarcada on a
    // half-built list.
    const QSignalBlocker b1(m_lstMensagens);
    const QSignalBlocker b2(m_lstMunicipios);
    struct Fonte {
        QListWidget* lista;
        bool* todos;
        std::optional<QList<TdmConsist::ItemLista>> (TdmConsist::*leitura)(bool);
    };
    const Fonte fontes[] = {{m_lstMensagens, &m_todosMensagens, &TdmConsist::MensagensArmazenadas},
                            {m_lstMunicipios, &m_todosMunicipios, &TdmConsist::MunicipiosArmazenados}};
    for (const Fonte& f : fontes) {
        f.lista->clear();
        novoItem(f.lista, QStringLiteral("TODOS"), {}, true);
        *f.todos = true;
        const auto itens = (m_ctx.dados().*f.leitura)(m_textos.advertencias);
        if (!itens) {
            mensagemSimples(m_textos.erroListas);
            return;
        }
        for (const TdmConsist::ItemLista& item : *itens)
            novoItem(f.lista, item.texto, item.codigos, false);
    }
}

void DialogoPassagem::listaMarcada(QListWidget* lista, bool& todosAntes)
{
    {
        // The blocker keeps changes made by MarcaTodos from entering this method again through
        // itemChanged. It ends with the inner block.
        const QSignalBlocker bloqueio(lista);
        MarcaTodos(lista, todosAntes);
    }
    // Taken after MarcaTodos, so the flag records the final state and not the one the click
    // produced.
    todosAntes = lista->count() > 0 && lista->item(0)->checkState() == Qt::Checked;
}

FiltroRelatorio DialogoPassagem::FiltroListas() const
{
    FiltroRelatorio filtro;
    filtro.codigos = codigosMarcados(m_lstMensagens);
    filtro.municipios = codigosMarcados(m_lstMunicipios);
    // The same flag chose what CarregaListas read, so the filter asks for the kind of record the
    // lists show.
    filtro.advertencias = m_textos.advertencias;
    return filtro;
}

void DialogoPassagem::ZeraBarras()
{
    // An empty range would show the busy animation: back to an empty gauge.
    for (QProgressBar* b : {m_barra1, m_barra2}) {
        // A range of 0 to 0 becomes 0 to 100, while a range of 0 to 37 is kept and only its value
        // goes back to 0.
        if (b->maximum() <= b->minimum())
            b->setRange(0, 100);
        b->setValue(b->minimum());
    }
}

void DialogoPassagem::showEvent(QShowEvent* event)
{
    ui::TfrmDlgPadrao::showEvent(event);
    // Qt sends a show event each time the window appears. The flag is set before FormShow, so that
    // another show event arriving while it runs does not start it again.
    if (!m_mostrado) {
        m_mostrado = true;
        FormShow();
    }
}

}  // namespace consiste
