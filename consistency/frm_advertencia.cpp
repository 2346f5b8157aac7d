/*
 * Arranges and drives the dialog for warning runs, then prints the report that fits how it was
 * closed. The base class supplies the scope, bars, memo and buttons; the constructor lays them out
 * and ties buttons to modal results and handlers. Starting turns the scope into a filter and runs
 * the pass, while OK on the second page stores the report filter. Once the dialog has closed,
 * Pedido() packs what ImprimeAdvertenciaPedida needs, so it has to be called while the dialog
 * object still exists.
 */
#include "consistency/frm_advertencia.h"

#include "consistency/consiste.h"
#include "consistency/controle_advertencia.h"
#include "consistency/interface_usuario.h"
#include "consistency/passagens.h"
#include "consistency/passagens_progresso.h"
#include "foundation/error_log.h"

#include <QApplication>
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

void ImprimeAdvertenciaPedida(Contexto& ctx, const PedidoAdvertencia& pedido)
{
    // The Yes case with an establishment has to come before the plain Yes case, which would
    // otherwise take both and report on every establishment.
    if (pedido.resultado == ui::mrOk)
        RelatorioAdvertenciaFiltro(ctx, pedido.filtro, QStringLiteral("FILTRO ESPECÍFICO"));
    else if (pedido.resultado == ui::mrYes && !pedido.estabelecimento.isEmpty())
        RelatorioAdvertencia(ctx, QStringLiteral("MOD_BAS"), pedido.estabelecimento, {}, {});
    else if (pedido.resultado == ui::mrYes)
        RelatorioAdvertencia(ctx, QStringLiteral("TODOS"), {}, {}, QStringLiteral("TODOS ESTABELECIMENTOS"));
}

TfrmAdvertencia::TfrmAdvertencia(Contexto& ctx, QWidget* parent)
    : DialogoPassagem(ctx,
                      {QStringLiteral("Executar Advertência"), QStringLiteral("Relatório da Última Advertência Realizada"),
                       QStringLiteral("Por Advertências"), QStringLiteral("CkGrAdvertencia"), QStringLiteral("PrgLoop"),
                       0, QStringLiteral("Problemas de ABertura Tabela Advertências Grupo"), true},
                      parent)
{
    setObjectName(QStringLiteral("frmAdvertencia"));
    m_paDesenvolvimento = new QGroupBox(QStringLiteral("Desenvolvimento"), m_paginaExecutar);
    m_paDesenvolvimento->setObjectName(QStringLiteral("paDesenvolvimento"));
    auto* d = new QVBoxLayout(m_paDesenvolvimento);
    d->addWidget(m_barra1);
    d->addWidget(m_barra2);
    d->addWidget(m_memo, 1);
    d->addWidget(m_edtRestante);

    auto* l = new QVBoxLayout(m_paginaExecutar);
    l->addWidget(m_paDesenvolvimento, 1);
    l->addLayout(m_linhaBotoes);
    l->addWidget(m_paEscopo);

    // Iniciar carries Yes from the start; BtnIniciarClick puts mrNone in its place when it refuses
    // to run.
    setButtonModalResult(m_btnIniciar, ui::mrYes);
    setButtonModalResult(m_btnCancelar, ui::mrIgnore);
    setButtonModalResult(suiBtnCancelar(), ui::mrIgnore);
    connect(m_btnIniciar, &QPushButton::clicked, this, &TfrmAdvertencia::BtnIniciarClick);
    connect(suiBtnGravar(), &QPushButton::clicked, this, &TfrmAdvertencia::suiBtnGravarClick);
    connect(suiBtnCancelar(), &QPushButton::clicked, this, &TfrmAdvertencia::suiBtnCancelarClick);
}

void TfrmAdvertencia::FormShow()
{
    setWindowTitle(QStringLiteral("Advertência Versão ") + QLatin1String(kVersaoBiblioteca));
    m_paginas->setCurrentIndex(0);
    m_subPaginas->setCurrentIndex(0);
    m_ckTodos->setFocus();
    // Qt places the second widget right after the first, so the pairs must stay in chain order.
    setTabOrder(m_ckTodos, m_ckMunicipio);
    setTabOrder(m_ckMunicipio, m_ckEstabelecimento);
    setTabOrder(m_ckEstabelecimento, m_btnIniciar);
    setTabOrder(m_btnIniciar, suiBtnCancelar());
    setTabOrder(suiBtnCancelar(), m_btnCancelar);
    AtualizaBotoes();
}

void TfrmAdvertencia::BtnIniciarClick()
{
    // A municipality or establishment scope without a choice would delete
    // the old warnings and check nothing: it is refused and the dialog stays.
    if (escopo() != 0 && m_codigo.trimmed().isEmpty()) {
        setModalResult(ui::mrNone);
        mensagemSimples("Passagem de Dados Incompleta");
        return;
    }
    ZeraBarras();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // Scope 0 leaves both lists empty, which stands for the whole base; scope 1 fills only
        // municipios and scope 2 only estabelecimentos.
        FiltroPassagem filtro;
        if (escopo() == 1)
            filtro.municipios << m_codigo;
        else if (escopo() == 2)
            filtro.estabelecimentos << m_codigo;
        PassagemAdvertencia(ctx(), filtro, &painel());
    } catch (const std::exception& e) {
        // A failed pass is logged and goes no further, so the pointer and the bars below are still
        // reset.
        GravaLogErro("Consiste - advertência completa - " + QString::fromUtf8(e.what()));
    }
    QApplication::restoreOverrideCursor();
    ZeraBarras();
}

void TfrmAdvertencia::suiBtnGravarClick()
{
    // Kept in a member because the caller reads it later through GetFiltro() or Pedido(); until OK
    // is clicked it stays default-built.
    m_filtro = FiltroListas();
}

void TfrmAdvertencia::suiBtnCancelarClick()
{
    reject();
}

}  // namespace consiste
