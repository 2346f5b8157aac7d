#include "platform/report/printer_access.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/report/cups_queue.h"

namespace report {

namespace {

PrinterProvider& provider()
{
    static PrinterProvider p;
    return p;
}

std::shared_ptr<PrintSystem>& installedSystem()
{
    static std::shared_ptr<PrintSystem> s;
    return s;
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

bool isNative(const QPrinter& printer) { return printer.outputFormat() == QPrinter::NativeFormat; }

// A PDF file is whole when its end-of-file marker closes it.
bool wholePdf(const QString& path)
{
    QFile f(path);
    if (!QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly) || f.size() == 0)
        return false;
    f.seek(std::max<qint64>(0, f.size() - 1024));
    return f.readAll().contains("%%EOF");
}

}  // namespace

void setPrinterProvider(PrinterProvider p) { provider() = std::move(p); }

std::unique_ptr<QPrinter> currentPrinter() { return provider() ? provider()() : systemPrinter(); }

bool PrintSystem::installed(const QPrinter& printer) const
{
    return !isNative(printer) || QPrinterInfo::availablePrinterNames().contains(printer.printerName());
}

cups::QueueState PrintSystem::queueState(const QPrinter& printer) const
{
    return isNative(printer) ? cups::queueState(printer.printerName()) : cups::QueueState{};
}

QString PrintSystem::refusal(const QPrinter& printer) const
{
    const QString name = printer.printerName();
    if (!installed(printer))
        return QStringLiteral("a impressora \"%1\" não está mais instalada.").arg(name);
    const cups::QueueState queue = queueState(printer);
    if (queue.known && !queue.accepting)
        return QStringLiteral("a fila \"%1\" não está aceitando trabalhos").arg(queue.name) +
               (queue.message.isEmpty() ? QStringLiteral(".") : QStringLiteral(" (%1).").arg(queue.message));
    // A paused queue holds the job until it is resumed (Qt reads its state
    // as an error).
    if (queue.known && queue.stopped)
        return {};
    if (!isNative(printer))
        return {};
    const QPrinter::PrinterState state = QPrinterInfo::printerInfo(name).state();
    if (state == QPrinter::Error || state == QPrinter::Aborted)
        return QStringLiteral("a impressora \"%1\" está em erro.").arg(name);
    return {};
}

QString PrintSystem::pausedQueue(const QPrinter& printer) const
{
    const cups::QueueState queue = queueState(printer);
    return queue.known && queue.accepting && queue.stopped ? queue.name : QString();
}

QString PrintSystem::jobRefusal(const QPrinter& printer) const
{
    if (!isNative(printer)) {
        if (!wholePdf(printer.outputFileName()))
            return QStringLiteral("o arquivo \"%1\" não foi gravado por inteiro.").arg(printer.outputFileName());
        return {};
    }
    if (QString why = cups::lastRequestFailure(); !why.isEmpty())
        return QStringLiteral("a impressora \"%1\" não aceitou o trabalho: %2").arg(printer.printerName(), why);
    return {};
}

void setPrintSystem(std::shared_ptr<PrintSystem> system) { installedSystem() = std::move(system); }

const PrintSystem& printSystem()
{
    static const PrintSystem workstation;
    return installedSystem() ? *installedSystem() : workstation;
}

}  // namespace report
