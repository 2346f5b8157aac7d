#pragma once
// Whether the program is ending (its main window closed and accepted, or a
// SIGTERM/SIGINT): a mark on the application object, so that every library
// of the process sees the same one, the consistency library included. The
// user-interface layer sets it (ui::setApplicationEnding); code without
// windows reads it here to tell a run cut short by the end from a failure.

namespace sys {

// The application object's property that holds the mark.
inline constexpr const char* kProgramEndingProperty = "uiApplicationEnding";

// True once the end was asked for; false without an application object.
bool programEnding();

}  // namespace sys
