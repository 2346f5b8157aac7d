#include "platform/ui/mensagem.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

#include "platform/ui/application_ending.h"

namespace ui {
namespace {

MessageResponder& responder()
{
    static MessageResponder current;
    return current;
}

// Messages break lines with "\r" (and sometimes "\r\n"); a label only
// breaks on "\n".
QString displayText(const QString& text)
{
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}

QMessageBox::Icon iconOf(const MessageRequest& request)
{
    if (request.plain)
        return QMessageBox::NoIcon;
    switch (request.kind) {
    case kindPare: return QMessageBox::Critical;
    case kindAtencao: return QMessageBox::Warning;
    case kindPergunta: return QMessageBox::Question;
    default: return QMessageBox::Information;
    }
}

// The window manager writes the caption between the frame's icon and its
// buttons; a box sized to a short text alone cuts it. This much room on
// each side of the caption holds the frame's icon and buttons.
constexpr int kLadoDoTitulo = 80;

// The box is never narrower than its caption with the frame's controls.
void cabeOTitulo(QMessageBox& box)
{
    auto* grade = qobject_cast<QGridLayout*>(box.layout());
    if (!grade)
        return;
    QFont fonte = QApplication::font("QMdiSubWindowTitleBar");
    fonte.setBold(true);
    const int largura = QFontMetrics(fonte).horizontalAdvance(box.windowTitle()) + 2 * kLadoDoTitulo;
    grade->addItem(new QSpacerItem(largura, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grade->rowCount(), 0, 1,
                   grade->columnCount());
}

int show(const MessageRequest& request, QWidget* parent)
{
    if (const MessageResponder& answer = responder()) {
        const int result = answer(request);
        return request.plain ? mrOk : result;
    }
    // Nobody is left to answer: the escape button's answer.
    if (applicationEnding())
        return request.hasCancel() ? mrCancel : mrOk;

    QMessageBox box(parent);
    box.setObjectName(QLatin1String(kMessageBoxName));
    box.setWindowTitle(request.caption);
    box.setTextFormat(Qt::PlainText);
    box.setText(displayText(request.text));
    box.setIcon(iconOf(request));
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    ok->setObjectName(QLatin1String(kOkButtonName));
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    if (request.hasCancel()) {
        QPushButton* cancel =
            box.addButton(QStringLiteral("Cancelar"), QMessageBox::RejectRole);
        cancel->setObjectName(QLatin1String(kCancelButtonName));
        box.setEscapeButton(cancel);
    }
    cabeOTitulo(box);
    box.exec();
    // A box ended without a click (the application is ending) answers as
    // its escape button.
    const QAbstractButton* answer = box.clickedButton() ? box.clickedButton() : box.escapeButton();
    return answer == ok ? mrOk : mrCancel;
}

}  // namespace

int Mensagem(int kind, const QString& text, QWidget* parent)
{
    return MensagemTitulo(kind, QStringLiteral("GKUVE"), text, parent);
}

int MensagemTitulo(int kind, const QString& caption, const QString& text, QWidget* parent)
{
    return show(MessageRequest{kind, caption, text, false}, parent);
}

void MensagemSimples(const QString& text, QWidget* parent)
{
    show(MessageRequest{0, QStringLiteral("GKUVE"), text, true}, parent);
}

MessageResponder setMessageResponder(MessageResponder next)
{
    MessageResponder previous = std::move(responder());
    responder() = std::move(next);
    return previous;
}

}  // namespace ui
