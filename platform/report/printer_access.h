#pragma once
// Where printing goes: the workstation's default printer, or nothing when
// no printer is installed. A provider can be installed in its place (tests
// give a printer set to PDF output).
//
// And what the workstation's print system says about a printer: whether it
// is still installed, whether it takes a job now, and whether it took the
// job last handed to it. Qt's printing reports none of this by itself, so
// every print asks; tests install a print system of their own.

#include <functional>
#include <memory>

#include <QString>

#include "platform/report/cups_queue.h"

class QPrinter;

namespace report {

using PrinterProvider = std::function<std::unique_ptr<QPrinter>()>;

// An empty provider restores the workstation's printers.
void setPrinterProvider(PrinterProvider provider);
// A printer ready for printing, or nothing when there is none.
std::unique_ptr<QPrinter> currentPrinter();

class PrintSystem {
public:
    virtual ~PrintSystem() = default;
    // Whether the printer `printer` prints on is still installed (output to
    // a file always is).
    virtual bool installed(const QPrinter& printer) const;
    // What the print system says about the printer's queue (nothing known
    // for output to a file).
    virtual cups::QueueState queueState(const QPrinter& printer) const;
    // Why the printer takes no job now (it is gone, refuses jobs or is in
    // error); empty when it takes one. A paused queue takes jobs.
    virtual QString refusal(const QPrinter& printer) const;
    // The name of the printer's queue when it is paused: it takes a job and
    // holds it until the queue is resumed. Empty when it prints.
    QString pausedQueue(const QPrinter& printer) const;
    // Asked after the last page: why the job handed over was not taken (the
    // print system's answer, or an output file that was not written); empty
    // when it was.
    virtual QString jobRefusal(const QPrinter& printer) const;
};

// Installs a print system (null restores the workstation's).
void setPrintSystem(std::shared_ptr<PrintSystem> system);
const PrintSystem& printSystem();

}  // namespace report
