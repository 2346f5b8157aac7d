// Exports keep the report's rows and columns: left texts at their place,
// right-aligned values ending where their column ends.
#include <gtest/gtest.h>

#include <QXmlStreamReader>

#include "platform/report/data_set.h"
#include "platform/report/exporters.h"
#include "platform/report/report.h"

using namespace report;

namespace {

// A title centred on the band, then "Nome" and a right-aligned "Qtde".
std::shared_ptr<const PreparedReport> smallReport()
{
    static Report r;
    static RowSet rows({QStringLiteral("NOME"), QStringLiteral("QTDE")},
                       {{"Ana", "7"}, {"Bruno", "120"}, {QStringLiteral("José & Cia <Ltda>"), "0012"}});
    if (r.store()->pageCount() == 0) {
        Band* title = r.addBand(BandType::Title, 10);
        Label* t = title->addLabel(QStringLiteral("t"), 0, 0, QStringLiteral("RELATORIO"));
        t->alignToBand = true;
        t->alignment = Qt::AlignHCenter;
        Band* head = r.addBand(BandType::ColumnHeader, 5);
        head->addLabel(QStringLiteral("h1"), 0, 0, QStringLiteral("Nome"));
        Label* h2 = head->addLabel(QStringLiteral("h2"), 40, 0, QStringLiteral("Qtde"));
        h2->width = 20;
        h2->alignment = Qt::AlignRight;
        Band* detail = r.addBand(BandType::Detail, 5);
        Label* nome = detail->addLabel(QStringLiteral("nome"), 0, 0);
        Label* qtde = detail->addLabel(QStringLiteral("qtde"), 40, 0);
        qtde->width = 20;
        qtde->alignment = Qt::AlignRight;
        detail->beforePrint = [nome, qtde](bool&) {
            nome->setText(rows.value("NOME"));
            qtde->setText(rows.value("QTDE"));
        };
        r.dataSet = &rows;
        r.prepare();
    }
    return r.store()->pages();
}

}  // namespace

TEST(Exporters, TextSetsLeftTextsAtTheirColumnAndRightAlignedOnesEndingAtTheirs)
{
    // Columns of 1.75 mm from the leftmost text: the value column ends
    // 60 mm in, at column 34; the title is centred on the 190 mm band.
    EXPECT_EQ(textExport(*smallReport()).toStdString(), std::string("                                                  RELATORIO\n"
                                                         "Nome                          Qtde\n"
                                                         "Ana                              7\n"
                                                         "Bruno                          120\n"
                                                         "José & Cia <Ltda>             0012\n"));
}

TEST(Exporters, SpreadsheetHasOneRowPerLineAndOneColumnPerPlace)
{
    QXmlStreamReader xml(spreadsheetExport(*smallReport()));
    QList<QStringList> rows;  // "index:type:text" per cell
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"Row")
            rows.append(QStringList());
        if (xml.isStartElement() && xml.name() == u"Cell") {
            const QString index = xml.attributes().value(QStringLiteral("ss:Index")).toString();
            xml.readNextStartElement();
            const QString type = xml.attributes().value(QStringLiteral("ss:Type")).toString();
            rows.last().append(index + ":" + type + ":" + xml.readElementText());
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(rows, (QList<QStringList>{{"1:String:RELATORIO"},
                                        {"1:String:Nome", "2:String:Qtde"},
                                        {"1:String:Ana", "2:Number:7"},
                                        {"1:String:Bruno", "2:Number:120"},
                                        {QStringLiteral("1:String:José & Cia <Ltda>"), "2:String:0012"}}));
}

TEST(Exporters, RtfEscapesTextAndSetsTabStops)
{
    const QByteArray rtf = rtfExport(*smallReport());
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi"));
    EXPECT_TRUE(rtf.contains("Jos\\u233?"));
    // The value column ends 60 mm right of the leftmost text: 3402 twips.
    EXPECT_TRUE(rtf.contains("\\tqr\\tx3402 {\\f0\\fs20 Nome}\\tab{\\f0\\fs20 Qtde}\\par")) << rtf.toStdString();
    EXPECT_TRUE(rtf.endsWith("}\n"));
}

TEST(Exporters, HtmlPlacesEveryTextEscaped)
{
    const QString html = QString::fromUtf8(htmlExport(*smallReport()));
    EXPECT_TRUE(html.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    EXPECT_TRUE(html.contains(QStringLiteral(">José &amp; Cia &lt;Ltda&gt;</div>")));
    EXPECT_EQ(html.count(QStringLiteral("class=\"page\"")), 1);
}
