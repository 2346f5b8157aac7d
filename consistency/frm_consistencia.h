#pragma once
// TfrmConsistencia: the library's dialog for checking the whole base, one
// municipality or one establishment. Which establishments take part (all,
// with a PUV agreement, without), what is checked (both, only
// establishments, only professionals) and the scope are chosen on the first
// page; "Iniciar" runs the passes there, with their progress. The first
// consistency after an upgrade or a restore must be complete ("Todos" and
// "Completa", over the whole base) and preceded by a complete warning run.
//
// The dialog hands back a print request (LePedidoImpressao): after a run,
// the report of every finding; after "OK" on the second page, the report
// narrowed by the checked messages and municipalities.
#include "consistency/armazem_criticas.h"
#include "consistency/dialogo_passagem.h"

class QButtonGroup;
class QGroupBox;

namespace consiste {

// One establishment checked from the open dialog: "Passagem de Dados
// Incompleta" for an empty id, refused for a disabled establishment,
// otherwise its whole run (which previews its own report). The dialog's
// modules and lock row are used and kept. Without the establishment rules
// the run is refused.
bool ConsisteEstabSelecionado(Contexto& ctx, const QString& unidadeId, const RegrasEstabelecimento& regras);

class TfrmConsistencia : public DialogoPassagem {
    Q_OBJECT
public:
    // `regras`: the establishment rule pass (empty: the establishment part
    // is refused).
    TfrmConsistencia(Contexto& ctx, RegrasEstabelecimento regras, QWidget* parent = nullptr);

    PedidoRelatorio LePedidoImpressao() const { return m_pedido; }

    // Buttons' handlers (also driven by the tests).
    void BtnIniciarClick();
    void BtnCancelarClick();
    void suiBtnGravarClick();
    void suiBtnCancelarClick();

    // 0 "Todos", 1 "Puv", 2 "Não Puv"; 0 "Completa", 1 "Só Estabelecimentos",
    // 2 "Só Profissionais".
    int tipoEstabelecimentos() const;
    int partes() const;

protected:
    bool PesquisaPermitida() override;
    void FormShow() override;

private:
    void iniciaPassagem();

    RegrasEstabelecimento m_regras;
    PedidoRelatorio m_pedido;
    QGroupBox* m_rgTipo = nullptr;
    QGroupBox* m_rgPartes = nullptr;
    QButtonGroup* m_tipo = nullptr;
    QButtonGroup* m_partes = nullptr;
    bool m_cancelado = false;
};

}  // namespace consiste
