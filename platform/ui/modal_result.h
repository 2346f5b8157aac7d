#pragma once

namespace ui {

// Results of modal dialogs and message boxes. The values are the ones the
// callers compare with (OK is 1), so they also travel as plain ints through
// QDialog::exec().
enum ModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
};

}  // namespace ui
