#include "reports/print_pages.h"

#include <QPrinter>
#include <QStringList>

#include <utility>

#include "platform/report/printer_access.h"
#include "platform/report/renderer.h"
#include "reports/report_environment.h"

namespace reports {

namespace {

// The open batches, and the paused queues their prints went to.
int lotesAbertos = 0;
QStringList filasPausadasDoLote;

void avisaFilaPausada(const QString& fila)
{
    mensagem(1, QStringLiteral("A impressora %1 está pausada: o relatório ficou na fila de impressão e será "
                               "impresso quando ela for liberada.")
                    .arg(fila));
}

}  // namespace

LoteDeImpressao::LoteDeImpressao()
{
    ++lotesAbertos;
}

LoteDeImpressao::~LoteDeImpressao()
{
    if (--lotesAbertos > 0)
        return;
    const QStringList filas = std::exchange(filasPausadasDoLote, {});
    for (const QString& fila : filas)
        avisaFilaPausada(fila);
}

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
    if (const QString fila = report::printSystem().pausedQueue(*printer); !fila.isEmpty()) {
        if (lotesAbertos == 0)
            avisaFilaPausada(fila);
        else if (!filasPausadasDoLote.contains(fila))
            filasPausadasDoLote << fila;
    }
    return true;
}

}  // namespace reports
