#pragma once
// The program's answer to the data modules' messages: the program's
// message box for the themed kinds, the plain box for the others.

#include "foundation/user_messages.h"

class MensagensUsuarioUi : public UserMessages {
public:
    bool mensagem(int kind, const QString& text) override;
    void mensagemSimples(const QString& text) override;
};
