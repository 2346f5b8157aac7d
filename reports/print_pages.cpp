#include "reports/print_pages.h"

#include <QPrinter>

#include "platform/report/printer_access.h"
#include "platform/report/renderer.h"
#include "reports/report_environment.h"

namespace reports {

bool imprimePaginas(const report::PreparedReport& pages, int first, int last, QPrinter* printer)
{
    std::unique_ptr<QPrinter> workstation;
    if (!printer) {
        workstation = report::currentPrinter();
        printer = workstation.get();
    }
    if (!printer) {
        mensagem(2, QStringLiteral("Verifique a impressora."));
        return false;
    }
    QString error;
    if (!report::printPages(*printer, pages, first, last, &error)) {
        environment().logError(QStringLiteral("Impressão do relatório - ") + error);
        mensagem(2, QStringLiteral("O relatório não pôde ser impresso:\r") + error);
        return false;
    }
    return true;
}

}  // namespace reports
