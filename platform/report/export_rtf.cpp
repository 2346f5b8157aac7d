#include <cmath>

#include "platform/report/exporters.h"
#include "platform/report/fonts.h"
#include "platform/report/text_lines.h"

namespace report {

namespace {

int twips(double mm) { return int(std::lround(mm * 1440.0 / 25.4)); }

int fontIndex(const Font& f)
{
    const QString drawn = drawnFamily(f.family);
    if (drawn == u"Liberation Serif")
        return 1;
    if (drawn == u"Liberation Mono")
        return 2;
    return 0;
}

QByteArray escaped(const QString& text)
{
    QByteArray out;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\' || u == u'{' || u == u'}') {
            out += '\\';
            out += char(u);
        } else if (u == u'\n' || u == u'\r') {
            out += "\\line ";
        } else if (u == u'\t') {
            out += "\\tab ";
        } else if (u < 0x80) {
            out += char(u);
        } else {
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
    return out;
}

}  // namespace

QByteArray rtfExport(const PreparedReport& report)
{
    const double origin = textOrigin(report);
    QByteArray out =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\n"
        "{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New Roman;}{\\f2\\fmodern Courier New;}}\n";
    const QSizeF paper = report.pages.isEmpty() ? QSizeF(210, 297) : report.pages.first().size;
    const int margin = twips(std::min(origin, 20.0));
    out += "\\paperw" + QByteArray::number(twips(paper.width())) + "\\paperh" +
           QByteArray::number(twips(paper.height())) + "\\margl" + QByteArray::number(margin) + "\\margr" +
           QByteArray::number(margin) + "\\margt" + QByteArray::number(margin) + "\\margb" +
           QByteArray::number(margin) + "\n";
    for (qsizetype p = 0; p < report.pages.size(); ++p) {
        if (p > 0)
            out += "\\page\n";
        for (const TextLine& line : textLines(report.pages[p])) {
            QByteArray stops, body;
            int lastStop = -1;
            for (const PageItem* it : line.items) {
                // A tab stop where the text starts (right- and centre-aligned
                // texts are anchored at their right edge or centre).
                QByteArray kind;
                double at = textLeft(*it) - origin;
                if (!it->wordWrap && (it->alignment & Qt::AlignRight)) {
                    kind = "\\tqr";
                    at = it->rect.right() - origin;
                } else if (!it->wordWrap && (it->alignment & Qt::AlignHCenter)) {
                    kind = "\\tqc";
                    at = it->rect.center().x() - origin;
                }
                const int stop = twips(std::max(0.0, at));
                if (stop > lastStop && stop > 0) {
                    stops += kind + "\\tx" + QByteArray::number(stop);
                    lastStop = stop;
                    body += "\\tab";
                } else if (!body.isEmpty()) {
                    body += "\\tab";
                }
                body += "{\\f" + QByteArray::number(fontIndex(it->font)) + "\\fs" +
                        QByteArray::number(int(std::lround(it->font.size * 2))) + (it->font.bold ? "\\b" : "") +
                        (it->font.italic ? "\\i" : "") + (it->font.underline ? "\\ul" : "") + ' ' +
                        escaped(it->text) + '}';
            }
            out += "\\pard\\plain" + stops + ' ' + body + "\\par\n";
        }
    }
    out += "}\n";
    return out;
}

}  // namespace report
