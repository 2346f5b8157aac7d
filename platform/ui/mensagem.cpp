#include "platform/ui/mensagem.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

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

int show(const MessageRequest& request, QWidget* parent)
{
    if (const MessageResponder& answer = responder()) {
        const int result = answer(request);
        return request.plain ? mrOk : result;
    }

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
    box.exec();
    return box.clickedButton() == ok ? mrOk : mrCancel;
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
