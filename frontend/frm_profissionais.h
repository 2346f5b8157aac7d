#pragma once
// TFrmProfissionais: the register form of one professional: identification,
// residence and bank account, and his bonds to establishments. It works on
// the professional held by the simplified-edition data module, validates the
// whole form before a save, hands the record to the professional writer,
// runs the team-link check after every save and, on "Consistência", checks
// the saved professional through the consistency library.
//
// Defined across frm_profissionais*.cpp: layout and state, validation,
// bonds, saving and the health-card lookup.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "foundation/types/consistencia_records.h"
#include "foundation/types/export_records.h"
#include "foundation/types/profissional.h"

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolButton;
class TdmMain;
class TdmConsultas;
class TDmCadastros;
class TDmSimplificado;
class TfrmDlgSelVar;
class CodedCombos;
namespace rows {
struct Refusal;
}

class TFrmProfissionais : public QWidget {
    Q_OBJECT
public:
    // Operations of the toolbar.
    enum Operacao { kNenhuma = 0, kInclusao = 1, kAlteracao = 2, kExclusao = 3, kConsulta = 4 };

    TFrmProfissionais(TdmMain& dmMain, TdmConsultas& dmConsultas, TDmCadastros& dmCadastros,
                      TDmSimplificado& dmSimplificado, TfrmDlgSelVar* selVar = nullptr,
                      QWidget* parent = nullptr);
    ~TFrmProfissionais() override;

    // Seams: the consistency library's professional check, the team-link
    // check after each save and the professional sheet. The defaults call
    // the program's library wrapper, the maintenance routine and the report
    // launcher's professional sheet (in preview).
    using Consistencia = std::function<bool(const TProfissional&)>;
    using ChecagemEquipes = std::function<bool(TdmMain&, TArraytrmorv02&)>;
    using Ficha = std::function<void(const QString& cpf, const QString& nome)>;
    void setConsistencia(Consistencia f) { m_consiste = std::move(f); }
    void setChecagemEquipes(ChecagemEquipes f) { m_checaEquipes = std::move(f); }
    void setFicha(Ficha f) { m_ficha = std::move(f); }
    // Bound on the silence of the health-card service, in milliseconds.
    void setTempoLimiteJux(int ms) { m_tempoLimiteJux = ms; }

    // Shows the form in front for the main window's command.
    void Abre();

    // ---- steps (public for the tests, which drive the form as a user would) ----
    int GetOperacao() const { return m_operacao; }
    // Loads the professional `profId` into the held record and the controls.
    void CarregaRegistro(const QString& profId);
    bool Valida();
    bool Grava();
    void LimpaCampos();
    void MostraStatus(const QString& codigo);
    QString textoStatus() const;
    bool AplicaVinculo(bool alteracao);
    // The lookup of the health card, as the timer runs it.
    void ConsultaJux();
    // What the establishment and occupation searches of the bond panel
    // leave behind when a row is chosen.
    void EscolheEstabelecimento(const QString& unidadeId, const QString& kuve, const QString& nome);
    void EscolheCbo(const QString& cbo, const QString& nome);
    QTimer& timerJux() { return m_tmrWsJux; }

    // The code of a list combo's text, empty when the text is not among its items.
    QString CodigoCombo(const QComboBox* combo) const;
    // Selects the item of a stored code; a code the list lacks is kept and
    // shown as `textoGuardado` (the code itself when empty).
    void SelecionaCodigo(QComboBox* combo, const QString& codigo, const QString& textoGuardado = QString());

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // ---- layout (frm_profissionais.cpp)
    void criaTela();
    QWidget* criaPaginaIdentificacao();
    QWidget* criaPaginaComplementares();
    QWidget* criaPaginaVinculos();
    QLineEdit* edit(const char* nome, int tamanho, bool maiusculas = true);
    QLineEdit* data(const char* nome);
    QComboBox* combo(const char* nome, bool listaFechada = false);
    QGroupBox* radios(const char* nome, const QString& titulo, const QStringList& itens);
    QPushButton* botao(const char* nome, const QString& texto);
    void CarregaListas();
    void carregaLista(QComboBox* combo, int tipo, const QStringList& parametros = {});
    // Widens the bond's type and subtype combos to every item they may hold.
    void reservaTiposDeVinculo();

    // ---- state
    void acaoToolbar(int operacao);
    void Incluir();
    void Alterar();
    void Excluir();
    bool Consultar();
    void Reinicia();
    void FinalizaOperacao();
    void HabilitaCampos(bool on);
    void HabilitaPaineis(bool on);
    void HabilitaEtnia();
    void DestacaCampos();
    void Pesquisa(QPushButton* botao);
    void municipioSaida(QLineEdit* campo);
    void preencheControles();
    void Cancelar();
    void Sair();
    bool FechaCadastro();
    int Mensagem(int tipo, const QString& texto);
    bool falha(const QString& texto, int pagina, QWidget* foco);
    void proximoCampo(QWidget* atual);
    // Enter pressed with `w` (or a control inside it) focused.
    void enterEm(QWidget* w, QKeyEvent* e);
    void iniciaTimerJux();
    void cpfSaida();
    void marcaCadastroAberto(const QString& marca);

    // ---- bonds (frm_profissionais_vinculos.cpp)
    void criaGrades(QWidget* pagina);
    void GravaVinculoGrade(const TVinculoProf& vinculo, bool alteracao);
    void IncluiVinculoDesligado(const TVinculoDesligProf& vinculo);
    bool VinculoUnico(const TVinculoProf& vinculo, bool alteracao) const;
    bool RetiraVinculosMarcados(bool desligamento);
    void IniciaAlteracao(int modo);
    void LimpaVinculo();
    void CarregaTiposVinculacao();
    void CarregaSubTiposVinculacao();
    void MostraEsferaAdm();
    void mostraLinhaAtiva(int linha);
    void mostraLinhaDesligada(int linha);
    QList<int> linhasMarcadas() const;
    void esvaziaGrades();
    void btnAltVinculoClick();
    void btnExcVinculoClick();
    void btnJustificativaClick();
    void cmbVinculacaoChange();
    void cmbTipoVinculacaoChange();
    void timerAlteraInfoTimer();

    // ---- saving (frm_profissionais_grava.cpp)
    void suiBtnGravarClick();
    void toolBtnAux1Click();
    void suiBtnVisRlClick();
    void Consiste();
    bool PodeExcluir();
    void preencheRegistro(TProfissional& p) const;
    // The failed save's message; a refused text is shown on its page, with
    // the focus on the field (or on the bonds' grid for a bond's text).
    void mostraCampoRecusado();
    QWidget* controleDoCampo(const rows::Refusal& recusa, QString& rotulo) const;

public:
    // The widgets by object name (tests).
    template <class T>
    T* controle(const QString& nome) const
    {
        if (QWidget* w = m_w.value(nome))
            return qobject_cast<T*>(w);
        return findChild<T*>(nome);
    }
    const QList<TVinculoProf>& vinculosAtivos() const { return m_ativos; }
    const QList<TVinculoDesligProf>& vinculosDesligados() const { return m_desligados; }
    const QList<TInfoExclusao>& ListaExclusao() const { return m_listaExclusao; }
    void marcaLinhaAtiva(int linha, bool marcada);

private:
    TdmMain& m_dm;
    TdmConsultas& m_consultas;
    TDmCadastros& m_cadastros;
    TDmSimplificado& m_simplificado;
    TfrmDlgSelVar* m_selVarProprio = nullptr;  // when the caller gave none
    TfrmDlgSelVar& m_selVar;
    int m_tempoLimiteJux = 30000;
    Consistencia m_consiste;
    ChecagemEquipes m_checaEquipes;
    Ficha m_ficha;

    QHash<QString, QWidget*> m_w;
    CodedCombos* m_combos = nullptr;  // the codes beside the list combos
    QHash<QString, QButtonGroup*> m_grupos;
    QTabWidget* m_paginas = nullptr;
    QGroupBox* m_painel = nullptr;
    QGroupBox* m_status = nullptr;
    QLabel* m_paStatusMov = nullptr;
    QLabel* m_lblCelsol = nullptr;
    QWidget* m_paBtns = nullptr;
    QTableWidget* m_grade = nullptr;
    QTableWidget* m_gradeDeslig = nullptr;
    QTabWidget* m_paginasGrades = nullptr;
    QList<TVinculoProf> m_ativos;
    QList<TVinculoDesligProf> m_desligados;
    QList<QWidget*> m_paineis;

    int m_operacao = kNenhuma;
    QString m_chave, m_nome, m_chaveExclusao, m_nomeExclusao;
    QString m_profIdCarregado;
    QString m_unidadeId, m_cbo;
    int m_modoAlteracao = 0;
    int m_linhaAlterada = -1;
    bool m_piscar = false;
    QList<TInfoExclusao> m_listaExclusao;
    bool m_gravacaoSilenciosa = false;
    QString m_codigoStatus;
    QTimer m_tmrWsJux;
    QTimer m_timerAlteraInfo;
};
