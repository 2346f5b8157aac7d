#include "platform/report/text_lines.h"

#include <algorithm>

#include "platform/report/fonts.h"

namespace report {

namespace {
// Texts of one band row start at the same height; different fonts on one
// row may be set a little apart.
constexpr double kSameLine = 1.5;  // mm
}  // namespace

double textLeft(const PageItem& item)
{
    if (item.wordWrap)
        return item.rect.left();
    const double w = textWidth(item.font, item.text);
    if (item.alignment & Qt::AlignHCenter)
        return item.rect.center().x() - w / 2;
    if (item.alignment & Qt::AlignRight)
        return item.rect.right() - w;
    return item.rect.left();
}

QList<TextLine> textLines(const Page& page)
{
    QList<const PageItem*> texts;
    for (const PageItem& it : page.items)
        if (it.kind == PageItem::Kind::Text && !it.text.isEmpty())
            texts.append(&it);
    std::stable_sort(texts.begin(), texts.end(), [](const PageItem* a, const PageItem* b) {
        return a->rect.top() < b->rect.top();
    });
    QList<TextLine> lines;
    for (const PageItem* it : texts) {
        if (lines.isEmpty() || it->rect.top() > lines.last().top + kSameLine)
            lines.append(TextLine{it->rect.top(), {}});
        lines.last().items.append(it);
    }
    for (TextLine& line : lines)
        std::stable_sort(line.items.begin(), line.items.end(), [](const PageItem* a, const PageItem* b) {
            return textLeft(*a) < textLeft(*b);
        });
    return lines;
}

double textOrigin(const PreparedReport& report)
{
    double origin = -1;
    for (const Page& page : report.pages)
        for (const PageItem& it : page.items)
            if (it.kind == PageItem::Kind::Text && !it.text.isEmpty()) {
                const double left = std::max(0.0, textLeft(it));
                if (origin < 0 || left < origin)
                    origin = left;
            }
    return std::max(origin, 0.0);
}

QStringList PreparedReport::pageTexts(int page) const
{
    QStringList out;
    if (page < 0 || page >= pages.size())
        return out;
    for (const TextLine& line : textLines(pages[page]))
        for (const PageItem* it : line.items)
            out.append(it->text);
    return out;
}

}  // namespace report
