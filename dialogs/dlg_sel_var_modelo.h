#pragma once
// The lookup dialog's grid model: the rows of a search shown through the
// kind's columns (or every result column when the kind has none).
#include "foundation/dm_consultas_busca.h"
#include "dialogs/dlg_sel_var_tipos.h"

#include <QAbstractTableModel>

namespace selvar {

class ModeloPesquisa : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The kind's columns; empty shows every result column.
    void defineColunas(const QList<ColunaGrade>& colunas);
    void defineDados(const ResultadoPesquisa& dados);
    void limpa();

    const ResultadoPesquisa& dados() const { return m_dados; }
    bool temDados() const { return m_temDados; }
    // The widths of the kind's columns (0 for a column shown with the default width).
    QList<int> larguras() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    void mapeia();

    QList<ColunaGrade> m_colunas;
    ResultadoPesquisa m_dados;
    bool m_temDados = false;
    QList<int> m_mapa;  // grid column -> result column (-1: the result lacks it)
};

}  // namespace selvar
