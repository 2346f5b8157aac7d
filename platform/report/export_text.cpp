#include <cmath>

#include "platform/report/exporters.h"
#include "platform/report/fonts.h"
#include "platform/report/text_lines.h"

namespace report {

namespace {
// Width of one character column of the text export (mm): wide enough that
// texts of the usual fonts do not run into the next column.
constexpr double kColumnWidth = 1.75;

QString oneLine(QString s)
{
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    s.replace(QLatin1Char('\t'), QLatin1Char(' '));
    return s;
}
}  // namespace

QString textExport(const PreparedReport& report)
{
    const double origin = textOrigin(report);
    QString out;
    for (qsizetype p = 0; p < report.pages.size(); ++p) {
        if (p > 0)
            out += QLatin1String("\f\n");
        for (const TextLine& line : textLines(report.pages[p])) {
            QString row;
            for (const PageItem* it : line.items) {
                const QString text = oneLine(it->text);
                const qsizetype len = text.size();
                qsizetype start;
                if (!it->wordWrap && (it->alignment & Qt::AlignRight))
                    start = std::lround((it->rect.right() - origin) / kColumnWidth) - len;
                else if (!it->wordWrap && (it->alignment & Qt::AlignHCenter))
                    start = std::lround((it->rect.center().x() - origin) / kColumnWidth - len / 2.0);
                else
                    start = std::lround((textLeft(*it) - origin) / kColumnWidth);
                if (!row.isEmpty())
                    start = std::max(start, row.size() + 1);
                start = std::max<qsizetype>(start, 0);
                if (row.size() < start)
                    row += QString(start - row.size(), QLatin1Char(' '));
                row += text;
            }
            out += row + QLatin1Char('\n');
        }
    }
    return out;
}

}  // namespace report
