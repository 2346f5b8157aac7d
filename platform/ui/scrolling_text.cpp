#include "platform/ui/scrolling_text.h"

#include <QPainter>

namespace ui {

ScrollingTextPanel::ScrollingTextPanel(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
    m_timer.setInterval(30);
    connect(&m_timer, &QTimer::timeout, this, &ScrollingTextPanel::step);
}

void ScrollingTextPanel::setLines(const QStringList& lines)
{
    m_lines = lines;
    m_offset = 0;
    update();
}

void ScrollingTextPanel::setActive(bool active)
{
    m_active = active;
    updateTimer();
}

void ScrollingTextPanel::step()
{
    const int travel = height() + m_lines.size() * fontMetrics().lineSpacing();
    if (++m_offset > travel) {
        m_offset = 0;
        if (!m_cycle)
            setActive(false);
    }
    update();
}

void ScrollingTextPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int lineHeight = fontMetrics().lineSpacing();
    int top = height() - m_offset;
    for (const QString& line : m_lines) {
        if (top + lineHeight > 0 && top < height())
            painter.drawText(QRect(0, top, width(), lineHeight), Qt::AlignHCenter | Qt::AlignTop, line);
        top += lineHeight;
    }
}

void ScrollingTextPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    updateTimer();
}

void ScrollingTextPanel::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    updateTimer();
}

void ScrollingTextPanel::updateTimer()
{
    if (m_active && isVisible())
        m_timer.start();
    else
        m_timer.stop();
}

}  // namespace ui
