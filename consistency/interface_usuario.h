#pragma once
// How the library talks to the user: its stop boxes carry a title, its
// plain messages use the platform's plain box. Both go through the
// platform's message boxes, whose responder hook the tests install.
#include <QString>

namespace consiste {

// The base dialog's stop box with a title and one "OK".
void mensagemPare(const QString& titulo, const QString& texto);
// The program's information box.
void mensagemInformacao(const QString& texto);
// The platform's plain message box.
void mensagemSimples(const QString& texto);

}  // namespace consiste
