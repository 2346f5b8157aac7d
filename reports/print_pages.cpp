#include "reports/print_pages.h"

#include <QPrinter>

#include "platform/report/printer_access.h"
#include "platform/report/renderer.h"
#include "reports/report_environment.h"

namespace reports {

void avisaImpressora(const QString& cause)
{
    environment().logError(QStringLiteral("Impressão do relatório - ") + cause);
    mensagem(2, QStringLiteral("Verifique a impressora."));
}

bool imprimePaginas(const report::PreparedReport& pages, int first, int last, QPrinter* printer)
{
    const QString titulo = pages.title.isEmpty() ? QString() : QStringLiteral("\"%1\": ").arg(pages.title);
    if (std::max(first, 1) > std::min(last, int(pages.pages.size()))) {
        environment().logError(QStringLiteral("Impressão do relatório - ") + titulo +
                               QStringLiteral("não há páginas no intervalo %1 a %2.").arg(first).arg(last));
        mensagem(2, QStringLiteral("Não há páginas a imprimir no intervalo escolhido."));
        return false;
    }
    std::unique_ptr<QPrinter> workstation;
    if (!printer) {
        workstation = report::currentPrinter();
        printer = workstation.get();
    }
    if (!printer) {
        avisaImpressora(titulo + QStringLiteral("nenhuma impressora está instalada."));
        return false;
    }
    QString error;
    if (!report::printPages(*printer, pages, first, last, &error)) {
        avisaImpressora(titulo + error);
        return false;
    }
    return true;
}

}  // namespace reports
