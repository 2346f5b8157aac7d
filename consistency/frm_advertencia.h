#pragma once
// TfrmAdvertencia: the library's dialog for the warning runs over the whole
// base, one municipality or one establishment. "Iniciar" runs the
// establishment and professional warning passes on the first page and
// closes the dialog with Yes; the second page's "OK" closes it with OK and
// a filter of the checked warnings and municipalities. The caller previews
// the warning report that matches how the dialog closed.
#include "consistency/dialogo_passagem.h"

class QGroupBox;

namespace consiste {

// What the warning dialog leaves for its caller.
struct PedidoAdvertencia {
    int resultado = ui::mrNone;   // the dialog's modal result
    FiltroRelatorio filtro;       // built by "OK"
    QString estabelecimento;      // the chosen establishment of the "Estabelecimento" scope
};
// OK: the warnings narrowed by the filter ("FILTRO ESPECÍFICO"); Yes: the
// chosen establishment's warnings, or all of them ("TODOS
// ESTABELECIMENTOS") when none was chosen; any other result: nothing.
void ImprimeAdvertenciaPedida(Contexto& ctx, const PedidoAdvertencia& pedido);

class TfrmAdvertencia : public DialogoPassagem {
    Q_OBJECT
public:
    explicit TfrmAdvertencia(Contexto& ctx, QWidget* parent = nullptr);

    FiltroRelatorio GetFiltro() const { return m_filtro; }
    // The chosen code under the "Estabelecimento" scope, else empty.
    QString GetEstabelecimento() const { return escopo() == 2 ? m_codigo : QString(); }
    // The modal result with the filter and the establishment.
    PedidoAdvertencia Pedido(int resultado) const { return {resultado, m_filtro, GetEstabelecimento()}; }

    void BtnIniciarClick();
    void suiBtnGravarClick();
    void suiBtnCancelarClick();

protected:
    void FormShow() override;

private:
    QGroupBox* m_paDesenvolvimento = nullptr;
    FiltroRelatorio m_filtro;
};

}  // namespace consiste
