#pragma once

#include <QString>
#include <functional>

#include "platform/ui/modal_result.h"

class QWidget;

namespace ui {

// The kinds of the program's message box.
enum MessageKind : int {
    kindInformacao = 1,  // information icon, "OK"
    kindPare = 2,        // stop icon, "OK"
    kindAtencao = 3,     // warning icon, "OK"
    kindPergunta = 4,    // question icon, "OK" and "Cancelar"
};

// One message as the user would see it. `plain` marks the plain box
// (MensagemSimples): no icon, "GKUVE" as caption.
struct MessageRequest {
    int kind = kindInformacao;
    QString caption;
    QString text;  // as the caller gave it ("\r" line breaks kept)
    bool plain = false;

    bool hasCancel() const { return !plain && kind == kindPergunta; }
};

// Shows the program's message box, captioned "GKUVE", modally and answers
// mrOk or mrCancel. Kind 2 shows a stop icon, 3 a warning icon, 4 a
// question icon and a second button "Cancelar"; 1 and any other kind show
// the information icon with one button "OK". "\r" in the text breaks lines.
int Mensagem(int kind, const QString& text, QWidget* parent = nullptr);

// The same box with a caption of the caller's (the consistency library's
// stop boxes are titled).
int MensagemTitulo(int kind, const QString& caption, const QString& text,
                   QWidget* parent = nullptr);

// The platform's plain message box: the text and one "OK", no icon,
// captioned with the application's display name.
void MensagemSimples(const QString& text, QWidget* parent = nullptr);

// Test hook: while a responder is installed, the boxes above show nothing;
// the responder receives each request and its answer is returned (a plain
// box ignores it). An empty function restores the real boxes. Returns the
// responder that was installed before. UI thread only.
using MessageResponder = std::function<int(const MessageRequest&)>;
MessageResponder setMessageResponder(MessageResponder responder);

// Object names of the box and its buttons, for tests that drive a real box.
inline constexpr const char* kMessageBoxName = "suiMessageDialog1";
inline constexpr const char* kOkButtonName = "suiBtnOk";
inline constexpr const char* kCancelButtonName = "suiBtnCancelar";

}  // namespace ui
