#pragma once
// A titled group of radio buttons in columns that may have no item chosen,
// read and set by position (-1: none).
#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QGridLayout;

class RadioGrupo : public QGroupBox {
    Q_OBJECT
public:
    explicit RadioGrupo(QWidget* parent = nullptr);

    void setItens(const QStringList& itens, int colunas = 1);
    QStringList itens() const { return m_itens; }
    int itemIndex() const;
    void setItemIndex(int indice);
    // The chosen item's text, or empty.
    QString textoEscolhido() const;

signals:
    void escolhido(int indice);

private:
    QButtonGroup* m_grupo;
    QGridLayout* m_grade;
    QStringList m_itens;
};
