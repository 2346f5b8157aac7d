/*
 * Runs the consistency check from a dialog and leaves a print request for the caller. Iniciar
 * sends a single establishment to ConsisteEstabSelecionado, which loads and checks it by itself,
 * and hands the other scopes to iniciaPassagem. That method reads the radio groups and the marker,
 * refuses a run whose conditions are not met, runs the pass and records the marker after a first
 * success. The handlers share m_pedido, read through LePedidoImpressao, and m_cancelado, which
 * carries a cancel click made during the pass to the code that fills in the request.
 */
#include "consistency/frm_consistencia.h"

#include "consistency/consiste.h"
#include "consistency/contexto.h"
#include "consistency/controle_advertencia.h"
#include "consistency/dm_consist.h"
#include "consistency/interface_usuario.h"
#include "consistency/marcas_consistencia.h"
#include "consistency/moldura.h"
#include "consistency/passagens.h"
#include "consistency/passagens_progresso.h"
#include "consistency/progresso_consistencia.h"
#include "foundation/desativacao.h"
#include "foundation/error_log.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace consiste {
namespace {

constexpr char kSelecioneTodos[] = "SELECIONE OPÇÃO TODOS E COMPLETA";

// A group of three radio buttons side by side, the first one chosen.
QGroupBox* grupoRadios(const QString& nome, const QStringList& itens, QButtonGroup*& grupo, QWidget* pai)
{
    auto* caixa = new QGroupBox(pai);
    caixa->setObjectName(nome);
    grupo = new QButtonGroup(caixa);
    auto* l = new QHBoxLayout(caixa);
    for (int i = 0; i < itens.size(); ++i) {
        auto* r = new QRadioButton(itens.at(i), caixa);
        r->setObjectName(nome + QString::number(i));
        // The index becomes the button id, so checkedId() gives 0, 1 or 2 in the order of the
        // captions.
        grupo->addButton(r, i);
        l->addWidget(r, 1);
    }
    // Needs at least one item, as button(0) is null for an empty group. With one button chosen
    // from the start, FormShow can use checkedButton() without testing for null.
    grupo->button(0)->setChecked(true);
    return caixa;
}

// The wait pointer while a pass runs, restored however the handler ends.
struct CursorEspera {
    // Qt stacks override pointers, so a set needs its own restore; the destructor supplies it on
    // early returns and exceptions too.
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
};

}  // namespace

bool ConsisteEstabSelecionado(Contexto& ctx, const QString& unidadeId, const RegrasEstabelecimento& regras)
{
    bool resultado = false;
    try {
        // Shown before the checks and local to the block, so a refusal below destroys it simply by
        // returning.
        TFrmAcompanhaConsiste janela;
        janela.mostra("INÍCIO DA CONSISTÊNCIA  AGUARDE ...");
        if (unidadeId.trimmed().isEmpty()) {
            mensagemSimples("Passagem de Dados Incompleta");
            return false;
        }
        if (!regras) {
            mensagemInformacao(kNaoDisponivel);
            return false;
        }
        const TEstabelecimento estabelecimento = ctx.dados().CarregaEstabelecimentoId(unidadeId);
        // A record that was not found is recognised by its blank unidade_id.
        if (estabelecimento.unidade_id.trimmed().isEmpty()) {
            GravaLogErro("Consiste - estabelecimento não encontrado: " + unidadeId);
            mensagemSimples("Passagem de Dados Incompleta");
            return false;
        }
        // Tested only after loading, because the reason code is part of the record.
        if (desativacao::desativado(estabelecimento.cd_motivo_desab)) {
            mensagemPare("CONSISTÊNCIA",
                         "Não é permitido executar consistência individual  de estabelecimento desabilitado ");
            return false;
        }
        resultado = ConsisteEstabelecimento(ctx, estabelecimento, janela, TEquipe{}, regras);
        janela.fecha();
    } catch (const std::exception& e) {
        // The failure is logged instead of passed on; if the run itself threw, resultado is still
        // false.
        GravaLogErro("Consiste - ConsisteEstabSelecionado - " + QString::fromUtf8(e.what()));
    }
    return resultado;
}

TfrmConsistencia::TfrmConsistencia(Contexto& ctx, RegrasEstabelecimento regras, QWidget* parent)
    : DialogoPassagem(ctx,
                      {QStringLiteral("Executar Consistência"), QStringLiteral("Relatório da Última Consistência Realizada"),
                       QStringLiteral("Por Ocorrências"), QStringLiteral("CkGrOcorrencia"),
                       QStringLiteral("ProgressBar2"), 1, QStringLiteral("Problemas de ABertura Tabela Ocorrencias Grupo"),
                       false},
                      parent),
      m_regras(std::move(regras))
{
    setObjectName(QStringLiteral("frmConsistencia"));
    m_rgTipo = grupoRadios(QStringLiteral("rgTipo"), {"Todos", "Puv", "Não Puv"}, m_tipo, m_paginaExecutar);
    m_rgPartes = grupoRadios(QStringLiteral("rgPartes"), {"Completa", "Só Estabelecimentos", "Só Profissionais"},
                             m_partes, m_paginaExecutar);

    auto* l = new QVBoxLayout(m_paginaExecutar);
    l->addWidget(m_rgTipo);
    l->addWidget(m_rgPartes);
    l->addWidget(m_paEscopo);
    l->addLayout(m_linhaBotoes);
    l->addWidget(m_barra1);
    l->addWidget(m_barra2);
    l->addWidget(m_edtRestante);
    l->addWidget(m_memo, 1);

    // Only the two cancel buttons get a modal result here. After a run, iniciaPassagem closes the
    // dialog by clicking the one on the second page.
    setButtonModalResult(m_btnCancelar, ui::mrIgnore);
    setButtonModalResult(suiBtnCancelar(), ui::mrIgnore);
    connect(m_btnIniciar, &QPushButton::clicked, this, &TfrmConsistencia::BtnIniciarClick);
    connect(m_btnCancelar, &QPushButton::clicked, this, &TfrmConsistencia::BtnCancelarClick);
    connect(suiBtnGravar(), &QPushButton::clicked, this, &TfrmConsistencia::suiBtnGravarClick);
    connect(suiBtnCancelar(), &QPushButton::clicked, this, &TfrmConsistencia::suiBtnCancelarClick);
    AtualizaEscopo();
}

int TfrmConsistencia::tipoEstabelecimentos() const
{
    return m_tipo->checkedId();
}

int TfrmConsistencia::partes() const
{
    return m_partes->checkedId();
}

void TfrmConsistencia::FormShow()
{
    const QString titulo = QStringLiteral("Consistência Versão ") + QLatin1String(kVersaoBiblioteca);
    setWindowTitle(titulo);
    m_paginas->setCurrentIndex(0);
    m_subPaginas->setCurrentIndex(0);
    m_tipo->checkedButton()->setFocus();
    setTabOrder(m_tipo->checkedButton(), m_partes->checkedButton());
    setTabOrder(m_partes->checkedButton(), m_ckTodos);
    setTabOrder(m_ckTodos, m_btnIniciar);
    setTabOrder(m_btnIniciar, suiBtnGravar());
    AtualizaBotoes();
}

bool TfrmConsistencia::PesquisaPermitida()
{
    // Without the marker no complete consistency has been recorded yet, so a narrower choice is
    // refused.
    if (ExisteMarcaConsistencia(ctx()))
        return true;
    mensagemPare(kSelecioneTodos, "Na Primeira Consistência Não é permitido selecionar  município ");
    return false;
}

void TfrmConsistencia::BtnIniciarClick()
{
    // This path bypasses iniciaPassagem, so neither the marker nor the warning run is asked for,
    // and m_pedido stays unchanged.
    if (escopo() == 2) {
        // One establishment: its run shows its own report; the dialog stays.
        ConsisteEstabSelecionado(ctx(), m_codigo, m_regras);
        return;
    }
    m_btnIniciar->setEnabled(false);
    // Clears a cancel left from an earlier run, which would otherwise suppress this run's report.
    m_cancelado = false;
    try {
        iniciaPassagem();
    } catch (const std::exception& e) {
        // An exception skips the closing ZeraBarras of iniciaPassagem, so the bars are reset here;
        // CursorEspera has already restored the pointer.
        GravaLogErro("Consiste - consistência completa - " + QString::fromUtf8(e.what()));
        ZeraBarras();
    }
}

void TfrmConsistencia::iniciaPassagem()
{
    const QDateTime inicio = QDateTime::currentDateTime();
    ZeraBarras();
    // Declared outside the block because it still decides about closing and printing once the wait
    // pointer is gone.
    bool marca = false;
    {
        CursorEspera cursor;
        marca = ExisteMarcaConsistencia(ctx());
        // Mode 3 stands for a run without a marker and demands the first choice in both groups.
        // Without a marker, "Puv" (1) still gives mode 3, and since 1 is not 0 the run is refused;
        // with a marker the same choice gives mode 1 and goes on.
        const int modo = marca ? tipoEstabelecimentos() : 3;
        if (modo == 3 && (tipoEstabelecimentos() != 0 || partes() != 0)) {
            mensagemPare(kSelecioneTodos,
                         "Na Primeira consistência realizada após atualização de  versão ou recuperação de base de "
                         "outra versão, torna-se obrigatório consistir  todos os dados da base de dados ou seja "
                         "opção Todos e Completa");
            return;
        }
        // Asked with or without a marker, so a later run also needs a recorded warning run.
        if (!AdvertenciaJaExecutada(ctx())) {
            mensagemPare("RODE A ADVERTÊNCIA",
                         "Na Primeira consistência realizada após atualização de  versão ou recuperação de base de "
                         "outra versão, torna-se obrigatório   rodar a advertência Completa");
            return;
        }
        FiltroPassagem filtro;
        filtro.modo = modo;
        if (escopo() == 1 && !m_codigo.isEmpty())
            filtro.municipios << m_codigo;
        OpcoesConsistencia opcoes;
        // Each flag excludes the opposite choice: partes 0 turns both on, 1 leaves only the
        // establishments and 2 only the professionals.
        opcoes.estabelecimentos = partes() != 2;
        opcoes.profissionais = partes() != 1;
        opcoes.regras = m_regras;
        const ResultadoConsistencia r = PassagemConsistencia(ctx(), filtro, opcoes, &painel(), inicio);
        m_pedido.impressao.Subtitulo = r.duracao;
        // The marker is written only when none existed and the pass succeeded. One that was there
        // before keeps marca true whatever this run returns.
        if (!marca && r.sucesso) {
            marca = GravaMarcaConsistencia(ctx());
            if (!marca)
                mensagemSimples("Problemas na Atualização da Tabela de Versões");
        }
        // Raised but not cleared here, since BtnCancelarClick may already have set it during the
        // pass.
        if (r.cancelada)
            m_cancelado = true;
    }
    ZeraBarras();
    // A run that leaves the marker closes the dialog and asks for the
    // report of every finding; a cancelled run asks for nothing.
    if (marca)
        suiBtnCancelar()->click();
    // Filled in after the click above, because suiBtnCancelarClick runs inside that click and sets
    // Imprimir to false. Moving these lines before it would lose the report.
    TImpressao& p = m_pedido.impressao;
    p.Selecao = QStringLiteral("TODOS");
    p.Parametro1.clear();
    p.Parametro2.clear();
    p.Titulo = QStringLiteral("TODOS ESTABELECIMENTOS");
    p.Tipo = 4;
    p.Imprimir = marca && !m_cancelado;
}

void TfrmConsistencia::BtnCancelarClick()
{
    // The modal result is already Ignore: a running pass stops after its
    // record and the dialog closes once the running handler has returned.
    m_cancelado = true;
    m_btnIniciar->setEnabled(true);
    // Covers a cancel with no pass running. During a pass iniciaPassagem writes Imprimir again
    // afterwards, and m_cancelado then keeps it false.
    m_pedido.impressao.Imprimir = false;
}

void TfrmConsistencia::suiBtnCancelarClick()
{
    m_pedido.impressao.Imprimir = false;
}

void TfrmConsistencia::suiBtnGravarClick()
{
    // Titulo, Subtitulo and Parametro2 keep their earlier values. Tipo 2 with the text in
    // Parametro1 sets this request apart from the one of iniciaPassagem, which uses Tipo 4 and
    // Selecao.
    m_pedido.filtro = FiltroListas();
    TImpressao& p = m_pedido.impressao;
    p.Selecao.clear();
    p.Parametro1 = QStringLiteral("FILTRO ESPECÍFICO");
    p.Tipo = 2;
    p.Imprimir = true;
}

}  // namespace consiste
