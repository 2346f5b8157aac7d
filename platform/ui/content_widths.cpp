#include "platform/ui/content_widths.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>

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
//
// The open list is never wider than the screen's available area: its
// longest items are cut at their end, and it lies inside that area.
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
        // given, showing its end. An item chosen (by the clerk from the
        // list, by the program, after its list was filled again) is not
        // being typed: the edit shows its start, where its code is. Text
        // the program puts in the edit shows its start too, unless the
        // clerk is typing in it.
        connect(combo, &QComboBox::currentIndexChanged, this, &ListaLarga::mostraOInicio);
        connect(combo, &QComboBox::activated, this, &ListaLarga::mostraOInicio);
        connect(combo, &QComboBox::editTextChanged, this, [this] {
            if (m_combo->lineEdit() && !m_combo->lineEdit()->hasFocus())
                mostraOInicio();
        });
        // The list's window exists from here on; each time it opens it is
        // kept inside the screen it opens on.
        m_combo->view()->setTextElideMode(Qt::ElideRight);
        m_combo->view()->parentWidget()->installEventFilter(this);
        ajusta();
    }
    void setPiso(int piso)
    {
        m_piso = piso;
        ajusta();
    }
    void setPossiveis(const QStringList& itens)
    {
        const QFontMetrics fm = m_combo->fontMetrics();
        m_possiveis = 0;
        for (const QString& item : itens)
            m_possiveis = qMax(m_possiveis, fm.boundingRect(item).width());
        ajusta();
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // The combo places its list before and after showing it.
        QWidget* janela = m_combo->view()->parentWidget();
        const QEvent::Type t = e->type();
        if (o == janela && (t == QEvent::Show || ((t == QEvent::Move || t == QEvent::Resize) && janela->isVisible())))
            cabeNaTela(janela);
        return QObject::eventFilter(o, e);
    }

private:
    void ajusta()
    {
        const QFontMetrics fm = m_combo->view()->fontMetrics();
        int maior = 0;
        for (int i = 0; i < m_combo->count(); ++i)
            maior = qMax(maior, fm.horizontalAdvance(m_combo->itemText(i)));
        // Room for the item's margins and a vertical scroll bar.
        m_larguraDaLista = maior + 4 * fm.averageCharWidth() + 20;
        limitaALista(m_combo->screen());
        if (m_possiveis > 0) {
            // The combo's hint follows its items and, below them, a length
            // in capital X's: enough X's to hold the widest possible item.
            const int x = m_combo->fontMetrics().horizontalAdvance(QLatin1Char('X'));
            m_combo->setMinimumContentsLength((m_possiveis + x - 1) / x);
            maior = qMax(maior, m_combo->minimumContentsLength() * x);
        }
        const int dica = m_combo->sizeHint().width();
        const int limite = dica - maior + m_piso * m_combo->fontMetrics().averageCharWidth();
        m_combo->setMinimumWidth(qMin(dica, limite));
        m_combo->updateGeometry();  // the row learns the new hint
    }
    // The list as wide as its widest item, within the screen's available
    // width (the list's window adds its frame).
    void limitaALista(const QScreen* tela)
    {
        const QWidget* janela = m_combo->view()->parentWidget();
        int moldura = 0;
        if (const auto* f = qobject_cast<const QFrame*>(janela))
            moldura += 2 * f->frameWidth();
        if (const QLayout* l = janela->layout())
            moldura += l->contentsMargins().left() + l->contentsMargins().right();
        const int livre = tela ? tela->availableGeometry().width() - moldura : m_larguraDaLista;
        m_combo->view()->setMinimumWidth(qMin(m_larguraDaLista, livre));
    }
    // Placed by the combo, the open list may still run past the screen's
    // edge (its window was wider than the screen when it was placed, or the
    // form sits on another screen): it is narrowed and moved inside.
    void cabeNaTela(QWidget* janela)
    {
        const QScreen* tela = QGuiApplication::screenAt(m_combo->mapToGlobal(m_combo->rect().center()));
        if (!tela)
            tela = m_combo->screen();
        if (!tela)
            return;
        limitaALista(tela);
        const QRect area = tela->availableGeometry();
        QRect g = janela->geometry();
        g.setWidth(qMin(g.width(), area.width()));
        if (g.right() > area.right())
            g.moveRight(area.right());
        if (g.left() < area.left())
            g.moveLeft(area.left());
        if (g != janela->geometry())
            janela->setGeometry(g);
    }
    void mostraOInicio()
    {
        if (QLineEdit* edit = m_combo->lineEdit())
            edit->setCursorPosition(0);
    }
    QComboBox* m_combo;
    int m_piso;
    int m_larguraDaLista = 0;
    int m_possiveis = 0;  // the widest item the combo may hold, in pixels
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

void LarguraDosItensPossiveis(QComboBox* combo, const QStringList& itens)
{
    if (!combo)
        return;
    if (!combo->findChild<QObject*>(QLatin1String(kListaLarga), Qt::FindDirectChildrenOnly))
        LarguraDosItens(combo);
    static_cast<ListaLarga*>(combo->findChild<QObject*>(QLatin1String(kListaLarga), Qt::FindDirectChildrenOnly))
        ->setPossiveis(itens);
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
