#pragma once
// A print system that refuses what a test tells it to: printers that are
// gone (named by their output file, since test printers write PDF files),
// a printer that takes no job now, a job handed over that was not taken;
// and that answers for the test printer's queue the state a test gives it
// (paused, refusing jobs). Everything else it answers as the workstation's
// does.

#include <QPrinter>
#include <QStringList>

#include "platform/report/printer_access.h"

namespace testsupport {

class PrintSystemDouble : public report::PrintSystem {
public:
    QStringList removed;
    QString refusesJobs;
    QString refusedJob;
    report::cups::QueueState queue;  // the printer's queue, when `queue.known`

    bool installed(const QPrinter& printer) const override
    {
        return !removed.contains(printer.outputFileName()) && PrintSystem::installed(printer);
    }
    report::cups::QueueState queueState(const QPrinter& printer) const override
    {
        return queue.known ? queue : PrintSystem::queueState(printer);
    }
    QString refusal(const QPrinter& printer) const override
    {
        return refusesJobs.isEmpty() ? PrintSystem::refusal(printer) : refusesJobs;
    }
    QString jobRefusal(const QPrinter& printer) const override
    {
        return refusedJob.isEmpty() ? PrintSystem::jobRefusal(printer) : refusedJob;
    }
};

}  // namespace testsupport
