#include "platform/report/controls.h"

#include <algorithm>

#include <QStringList>

#include "platform/report/fonts.h"

namespace report {

Control::Control(QString name, double l, double t, double w, double h)
    : objectName(std::move(name)), left(l), top(t), width(w), height(h)
{
}

Label::Label(QString name, double l, double t, QString txt, Font f)
    : Control(std::move(name), l, t, 0, 0), text(std::move(txt)), font(std::move(f))
{
    height = lineHeight(font);
}

const Label::Fitted& Label::fit(const QString& shown) const
{
    FitKey key{shown, font, width, fitMinSize};
    if (!(key == fitKey_)) {
        fitted_ = fitNow(shown);
        fitKey_ = std::move(key);
    }
    return fitted_;
}

Label::Fitted Label::fitNow(const QString& shown) const
{
    const QStringList lines = shown.split(QLatin1Char('\n'));
    Font f = font;
    for (double size = font.size; size >= fitMinSize - 1e-9; size -= 0.5) {
        f.size = size;
        if (std::all_of(lines.cbegin(), lines.cend(), [&](const QString& l) { return textWidth(f, l) <= width; }))
            return {f, shown, wrappedHeight(f, shown, width), lines.size() > 1};
    }
    f.size = std::min(font.size, fitMinSize);
    const QString broken = breakLines(f, shown, width);
    return {f, broken, wrappedHeight(f, shown, width),
            broken.contains(QLatin1Char('\n')) || textWidth(f, broken) > width};
}

double Label::bottom(const PrintContext& ctx) const
{
    if (!enabled)
        return 0;
    if (fitMinSize > 0)
        return top + std::max(height, fit(displayText(ctx)).height);
    if (wordWrap && autoStretch)
        return top + std::max(height, wrappedHeight(font, displayText(ctx), width));
    return top + (autoSize && !wordWrap ? lineHeight(font) : height);
}

void Label::emitItems(const PrintContext& ctx, QPointF origin, double bandWidth,
                      QList<PageItem>& out) const
{
    if (!enabled)
        return;
    const QString shown = displayText(ctx);
    // The box the text sits in, relative to the band: the designed box, or
    // for a label sized by its text, the text's own extent (grown out of the
    // designed box on the side its alignment leaves free).
    double x = left, w = width, h = height;
    if (fitMinSize > 0) {
        // The frame is the box; the text block sits in its middle.
        const Fitted& fitted = fit(shown);
        const QRectF box(origin.x() + x, origin.y() + top, w, std::max(h, fitted.height));
        appendFrame(box, out);
        if (shown.isEmpty())
            return;
        PageItem item = textItem(fitted.text, fitted.font);
        item.rect = QRectF(box.left(), box.top() + (box.height() - fitted.height) / 2, w, fitted.height);
        item.wordWrap = fitted.wraps;
        out.append(item);
        return;
    }
    if (wordWrap) {
        if (autoStretch)
            h = std::max(height, wrappedHeight(font, shown, width));
    } else if (alignToBand) {
        x = 0;
        w = bandWidth;
        if (autoSize)
            h = lineHeight(font);
    } else if (autoSize) {
        const double needed = textWidth(font, shown);
        h = lineHeight(font);
        if (needed > width) {
            w = needed;
            if (alignment & Qt::AlignHCenter)
                x = left + (width - needed) / 2;
            else if (alignment & Qt::AlignRight)
                x = left + width - needed;
        }
    }
    const QRectF box(origin.x() + x, origin.y() + top, w, h);
    appendFrame(box, out);
    if (shown.isEmpty())
        return;
    // A wrapping label whose text fits on one line is drawn and exported as
    // that one line; a longer one carries its breaks, also inside a word
    // too long for a line.
    const bool wraps = wordWrap && (shown.contains(QLatin1Char('\n')) || textWidth(font, shown) > width);
    PageItem item = textItem(wraps ? breakLines(font, shown, width) : shown, font);
    item.rect = box;
    item.wordWrap = wraps;
    out.append(item);
}

void Label::appendFrame(const QRectF& box, QList<PageItem>& out) const
{
    if (frameSides == NoSide)
        return;
    PageItem frame;
    frame.kind = PageItem::Kind::Frame;
    frame.rect = box;
    frame.sides = frameSides;
    frame.penWidth = framePen;
    frame.color = color;
    out.append(frame);
}

PageItem Label::textItem(const QString& shown, const Font& f) const
{
    PageItem item;
    item.kind = PageItem::Kind::Text;
    item.font = f;
    item.alignment = int((alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
    item.text = shown;
    item.color = color;
    return item;
}

SysData::SysData(QString name, double l, double t, Data d, QString p, Font f)
    : Label(std::move(name), l, t, {}, std::move(f)), data(d), prefix(std::move(p))
{
}

QString SysData::displayText(const PrintContext& ctx) const
{
    switch (data) {
    case Data::PageNumber:
        return prefix + QString::number(ctx.pageNumber);
    case Data::Date:
        return prefix + ctx.now.toString(QStringLiteral("dd/MM/yyyy"));
    case Data::Time:
        return prefix + ctx.now.toString(QStringLiteral("hh:mm:ss"));
    case Data::DateTime:
        return prefix + ctx.now.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    case Data::ReportTitle:
        return prefix + ctx.reportTitle;
    case Data::DetailNumber:
        return prefix + QString::number(ctx.detailNumber);
    }
    return prefix;
}

Shape::Shape(QString name, Kind k, double l, double t, double w, double h)
    : Control(std::move(name), l, t, w, h), kind(k)
{
}

void Shape::emitItems(const PrintContext&, QPointF origin, double, QList<PageItem>& out) const
{
    emitStretched(origin, 0, out);
}

void Shape::emitStretched(QPointF origin, double extra, QList<PageItem>& out) const
{
    if (!enabled)
        return;
    PageItem item;
    item.color = color;
    item.penWidth = penWidth;
    const QRectF box(origin.x() + left, origin.y() + top, width, height + extra);
    switch (kind) {
    case Kind::Rectangle:
        item.kind = PageItem::Kind::Frame;
        item.rect = box;
        item.sides = AllSides;
        item.fill = fill;
        break;
    case Kind::HorizontalLine:
        item.kind = PageItem::Kind::Line;
        item.rect = QRectF(QPointF(box.left(), box.center().y()), QPointF(box.right(), box.center().y()));
        break;
    case Kind::VerticalLine:
        item.kind = PageItem::Kind::Line;
        item.rect = QRectF(QPointF(box.center().x(), box.top()), QPointF(box.center().x(), box.bottom()));
        break;
    }
    out.append(item);
}

Picture::Picture(QString name, double l, double t, double w, double h, QImage img)
    : Control(std::move(name), l, t, w, h), image(std::move(img))
{
}

void Picture::emitItems(const PrintContext&, QPointF origin, double, QList<PageItem>& out) const
{
    if (!enabled || image.isNull())
        return;
    PageItem item;
    item.kind = PageItem::Kind::Picture;
    item.rect = QRectF(origin.x() + left, origin.y() + top, width, height);
    item.picture = image;
    out.append(item);
}

}  // namespace report
