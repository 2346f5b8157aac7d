#pragma once
// TfrmPadrao: the base of the maintenance windows. A maximised window with
// a toolbar of operations (include, change, delete, look up, print, leave),
// a save/cancel panel, a status panel and a fixed operation cycle that a
// descendant fills by overriding the twelve virtual steps.
//
// Idle (operation 0, fields disabled and empty) -> an operation button ->
// editing (fields enabled, buttons shown) -> "Gravar" or "Cancelar", each
// confirmed -> idle. Include, change and delete need the right of the
// form's function code plus 1, 2 or 3 and are refused while any workstation
// holds a function lock.
#include <QStringList>
#include <QWidget>

class QFrame;
class QGroupBox;
class QPushButton;
class QToolButton;
class TdmConsultas;
class TdmMain;
class TfrmDlgSelVar;

class TfrmPadrao : public QWidget {
    Q_OBJECT
public:
    // Operations (the Tag of the toolbar button pressed).
    enum Operacao { opNenhuma = 0, opIncluir = 1, opAlterar = 2, opExcluir = 3, opConsultar = 4 };

    // `selVar` is the program's shared lookup dialog.
    TfrmPadrao(TdmMain& dmMain, TdmConsultas& dmConsultas, TfrmDlgSelVar& selVar, QWidget* parent = nullptr);
    ~TfrmPadrao() override;

    // The lookup kind (function code) of the records the form maintains.
    int Tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

    int GetOperacao() const { return m_operacao; }
    // The key chosen in the lookup; the key and name are cleared.
    QString GetChaveSelecionada();
    // Back to idle: operation 0, fields emptied and disabled, panel hidden.
    void FinalizaOperacao();
    // The program's message box over this form.
    int Mensagem(int kind, const QString& text);
    // Filter values passed to the next lookup (cleared after it).
    void DefineFiltros(const QString& filtro1, const QString& filtro2, const QString& filtro3);

    // Where a descendant puts its fields.
    QWidget* paCampos() const { return m_paCampos; }
    QFrame* paStatus() const { return m_paStatus; }
    QToolButton* botaoOperacao(int tag) const;
    QToolButton* btnImprimir() const { return m_btnImprimir; }
    QPushButton* btnGravar() const { return m_btnGravar; }
    QPushButton* btnCancelar() const { return m_btnCancelar; }

    void setLiberaAoFechar(bool libera) { m_liberaAoFechar = libera; }
    void setFinalizaAposGravar(bool finaliza) { m_finalizaAposGravar = finaliza; }

public slots:
    // The toolbar's handler for "Incluir", "Alterar", "Excluir" and "Consultar".
    void ExecutaOperacao(int tag);
    void GravarClick();
    void CancelarClick();

protected:
    // The twelve steps a descendant overrides.
    virtual void Sair();
    virtual bool Grava();
    virtual bool Valida();
    virtual bool PodeExcluir();
    virtual void Alterar();
    virtual void Consultar();
    virtual void Excluir();
    virtual void HabilitaCampos(bool habilita);
    virtual void Incluir();
    virtual void Reinicia();
    virtual void LimpaCampos();
    virtual void CarregaRegistro();

    TdmMain& dmMain() const { return m_dmMain; }
    TdmConsultas& dmConsultas() const { return m_dmConsultas; }
    // The key and name chosen for deletion.
    QString chaveExclusao() const { return m_chaveExclusao; }
    QString nomeExclusao() const { return m_nomeExclusao; }
    QStringList& lista1() { return m_lista1; }
    QStringList& lista2() { return m_lista2; }

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void mostraBotoes(bool visivel);

    TdmMain& m_dmMain;
    TdmConsultas& m_dmConsultas;
    TfrmDlgSelVar& m_selVar;
    int m_tag = 0;
    int m_operacao = opNenhuma;
    QString m_chave;
    QString m_nome;
    QString m_chaveExclusao;
    QString m_nomeExclusao;
    QString m_filtro1, m_filtro2, m_filtro3;
    QStringList m_lista1, m_lista2;
    bool m_liberaAoFechar = true;
    bool m_finalizaAposGravar = true;

    QFrame* m_paTopo = nullptr;
    QFrame* m_paStatus = nullptr;
    QWidget* m_paCampos = nullptr;
    QFrame* m_paBotoes = nullptr;
    QList<QToolButton*> m_botoes;
    QToolButton* m_btnImprimir = nullptr;
    QPushButton* m_btnGravar = nullptr;
    QPushButton* m_btnCancelar = nullptr;
};
