#pragma once
// Small helpers of the register forms: a modal form opened and freed in one
// call, focusing a control that may not take the focus, emptying a string
// grid, columns that show their whole caption and cells, and the check-box
// trees whose checked rows are changed or removed.
#include <functional>

class QDialog;
class QTableView;
class QTableWidget;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace ui {

// Creates the dialog, shows it modally and frees it: whether it closed
// with OK. False when the creation fails or anything raises.
bool AbreFormModal(const std::function<QDialog*()>& cria);

// Gives the control the input focus; a missing, hidden or disabled control
// is left alone.
void FocaControle(QWidget* controle);

// Leaves the grid with its fixed rows and one empty row.
void LimpaGrid(QTableWidget* grade);

// Removes every checked top-level row in one repaint. False when the tree
// has no row.
bool ExcluiNosMarcados(QTreeWidget* arvore);

// Widens each column that is narrower than its caption or than the widest
// of its cells to that width; wider columns stay as they are.
void AlargaColunas(QTreeView* grade);
void AlargaColunas(QTableView* grade);

// The last checked top-level row, or null; `marcados` receives how many
// rows are checked.
QTreeWidgetItem* NoMarcado(QTreeWidget* arvore, int& marcados);

}  // namespace ui
