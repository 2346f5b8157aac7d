#pragma once
// A stored value shown in an edit whose maximum length is shorter than the
// value (data from the register, a backup or an earlier version) must be
// written back whole when the clerk leaves the field alone: QLineEdit cuts
// what it is given to its maximum length. The whole value is kept beside
// the edit until its text changes; a field the clerk edits is limited to
// the edit's length as usual. The edit's maximum length is left alone (the
// form's widths follow it).
#include <QString>

class QLineEdit;

namespace ui {

// Shows `texto` in the edit and keeps it whole beside it when the edit's
// maximum length cuts it.
void MostraGuardado(QLineEdit* edit, const QString& texto);

// The field's value: the whole value shown by MostraGuardado while the edit
// still shows what it was given and the clerk has not typed in it, else
// the edit's text.
QString TextoGuardado(const QLineEdit* edit);

}  // namespace ui
