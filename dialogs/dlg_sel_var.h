#pragma once
// TfrmDlgSelVar: the modal dialog with which the user picks one row of a
// search kind (an establishment, a professional, a municipality, a bank...).
// The caller prepares it with the kind, passes the kind's parameters when
// it needs them, shows it with exec() and, on OK, reads the chosen row:
//
//   dlg.Prepara(1001380);
//   if (dlg.exec() == ui::mrOk) { dlg.GetCodigo(c); dlg.GetNome(n); dlg.CarregaInfo(1001380, info); }
//
// A row is chosen by double click or Enter on the grid; Esc cancels. One
// instance can serve every caller: each use prepares it again.
#include "foundation/dm_consultas_busca.h"
#include "foundation/types/report_records.h"
#include "platform/ui/base_dialog.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTableView;
class TdmConsultas;

namespace selvar {
class ModeloPesquisa;
}

class TfrmDlgSelVar : public ui::TfrmDlgPadrao {
    Q_OBJECT
public:
    explicit TfrmDlgSelVar(TdmConsultas& dmConsultas, QWidget* parent = nullptr);
    ~TfrmDlgSelVar() override;

    // PreparaFiltro with search field 0 and no situation filter.
    bool Prepara(int tipo);
    // Stores the kind, clears the parameters, lists the kind's rows and,
    // when there is at least one, sets the grid's columns. True when rows
    // were listed.
    bool PreparaFiltro(int tipo, int campoPesquisa, const QString& filtroSituacao);
    // The kind's parameters; the rows are listed again under them.
    void DefineFiltros(const QString& param1, const QString& param2, const QString& param3);

    void GetCodigo(QString& codigo) const { codigo = m_codigo; }
    void GetNome(QString& nome) const { nome = m_nome; }
    QString GetCodigo() const { return m_codigo; }
    QString GetNome() const { return m_nome; }
    // The chosen row in the places the caller of the kind expects.
    void CarregaInfo(int tipo, TInfoRl& info) const;
    // The chosen row's INFO values, in ascending number.
    const QStringList& Extras() const { return m_extras; }

    void MontaColunas();
    void AbrePesquisa();
    void Pesquisa();
    // Chooses the grid's current row (double click, Enter on the grid).
    void DBGrid1DblClick();

    const ArgumentosPesquisa& argumentos() const { return m_args; }
    QTableView* grade() const { return m_grade; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ajustaLargura();
    void aplicaLarguras();

    TdmConsultas& m_dm;
    ArgumentosPesquisa m_args;
    QString m_codigo;
    QString m_nome;
    QStringList m_extras;

    selvar::ModeloPesquisa* m_modelo = nullptr;
    QTableView* m_grade = nullptr;
    QGroupBox* m_painel = nullptr;
    QWidget* m_conteudoPainel = nullptr;
    QTabBar* m_abas = nullptr;
    QLineEdit* m_edtPesquisa = nullptr;
    QPushButton* m_btnPesquisar = nullptr;
};
