#pragma once
// Printing of prepared pages, shared by the report form and the preview.

#include "platform/report/page_model.h"

class QPrinter;

namespace reports {

// Prints pages first..last (1-based, clamped) on `printer`, or on the
// workstation's printer when none is given. With no printer at all it shows
// "Verifique a impressora." (stop box) and prints nothing. Other failures
// are shown and logged. Answers whether the pages were printed.
bool imprimePaginas(const report::PreparedReport& pages, int first, int last, QPrinter* printer = nullptr);

}  // namespace reports
