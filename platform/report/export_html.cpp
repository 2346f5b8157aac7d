#include <QBuffer>

#include "platform/report/exporters.h"
#include "platform/report/fonts.h"

namespace report {

namespace {

QString mm(double v) { return QString::number(v, 'f', 2) + QLatin1String("mm"); }

QString cssColor(const QColor& c) { return c.name(QColor::HexRgb); }

QString box(const QRectF& r)
{
    return QStringLiteral("left:%1;top:%2;width:%3;height:%4")
        .arg(mm(r.left()), mm(r.top()), mm(r.width()), mm(r.height()));
}

QString fontCss(const Font& f)
{
    QString family = f.family;
    family.remove(QLatin1Char('\''));
    const QString drawn = drawnFamily(f.family);
    const QString generic = drawn.endsWith(u"Serif") ? QStringLiteral("serif")
                            : drawn.endsWith(u"Mono") ? QStringLiteral("monospace")
                                                      : QStringLiteral("sans-serif");
    return QStringLiteral("font:%1%2%3pt '%4','%5',%6%7")
        .arg(f.italic ? QStringLiteral("italic ") : QString(), f.bold ? QStringLiteral("bold ") : QString(),
             QString::number(f.size, 'g', 4), family, drawn, generic,
             f.underline ? QStringLiteral(";text-decoration:underline") : QString());
}

QString itemHtml(const PageItem& it)
{
    switch (it.kind) {
    case PageItem::Kind::Text: {
        const QString align = it.alignment & Qt::AlignHCenter ? QStringLiteral("center")
                              : it.alignment & Qt::AlignRight ? QStringLiteral("right")
                                                              : QStringLiteral("left");
        return QStringLiteral("<div style=\"%1;%2;color:%3;text-align:%4%5\">%6</div>")
            .arg(box(it.rect), fontCss(it.font), cssColor(it.color), align,
                 it.wordWrap ? QStringLiteral(";white-space:pre-wrap") : QString(), it.text.toHtmlEscaped());
    }
    case PageItem::Kind::Line: {
        const QRectF r = it.rect.normalized();
        const bool horizontal = r.height() < r.width();
        return QStringLiteral("<div style=\"%1;border-%2:%3 solid %4\"></div>")
            .arg(box(horizontal ? QRectF(r.left(), r.top(), r.width(), 0) : QRectF(r.left(), r.top(), 0, r.height())),
                 horizontal ? QStringLiteral("top") : QStringLiteral("left"), mm(it.penWidth), cssColor(it.color));
    }
    case PageItem::Kind::Frame: {
        QString css = box(it.rect) + QStringLiteral(";box-sizing:border-box");
        const QString border = QStringLiteral(":%1 solid %2").arg(mm(it.penWidth), cssColor(it.color));
        if (it.sides & LeftSide)
            css += QStringLiteral(";border-left") + border;
        if (it.sides & TopSide)
            css += QStringLiteral(";border-top") + border;
        if (it.sides & RightSide)
            css += QStringLiteral(";border-right") + border;
        if (it.sides & BottomSide)
            css += QStringLiteral(";border-bottom") + border;
        if (it.fill.isValid())
            css += QStringLiteral(";background:") + cssColor(it.fill);
        return QStringLiteral("<div style=\"%1\"></div>").arg(css);
    }
    case PageItem::Kind::Picture: {
        QByteArray png;
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        it.picture.save(&buf, "PNG");
        return QStringLiteral("<img style=\"%1\" alt=\"\" src=\"data:image/png;base64,%2\">")
            .arg(box(it.rect), QString::fromLatin1(png.toBase64()));
    }
    }
    return {};
}

}  // namespace

QByteArray htmlExport(const PreparedReport& report)
{
    QString out = QStringLiteral(
                      "<!DOCTYPE html>\n<html lang=\"pt-BR\">\n<head>\n<meta charset=\"utf-8\">\n"
                      "<title>%1</title>\n<style>\n"
                      "body{background:#808080;margin:0;padding:8px}\n"
                      ".page{position:relative;background:#ffffff;margin:0 auto 8px auto;overflow:hidden}\n"
                      ".page div,.page img{position:absolute;margin:0;padding:0;white-space:pre;line-height:1.15}\n"
                      "</style>\n</head>\n<body>\n")
                      .arg(report.title.toHtmlEscaped());
    for (const Page& page : report.pages) {
        out += QStringLiteral("<div class=\"page\" style=\"width:%1;height:%2\">\n")
                   .arg(mm(page.size.width()), mm(page.size.height()));
        for (const PageItem& it : page.items)
            out += itemHtml(it) + QLatin1Char('\n');
        out += QLatin1String("</div>\n");
    }
    out += QLatin1String("</body>\n</html>\n");
    return out.toUtf8();
}

}  // namespace report
