#pragma once

#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace ui {

// A panel whose centred lines of text scroll upwards, entering at the
// bottom and leaving at the top; with cycling on they start over endlessly.
// The text moves only while the panel is shown and active.
class ScrollingTextPanel : public QWidget {
    Q_OBJECT
public:
    explicit ScrollingTextPanel(QWidget* parent = nullptr);

    void setLines(const QStringList& lines);
    const QStringList& lines() const { return m_lines; }
    void setCycle(bool cycle) { m_cycle = cycle; }
    bool cycle() const { return m_cycle; }
    void setActive(bool active);
    bool isActive() const { return m_active; }
    // Pixels scrolled since the text last entered.
    int offset() const { return m_offset; }
    // Moves the text one pixel on (the timer's step).
    void step();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void updateTimer();

    QStringList m_lines;
    QTimer m_timer;
    int m_offset = 0;
    bool m_cycle = true;
    bool m_active = false;
};

}  // namespace ui
