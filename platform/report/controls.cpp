#include "platform/report/controls.h"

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

double Label::bottom(const PrintContext& ctx) const
{
    if (!enabled)
        return 0;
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
    if (frameSides != NoSide) {
        PageItem frame;
        frame.kind = PageItem::Kind::Frame;
        frame.rect = box;
        frame.sides = frameSides;
        frame.penWidth = framePen;
        frame.color = color;
        out.append(frame);
    }
    if (shown.isEmpty())
        return;
    PageItem item;
    item.kind = PageItem::Kind::Text;
    item.rect = box;
    item.font = font;
    item.alignment = int((alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
    // A wrapping label whose text fits on one line is drawn and exported as
    // that one line; a longer one carries its breaks, also inside a word
    // too long for a line.
    item.wordWrap = wordWrap && (shown.contains(QLatin1Char('\n')) || textWidth(font, shown) > width);
    item.text = item.wordWrap ? breakLines(font, shown, width) : shown;
    item.color = color;
    out.append(item);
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
    if (!enabled)
        return;
    PageItem item;
    item.color = color;
    item.penWidth = penWidth;
    const QRectF box(origin.x() + left, origin.y() + top, width, height);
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
