#pragma once
// What a band holds: labels, system data (page number, date, time, report
// title), shapes (frames and lines) and pictures. Positions are millimetres
// from the band's top-left corner.

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QPointF>
#include <QString>

#include "platform/report/page_model.h"

namespace report {

// Facts of the moment a band prints, for system data.
struct PrintContext {
    int pageNumber = 0;
    int detailNumber = 0;  // detail rows printed so far
    QDateTime now;
    QString reportTitle;
};

class Control {
public:
    Control(QString name, double left, double top, double width, double height);
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    QString objectName;
    double left, top, width, height;
    bool enabled = true;

    // How far down the band the control reaches once its content is known;
    // a band grows to hold its stretching controls.
    virtual double bottom(const PrintContext&) const { return top + height; }
    virtual void emitItems(const PrintContext& ctx, QPointF bandOrigin, double bandWidth,
                           QList<PageItem>& out) const = 0;
};

class Label : public Control {
public:
    Label(QString name, double left, double top, QString text = {}, Font font = {});

    QString text;
    Font font;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool alignToBand = false;  // centre or right-align on the band's width
    bool autoSize = true;      // width follows the text (single line)
    bool wordWrap = false;     // break lines inside the fixed width
    bool autoStretch = false;  // with wordWrap: grow downwards to show every line
    // A text fitted into the label's box (a box of a fill-in form), when
    // above zero: set in the font's size when its lines fit the width, else
    // in the largest smaller size, in half points down to this one, at which
    // they fit, else broken into more lines at this size. The text sits vertically
    // centred in the box; one taller than the box grows it downwards, as a
    // stretching label does.
    double fitMinSize = 0;
    QColor color = Qt::black;
    quint8 frameSides = NoSide;
    double framePen = 0.2;

    void setText(const QString& t) { text = t; }
    // Whether the label may grow downwards past its designed height.
    bool stretches() const { return autoStretch || fitMinSize > 0; }
    double bottom(const PrintContext& ctx) const override;
    void emitItems(const PrintContext& ctx, QPointF bandOrigin, double bandWidth,
                   QList<PageItem>& out) const override;

protected:
    virtual QString displayText(const PrintContext&) const { return text; }

private:
    // A fitted text as it is set: its font, its lines, their height and
    // whether they are drawn wrapped.
    struct Fitted {
        Font font;
        QString text;
        double height;
        bool wraps;
    };
    // The fit of `shown`, worked out once for each text, font and box: a
    // band asks for it to place its controls and again to draw them, and a
    // caption is the same on every page.
    const Fitted& fit(const QString& shown) const;
    Fitted fitNow(const QString& shown) const;
    struct FitKey {
        QString text;
        Font font;
        double width = -1, minSize = 0;
        bool operator==(const FitKey&) const = default;
    };
    mutable FitKey fitKey_;
    mutable Fitted fitted_{};
    void appendFrame(const QRectF& box, QList<PageItem>& out) const;
    PageItem textItem(const QString& shown, const Font& f) const;
};

// A label whose text comes from the report as it prints: `prefix` followed
// by the page number, the date (dd/MM/yyyy), the time (hh:mm:ss), both, the
// report's title or the number of the detail row.
class SysData : public Label {
public:
    enum class Data { PageNumber, Date, Time, DateTime, ReportTitle, DetailNumber };
    SysData(QString name, double left, double top, Data data, QString prefix = {}, Font font = {});

    Data data;
    QString prefix;

protected:
    QString displayText(const PrintContext& ctx) const override;
};

class Shape : public Control {
public:
    enum class Kind { Rectangle, HorizontalLine, VerticalLine };
    Shape(QString name, Kind kind, double left, double top, double width, double height);

    Kind kind;
    double penWidth = 0.2;
    QColor color = Qt::black;
    QColor fill;  // rectangles; invalid means none

    void emitItems(const PrintContext& ctx, QPointF bandOrigin, double bandWidth,
                   QList<PageItem>& out) const override;
    // As emitItems, drawn `extra` mm taller: a frame around texts that grew.
    void emitStretched(QPointF bandOrigin, double extra, QList<PageItem>& out) const;
};

class Picture : public Control {
public:
    Picture(QString name, double left, double top, double width, double height, QImage image = {});

    QImage image;

    void emitItems(const PrintContext& ctx, QPointF bandOrigin, double bandWidth,
                   QList<PageItem>& out) const override;
};

}  // namespace report
