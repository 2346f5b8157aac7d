#pragma once
// TfrmDlgCadGestor: the seven-step wizard that sets the manager identity
// under which the data is kept and sent, the administrator user and the
// first competence, and then records this workstation.
#include "foundation/types/gestor.h"
#include "platform/ui/base_dialog.h"

#include <QStringList>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QStackedWidget;
class RadioGrupo;
class TdmMain;
class TdmConsultas;
class TDmCadastros;

class TfrmDlgCadGestor : public ui::TfrmDlgPadrao {
    Q_OBJECT
public:
    static constexpr int kPassos = 7;

    TfrmDlgCadGestor(TdmMain& dm, TdmConsultas& consultas, TDmCadastros& cadastros, QWidget* parent = nullptr);

    // The workstation inventory; the default reads this machine.
    void setInventario(std::function<void(TComputador&)> f) { m_inventario = std::move(f); }

    // The manager options in order, and the indgestor code of each.
    static const QStringList& OpcoesGestor();
    static const QStringList& CodigosGestor();

    int passo() const { return m_passo; }
    void MostraPasso(int passo);
    // Checks the current step; the message of a failed check (empty: valid).
    QString ValidaPasso();
    // "Próximo" / "Finalizar" and "Anterior".
    void suiBtnGravarClick();
    void btnAnteriorClick();
    QString Resumo() const;
    bool gravado() const { return m_gravado; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void Reinicia();
    QWidget* criaPainel(int passo, const QString& nome);
    QString Finaliza();
    QString competencia() const;

    TdmMain& m_dm;
    TdmConsultas& m_consultas;
    TDmCadastros& m_cadastros;
    std::function<void(TComputador&)> m_inventario;

    QLabel* m_imagem = nullptr;
    QStackedWidget* m_paineis = nullptr;
    QPushButton* btnAnterior = nullptr;
    QCheckBox* chkRecuperar = nullptr;
    RadioGrupo* rdgPerfil = nullptr;
    RadioGrupo* rdgCadastramento = nullptr;
    RadioGrupo* rdgGestor = nullptr;
    QLabel* lblGestor = nullptr;
    QLineEdit* edtNome = nullptr;
    QLineEdit* edtLogradouro = nullptr;
    QLineEdit* edtNumero = nullptr;
    QLineEdit* edtBairro = nullptr;
    QLineEdit* edtCep = nullptr;
    QLineEdit* edtComplemento = nullptr;
    QLineEdit* edtTelefone = nullptr;
    QLineEdit* edtFax = nullptr;
    QLineEdit* edtEmail = nullptr;
    QLineEdit* edtUsuario = nullptr;
    QLineEdit* edtSenha = nullptr;
    QLineEdit* edtConfirmacao = nullptr;
    QLineEdit* edtMes = nullptr;
    QLineEdit* edtAno = nullptr;
    QLabel* lblResumo = nullptr;
    QList<QWidget*> m_ordemEnter;

    int m_passo = 0;
    TGestor m_gestor;
    QString m_ufAnterior;
    QString m_enviaDiretoAnterior;
    QString m_codMun;
    bool m_gravado = false;
};
