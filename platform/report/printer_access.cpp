#include "platform/report/printer_access.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace report {

namespace {

PrinterProvider& provider()
{
    static PrinterProvider p;
    return p;
}

std::unique_ptr<QPrinter> systemPrinter()
{
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        return nullptr;
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        info = QPrinterInfo::printerInfo(QPrinterInfo::availablePrinterNames().first());
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

}  // namespace

void setPrinterProvider(PrinterProvider p) { provider() = std::move(p); }

std::unique_ptr<QPrinter> currentPrinter() { return provider() ? provider()() : systemPrinter(); }

}  // namespace report
