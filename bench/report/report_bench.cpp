// Prepares a list report of about 500 pages and renders it to PDF; prints
// pages per second for each step. Run by hand:
//   build/bin/report_bench [output.pdf]
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

#include "platform/report/renderer.h"
#include "sample_list_report.h"

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString pdf = argc > 1 ? QString::fromLocal8Bit(argv[1]) : dir.filePath(QStringLiteral("bench.pdf"));

    // About 57 rows fit a page under the header; a group per third.
    reports::SampleListReport report(reports::ListReport::RowStyle::FetchOnNeed, reports::sampleRows(28400));
    QElapsedTimer timer;
    timer.start();
    report.QuickRep1.prepare();
    const double prepareSeconds = timer.nsecsElapsed() / 1e9;
    const auto pages = report.QuickRep1.store()->pages();
    const int count = int(pages->pages.size());

    timer.restart();
    QString error;
    if (!report::writePdf(*pages, pdf, &error)) {
        std::fprintf(stderr, "PDF failed: %s\n", qPrintable(error));
        return 1;
    }
    const double renderSeconds = timer.nsecsElapsed() / 1e9;

    std::printf("pages: %d\n", count);
    std::printf("prepare: %.3f s, %.0f pages/s\n", prepareSeconds, count / prepareSeconds);
    std::printf("render to PDF: %.3f s, %.0f pages/s\n", renderSeconds, count / renderSeconds);
    std::printf("total: %.0f pages/s\n", count / (prepareSeconds + renderSeconds));
    return 0;
}
