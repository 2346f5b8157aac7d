#include "platform/sys/workstation_facts.h"

#include <QPrinterInfo>

namespace sys {

bool hasPrinter() { return !QPrinterInfo::availablePrinterNames().isEmpty(); }

}  // namespace sys
