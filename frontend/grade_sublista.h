#pragma once
// A sub-list grid of the establishment form: a check-box tree whose rows
// each hold one element of the establishment's list. A row keeps the values
// the grid shows and, when it came from the loaded establishment, the whole
// element as loaded, so that building the record keeps what the grid does
// not show.
#include "foundation/dm_simplificado_grade.h"
#include "platform/ui/grid_helpers.h"

#include <QHeaderView>
#include <QSet>
#include <QTreeWidget>
#include <functional>
#include <optional>

template <class T>
class ItemGrade : public QTreeWidgetItem {
public:
    ItemGrade() : QTreeWidgetItem(UserType + 1)
    {
        setFlags(flags() | Qt::ItemIsUserCheckable);
        setCheckState(0, Qt::Unchecked);
    }
    T valores;
    std::optional<T> origem;  // the element as loaded from the database
    bool preenchido = false;
};

// What every sub-list grid has, whatever its element: the tree, and whether
// its rows stand for the held record's list.
class GradeDoRegistro {
public:
    explicit GradeDoRegistro(QTreeWidget* arvore) : m_arvore(arvore) {}
    virtual ~GradeDoRegistro() = default;

    QTreeWidget* arvore() const { return m_arvore; }
    // Emptying the grid leaves it standing for no list until it is filled
    // from the held record again.
    void limpa()
    {
        m_arvore->clear();
        m_doRegistro = false;
    }
    // The grid shows the held record's list (filled from it, or the empty
    // list of a new record): from here on its rows are that list.
    void marcaDoRegistro() { m_doRegistro = true; }
    bool doRegistro() const { return m_doRegistro; }

protected:
    QTreeWidget* m_arvore;

private:
    bool m_doRegistro = false;
};

template <class T>
class GradeSubLista : public GridRows<T>, public GradeDoRegistro {
public:
    using Colunas = std::function<QStringList(const T&)>;

    GradeSubLista(QTreeWidget* arvore, Colunas colunas) : GradeDoRegistro(arvore), m_colunas(std::move(colunas))
    {
        ui::AlargaColunas(m_arvore);
    }

    // Quantities: their captions and cells go to the right of the column.
    void alinhaADireita(const QSet<int>& colunas)
    {
        m_aDireita = colunas;
        for (int c : colunas)
            m_arvore->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    }

    bool ready() const override { return m_arvore != nullptr; }
    int rowCount() const override { return m_arvore->topLevelItemCount(); }
    void appendRow() override { m_arvore->addTopLevelItem(new ItemGrade<T>); }
    bool codeEmpty(int row) const override { return !item(row)->preenchido; }
    bool checked(int row) const override { return item(row)->checkState(0) == Qt::Checked; }
    void uncheck(int row) override { item(row)->setCheckState(0, Qt::Unchecked); }
    void fill(int row, const T& values) override
    {
        ItemGrade<T>* i = item(row);
        i->valores = values;
        i->preenchido = true;
        const QStringList textos = m_colunas(values);
        for (int c = 0; c < textos.size(); ++c) {
            i->setText(c, textos.at(c));
            if (m_aDireita.contains(c))
                i->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        }
        // Each column shows its whole caption and its widest cell.
        ui::AlargaColunas(m_arvore);
    }
    void beginUpdate() override { m_arvore->setUpdatesEnabled(false); }
    void endUpdate() override { m_arvore->setUpdatesEnabled(true); }

    ItemGrade<T>* item(int row) const { return static_cast<ItemGrade<T>*>(m_arvore->topLevelItem(row)); }

    // After the module's adder appended and filled a row from a loaded
    // element: the last row remembers the element whole.
    void guardaOrigem(const T& elemento)
    {
        if (rowCount() > 0)
            item(rowCount() - 1)->origem = elemento;
    }

    // Walks the rows in order.
    void paraCada(const std::function<void(const ItemGrade<T>&)>& f) const
    {
        for (int r = 0; r < rowCount(); ++r)
            f(*item(r));
    }

private:
    Colunas m_colunas;
    QSet<int> m_aDireita;
};
