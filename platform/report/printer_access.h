#pragma once
// Where printing goes: the workstation's default printer, or nothing when
// no printer is installed. A provider can be installed in its place (tests
// give a printer set to PDF output).

#include <functional>
#include <memory>

class QPrinter;

namespace report {

using PrinterProvider = std::function<std::unique_ptr<QPrinter>()>;

// An empty provider restores the workstation's printers.
void setPrinterProvider(PrinterProvider provider);
// A printer ready for printing, or nothing when there is none.
std::unique_ptr<QPrinter> currentPrinter();

}  // namespace report
