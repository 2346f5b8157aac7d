#pragma once
// A band report: its page, its bands and their handlers, and the rows it
// walks. prepare() lays every page out into the report's page store.
//
// Rows reach the bands in one of two ways:
//  - a data set: the report walks it from the first row to the last;
//  - an onNeedData handler: asked before each row whether there is another
//    one; the handlers keep the row themselves.
// With neither, the detail band prints once.
//
// Page order: page header (and its child), the title on the first page, the
// column header, then the body bands; the page footer at the bottom. A
// body band that does not fit below the last one starts a new page.

#include <functional>
#include <memory>
#include <vector>

#include <QDateTime>
#include <QSizeF>
#include <QString>

#include "platform/report/band.h"
#include "platform/report/page_store.h"

namespace report {

class DataSet;

struct PageSetup {
    QSizeF paper{210, 297};  // A4 portrait, mm
    double leftMargin = 10;
    double topMargin = 10;
    double rightMargin = 10;
    double bottomMargin = 10;
};

class Report {
public:
    Report();
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    PageSetup page;
    QString title;               // shown by SysData::Data::ReportTitle
    bool firstPageHeader = true; // the page header prints on the first page too
    bool lastPageFooter = true;  // the page footer prints on the last page too
    bool printIfEmpty = false;   // with a data set that has no row: lay out the pages anyway

    DataSet* dataSet = nullptr;
    std::function<bool()> onNeedData;
    // Runs first; setting the flag false means "no data": no page is made.
    std::function<void(bool& printReport)> beforePrint;
    // The date and time shown by the system data (tests fix it).
    std::function<QDateTime()> clock;

    // One band of each of these types: Title, PageHeader, ColumnHeader,
    // Detail, Summary, PageFooter.
    Band* addBand(BandType type, double height, const QString& name = {});
    Band* band(BandType type) const;
    // Groups nest in the order they are added, outermost first.
    GroupBand* addGroup(double height, const QString& name, std::function<QString()> expression);
    // Sub-details print after each detail row, in the order they are added.
    SubDetailBand* addSubDetail(double height, const QString& name = {});

    double bodyWidth() const { return page.paper.width() - page.leftMargin - page.rightMargin; }

    // Lays the report out and hands the pages to the store. Answers the
    // before-print flag (false: no data, the store then holds no page), or
    // false with lastError() set when a handler threw (the store keeps its
    // pages).
    bool prepare();
    QString lastError() const { return lastError_; }

    std::shared_ptr<PageStore> store() const { return store_; }

    // During prepare(): the page being laid out (1-based).
    int pageNumber() const { return pageNumber_; }

private:
    friend class Layout;
    std::vector<std::unique_ptr<Band>> bands_;
    std::vector<GroupBand*> groups_;
    std::vector<SubDetailBand*> subDetails_;
    std::shared_ptr<PageStore> store_;
    QString lastError_;
    int pageNumber_ = 0;
};

}  // namespace report
