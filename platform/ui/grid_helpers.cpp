#include "platform/ui/grid_helpers.h"

#include "platform/ui/modal_result.h"

#include <QDialog>
#include <QHeaderView>
#include <QTableWidget>
#include <QTreeWidget>
#include <memory>

namespace ui {

bool AbreFormModal(const std::function<QDialog*()>& cria)
{
    try {
        std::unique_ptr<QDialog> dlg(cria ? cria() : nullptr);
        if (!dlg)
            return false;
        return dlg->exec() == mrOk;
    } catch (...) {
        return false;
    }
}

void FocaControle(QWidget* controle)
{
    if (controle && controle->isEnabled() && controle->isVisibleTo(controle->window()))
        controle->setFocus(Qt::OtherFocusReason);
}

void LimpaGrid(QTableWidget* grade)
{
    if (!grade)
        return;
    // A string grid's fixed rows are its header here: only data rows go.
    grade->clearContents();
    grade->setRowCount(1);
}

namespace {

void alargaColunas(QAbstractItemView* grade, QHeaderView* cabecalho)
{
    if (!grade || !cabecalho || !grade->model())
        return;
    for (int c = 0; c < grade->model()->columnCount(); ++c) {
        if (cabecalho->isSectionHidden(c))
            continue;
        int largura = grade->sizeHintForColumn(c);
        if (!cabecalho->isHidden())
            largura = qMax(largura, cabecalho->sectionSizeHint(c));
        if (largura > cabecalho->sectionSize(c))
            cabecalho->resizeSection(c, largura);
    }
}

}  // namespace

void AlargaColunas(QTreeView* grade)
{
    alargaColunas(grade, grade ? grade->header() : nullptr);
}

void AlargaColunas(QTableView* grade)
{
    alargaColunas(grade, grade ? grade->horizontalHeader() : nullptr);
}

bool ExcluiNosMarcados(QTreeWidget* arvore)
{
    if (!arvore || arvore->topLevelItemCount() == 0)
        return false;
    arvore->setUpdatesEnabled(false);
    for (int i = arvore->topLevelItemCount() - 1; i >= 0; --i)
        if (arvore->topLevelItem(i)->checkState(0) == Qt::Checked)
            delete arvore->takeTopLevelItem(i);
    arvore->setUpdatesEnabled(true);
    return true;
}

QTreeWidgetItem* NoMarcado(QTreeWidget* arvore, int& marcados)
{
    marcados = 0;
    QTreeWidgetItem* ultimo = nullptr;
    if (!arvore)
        return nullptr;
    for (int i = 0; i < arvore->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = arvore->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked) {
            ++marcados;
            ultimo = item;
        }
    }
    return ultimo;
}

}  // namespace ui
