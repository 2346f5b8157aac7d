#pragma once
// Printing of prepared pages, shared by the report form and the preview.

#include <QString>

#include "platform/report/page_model.h"

class QPrinter;

namespace reports {

// Prints pages first..last (1-based, clamped) on `printer`, or on the
// workstation's printer when none is given. When there is no printer, or
// the printer or the print system did not take the job, it logs the cause
// and shows "Verifique a impressora." (stop box), once. Answers whether the
// pages were printed.
bool imprimePaginas(const report::PreparedReport& pages, int first, int last, QPrinter* printer = nullptr);

// Logs why a print did not happen and tells the user to check the printer.
void avisaImpressora(const QString& cause);

}  // namespace reports
