#include "platform/ui/stored_text.h"

#include <QLineEdit>
#include <QVariant>

namespace ui {
namespace {

// Kept on the edit: its own maximum length, and the one given to it here.
const char* const kLimiteProprio = "ui_limiteProprio";
const char* const kLimiteDado = "ui_limiteDado";

// The edit's own maximum length: the one it had when first given a value
// here, or the one the form gave it since.
int limiteProprio(QLineEdit* edit)
{
    if (edit->property(kLimiteDado).toInt() != edit->maxLength())
        edit->setProperty(kLimiteProprio, edit->maxLength());
    return edit->property(kLimiteProprio).toInt();
}

}  // namespace

void MostraGuardado(QLineEdit* edit, const QString& texto)
{
    if (!edit)
        return;
    // A masked edit's length is its mask's.
    if (!edit->inputMask().isEmpty()) {
        edit->setText(texto);
        return;
    }
    const int proprio = limiteProprio(edit);
    const int limite = qMax(proprio, static_cast<int>(texto.size()));
    // setText cuts to the maximum in force and setMaxLength cuts the text
    // in the edit: raise before the text goes in, lower once it is in.
    if (limite > edit->maxLength())
        edit->setMaxLength(limite);
    edit->setText(texto);
    if (limite < edit->maxLength())
        edit->setMaxLength(limite);
    edit->setProperty(kLimiteDado, limite);
    if (texto.size() > proprio)
        edit->setCursorPosition(0);
}

void Esvazia(QLineEdit* edit)
{
    MostraGuardado(edit, QString());
}

QString TextoGuardado(const QLineEdit* edit)
{
    return edit ? edit->text() : QString();
}

}  // namespace ui
