#pragma once
// The passes over an establishment's professionals that the register forms
// start run while the main window can still be closed. Once the program is
// ending (the main window closed, a termination signal) such a pass stops
// between two records: the findings written so far stay, nothing is
// approved, no report is shown, and the entry answers at once so that the
// program can end. The end mark lives on the application object, so the
// library reads the program's own.
#include <stdexcept>

namespace consiste {

struct PassagemEncerrada : std::runtime_error {
    PassagemEncerrada() : std::runtime_error("passagem interrompida: o programa está sendo encerrado") {}
};

// Whether the program is ending.
bool ProgramaEncerrando();

}  // namespace consiste
