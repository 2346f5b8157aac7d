/*
 * Forwards each call to the platform's box of the matching kind, passing the application's active
 * window as parent, which Qt gives as null when none is active.
 */
#include "consistency/interface_usuario.h"

#include "platform/ui/mensagem.h"

#include <QApplication>

namespace consiste {

void mensagemPare(const QString& titulo, const QString& texto)
{
    ui::MensagemTitulo(ui::kindPare, titulo, texto, QApplication::activeWindow());
}

void mensagemInformacao(const QString& texto)
{
    ui::Mensagem(ui::kindInformacao, texto, QApplication::activeWindow());
}

void mensagemSimples(const QString& texto)
{
    ui::MensagemSimples(texto, QApplication::activeWindow());
}

}  // namespace consiste
