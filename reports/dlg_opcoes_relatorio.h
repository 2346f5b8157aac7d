#pragma once
// The option dialogs a report asks its questions with: what to report on
// (the whole base, one establishment, a municipality, a professional...)
// and, through the program's lookup, which one. Each filter item carries the
// lookup kind of its search. Dialogs are created for one use, shown with
// exec() and read with GetSelecao after OK.

#include <functional>

#include <QGroupBox>
#include <QStringList>

#include "foundation/types/report_records.h"
#include "platform/ui/base_dialog.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace reports {

// A search of the program's lookup dialog: the kind, an optional first
// filter, and on confirmation the chosen row's code, name and result record.
struct ResultadoPesquisa {
    QString codigo;
    QString nome;
    TInfoRl info;
};
using Pesquisador = std::function<bool(int tipo, const QString& filtro, ResultadoPesquisa& resultado)>;

// A titled group of radio buttons laid out in columns, with an item index
// (-1 when none is chosen).
class GrupoOpcoes : public QGroupBox {
    Q_OBJECT
public:
    GrupoOpcoes(const QString& nome, const QString& titulo, QWidget* parent = nullptr);
    void setItens(const QStringList& itens);
    QStringList itens() const { return m_itens; }
    int itemIndex() const;
    void setItemIndex(int indice);
    void clicaItem(int indice);  // as the user's click

signals:
    void itemClicado(int indice);

private:
    QStringList m_itens;
    QButtonGroup* m_grupo = nullptr;
    int m_colunas = 2;
};

// What the general, health-team and professional dialogs share: the panel
// "Seleção" with the filter items (each with its lookup kind in the first
// string list) and the professionals group, the selection box and
// "Pesquisar".
class DialogoFiltros : public ui::TfrmDlgPadrao {
    Q_OBJECT
public:
    QString CodigoSelecionado;
    GrupoOpcoes* rdgFiltrosRl = nullptr;
    GrupoOpcoes* rdgFiltrosProf = nullptr;
    QLineEdit* edtInfoAdicional = nullptr;
    QPushButton* btnPesq = nullptr;

    // The kind of the chosen filter item ("T" for "Total").
    QString TipoSelecionado() const;

protected:
    DialogoFiltros(const QString& nome, const QString& titulo, Pesquisador pesquisa, QWidget* parent);
    // Empties the selection box and the key; then, when the chosen item's
    // kind is a lookup kind, runs the lookup. True when a row was chosen.
    bool pesquisaItem(int& tipo, ResultadoPesquisa& r);
    QVBoxLayout* painelSelecao() const { return m_selecao; }

private:
    Pesquisador m_pesquisa;
    QVBoxLayout* m_selecao = nullptr;
};

// The general dialog of most report codes.
class TfrmDlgInfoRlOp : public DialogoFiltros {
    Q_OBJECT
public:
    explicit TfrmDlgInfoRlOp(Pesquisador pesquisa, QWidget* parent = nullptr);

    void Prepara(int codigoRelatorio);
    void btnPesqClick();
    void rdgFiltrosRlClick();
    void suiBtnGravarClick();
    // kind, key, selection line, professionals radio index, radio index.
    void GetSelecao(QString& tipo, QString& chave, QString& selecao, QString& radioProf, QString& radio) const;

    int CodigoRelatorio = 0;
    GrupoOpcoes* rdgFiltroGestao = nullptr;
};

// The dialog of the two health-team reports.
class TfrmDlgRlEquipes : public DialogoFiltros {
    Q_OBJECT
public:
    explicit TfrmDlgRlEquipes(Pesquisador pesquisa, QWidget* parent = nullptr);

    void Prepara(int codigoRelatorio);
    void btnPesqClick();
    // kind, key, the segment's municipality, selection line, professionals radio index.
    void GetSelecao(QString& tipo, QString& chave, QString& extra, QString& selecao, QString& radioProf) const;

    QString ValorExtra;
};

// The dialog of the two reports on one professional.
class TfrmDlgRlProfissional : public DialogoFiltros {
    Q_OBJECT
public:
    explicit TfrmDlgRlProfissional(Pesquisador pesquisa, QWidget* parent = nullptr);

    void Prepara(int codigoRelatorio);
    void btnPesqClick();
    void GetSelecao(QString& tipo, QString& chave, QString& selecao) const;
};

// The dialog of the two reports on a specialised service and its
// classification.
class TfrmDlgRlEquipesSrvClas : public ui::TfrmDlgPadrao {
    Q_OBJECT
public:
    explicit TfrmDlgRlEquipesSrvClas(Pesquisador pesquisa, QWidget* parent = nullptr);

    // The button's tag is its lookup kind.
    void Pesquisa(QPushButton* botao);
    void GetSelecao(QString& servico, QString& dsServico, QString& classificacao, QString& dsClassificacao) const;

    QString CodigoServico;
    QString CodigoClassificacao;
    int CodigoRelatorio = 0;
    QLabel* lblTitulo = nullptr;
    QLineEdit* edtDsSrvEsp = nullptr;
    QLineEdit* edtClassSrvEsp = nullptr;
    QPushButton* btnPesqSrvEsp = nullptr;
    QPushButton* btnPesqClassSrvEsp = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    Pesquisador m_pesquisa;
};

// The lookup kinds of the dialogs.
inline constexpr int kTipoEstabelecimento = 1001000;
inline constexpr int kTipoServicoEspecializado = 1001270;
inline constexpr int kTipoClassificacaoServico = 10213155;
inline constexpr int kTipoSegmento = 1001370;

}  // namespace reports
