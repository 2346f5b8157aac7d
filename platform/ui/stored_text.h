#pragma once
// A stored value longer than its edit's maximum length (data from the
// register, a backup or an earlier version) is shown whole and edited
// whole: the clerk sees and corrects the value that is saved, and a
// correction of one letter never cuts the part he did not see. Loading a
// value raises the edit's maximum length to that value's length until the
// next load or clear; a new value typed into an empty edit keeps the edit's
// own limit. Widths are not touched: they were fixed from the edits' own
// lengths when the form was built, and a long value scrolls in its edit.
#include <QString>

class QLineEdit;

namespace ui {

// Puts `texto` in the edit whole: its maximum length becomes the larger of
// its own and the text's length. A value longer than the edit's own length
// shows its start.
void MostraGuardado(QLineEdit* edit, const QString& texto);

// Empties the edit and gives it back its own maximum length: what is typed
// into it next is a new value.
void Esvazia(QLineEdit* edit);

// The field's value: the edit's text.
QString TextoGuardado(const QLineEdit* edit);

}  // namespace ui
