#pragma once

#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QTimer>
#include <functional>

class QWidget;

namespace ui::testing {

// Drives real modal dialogs in tests. Each queued step waits for the next
// modal window that appears (a modal window already open when the answerer
// was made is left alone), then acts on it: clicks the button with the
// given object name, or runs a function. A timer watches for the windows,
// so the code under test can call exec() as usual. A window acted on is
// left alone until it hides, so a dialog shown again counts as new.
class ModalAnswerer : public QObject {
    Q_OBJECT
public:
    explicit ModalAnswerer(QObject* parent = nullptr);

    // Clicks the button (any QAbstractButton) named `buttonObjectName`.
    ModalAnswerer& click(const QString& buttonObjectName);
    // Runs `action` with the modal window.
    ModalAnswerer& then(std::function<void(QWidget*)> action);

    int pending() const { return m_steps.size(); }
    // Object names of the windows acted on, in order.
    const QStringList& seen() const { return m_seen; }
    // Texts of problems met (a named button missing), empty when none.
    const QStringList& problems() const { return m_problems; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void poll();
    void watchUntilHidden(QWidget* window);

    QQueue<std::function<void(QWidget*)>> m_steps;
    QPointer<QWidget> m_outer;
    QPointer<QWidget> m_last;
    QTimer m_timer;
    QStringList m_seen;
    QStringList m_problems;
};

}  // namespace ui::testing
