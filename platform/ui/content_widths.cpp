#include "platform/ui/content_widths.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>

namespace ui {
namespace {

// The layout that holds `w` itself (not through a child layout), or null.
QLayout* layoutQueContem(QLayout* layout, QWidget* w)
{
    if (!layout)
        return nullptr;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w)
            return layout;
        if (QLayout* achado = layoutQueContem(item->layout(), w))
            return achado;
    }
    return nullptr;
}

void alinhaAEsquerda(QWidget* w)
{
    QWidget* pai = w->parentWidget();
    if (QLayout* l = pai ? layoutQueContem(pai->layout(), w) : nullptr)
        l->setAlignment(w, Qt::AlignLeft | (l->itemAt(l->indexOf(w))->alignment() & Qt::AlignVertical_Mask));
}

const char* const kListaLarga = "ListaLarga";

// Keeps the drop-down list as wide as the widest item, and the combo as wide
// as its widest item where its row has room. The combo's own hint follows
// its items, but its minimum does not, and a layout that shares a row among
// stretching cells gives each no more than its share down to its minimum:
// the minimum is the widest item up to its floor of characters, so that a
// long item (a name at its column's full length) never pushes the window
// past the screen; there the closed combo shows the start of its text.
class ListaLarga : public QObject {
public:
    ListaLarga(QComboBox* combo, int piso) : QObject(combo), m_combo(combo), m_piso(piso)
    {
        setObjectName(QLatin1String(kListaLarga));
        QAbstractItemModel* modelo = combo->model();
        connect(modelo, &QAbstractItemModel::rowsInserted, this, &ListaLarga::ajusta);
        connect(modelo, &QAbstractItemModel::rowsRemoved, this, &ListaLarga::ajusta);
        connect(modelo, &QAbstractItemModel::modelReset, this, &ListaLarga::ajusta);
        connect(modelo, &QAbstractItemModel::dataChanged, this, &ListaLarga::ajusta);
        // An editable combo's edit puts its cursor after the text it is
        // given, showing its end; while the clerk is not typing in it, it
        // shows the start.
        connect(combo, &QComboBox::currentIndexChanged, this, &ListaLarga::mostraOInicio);
        connect(combo, &QComboBox::editTextChanged, this, &ListaLarga::mostraOInicio);
        ajusta();
    }
    void setPiso(int piso)
    {
        m_piso = piso;
        ajusta();
    }

private:
    void ajusta()
    {
        const QFontMetrics fm = m_combo->view()->fontMetrics();
        int maior = 0;
        for (int i = 0; i < m_combo->count(); ++i)
            maior = qMax(maior, fm.horizontalAdvance(m_combo->itemText(i)));
        // Room for the item's margins and a vertical scroll bar.
        m_combo->view()->setMinimumWidth(maior + 4 * fm.averageCharWidth() + 20);
        const int dica = m_combo->sizeHint().width();
        const int limite = dica - maior + m_piso * m_combo->fontMetrics().averageCharWidth();
        m_combo->setMinimumWidth(qMin(dica, limite));
        m_combo->updateGeometry();  // the row learns the new hint
    }
    void mostraOInicio()
    {
        QLineEdit* edit = m_combo->lineEdit();
        if (edit && !edit->hasFocus())
            edit->setCursorPosition(0);
    }
    QComboBox* m_combo;
    int m_piso;
};

}  // namespace

void LarguraDoConteudo(QLineEdit* edit, int caracteres)
{
    if (!edit)
        return;
    const int n = caracteres > 0 ? caracteres : edit->maxLength();
    const QFontMetrics fm = edit->fontMetrics();
    // The edit's own hint is 17 x's plus its frame and margins: keep those,
    // and give the text room for n capitals.
    const int moldura = edit->sizeHint().width() - 17 * fm.horizontalAdvance(QLatin1Char('x'));
    // A masked edit (a date) holds digits and its blanks; any other, capitals.
    const int texto = edit->inputMask().isEmpty()
                          ? fm.horizontalAdvance(QString(n, QLatin1Char('M')))
                          : qMax(fm.horizontalAdvance(QString(n, QLatin1Char('0'))), fm.horizontalAdvance(edit->displayText()));
    edit->setFixedWidth(moldura + texto);
    alinhaAEsquerda(edit);
}

void LarguraDosItens(QComboBox* combo, int piso)
{
    if (!combo)
        return;
    // Only a ListaLarga carries its name.
    if (QObject* lista = combo->findChild<QObject*>(QLatin1String(kListaLarga), Qt::FindDirectChildrenOnly)) {
        static_cast<ListaLarga*>(lista)->setPiso(piso);
        return;
    }
    combo->setMinimumContentsLength(0);
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    new ListaLarga(combo, piso);
}

void LarguraDasLegendas(QAbstractButton* botao, const QStringList& legendas)
{
    if (!botao)
        return;
    const QString atual = botao->text();
    int maior = 0;
    for (const QString& legenda : legendas) {
        botao->setText(legenda);
        maior = qMax(maior, botao->sizeHint().width());
    }
    botao->setText(atual);
    botao->setMinimumWidth(maior);
}

void AjustaLarguras(QWidget* raiz)
{
    if (!raiz)
        return;
    for (QLineEdit* e : raiz->findChildren<QLineEdit*>()) {
        // A combo's own edit follows its combo.
        if (qobject_cast<QComboBox*>(e->parentWidget()))
            continue;
        if (e->maxLength() > 0 && e->maxLength() <= kEditCurto)
            LarguraDoConteudo(e);
    }
    for (QComboBox* c : raiz->findChildren<QComboBox*>())
        LarguraDosItens(c);
}

}  // namespace ui
