#include "platform/ui/enter_button.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>

namespace ui {

bool isEnterKey(const QEvent* event)
{
    if (!event || event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool enterClicksFocusedButton(QWidget* focused, const QEvent* event)
{
    if (!isEnterKey(event) || !focused)
        return false;
    QAbstractButton* button = qobject_cast<QPushButton*>(focused);
    if (!button)
        button = qobject_cast<QToolButton*>(focused);
    if (!button || !button->hasFocus() || !button->isEnabled() || !button->isVisible())
        return false;
    if (!static_cast<const QKeyEvent*>(event)->isAutoRepeat())
        button->click();
    return true;
}

}  // namespace ui
