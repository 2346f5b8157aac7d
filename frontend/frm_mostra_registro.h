#pragma once
// The record viewers: two diagnostic windows that show a whole
// establishment or professional record as a read-only tree of
// "field: value" lines, one section node per list. Each holds a pointer to
// the record its user sets before showing it; the window does not own it.

#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;
struct TEstabelecimento;
struct TProfissional;

namespace fields {
class Table;
}

// A viewer window: 420 x 643, on top of the others, filled by one tree.
class TFrmMostraRegistro : public QWidget {
    Q_OBJECT
public:
    QTreeWidget* arvore() const { return m_arvore; }

protected:
    TFrmMostraRegistro(const QString& nome, const QString& titulo, QWidget* parent);
    void showEvent(QShowEvent* e) override;
    // Fills the tree; called on every show.
    virtual void preenche() = 0;

    // One line per scalar field of `registro` under `pai`; the nested lists
    // of the record that have a caption get a node each, one child per
    // element (captioned with its index) holding the element's lines.
    void adicionaCampos(QTreeWidgetItem* pai, const fields::Table& tabela, const void* registro);
    // A top-level section node for a list field of the record.
    QTreeWidgetItem* adicionaLista(const QString& titulo, const fields::Table& tabela,
                                   const void* registro, const char* campo);
    // A top-level section node for an embedded record field.
    QTreeWidgetItem* adicionaRegistro(const QString& titulo, const fields::Table& tabela,
                                      const void* registro, const char* campo);

private:
    void adicionaElementos(QTreeWidgetItem* no, const fields::Table& tabela, const void* registro,
                           const char* campo);

    QTreeWidget* m_arvore = nullptr;
};

class TFrmMostraTEstabelecimento : public TFrmMostraRegistro {
    Q_OBJECT
public:
    explicit TFrmMostraTEstabelecimento(QWidget* parent = nullptr);
    void setEstabelecimento(const TEstabelecimento* estabelecimento) { m_registro = estabelecimento; }

protected:
    void preenche() override;

private:
    const TEstabelecimento* m_registro = nullptr;
};

class TFrmMostraTProfissional : public TFrmMostraRegistro {
    Q_OBJECT
public:
    explicit TFrmMostraTProfissional(QWidget* parent = nullptr);
    void setProfissional(const TProfissional* profissional) { m_registro = profissional; }

protected:
    void preenche() override;

private:
    const TProfissional* m_registro = nullptr;
};
