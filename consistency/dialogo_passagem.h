#pragma once
// What the consistency dialog and the warning dialog share: a first page
// where a pass over the base, one municipality or one establishment is
// started and followed (scope buttons, the lookup of the municipality or
// establishment, gauges, remaining time and summary), and a second page
// with two check lists of the last run (its messages and its
// municipalities) from which "OK" builds the report's filter. The filter is
// lists of codes, never query text.
#include "consistency/relatorio_criticas.h"
#include "platform/ui/base_dialog.h"

#include <QString>
#include <memory>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace consiste {

class Contexto;
class PainelPassagem;

class DialogoPassagem : public ui::TfrmDlgPadrao {
    Q_OBJECT
public:
    // Lookup kinds of the scopes.
    static constexpr int kPesquisaMunicipio = 1001111;
    static constexpr int kPesquisaEstabelecimento = 1001000;

    // What differs between the two dialogs' second pages.
    struct Paginas {
        QString executar;        // caption of the first page
        QString relatorio;       // caption of the second page
        QString mensagens;       // caption of the messages sub-page
        QString nomeMensagens;   // objectName of the messages list
        QString nomeBarra2;      // objectName of the second gauge
        int subPaginaDesabilitada = 1;  // 0 messages, 1 municipalities
        QString erroListas;      // plain message when a list cannot be read
        bool advertencias = false;      // lists of TRMORV05 instead of TRMORV02
    };

    DialogoPassagem(Contexto& ctx, const Paginas& paginas, QWidget* parent = nullptr);
    ~DialogoPassagem() override;

    // The municipality code or establishment id chosen with "Pesquisar"
    // (empty: none).
    QString codigoEscolhido() const { return m_codigo; }
    // Which scope is selected: 0 "Todos", 1 "Município", 2 "Estabelecimento".
    int escopo() const;

    // "OK" visible unless the first page is shown; the search button reads
    // "Limpar" while a name is shown, else "Pesquisar".
    void AtualizaBotoes();
    // The scope buttons: "Todos" clears the choice and disables the search;
    // "Município" and "Estabelecimento" enable it, set the label and clear
    // the choice.
    void AtualizaEscopo();
    // Fills both lists from the stored findings (or warnings): "TODOS"
    // checked, then one item per text. A list that cannot be read shows the
    // dialog's message and ends the filling.
    void CarregaListas();
    // The report's filter from the checked items: a list whose "TODOS" is
    // checked, or that has nothing checked, narrows nothing.
    FiltroRelatorio FiltroListas() const;

protected:
    // Whether "Pesquisar" may open the lookup (the consistency dialog
    // refuses before the first complete run).
    virtual bool PesquisaPermitida() { return true; }
    virtual void FormShow() = 0;

    Contexto& ctx() const { return m_ctx; }
    PainelPassagem& painel() const { return *m_painel; }
    // Resets both gauges.
    void ZeraBarras();
    void suiButton1Click();
    void showEvent(QShowEvent* event) override;

    // The widgets; the descendants lay out the first page.
    QTabWidget* m_paginas = nullptr;
    QWidget* m_paginaExecutar = nullptr;
    QTabWidget* m_subPaginas = nullptr;
    QWidget* m_paEscopo = nullptr;
    QRadioButton* m_ckTodos = nullptr;
    QRadioButton* m_ckMunicipio = nullptr;
    QRadioButton* m_ckEstabelecimento = nullptr;
    QLabel* m_lblInfo = nullptr;
    QLineEdit* m_edtInfo = nullptr;
    QPushButton* m_btnPesquisar = nullptr;
    QPushButton* m_btnIniciar = nullptr;
    QPushButton* m_btnCancelar = nullptr;
    QHBoxLayout* m_linhaBotoes = nullptr;  // "Iniciar" and "Cancelar", centred
    QProgressBar* m_barra1 = nullptr;
    QProgressBar* m_barra2 = nullptr;
    QLineEdit* m_edtRestante = nullptr;
    QPlainTextEdit* m_memo = nullptr;
    QListWidget* m_lstMensagens = nullptr;
    QListWidget* m_lstMunicipios = nullptr;
    QString m_codigo;

private:
    void montaRelatorio(const Paginas& paginas);
    void montaEscopo();
    void listaMarcada(QListWidget* lista, bool& todosAntes);

    Contexto& m_ctx;
    Paginas m_textos;
    std::unique_ptr<PainelPassagem> m_painel;
    bool m_todosMensagens = true;
    bool m_todosMunicipios = true;
    bool m_mostrado = false;
};

}  // namespace consiste
