#include "frontend/radio_grupo.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

RadioGrupo::RadioGrupo(QWidget* parent) : QGroupBox(parent), m_grupo(new QButtonGroup(this)), m_grade(new QGridLayout(this))
{
    m_grupo->setExclusive(true);
    connect(m_grupo, &QButtonGroup::idClicked, this, &RadioGrupo::escolhido);
}

void RadioGrupo::setItens(const QStringList& itens, int colunas)
{
    for (QAbstractButton* b : m_grupo->buttons()) {
        m_grupo->removeButton(b);
        delete b;
    }
    m_itens = itens;
    colunas = qMax(1, colunas);
    const int linhas = (itens.size() + colunas - 1) / colunas;
    for (int i = 0; i < itens.size(); ++i) {
        auto* b = new QRadioButton(itens.at(i), this);
        b->setObjectName(objectName() + QString::number(i));
        m_grupo->addButton(b, i);
        // Filled column by column, as the items are read.
        m_grade->addWidget(b, i % linhas, i / linhas);
    }
}

int RadioGrupo::itemIndex() const
{
    return m_grupo->checkedId();
}

void RadioGrupo::setItemIndex(int indice)
{
    QAbstractButton* b = m_grupo->button(indice);
    if (b) {
        b->setChecked(true);
        return;
    }
    // No item: an exclusive group would keep the last one checked.
    if (QAbstractButton* atual = m_grupo->checkedButton()) {
        m_grupo->setExclusive(false);
        atual->setChecked(false);
        m_grupo->setExclusive(true);
    }
}

QString RadioGrupo::textoEscolhido() const
{
    return m_itens.value(itemIndex());
}
