#pragma once
// A clerk scrolling a long page with the mouse wheel must not change the
// value of a list combo or a number box that the pointer happens to pass
// over: the wheel reaches such a control only once the clerk has put the
// focus in it; otherwise it scrolls the page around it.
class QWidget;

namespace ui {

// Guards every combo and spin box under `raiz` (the ones that exist now).
void ProtegeDaRoda(QWidget* raiz);

}  // namespace ui
