#include "platform/ui/modal_answerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>

namespace ui::testing {

ModalAnswerer::ModalAnswerer(QObject* parent)
    : QObject(parent), m_outer(QApplication::activeModalWidget())
{
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &ModalAnswerer::poll);
    if (m_outer)
        watchUntilHidden(m_outer);
}

void ModalAnswerer::watchUntilHidden(QWidget* window)
{
    window->installEventFilter(this);
}

bool ModalAnswerer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Hide) {
        if (watched == m_last)
            m_last = nullptr;
        if (watched == m_outer)
            m_outer = nullptr;
        watched->removeEventFilter(this);
    }
    return false;
}

ModalAnswerer& ModalAnswerer::click(const QString& buttonObjectName)
{
    return then([this, buttonObjectName](QWidget* window) {
        auto* button = window->findChild<QAbstractButton*>(buttonObjectName);
        if (!button) {
            m_problems.append(QStringLiteral("%1: no button %2")
                                  .arg(window->objectName(), buttonObjectName));
            return;
        }
        button->click();
    });
}

ModalAnswerer& ModalAnswerer::then(std::function<void(QWidget*)> action)
{
    m_steps.enqueue(std::move(action));
    m_timer.start();
    return *this;
}

void ModalAnswerer::poll()
{
    QWidget* window = QApplication::activeModalWidget();
    if (!window || !window->isVisible() || window == m_outer || window == m_last)
        return;
    if (m_steps.isEmpty()) {
        m_timer.stop();
        return;
    }
    m_last = window;
    watchUntilHidden(window);
    m_seen.append(window->objectName());
    std::function<void(QWidget*)> step = m_steps.dequeue();
    if (m_steps.isEmpty())
        m_timer.stop();
    step(window);
}

}  // namespace ui::testing
