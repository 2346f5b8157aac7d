#pragma once
// Printing of prepared pages, shared by the report form and the preview.

#include <QString>

#include "platform/report/page_model.h"

class QPrinter;

namespace reports {

// Prints pages first..last (1-based, clamped) on `printer`, or on the
// workstation's printer when none is given. When there is no printer, or
// the printer or the print system did not take the job, it logs the cause
// and shows "Verifique a impressora." (stop box), once. A paused queue
// takes the job and holds it: after the print the user is told that it
// waits in the queue. Answers whether the pages were printed (handed to a
// queue that took them).
bool imprimePaginas(const report::PreparedReport& pages, int first, int last, QPrinter* printer = nullptr);

// While one lives, the prints to a paused queue are told of once, when the
// outermost one ends (a batch of sheets printed one after another).
class LoteDeImpressao {
public:
    LoteDeImpressao();
    ~LoteDeImpressao();
    LoteDeImpressao(const LoteDeImpressao&) = delete;
    LoteDeImpressao& operator=(const LoteDeImpressao&) = delete;
};

// Logs why a print did not happen and tells the user to check the printer.
void avisaImpressora(const QString& cause);

}  // namespace reports
