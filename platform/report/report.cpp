#include "platform/report/report.h"

#include <exception>

#include "platform/report/data_set.h"

namespace report {

namespace {
constexpr double kFitTolerance = 0.01;  // mm
}

// One run of prepare(): the page being filled and where the next band goes.
class Layout {
public:
    explicit Layout(Report& r) : r_(r) {}

    bool run(PreparedReport& out);

private:
    void startPage();
    void finishPage(bool last);
    bool printBand(Band* band, bool furniture);
    void printRow();
    void printSubDetail(SubDetailBand* sd);
    void endGroups(size_t fromLevel);

    Report& r_;
    PreparedReport* out_ = nullptr;
    PrintContext ctx_;
    double y_ = 0;
    bool bodyEmpty_ = true;
    std::vector<QString> keys_;
    bool rowsStarted_ = false;
};

bool Layout::run(PreparedReport& out)
{
    out_ = &out;
    out.title = r_.title;
    ctx_.now = r_.clock ? r_.clock() : QDateTime::currentDateTime();
    ctx_.reportTitle = r_.title;
    bool printReport = true;
    if (r_.beforePrint)
        r_.beforePrint(printReport);
    if (!printReport)
        return false;
    if (r_.dataSet) {
        r_.dataSet->first();
        if (r_.dataSet->eof() && !r_.printIfEmpty)
            return true;
    }
    startPage();
    if (r_.dataSet) {
        for (r_.dataSet->first(); !r_.dataSet->eof(); r_.dataSet->next())
            printRow();
    } else if (r_.onNeedData) {
        while (r_.onNeedData())
            printRow();
    } else {
        printRow();
    }
    if (rowsStarted_)
        endGroups(0);
    printBand(r_.band(BandType::Summary), false);
    finishPage(true);
    return true;
}

void Layout::startPage()
{
    const int number = int(out_->pages.size()) + 1;
    r_.pageNumber_ = number;
    ctx_.pageNumber = number;
    Page page;
    page.size = r_.page.paper;
    out_->pages.append(page);
    y_ = r_.page.topMargin;
    if (number > 1 || r_.firstPageHeader)
        printBand(r_.band(BandType::PageHeader), true);
    if (number == 1)
        printBand(r_.band(BandType::Title), true);
    printBand(r_.band(BandType::ColumnHeader), true);
    bodyEmpty_ = true;
}

void Layout::finishPage(bool last)
{
    Band* footer = r_.band(BandType::PageFooter);
    if (footer && (!last || r_.lastPageFooter)) {
        y_ = r_.page.paper.height() - r_.page.bottomMargin - footer->height;
        printBand(footer, true);
    }
}

static double footerSpace(const Report& r)
{
    const Band* footer = r.band(BandType::PageFooter);
    return footer && footer->enabled ? footer->height : 0;
}

bool Layout::printBand(Band* band, bool furniture)
{
    if (!band || !band->enabled)
        return false;
    bool print = true;
    if (band->beforePrint)
        band->beforePrint(print);
    if (print) {
        const Band::Placement placement = band->place(ctx_);
        const double h = placement.height;
        if (!furniture) {
            const double bottom = r_.page.paper.height() - r_.page.bottomMargin - footerSpace(r_);
            if (!bodyEmpty_ && (band->forceNewPage || y_ + h > bottom + kFitTolerance)) {
                finishPage(false);
                startPage();
            }
        }
        if (band->type() == BandType::Detail)
            ++ctx_.detailNumber;
        const QPointF origin(r_.page.leftMargin, y_);
        const double width = r_.bodyWidth();
        QList<PageItem>& items = out_->pages.last().items;
        if (band->color.isValid() || band->frameSides != NoSide) {
            PageItem frame;
            frame.kind = PageItem::Kind::Frame;
            frame.rect = QRectF(origin, QSizeF(width, h));
            frame.sides = band->frameSides;
            frame.penWidth = band->framePen;
            frame.fill = band->color;
            items.append(frame);
        }
        for (size_t i = 0; i < band->controls().size(); ++i) {
            const Control* c = band->controls()[i].get();
            const QPointF at = origin + QPointF(0, placement.shifts[i]);
            if (const auto* frame = dynamic_cast<const Shape*>(c); frame && placement.stretches[i] > 0)
                frame->emitStretched(at, placement.stretches[i], items);
            else
                c->emitItems(ctx_, at, width, items);
        }
        y_ += h;
        if (!furniture)
            bodyEmpty_ = false;
    }
    if (band->afterPrint)
        band->afterPrint(print);
    if (print && band->child())
        printBand(band->child(), furniture);
    return print;
}

void Layout::endGroups(size_t fromLevel)
{
    for (size_t i = r_.groups_.size(); i > fromLevel; --i)
        printBand(r_.groups_[i - 1]->footer(), false);
}

void Layout::printRow()
{
    const auto& groups = r_.groups_;
    if (!groups.empty()) {
        std::vector<QString> keys;
        keys.reserve(groups.size());
        for (GroupBand* g : groups)
            keys.push_back(g->expression ? g->expression() : QString());
        size_t level = 0;
        if (rowsStarted_) {
            while (level < keys.size() && keys[level] == keys_[level])
                ++level;
            if (level < keys.size())
                endGroups(level);
        }
        for (size_t i = level; i < groups.size(); ++i)
            printBand(groups[i], false);
        keys_ = std::move(keys);
    }
    rowsStarted_ = true;
    printBand(r_.band(BandType::Detail), false);
    for (SubDetailBand* sd : r_.subDetails_)
        printSubDetail(sd);
}

void Layout::printSubDetail(SubDetailBand* sd)
{
    if (!sd->enabled)
        return;
    bool any = false;
    auto row = [&] {
        if (!any)
            printBand(sd->header(), false);
        any = true;
        printBand(sd, false);
    };
    if (sd->dataSet) {
        for (sd->dataSet->first(); !sd->dataSet->eof(); sd->dataSet->next())
            row();
    } else if (sd->onNeedData) {
        while (sd->onNeedData())
            row();
    } else {
        row();
    }
    if (!any && sd->printIfEmpty)
        printBand(sd->header(), false);
    if (any || sd->printIfEmpty)
        printBand(sd->footer(), false);
}

Report::Report() : store_(std::make_shared<PageStore>()) {}

Report::~Report() = default;

Band* Report::addBand(BandType type, double height, const QString& name)
{
    bands_.push_back(std::make_unique<Band>(type, height, name));
    return bands_.back().get();
}

Band* Report::band(BandType type) const
{
    for (const auto& b : bands_)
        if (b->type() == type)
            return b.get();
    return nullptr;
}

GroupBand* Report::addGroup(double height, const QString& name, std::function<QString()> expression)
{
    auto g = std::make_unique<GroupBand>(height, name, std::move(expression));
    groups_.push_back(g.get());
    bands_.push_back(std::move(g));
    return groups_.back();
}

SubDetailBand* Report::addSubDetail(double height, const QString& name)
{
    auto sd = std::make_unique<SubDetailBand>(height, name);
    subDetails_.push_back(sd.get());
    bands_.push_back(std::move(sd));
    return subDetails_.back();
}

bool Report::prepare()
{
    lastError_.clear();
    PreparedReport out;
    bool printReport = false;
    try {
        printReport = Layout(*this).run(out);
    } catch (const std::exception& e) {
        lastError_ = QString::fromLocal8Bit(e.what());
    } catch (...) {
        lastError_ = QStringLiteral("erro desconhecido ao preparar o relatório");
    }
    pageNumber_ = 0;
    if (!lastError_.isEmpty())
        return false;
    if (!printReport)
        out.pages.clear();
    out.complete = true;
    store_->setPages(std::move(out));
    return printReport;
}

}  // namespace report
