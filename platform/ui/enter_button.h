#pragma once
// Enter on a button presses it. The dialogs keep Enter in a field from
// pressing a button they did not choose as default, and the register forms
// use Enter in a field to move to the next one; a clerk who has tabbed to a
// button, though, expects Enter to press it, as Space does.
class QEvent;
class QWidget;

namespace ui {

// Whether `event` is a press of Return or of the keypad's Enter.
bool isEnterKey(const QEvent* event);

// When `event` is Enter pressed while `focused` is an enabled push or tool
// button that has the focus, clicks that button once and answers true: the
// caller consumes the key. A held key's repeats are consumed without a
// further click. Anything else (a field, a check box or radio button, which
// stay in the forms' Enter chains, another key) answers false and clicks
// nothing.
bool enterClicksFocusedButton(QWidget* focused, const QEvent* event);

}  // namespace ui
