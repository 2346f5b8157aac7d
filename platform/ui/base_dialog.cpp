#include "platform/ui/base_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/ui/application_ending.h"
#include "platform/ui/enter_button.h"
#include "platform/ui/mensagem.h"

namespace ui {
namespace {

constexpr const char* kResultProperty = "gkuveModalResult";

}  // namespace

TfrmDlgPadrao::TfrmDlgPadrao(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmDlgPadrao"));
    setSizeGripEnabled(false);
    setMinimumSize(130, 32);
    resize(453, 383);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_suiForm = new QFrame(this);
    m_suiForm->setObjectName(QStringLiteral("suiForm1"));
    outer->addWidget(m_suiForm);

    auto* inner = new QVBoxLayout(m_suiForm);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(0);
    m_client = new QWidget(m_suiForm);
    m_client->setObjectName(QStringLiteral("clientArea"));
    inner->addWidget(m_client, 1);

    m_paOkCancel = new QFrame(m_suiForm);
    m_paOkCancel->setObjectName(QStringLiteral("paOkCancel"));
    m_paOkCancel->setFixedHeight(38);
    inner->addWidget(m_paOkCancel);
    m_paBtns = new QWidget(m_paOkCancel);
    m_paBtns->setObjectName(QStringLiteral("paBtns"));
    m_paBtns->setGeometry(0, 4, 161, 30);
    m_btnGravar = new QPushButton(QStringLiteral("Gravar"), m_paBtns);
    m_btnGravar->setObjectName(QStringLiteral("suiBtnGravar"));
    m_btnGravar->setGeometry(0, 0, 80, 30);
    m_btnCancelar = new QPushButton(QStringLiteral("Cancelar"), m_paBtns);
    m_btnCancelar->setObjectName(QStringLiteral("suiBtnCancelar"));
    m_btnCancelar->setGeometry(81, 0, 80, 30);
    // Enter in a field must not press a button the dialog did not choose as
    // default (Enter on a focused button presses it: see eventFilter).
    m_btnGravar->setAutoDefault(false);
    m_btnCancelar->setAutoDefault(false);
    m_paOkCancel->hide();
    m_paOkCancel->installEventFilter(this);

    setButtonModalResult(m_btnGravar, mrOk);
    setButtonModalResult(m_btnCancelar, mrCancel);

    // Keyboard preview: the dialog sees keys before the focused child.
    qApp->installEventFilter(this);
}

TfrmDlgPadrao::~TfrmDlgPadrao()
{
    qApp->removeEventFilter(this);
}

void TfrmDlgPadrao::mostraBotoes(bool visible)
{
    m_paOkCancel->setVisible(visible);
    centreButtons();
}

int TfrmDlgPadrao::Mensagem(int kind, const QString& text)
{
    // A dialog not shown yet (a warning while it is prepared) has no place
    // on the screen: a box over it would open at the screen's corner, so it
    // goes over the dialog's owner instead.
    QWidget* dono = isVisible() ? this : parentWidget();
    return ui::Mensagem(kind, text, dono);
}

void TfrmDlgPadrao::setModalResult(int result)
{
    m_modalResult = result;
}

void TfrmDlgPadrao::setButtonModalResult(QAbstractButton* button, int result)
{
    const bool bound = button->property(kResultProperty).isValid();
    button->setProperty(kResultProperty, result);
    if (bound)
        return;
    connect(button, &QAbstractButton::clicked, this, [this, button] {
        setModalResult(button->property(kResultProperty).toInt());
    });
}

int TfrmDlgPadrao::exec()
{
    if (m_running)
        return mrNone;
    // Nobody is left to answer once the application is ending.
    if (applicationEnding())
        return mrCancel;
    const bool wasShowModal = testAttribute(Qt::WA_ShowModal);
    if (windowModality() == Qt::NonModal)
        setAttribute(Qt::WA_ShowModal, true);
    m_modalResult = mrNone;
    m_running = true;

    // The dialog's own loop: the modal result is looked at only here, after
    // each event has been handled, never inside a handler that lets events
    // through. The loop also ends when the application ends (it is not an
    // event loop that QCoreApplication::exit() would end).
    QPointer<TfrmDlgPadrao> alive(this);
    show();
    while (alive && m_modalResult == mrNone && isVisible() && !applicationEnding())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (!alive)
        return mrCancel;

    m_running = false;
    if (m_modalResult == mrNone)
        m_modalResult = mrCancel;
    const int result = m_modalResult;
    QDialog::done(result);
    setAttribute(Qt::WA_ShowModal, wasShowModal);
    return result;
}

void TfrmDlgPadrao::done(int result)
{
    if (m_running) {
        // Closing a modal dialog without a result of its own cancels it.
        m_modalResult = result == mrNone ? mrCancel : result;
        return;
    }
    const bool wasVisible = isVisible();
    QDialog::done(result);
    if (m_freeOnClose && wasVisible)
        deleteLater();
}

void TfrmDlgPadrao::reject()
{
    done(mrCancel);
}

bool TfrmDlgPadrao::isOwnKeyEvent(QObject* watched) const
{
    auto* widget = qobject_cast<QWidget*>(watched);
    return widget && widget->window() == this && isVisible();
}

bool TfrmDlgPadrao::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_paOkCancel && event->type() == QEvent::Resize) {
        centreButtons();
        return false;
    }
    if (event->type() != QEvent::KeyPress || !isOwnKeyEvent(watched))
        return false;
    if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    if (m_swallowEnter)
        return isEnterKey(event);
    // Enter on a focused button presses it; in a field it goes on to the
    // field and to the default button, where the dialog chose one.
    return enterClicksFocusedButton(qobject_cast<QWidget*>(watched), event);
}

void TfrmDlgPadrao::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    setFixedSize(size());
    if (QScreen* where = screen())
        move(where->availableGeometry().center() - rect().center());
}

void TfrmDlgPadrao::centreButtons()
{
    const int left = qRound((m_paOkCancel->width() - m_paBtns->width()) / 2.0);
    m_paBtns->move(left, (m_paOkCancel->height() - m_paBtns->height()) / 2);
}

}  // namespace ui
