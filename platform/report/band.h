#pragma once
// Bands: horizontal strips of a report page that print as a whole. Each
// band may refuse to print from its beforePrint handler, learns from
// afterPrint whether it printed, and may carry one child band that prints
// right after it (a page header's child repeats the column headings on
// every page).

#include <functional>
#include <memory>
#include <vector>

#include <QString>

#include "platform/report/controls.h"

namespace report {

class DataSet;

enum class BandType {
    Title,         // once, at the top of the first page
    PageHeader,    // top of every page
    ColumnHeader,  // under the page header, every page
    Detail,        // once per row
    SubDetail,     // rows of its own after each detail row
    GroupHeader,   // when its group's key changes
    GroupFooter,   // when its group ends
    Summary,       // once, after the last row
    PageFooter,    // bottom of every page
    Child,         // right after its parent band
};

class Band {
public:
    Band(BandType type, double height, QString name = {});
    virtual ~Band();
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    BandType type() const { return type_; }

    QString objectName;
    double height;              // mm, at least; stretching labels make it grow
    bool enabled = true;
    bool forceNewPage = false;  // start a new page unless this page's body is still empty
    quint8 frameSides = NoSide;
    double framePen = 0.2;
    QColor color;               // fill; invalid means none

    // Called before the band prints; setting the flag false skips it.
    std::function<void(bool& print)> beforePrint;
    // Called after the band printed or was skipped.
    std::function<void(bool printed)> afterPrint;

    Label* addLabel(const QString& name, double left, double top, const QString& text = {},
                    const Font& font = {});
    SysData* addSysData(const QString& name, double left, double top, SysData::Data data,
                        const QString& prefix = {}, const Font& font = {});
    Shape* addShape(const QString& name, Shape::Kind kind, double left, double top, double width,
                    double height);
    Picture* addPicture(const QString& name, double left, double top, double width, double height,
                        const QImage& image = {});
    template <class C>
    C* add(std::unique_ptr<C> control)
    {
        C* raw = control.get();
        controls_.push_back(std::move(control));
        return raw;
    }

    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }
    Control* findControl(const QString& name) const;

    // The band printed right after this one (created on first call).
    Band* addChild(double height, const QString& name = {});
    Band* child() const { return child_.get(); }

    // Where the band's contents go when it prints now: its height, and how
    // far each control (in the order of controls()) moves down. A label
    // that stretches pushes every control that starts at or below its
    // designed bottom down by its growth, so that the lines under a wrapped
    // text follow it instead of being overprinted; a frame around it grows
    // as much, and so does the band.
    struct Placement {
        double height;
        std::vector<double> shifts;
        std::vector<double> stretches;  // how much taller each frame is drawn
    };
    Placement place(const PrintContext& ctx) const;
    // Height this band takes when printed now.
    double printedHeight(const PrintContext& ctx) const;

private:
    BandType type_;
    std::vector<std::unique_ptr<Control>> controls_;
    std::unique_ptr<Band> child_;
};

// A group header prints whenever the value of its expression differs from
// the value at the previous row (and before the first row); its footer, if
// any, prints when the group ends: before the next group's header (the next
// row is then already the current one) and after the last row.
class GroupBand : public Band {
public:
    GroupBand(double height, QString name, std::function<QString()> expression);

    std::function<QString()> expression;
    Band* addFooter(double height, const QString& name = {});
    Band* footer() const { return footer_.get(); }

private:
    std::unique_ptr<Band> footer_;
};

// Rows of their own after each detail row: from a data set that the master's
// handlers reposition, or from an onNeedData handler answering whether there
// is another row. Without either, it prints once per detail row.
class SubDetailBand : public Band {
public:
    SubDetailBand(double height, QString name);

    DataSet* dataSet = nullptr;
    std::function<bool()> onNeedData;
    bool printIfEmpty = true;  // header and footer print also without rows

    Band* addHeader(double height, const QString& name = {});
    Band* addFooter(double height, const QString& name = {});
    Band* header() const { return header_.get(); }
    Band* footer() const { return footer_.get(); }

private:
    std::unique_ptr<Band> header_;
    std::unique_ptr<Band> footer_;
};

}  // namespace report
