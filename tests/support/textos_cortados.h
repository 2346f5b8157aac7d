#pragma once
// What a clerk cannot read on a window: every caption, item or cell of a
// visible control that its visible width cannot hold, measured with the
// control's own font and style, and every short edit far wider than the
// text it can hold. One line per fault, naming the control.
//
// Controls of a tab page that is not the current one are not laid out:
// check each page while it is the current one.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>

namespace testsupport {

namespace detail {

inline int larguraTexto(const QFontMetrics& fm, const QString& texto)
{
    int maior = 0;
    for (const QString& linha : texto.split(QLatin1Char('\n')))
        maior = qMax(maior, fm.horizontalAdvance(linha));
    return maior;
}

inline QString nomeDe(const QWidget* w)
{
    QString nome = w->objectName();
    for (const QObject* p = w->parent(); nome.isEmpty() && p; p = p->parent())
        if (!p->objectName().isEmpty())
            nome = QStringLiteral("%1 in %2").arg(QLatin1String(w->metaObject()->className()), p->objectName());
    return nome.isEmpty() ? QLatin1String(w->metaObject()->className()) : nome;
}

inline QString corte(const QWidget* w, const QString& texto, int precisa, int tem)
{
    return QStringLiteral("%1: \"%2\" needs %3 px, has %4").arg(nomeDe(w), texto).arg(precisa).arg(tem);
}

inline void grade(const QAbstractItemView* v, const QHeaderView* cabecalho, QStringList& cortes)
{
    const QAbstractItemModel* m = v->model();
    if (!m || !cabecalho)
        return;
    for (int c = 0; c < m->columnCount(); ++c) {
        if (cabecalho->isSectionHidden(c))
            continue;
        const int tem = cabecalho->sectionSize(c);
        if (!cabecalho->isHidden() && cabecalho->sectionSizeHint(c) > tem)
            cortes << corte(v, m->headerData(c, Qt::Horizontal).toString(), cabecalho->sectionSizeHint(c), tem);
        for (int r = 0; r < qMin(m->rowCount(), 200); ++r) {
            const QModelIndex i = m->index(r, c);
            const int precisa = v->sizeHintForIndex(i).width();
            if (precisa > tem)
                cortes << corte(v, i.data().toString(), precisa, tem);
        }
    }
}

}  // namespace detail

inline QStringList textosCortados(QWidget* raiz)
{
    using namespace detail;
    QStringList cortes;
    QList<QWidget*> todos = raiz->findChildren<QWidget*>();
    todos.prepend(raiz);
    for (QWidget* w : std::as_const(todos)) {
        if (!w->isVisible())
            continue;
        const QFontMetrics fm = w->fontMetrics();
        QStyle* estilo = w->style();
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->wordWrap() || l->text().isEmpty() || Qt::mightBeRichText(l->text()))
                continue;
            const int tem = l->contentsRect().width() - 2 * l->margin() - qMax(0, l->indent());
            if (larguraTexto(fm, l->text()) > tem)
                cortes << corte(l, l->text(), larguraTexto(fm, l->text()), tem);
        } else if (auto* b = qobject_cast<QPushButton*>(w)) {
            QStyleOptionButton opt;
            opt.initFrom(b);
            opt.text = b->text();
            const int tem = estilo->subElementRect(QStyle::SE_PushButtonContents, &opt, b).width();
            if (larguraTexto(fm, b->text()) > tem)
                cortes << corte(b, b->text(), larguraTexto(fm, b->text()), tem);
        } else if (auto* t = qobject_cast<QToolButton*>(w)) {
            // The scroll arrows of a tab bar are judged with their bar.
            if (!t->text().isEmpty() && larguraTexto(fm, t->text()) > t->width() - 4)
                cortes << corte(t, t->text(), larguraTexto(fm, t->text()), t->width() - 4);
        } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
            auto* b = static_cast<QAbstractButton*>(w);
            QStyleOptionButton opt;
            opt.initFrom(b);
            opt.text = b->text();
            const bool radio = qobject_cast<QRadioButton*>(w);
            const int indicador = estilo->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, &opt, b) +
                                  estilo->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing, &opt, b);
            if (larguraTexto(fm, b->text()) > b->width() - indicador)
                cortes << corte(b, b->text(), larguraTexto(fm, b->text()), b->width() - indicador);
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            if (larguraTexto(fm, g->title()) > g->width() - 8)
                cortes << corte(g, g->title(), larguraTexto(fm, g->title()), g->width() - 8);
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            QStyleOptionComboBox opt;
            opt.initFrom(c);
            opt.editable = c->isEditable();
            opt.frame = c->hasFrame();
            opt.subControls = QStyle::SC_All;
            const int tem = estilo->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c).width() - 4;
            QStringList textos{c->currentText()};
            for (int i = 0; i < c->count(); ++i)
                textos << c->itemText(i);
            for (const QString& texto : std::as_const(textos))
                if (larguraTexto(fm, texto) > tem)
                    cortes << corte(c, texto, larguraTexto(fm, texto), tem);
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            if (qobject_cast<QComboBox*>(e->parentWidget()))
                continue;
            QStyleOptionFrame opt;
            opt.initFrom(e);
            opt.lineWidth = e->hasFrame() ? estilo->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
            const QMargins m = e->textMargins();
            // Less the edit's own margin of 2 pixels on each side.
            const int tem = estilo->subElementRect(QStyle::SE_LineEditContents, &opt, e).width() - m.left() - m.right() - 4;
            if (!e->text().isEmpty() && larguraTexto(fm, e->displayText()) > tem)
                cortes << corte(e, e->displayText(), larguraTexto(fm, e->displayText()), tem);
            // A short edit: room for its text, and not much more.
            const int n = e->maxLength();
            if (n > 0 && n <= 20) {
                const int digitos = fm.horizontalAdvance(QString(n, QLatin1Char('0')));
                const int folga = fm.horizontalAdvance(QString(n, QLatin1Char('W'))) + 4 * fm.averageCharWidth();
                if (digitos > tem)
                    cortes << corte(e, QStringLiteral("%1 characters").arg(n), digitos, tem);
                if (tem > folga)
                    cortes << QStringLiteral("%1: %2 px for %3 characters").arg(nomeDe(e)).arg(tem).arg(n);
            }
        } else if (auto* a = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < a->count(); ++i) {
                const QRect r = a->tabRect(i);
                if (r.left() < 0 || r.right() > a->width() - 1 || larguraTexto(fm, a->tabText(i)) > r.width())
                    cortes << corte(a, a->tabText(i), larguraTexto(fm, a->tabText(i)), qMax(0, qMin(r.right(), a->width() - 1) - qMax(r.left(), 0) + 1));
            }
        } else if (auto* tv = qobject_cast<QTreeView*>(w)) {
            grade(tv, tv->header(), cortes);
        } else if (auto* tb = qobject_cast<QTableView*>(w)) {
            grade(tb, tb->horizontalHeader(), cortes);
        }
    }
    return cortes;
}

}  // namespace testsupport
