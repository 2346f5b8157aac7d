#include <QMap>
#include <QXmlStreamWriter>

#include <algorithm>

#include "platform/report/exporters.h"
#include "platform/report/text_lines.h"

namespace report {

namespace {

// Texts whose boxes start within this distance of a column's first box
// share the column (a column's right-aligned values share their box).
constexpr double kSameColumn = 2.0;  // mm

// Digits only, no leading zero (codes keep theirs as text), short enough
// to stay exact in a spreadsheet number.
bool isPlainNumber(const QString& s)
{
    if (s.isEmpty() || s.size() > 15 || (s.size() > 1 && s[0] == QLatin1Char('0')))
        return false;
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

}  // namespace

QByteArray spreadsheetExport(const PreparedReport& report)
{
    QList<double> starts;
    for (const Page& page : report.pages)
        for (const PageItem& it : page.items)
            if (it.kind == PageItem::Kind::Text && !it.text.isEmpty())
                starts.append(it.rect.left());
    std::sort(starts.begin(), starts.end());
    QList<double> columns;  // first start of each column
    for (double x : starts)
        if (columns.isEmpty() || x > columns.last() + kSameColumn)
            columns.append(x);
    auto columnOf = [&columns](double x) {
        const auto it = std::upper_bound(columns.begin(), columns.end(), x + 1e-9);
        return int(std::max<qsizetype>(0, (it - columns.begin()) - 1));
    };

    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeProcessingInstruction(QStringLiteral("mso-application"), QStringLiteral("progid=\"Excel.Sheet\""));
    const QString ns = QStringLiteral("urn:schemas-microsoft-com:office:spreadsheet");
    xml.writeDefaultNamespace(ns);
    xml.writeNamespace(ns, QStringLiteral("ss"));
    xml.writeStartElement(ns, QStringLiteral("Workbook"));
    xml.writeStartElement(ns, QStringLiteral("Worksheet"));
    xml.writeAttribute(ns, QStringLiteral("Name"), QStringLiteral("Relatório"));
    xml.writeStartElement(ns, QStringLiteral("Table"));
    for (qsizetype c = 0; c < columns.size(); ++c) {
        const double width = c + 1 < columns.size() ? columns[c + 1] - columns[c] : 40.0;
        xml.writeEmptyElement(ns, QStringLiteral("Column"));
        xml.writeAttribute(ns, QStringLiteral("Index"), QString::number(c + 1));
        xml.writeAttribute(ns, QStringLiteral("Width"), QString::number(std::max(20.0, width * 72 / 25.4), 'f', 1));
    }
    for (const Page& page : report.pages) {
        for (const TextLine& line : textLines(page)) {
            // Texts that fall into one column share its cell.
            QMap<int, QString> cells;
            for (const PageItem* it : line.items) {
                QString& cell = cells[columnOf(it->rect.left())];
                cell += (cell.isEmpty() ? QString() : QStringLiteral(" ")) + it->text.simplified();
            }
            xml.writeStartElement(ns, QStringLiteral("Row"));
            for (auto c = cells.cbegin(); c != cells.cend(); ++c) {
                xml.writeStartElement(ns, QStringLiteral("Cell"));
                xml.writeAttribute(ns, QStringLiteral("Index"), QString::number(c.key() + 1));
                xml.writeStartElement(ns, QStringLiteral("Data"));
                xml.writeAttribute(ns, QStringLiteral("Type"),
                                   isPlainNumber(c.value()) ? QStringLiteral("Number") : QStringLiteral("String"));
                xml.writeCharacters(c.value());
                xml.writeEndElement();
                xml.writeEndElement();
            }
            xml.writeEndElement();
        }
    }
    xml.writeEndElement();  // Table
    xml.writeEndElement();  // Worksheet
    xml.writeEndElement();  // Workbook
    xml.writeEndDocument();
    return out;
}

}  // namespace report
