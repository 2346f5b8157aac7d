#pragma once
// The splash window of start-up: borderless, 440 x 251, centred, with the
// program's logo, the edition picture, the version and its release date.

#include <QWidget>
#include <functional>

class QLabel;

class TFrmSplash : public QWidget {
    Q_OBJECT
public:
    explicit TFrmSplash(QWidget* parent = nullptr);

    QLabel* lblVersao() const { return m_lblVersao; }
    QLabel* lblData() const { return m_lblData; }

    // Shows the window, waits until the window system has shown it and it
    // has been painted, then holds the start for `milissegundos` (letting
    // paint and timer events through, never the user's input); then hides
    // it.
    void exibe(int milissegundos);

    // Runs once the splash is on screen and painted, before the hold (tests
    // look at its pixels there).
    void setAoExibir(std::function<void()> f) { m_aoExibir = std::move(f); }
    bool pintado() const { return m_pintado; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    std::function<void()> m_aoExibir;
    bool m_pintado = false;
    QLabel* m_lblVersao = nullptr;
    QLabel* m_lblData = nullptr;
};
