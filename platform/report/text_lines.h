#pragma once
// Reading order of a page's texts: the texts whose tops lie within a small
// distance of each other form one line (one band row), ordered left to right.
// The text, spreadsheet and word-processor exports and the tests read pages
// this way.

#include <QList>

#include "platform/report/page_model.h"

namespace report {

struct TextLine {
    double top = 0;                     // mm, top of the line's first text
    QList<const PageItem*> items;       // text items, left to right
};

QList<TextLine> textLines(const Page& page);

// Where the text of an item starts on the page, after its alignment in its
// box (mm). Centred and right-aligned texts start inside their box.
double textLeft(const PageItem& item);

// The leftmost place where any text of the report starts (mm); the
// exports measure columns from there.
double textOrigin(const PreparedReport& report);

}  // namespace report
