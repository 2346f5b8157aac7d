#pragma once
// The application is ending: nobody is left to answer a dialog. While the
// mark is set, the message boxes answer at once as their escape button
// would (a question "Cancelar", a notice "OK") and the base dialog's modal
// loop returns mrCancel. Setting it ends the message boxes that are waiting
// for an answer. The mark lives on the application object, so every copy of
// this library in the process sees it (the consistency library links its
// own).

namespace ui {

void setApplicationEnding(bool ending);
bool applicationEnding();

}  // namespace ui
