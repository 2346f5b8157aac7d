/*
 * Keeps a search result and a column layout side by side and joins them through an index map, so
 * the grid can reorder result columns or leave some out. Each setter swaps its part and rebuilds
 * the map inside one model reset, so layout and rows may arrive in either order. Cells and titles
 * are then looked up through that map, without searching by name again.
 */
#include "dialogs/dlg_sel_var_modelo.h"

namespace selvar {

void ModeloPesquisa::defineColunas(const QList<ColunaGrade>& colunas)
{
    beginResetModel();
    m_colunas = colunas;
    mapeia();
    endResetModel();
}

void ModeloPesquisa::defineDados(const ResultadoPesquisa& dados)
{
    beginResetModel();
    m_dados = dados;
    m_temDados = true;
    mapeia();
    endResetModel();
}

void ModeloPesquisa::limpa()
{
    beginResetModel();
    m_dados = {};
    m_temDados = false;
    mapeia();
    endResetModel();
}

QList<int> ModeloPesquisa::larguras() const
{
    QList<int> l;
    for (const ColunaGrade& c : m_colunas)
        l << c.largura;
    return l;
}

void ModeloPesquisa::mapeia()
{
    m_mapa.clear();
    // Without a layout the map is the identity: a result with three columns gives 0, 1, 2.
    if (m_colunas.isEmpty()) {
        for (int i = 0; i < m_dados.colunas.size(); ++i)
            m_mapa << i;
        return;
    }
    for (const ColunaGrade& c : m_colunas)
        m_mapa << m_dados.coluna(c.campo);
}

int ModeloPesquisa::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_dados.quantidade();
}

int ModeloPesquisa::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_mapa.size());
}

QVariant ModeloPesquisa::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.column() >= m_mapa.size())
        return {};
    const int c = m_mapa.at(index.column());
    // The cell stays blank, while headerData() still shows the layout's title.
    if (c < 0)
        return QString();
    return m_dados.linhas.value(index.row()).value(c);
}

QVariant ModeloPesquisa::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return QVariant();
    if (!m_colunas.isEmpty())
        return section < m_colunas.size() ? m_colunas.at(section).titulo : QString();
    return m_dados.colunas.value(m_mapa.value(section, -1));
}

}  // namespace selvar
