#include "frontend/user_messages_ui.h"

#include <QApplication>

#include "platform/ui/mensagem.h"

bool MensagensUsuarioUi::mensagem(int kind, const QString& text)
{
    return ui::Mensagem(kind, text, QApplication::activeWindow()) == ui::mrOk;
}

void MensagensUsuarioUi::mensagemSimples(const QString& text)
{
    ui::MensagemSimples(text, QApplication::activeWindow());
}
