#pragma once
// The prepared-pages model: what a report looks like once its bands have
// been laid out. Every position is in millimetres from the paper's top-left
// corner. The preview, the printer, the PDF writer, the saved-report file
// and the exporters all read this and nothing else.

#include <QColor>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace report {

struct Font {
    QString family = QStringLiteral("Arial");
    double size = 10;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const Font&) const = default;
};

// Sides of a frame, combinable.
enum Side : quint8 { NoSide = 0, LeftSide = 1, TopSide = 2, RightSide = 4, BottomSide = 8, AllSides = 15 };

struct PageItem {
    enum class Kind : quint8 { Text = 0, Line = 1, Frame = 2, Picture = 3 };

    Kind kind = Kind::Text;
    // Text box, frame or picture area. A line runs from rect.topLeft() to
    // rect.bottomRight().
    QRectF rect;
    QString text;
    Font font;
    int alignment = Qt::AlignLeft | Qt::AlignTop;  // Qt::Alignment bits
    bool wordWrap = false;
    QColor color = Qt::black;  // text, line and frame colour
    quint8 sides = NoSide;     // frames
    double penWidth = 0.2;     // lines and frames, mm
    QColor fill;               // frames; invalid means no fill
    QImage picture;

    bool operator==(const PageItem&) const = default;
};

struct Page {
    QSizeF size{210, 297};  // A4 portrait
    QList<PageItem> items;

    bool operator==(const Page&) const = default;
};

struct PreparedReport {
    QString title;
    QList<Page> pages;
    // False while a preparation is under way or after it was abandoned; a
    // saved-report file is written only from complete pages.
    bool complete = false;

    bool operator==(const PreparedReport&) const = default;
    // All texts of one page in reading order (top to bottom, left to right).
    QStringList pageTexts(int page) const;
};

// Design pixels (96 per inch) to millimetres, for layouts given in pixels.
constexpr double px(double pixels) { return pixels * 25.4 / 96.0; }

}  // namespace report
