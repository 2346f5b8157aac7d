#pragma once
// The splash window of start-up: borderless, 440 x 251, centred, with the
// program's logo, the edition picture, the version and its release date.

#include <QWidget>

class QLabel;

class TFrmSplash : public QWidget {
    Q_OBJECT
public:
    explicit TFrmSplash(QWidget* parent = nullptr);

    QLabel* lblVersao() const { return m_lblVersao; }
    QLabel* lblData() const { return m_lblData; }

    // Shows the window, paints it at once and holds the calling (user
    // interface) thread for `milissegundos` without handling any event;
    // then hides it.
    void exibe(int milissegundos);

private:
    QLabel* m_lblVersao = nullptr;
    QLabel* m_lblData = nullptr;
};
