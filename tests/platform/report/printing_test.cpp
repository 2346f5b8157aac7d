// Printing answers whether the pages reached a printer that took them: a
// device that cannot be opened, output that went nowhere, and a print
// system that refuses before or after the pages are all failures with a
// cause, and nothing is sent to a printer that was refused beforehand.
#include <gtest/gtest.h>

#include <QPrinter>
#include <QTemporaryDir>

#include "platform/report/print_system_double.h"
#include "platform/report/renderer.h"

using namespace report;

namespace {

// Sends one two-page report through printPages for each row of a case table, with a
// PrintSystemDouble set up from that row. It then checks the return value, the error text, the
// paused queue's name and the output file. SystemGuard installs the double before the printer is
// used and withdraws it when the iteration ends, so one row's refusals do not reach the next.
PreparedReport twoPages()
{
    PreparedReport r;
    r.title = QStringLiteral("Teste");
    for (const char* text : {"primeira", "segunda"}) {
        Page page;
        PageItem it;
        it.kind = PageItem::Kind::Text;
        it.rect = QRectF(10, 10, 80, 6);
        it.text = QString::fromLatin1(text);
        page.items.append(it);
        r.pages.append(page);
    }
    r.complete = true;
    return r;
}

// Holds a shared pointer to the installed double, so a test can still set its fields after handing
// it over. The destructor withdraws it however the scope is left.
struct SystemGuard {
    std::shared_ptr<testsupport::PrintSystemDouble> system = std::make_shared<testsupport::PrintSystemDouble>();
    SystemGuard() { setPrintSystem(system); }
    ~SystemGuard() { setPrintSystem(nullptr); }
};

}  // namespace

TEST(Printing, OnlyAJobThePrinterTookCountsAsPrinted)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Queues as the print system reports them: paused (it holds the job
    // until it is resumed) and refusing jobs.
    cups::QueueState pausada{true, QStringLiteral("laser"), true, true, QStringLiteral("Paused")};
    cups::QueueState recusando{true, QStringLiteral("laser"), false, false, QStringLiteral("Rejecting Jobs")};
    // Paused and refusing at once: refusal wins, so pausedQueue must answer empty. With no reason
    // text, the error ends in a plain full stop instead of "(Rejecting Jobs).".
    cups::QueueState pausadaERecusando{true, QStringLiteral("laser"), false, true, {}};
    const QString recusa = QStringLiteral("a fila \"laser\" não está aceitando trabalhos");
    // `printed` and `sent` differ for the job the system did not take: jobRefusal answers after
    // the pages are written, so the file has content though printing failed. An empty `error` in a
    // failing row means that any non-empty text will do.
    const struct Caso {
        const char* name;
        QString output;
        bool gone;
        QString refusesJobs, refusedJob;
        cups::QueueState queue;
        bool printed, sent;
        QString error, paused;
    } casos[] = {
        {"a printer that takes the job", dir.filePath("bom.pdf"), false, {}, {}, {}, true, true, {}, {}},
        {"a device that cannot be opened", dir.filePath("nao/existe/x.pdf"), false, {}, {}, {}, false, false, {}, {}},
        {"output that goes nowhere", QStringLiteral("/dev/full"), false, {}, {}, {}, false, false, {}, {}},
        {"a printer removed since it was chosen", dir.filePath("removida.pdf"), true, {}, {}, {}, false, false, {}, {}},
        {"a queue that takes no job now", dir.filePath("parada.pdf"), false, "a fila não aceita trabalhos.", {}, {},
         false, false, "a fila não aceita trabalhos.", {}},
        {"a job the system did not take", dir.filePath("recusado.pdf"), false, {}, "trabalho recusado.", {}, false,
         true, "trabalho recusado.", {}},
        {"a paused queue holds the job", dir.filePath("pausada.pdf"), false, {}, {}, pausada, true, true, {}, "laser"},
        {"a queue refusing jobs", dir.filePath("recusando.pdf"), false, {}, {}, recusando, false, false,
         recusa + " (Rejecting Jobs).", {}},
        {"a paused queue refusing jobs", dir.filePath("ambas.pdf"), false, {}, {}, pausadaERecusando, false, false,
         recusa + ".", {}},
    };
    const PreparedReport pages = twoPages();
    for (const Caso& c : casos) {
        SystemGuard guard;
        // The double knows a removed printer by its output file name, so this must equal the name
        // given to setOutputFileName below.
        if (c.gone)
            guard.system->removed = {c.output};
        guard.system->refusesJobs = c.refusesJobs;
        guard.system->refusedJob = c.refusedJob;
        guard.system->queue = c.queue;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(c.output);
        QString error;
        EXPECT_EQ(printPages(printer, pages, 1, 2, &error), c.printed) << c.name;
        EXPECT_EQ(error.isEmpty(), c.printed) << c.name << ": " << error.toStdString();
        if (!c.error.isEmpty()) {
            EXPECT_EQ(error, c.error) << c.name;
        }
        EXPECT_EQ(printSystem().pausedQueue(printer), c.paused) << c.name;
        // /dev/full can be opened but fails every write for lack of space. It is a device, so its
        // size tells nothing about what was sent.
        if (c.output != QLatin1String("/dev/full")) {
            // QFileInfo gives size 0 for a missing file, so a refused row passes whether no file
            // or an empty one is there.
            EXPECT_EQ(QFileInfo(c.output).size() > 0, c.sent) << c.name;
        }
    }
}
