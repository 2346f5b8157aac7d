#pragma once

#include <QDialog>
#include <QStringList>

#include "platform/ui/modal_result.h"

class QAbstractButton;
class QFrame;
class QPushButton;
class QWidget;

namespace ui {

// The base of the program's dialogs: fixed size once shown, centred,
// without title-bar buttons, with keyboard preview (Escape closes from any
// child; Enter presses the button that has the focus, unless the dialog
// swallows Enter), an optional bottom panel with "Gravar" and "Cancelar",
// two string lists for the descendants, and the program's message box.
//
// Modal results work as the dialogs expect: exec() answers a ModalResult;
// a button given a modal result hands it to the dialog before its own
// handlers run, and a non-zero modal result closes the dialog only once the
// running handler has returned to the dialog's loop. So a long job started
// from a handler can read modalResult() between steps (a "Cancelar" that
// sets mrIgnore stops it) and the dialog stays up until the job returns.
// Once the application is ending (application_ending.h) exec() answers
// mrCancel: at once, or as soon as control is back in its loop.
//
// Descendants put their widgets into clientArea(). Closing a dialog shown
// without exec() frees it (free-on-close); a dialog run with exec() is
// freed by its caller.
class TfrmDlgPadrao : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDlgPadrao(QWidget* parent = nullptr);
    ~TfrmDlgPadrao() override;

    // The area above the bottom panel, for the descendant's widgets.
    QWidget* clientArea() const { return m_client; }
    QFrame* paOkCancel() const { return m_paOkCancel; }
    QWidget* paBtns() const { return m_paBtns; }
    QPushButton* suiBtnGravar() const { return m_btnGravar; }
    QPushButton* suiBtnCancelar() const { return m_btnCancelar; }
    // Shows or hides the bottom panel (hidden at creation).
    void mostraBotoes(bool visible);

    QStringList& lista1() { return m_lista1; }
    QStringList& lista2() { return m_lista2; }

    // The program's message box with this dialog as parent.
    int Mensagem(int kind, const QString& text);

    int modalResult() const { return m_modalResult; }
    // While the dialog runs modally a non-zero result closes it as soon as
    // control is back in its loop; otherwise the value is only kept.
    void setModalResult(int result);
    // The button hands `result` to the dialog when clicked, before the
    // handlers connected after this call. "Gravar" carries mrOk and
    // "Cancelar" mrCancel from the start.
    void setButtonModalResult(QAbstractButton* button, int result);

    bool freeOnClose() const { return m_freeOnClose; }
    // Makes Enter do nothing anywhere in the dialog, on a focused button too
    // (Escape still closes).
    void setEnterSwallowed(bool swallowed) { m_swallowEnter = swallowed; }
    bool enterSwallowed() const { return m_swallowEnter; }

    // Resizing is always refused once the dialog is shown.
    bool FormCanResize() const { return false; }

public slots:
    int exec() override;
    void done(int result) override;
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool isOwnKeyEvent(QObject* watched) const;
    void centreButtons();

    QFrame* m_suiForm = nullptr;
    QWidget* m_client = nullptr;
    QFrame* m_paOkCancel = nullptr;
    QWidget* m_paBtns = nullptr;
    QPushButton* m_btnGravar = nullptr;
    QPushButton* m_btnCancelar = nullptr;
    QStringList m_lista1;
    QStringList m_lista2;
    int m_modalResult = mrNone;
    bool m_running = false;
    bool m_freeOnClose = true;
    bool m_swallowEnter = false;
};

}  // namespace ui
