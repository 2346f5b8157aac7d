#include "platform/report/fonts.h"

#include <QFontMetricsF>
#include <QHash>
#include <memory>
#include <vector>
#include <QTextLayout>

#include <cmath>

namespace report {

QString drawnFamily(const QString& designed)
{
    const QString f = designed.trimmed().toLower();
    if (f == u"times new roman" || f == u"times" || f == u"liberation serif")
        return QStringLiteral("Liberation Serif");
    if (f == u"courier new" || f == u"courier" || f == u"liberation mono")
        return QStringLiteral("Liberation Mono");
    return QStringLiteral("Liberation Sans");
}

QFont drawingFont(const Font& font)
{
    QFont f(drawnFamily(font.family));
    f.setPixelSize(std::max(1, int(std::lround(font.size * 25.4 / 72.0 * kUnitsPerMm))));
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

namespace {

// A font's metrics and the widths of the texts already measured in it. A
// report measures the same texts again and again (a caption on every
// page, a value both to place its band and to draw it, a fitted value at
// each size it tries), and each measurement shapes the text anew.
struct Measured {
    explicit Measured(const Font& font) : metrics(drawingFont(font)) {}
    QFontMetricsF metrics;
    QHash<QString, qreal> widths;  // logical units
};

// Past this many texts in one font the widths start over: a long list
// measures many texts that never come back.
constexpr qsizetype kWidthsKept = 8192;

// Metrics are asked for many times (several times for every cell of a
// list) with few distinct fonts: a short list, the last one used first.
Measured& measured(const Font& font)
{
    static thread_local std::vector<std::pair<Font, std::unique_ptr<Measured>>> cache;
    for (size_t i = 0; i < cache.size(); ++i)
        if (cache[i].first == font) {
            if (i > 0)
                std::swap(cache[i], cache[0]);
            return *cache[0].second;
        }
    cache.emplace_back(font, std::make_unique<Measured>(font));
    std::swap(cache.back(), cache.front());
    return *cache.front().second;
}

const QFontMetricsF& metrics(const Font& font)
{
    return measured(font).metrics;
}

}  // namespace

double textWidth(const Font& font, const QString& text)
{
    Measured& m = measured(font);
    if (const auto it = m.widths.constFind(text); it != m.widths.cend())
        return *it / kUnitsPerMm;
    if (m.widths.size() >= kWidthsKept)
        m.widths.clear();
    const qreal units = m.metrics.horizontalAdvance(text);
    m.widths.insert(text, units);
    return units / kUnitsPerMm;
}

double lineHeight(const Font& font)
{
    return metrics(font).height() / kUnitsPerMm;
}

namespace {

// The lines of one paragraph laid out at `width` (logical units) in `mode`.
QStringList layoutLines(const QFont& f, const QString& paragraph, double width, QTextOption::WrapMode mode,
                        bool* tooWide)
{
    QTextLayout layout(paragraph, f);
    QTextOption option;
    option.setWrapMode(mode);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (tooWide && line.naturalTextWidth() > width)
            *tooWide = true;
        lines << paragraph.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
}

}  // namespace

QString breakLines(const Font& font, const QString& text, double width)
{
    // Most texts fit on their line: no layout for them.
    if (!text.contains(QLatin1Char('\n')) && textWidth(font, text) <= width)
        return text;
    const QFont f = drawingFont(font);
    const double units = width * kUnitsPerMm;
    bool tooWide = false;
    for (const QString& paragraph : text.split(QLatin1Char('\n')))
        layoutLines(f, paragraph, units, QTextOption::WordWrap, &tooWide);
    if (!tooWide)
        return text;
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n')))
        for (const QString& line : layoutLines(f, paragraph, units, QTextOption::WrapAtWordBoundaryOrAnywhere, nullptr))
            lines << line.trimmed();
    return lines.join(QLatin1Char('\n'));
}

double wrappedHeight(const Font& font, const QString& text, double width)
{
    if (text.isEmpty() || (!text.contains(QLatin1Char('\n')) && textWidth(font, text) <= width))
        return lineHeight(font);
    const QRectF r = metrics(font).boundingRect(QRectF(0, 0, width * kUnitsPerMm, 1e9),
                                                Qt::TextWordWrap, breakLines(font, text, width));
    return std::max(r.height(), metrics(font).height()) / kUnitsPerMm;
}

}  // namespace report
