#pragma once
// Fonts of the report pages. Layouts are designed for Arial, Times New Roman
// and Courier New; they are drawn with the metric-compatible Liberation
// families, named explicitly so that every machine lays out the same lines.
// Measurements and drawing use one logical unit of 1/100 mm, so that a
// font's size does not depend on the resolution of the device.

#include <QFont>

#include "platform/report/page_model.h"

namespace report {

inline constexpr double kUnitsPerMm = 100.0;

// The font as drawn in logical units of 1/100 mm.
QFont drawingFont(const Font& font);
// The family actually drawn for a designed family name.
QString drawnFamily(const QString& designed);

// Width of one line of text, in mm.
double textWidth(const Font& font, const QString& text);
// Height of one line, in mm.
double lineHeight(const Font& font);
// The text with line breaks ("\n") where it must break to fit `width` mm:
// at word boundaries, and inside a word too long for a line of its own. A
// text that word wrapping alone fits comes back unchanged.
QString breakLines(const Font& font, const QString& text, double width);
// Height of the text broken into lines by breakLines() to fit `width` mm.
double wrappedHeight(const Font& font, const QString& text, double width);

}  // namespace report
