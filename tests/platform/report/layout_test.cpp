// Layout of bands into pages: what prints where, in which order, on which
// page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <QFontMetricsF>
#include <QHash>

#include "platform/report/data_set.h"
#include "platform/report/fonts.h"
#include "platform/report/report.h"
#include "platform/report/text_lines.h"

using namespace report;

namespace {

QStringList allTexts(const Report& r)
{
    QStringList out;
    const auto pages = r.store()->pages();
    for (int p = 0; p < pages->pages.size(); ++p)
        out += pages->pageTexts(p);
    return out;
}

QStringList pageTexts(const Report& r, int page) { return r.store()->pages()->pageTexts(page); }

QString rowName(int i) { return QStringLiteral("linha %1").arg(i, 3, 10, QLatin1Char('0')); }

}  // namespace

TEST(ReportLayout, PageFurnitureRepeatsAndRowsFlowOverPages)
{
    Report r;
    RowSet rows({QStringLiteral("NOME")});
    for (int i = 1; i <= 60; ++i)
        rows.append({rowName(i)});
    r.dataSet = &rows;
    Band* header = r.addBand(BandType::PageHeader, 10);
    header->addLabel(QStringLiteral("cab"), 0, 1, QStringLiteral("CABECALHO"));
    header->addSysData(QStringLiteral("pag"), 150, 1, SysData::Data::PageNumber, QStringLiteral("Pág. "));
    header->addChild(5)->addLabel(QStringLiteral("col"), 0, 0, QStringLiteral("COLUNAS"));
    r.addBand(BandType::Title, 8)->addLabel(QStringLiteral("tit"), 0, 0, QStringLiteral("TITULO"));
    r.addBand(BandType::ColumnHeader, 5)->addLabel(QStringLiteral("ch"), 0, 0, QStringLiteral("CABECALHO DE COLUNA"));
    Label* nome = r.addBand(BandType::Detail, 10)->addLabel(QStringLiteral("nome"), 0, 0);
    r.band(BandType::Detail)->beforePrint = [&](bool&) { nome->setText(rows.value(QStringLiteral("nome"))); };
    r.addBand(BandType::Summary, 10)->addLabel(QStringLiteral("fim"), 0, 0, QStringLiteral("FIM"));
    r.addBand(BandType::PageFooter, 10)->addLabel(QStringLiteral("rod"), 0, 0, QStringLiteral("RODAPE"));

    ASSERT_TRUE(r.prepare());
    // Body: 297 - 20 margins - 10 footer = 267 mm high. Page 1 loses
    // 10 + 5 + 8 + 5 mm to the header, its child, the title and the column
    // header: 23 rows; later pages lose 20 mm: 24 rows; the summary follows
    // the 13 last rows on page 3.
    const auto pages = r.store()->pages();
    ASSERT_EQ(pages->pages.size(), 3);
    QStringList rowsSeen;
    for (int p = 0; p < 3; ++p) {
        QStringList texts = pageTexts(r, p);
        const QStringList top = p == 0 ? QStringList{"CABECALHO", "Pág. 1", "COLUNAS", "TITULO", "CABECALHO DE COLUNA"}
                                       : QStringList{"CABECALHO", QStringLiteral("Pág. %1").arg(p + 1), "COLUNAS",
                                                     "CABECALHO DE COLUNA"};
        EXPECT_EQ(texts.mid(0, top.size()), top) << "page " << p + 1;
        EXPECT_EQ(texts.last(), "RODAPE") << "page " << p + 1;
        texts = texts.mid(top.size(), texts.size() - top.size() - 1);
        if (p == 2) {
            EXPECT_EQ(texts.last(), "FIM");
            texts.removeLast();
        }
        EXPECT_EQ(texts.size(), p == 0 ? 23 : p == 1 ? 24 : 13) << "page " << p + 1;
        rowsSeen += texts;
    }
    QStringList expected;
    for (int i = 1; i <= 60; ++i)
        expected.append(rowName(i));
    EXPECT_EQ(rowsSeen, expected);
}

TEST(ReportLayout, NestedGroupsPrintHeadersAndFootersAroundTheirRows)
{
    Report r;
    RowSet rows({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("N")},
                {{"a1", "b1", "1"}, {"a1", "b2", "2"}, {"a2", "b2", "3"}, {"a2", "b2", "4"}});
    r.dataSet = &rows;
    int outer = 0, inner = 0;
    GroupBand* ga = r.addGroup(5, QStringLiteral("ga"), [&] { return rows.value(QStringLiteral("A")); });
    GroupBand* gb = r.addGroup(5, QStringLiteral("gb"), [&] { return rows.value(QStringLiteral("B")); });
    Label* ha = ga->addLabel(QStringLiteral("ha"), 0, 0);
    Label* hb = gb->addLabel(QStringLiteral("hb"), 0, 0);
    Label* fa = ga->addFooter(5)->addLabel(QStringLiteral("fa"), 0, 0);
    Label* fb = gb->addFooter(5)->addLabel(QStringLiteral("fb"), 0, 0);
    Label* d = r.addBand(BandType::Detail, 5)->addLabel(QStringLiteral("d"), 0, 0);
    ga->beforePrint = [&](bool&) { ha->setText("H " + rows.value("A")); outer = 0; };
    gb->beforePrint = [&](bool&) { hb->setText("h " + rows.value("B")); inner = 0; };
    r.band(BandType::Detail)->beforePrint = [&](bool&) { d->setText("d" + rows.value("N")); ++outer; ++inner; };
    ga->footer()->beforePrint = [&](bool&) { fa->setText(QStringLiteral("F %1").arg(outer)); };
    gb->footer()->beforePrint = [&](bool&) { fb->setText(QStringLiteral("f %1").arg(inner)); };

    ASSERT_TRUE(r.prepare());
    EXPECT_EQ(allTexts(r), (QStringList{"H a1", "h b1", "d1", "f 1", "h b2", "d2", "f 1", "F 2",  //
                                        "H a2", "h b2", "d3", "d4", "f 2", "F 2"}));
}

TEST(ReportLayout, GroupHeaderForcingNewPageStartsEachGroupOnItsOwnPage)
{
    Report r;
    RowSet rows({QStringLiteral("G")}, {{"x"}, {"x"}, {"y"}, {"z"}});
    r.dataSet = &rows;
    GroupBand* g = r.addGroup(5, QStringLiteral("g"), [&] { return rows.value("G"); });
    g->forceNewPage = true;
    Label* h = g->addLabel(QStringLiteral("h"), 0, 0);
    g->beforePrint = [&](bool&) { h->setText(rows.value("G")); };
    r.addBand(BandType::Detail, 5)->addLabel(QStringLiteral("d"), 0, 0, QStringLiteral("row"));

    ASSERT_TRUE(r.prepare());
    ASSERT_EQ(r.store()->pageCount(), 3);
    EXPECT_EQ(pageTexts(r, 0), (QStringList{"x", "row", "row"}));
    EXPECT_EQ(pageTexts(r, 1), (QStringList{"y", "row"}));
    EXPECT_EQ(pageTexts(r, 2), (QStringList{"z", "row"}));
}

TEST(ReportLayout, SubDetailsPrintTheirOwnRowsAfterEachMasterRow)
{
    struct Case {
        bool printIfEmpty;
        QStringList expected;
    };
    const Case cases[] = {
        {true, {"M1", "SH", "SF", "M2", "SH", "s2.1", "SF", "M3", "SH", "s3.1", "s3.2", "SF"}},
        {false, {"M1", "M2", "SH", "s2.1", "SF", "M3", "SH", "s3.1", "s3.2", "SF"}},
    };
    for (const Case& c : cases) {
        Report r;
        int master = 0, line = 0;
        r.onNeedData = [&] { return ++master <= 3; };
        Label* m = r.addBand(BandType::Detail, 5)->addLabel(QStringLiteral("m"), 0, 0);
        r.band(BandType::Detail)->beforePrint = [&](bool&) { m->setText(QStringLiteral("M%1").arg(master)); };
        r.band(BandType::Detail)->afterPrint = [&](bool) { line = 0; };
        SubDetailBand* sd = r.addSubDetail(5, QStringLiteral("sd"));
        sd->printIfEmpty = c.printIfEmpty;
        sd->onNeedData = [&] { return ++line < master; };
        Label* s = sd->addLabel(QStringLiteral("s"), 0, 0);
        sd->beforePrint = [&](bool&) { s->setText(QStringLiteral("s%1.%2").arg(master).arg(line)); };
        sd->addHeader(5)->addLabel(QStringLiteral("sh"), 0, 0, QStringLiteral("SH"));
        sd->addFooter(5)->addLabel(QStringLiteral("sf"), 0, 0, QStringLiteral("SF"));

        ASSERT_TRUE(r.prepare());
        EXPECT_EQ(allTexts(r), c.expected) << "printIfEmpty " << c.printIfEmpty;
    }
}

TEST(ReportLayout, SubDetailBoundToADataSetTheMasterRepositions)
{
    Report r;
    RowSet masters({QStringLiteral("ID")}, {{"1"}, {"2"}});
    RowSet lines({QStringLiteral("TXT")});
    r.dataSet = &masters;
    r.addBand(BandType::Detail, 5)->afterPrint = [&](bool) {
        lines.setRows({{"a" + masters.value("ID")}, {"b" + masters.value("ID")}});
    };
    SubDetailBand* sd = r.addSubDetail(5);
    sd->dataSet = &lines;
    Label* t = sd->addLabel(QStringLiteral("t"), 0, 0);
    sd->beforePrint = [&](bool&) { t->setText(lines.value("TXT")); };

    ASSERT_TRUE(r.prepare());
    EXPECT_EQ(allTexts(r), (QStringList{"a1", "b1", "a2", "b2"}));
}

TEST(ReportLayout, NoDataMeansNoPagesAndAReportWithoutRowsPrintsItsDetailOnce)
{
    Report r;
    r.addBand(BandType::PageHeader, 10)->addLabel(QStringLiteral("h"), 0, 0, QStringLiteral("HEADER"));
    r.addBand(BandType::Detail, 5)->addLabel(QStringLiteral("d"), 0, 0, QStringLiteral("DETAIL"));
    EXPECT_TRUE(r.prepare());
    EXPECT_EQ(allTexts(r), (QStringList{"HEADER", "DETAIL"}));

    r.beforePrint = [](bool& print) { print = false; };
    EXPECT_FALSE(r.prepare());
    EXPECT_EQ(r.store()->pageCount(), 0);
    EXPECT_TRUE(r.lastError().isEmpty());
}

TEST(ReportLayout, StretchingLabelPushesTheNextBandDown)
{
    Report r;
    Band* detail = r.addBand(BandType::Detail, 5);
    Label* memo = detail->addLabel(QStringLiteral("memo"), 0, 0,
                                   QStringList(40, QStringLiteral("xxxxxxxxx")).join(QLatin1Char(' ')));
    memo->autoSize = false;
    memo->width = 40;
    memo->height = 5;
    memo->wordWrap = true;
    memo->autoStretch = true;
    r.addBand(BandType::Summary, 5)->addLabel(QStringLiteral("after"), 0, 0, QStringLiteral("AFTER"));
    ASSERT_TRUE(r.prepare());
    const Page& page = r.store()->pages()->pages[0];
    const PageItem* after = nullptr;
    for (const PageItem& it : page.items)
        if (it.text == u"AFTER")
            after = &it;
    ASSERT_TRUE(after);
    // 40 words of ten characters at about 2 mm each: several lines.
    EXPECT_GT(after->rect.top() - page.items[0].rect.top(), 20.0);
    EXPECT_NEAR(page.items[0].rect.height(), after->rect.top() - page.items[0].rect.top(), 1e-9);
}

TEST(ReportLayout, AWrappedCellPushesTheLinesBelowItAndBreaksALongWord)
{
    // Two lines of cells: a caption and a value on each. The first value is
    // one word far wider than its cell; the second fits and stays one line.
    Report r;
    Band* detail = r.addBand(BandType::Detail, 10);
    auto cell = [&](const char* name, double x, double y, double w, const QString& text) {
        Label* l = detail->addLabel(QString::fromLatin1(name), x, y, text);
        l->autoSize = false;
        l->width = w;
        l->wordWrap = true;
        l->autoStretch = true;
        return l;
    };
    cell("cap1", 0, 0, 20, QStringLiteral("Nome"));
    cell("val1", 22, 0, 40, QString(60, QLatin1Char('W')));
    cell("cap2", 0, 5, 20, QStringLiteral("Outro"));
    cell("val2", 22, 5, 40, QStringLiteral("curto"));
    r.addBand(BandType::Summary, 5)->addLabel(QStringLiteral("after"), 0, 0, QStringLiteral("AFTER"));
    ASSERT_TRUE(r.prepare());
    QHash<QString, const PageItem*> itens;
    const PageItem* longo = nullptr;
    for (const PageItem& it : r.store()->pages()->pages[0].items) {
        itens.insert(it.text, &it);
        if (it.text.startsWith(u"WW"))
            longo = &it;
    }
    ASSERT_TRUE(longo);
    // The long word is broken into lines that each fit the cell.
    EXPECT_TRUE(longo->wordWrap);
    EXPECT_GE(longo->text.count(QLatin1Char('\n')), 2);
    EXPECT_EQ(QString(longo->text).remove(QLatin1Char('\n')), QString(60, QLatin1Char('W')));
    for (const QString& linha : longo->text.split(QLatin1Char('\n')))
        EXPECT_LE(textWidth(longo->font, linha), 40.0 + 1e-6) << linha.toStdString();
    // The second line follows the wrapped value, caption and value alike;
    // a text that fits prints as one unwrapped line.
    const PageItem *cap2 = itens.value(QStringLiteral("Outro")), *val2 = itens.value(QStringLiteral("curto"));
    ASSERT_TRUE(cap2 && val2);
    EXPECT_NEAR(cap2->rect.top(), longo->rect.bottom() + (5 - lineHeight(longo->font)), 1e-6);
    EXPECT_NEAR(val2->rect.top(), cap2->rect.top(), 1e-9);
    EXPECT_FALSE(val2->wordWrap);
    // The band grows by as much, and the next band starts below it.
    EXPECT_NEAR(itens.value(QStringLiteral("AFTER"))->rect.top() - r.page.topMargin,
                10 + (longo->rect.height() - lineHeight(longo->font)), 1e-6);
}

namespace {

// A box of a form: its frame, and a value fitted into the room inside it
// (8 pt, down to 6 pt), its one-line slot 3.6 mm from the top.
Label* fittedBox(Band* band, const QString& name, double x, double y, double w, const QString& text)
{
    band->addShape(QStringLiteral("shp") + name, Shape::Kind::Rectangle, x, y, w, 8);
    Label* v = band->addLabel(name, x + 1, y + 2.5, text, Font{QStringLiteral("Arial"), 8});
    v->autoSize = false;
    v->width = w - 2;
    v->height = 5.3;
    v->fitMinSize = 6;
    return v;
}

const PageItem* itemNamed(const Page& page, PageItem::Kind kind, double left, double top)
{
    for (const PageItem& it : page.items)
        if (it.kind == kind && std::abs(it.rect.left() - left) < 1e-6 && std::abs(it.rect.top() - top) < 1e-6)
            return &it;
    return nullptr;
}

}  // namespace

TEST(ReportLayout, AFittedValueShrinksThenWrapsInsideItsBox)
{
    // A text that fits keeps its size, one line centred in the box; a wider
    // one is set smaller, down to the least size; wider still, it wraps at
    // that size, as long as the box's room holds the lines.
    struct Caso {
        QString texto;
        double tamanho;  // 0: smaller than the designed size, above the least one
        int linhas;
    };
    const Caso casos[] = {
        {QStringLiteral("CURTO"), 8, 1},
        {QString(15, QLatin1Char('W')), 0, 1},
        {QString(30, QLatin1Char('W')), 6, 2},
        {QStringLiteral("CONSELHO REGIONAL DE MEDICINA (AMOSTRA)"), 6, 2},
    };
    for (const Caso& c : casos) {
        Report r;
        Band* detail = r.addBand(BandType::Detail, 8);
        fittedBox(detail, QStringLiteral("v"), 0, 0, 40, c.texto);
        ASSERT_TRUE(r.prepare());
        const Page& page = r.store()->pages()->pages[0];
        const PageItem* t = nullptr;
        for (const PageItem& it : page.items)
            if (it.kind == PageItem::Kind::Text)
                t = &it;
        ASSERT_TRUE(t) << c.texto.toStdString();
        if (c.tamanho > 0)
            EXPECT_DOUBLE_EQ(t->font.size, c.tamanho) << c.texto.toStdString();
        else
            EXPECT_TRUE(t->font.size > 6 && t->font.size < 8) << t->font.size;
        // Drawn as the renderer draws it: as many lines, none wider than the box.
        const QFontMetricsF fm(drawingFont(t->font));
        const QRectF pintado = fm.boundingRect(QRectF(0, 0, 38 * kUnitsPerMm, 1e9),
                                               t->wordWrap ? int(Qt::TextWordWrap) : 0, t->text);
        EXPECT_LE(pintado.width() / kUnitsPerMm, 38.0 + 1e-6) << t->text.toStdString();
        EXPECT_EQ(std::lround(pintado.height() / fm.height()), c.linhas) << t->text.toStdString();
        EXPECT_EQ(t->wordWrap, c.linhas > 1);
        EXPECT_EQ(QString(t->text).remove(QLatin1Char('\n')).remove(QLatin1Char(' ')),
                  QString(c.texto).remove(QLatin1Char(' ')));
        // In the middle of the box's room, inside the frame; the band keeps its height.
        const double topo = r.page.topMargin;
        EXPECT_NEAR(t->rect.center().y(), topo + 2.5 + 5.3 / 2, 1e-6);
        EXPECT_NEAR(t->rect.height(), pintado.height() / kUnitsPerMm, 1e-6);
        EXPECT_GE(t->rect.top(), topo + 2.5 - 1e-6);
        EXPECT_LE(t->rect.bottom(), topo + 8);
        EXPECT_NEAR(page.items[0].rect.height(), 8, 1e-9);
    }
}

TEST(ReportLayout, OneFittedLabelOverManyRowsIsSetAsANewLabelWouldBe)
{
    // One box printed for row after row, its text, width or font changed
    // between them: each row is set as a label made for it alone sets it,
    // however the rows before it were set.
    struct Linha {
        QString texto;
        double largura;
        Font fonte;
    };
    const Font arial8{QStringLiteral("Arial"), 8};
    const Font negrito{QStringLiteral("Arial"), 8, true};
    const QString medio(15, QLatin1Char('W')), longo(30, QLatin1Char('W'));
    const QList<Linha> linhas = {
        {medio, 40, arial8},  {QStringLiteral("CURTO"), 40, arial8}, {medio, 40, arial8}, {longo, 40, arial8},
        {longo, 80, arial8},  {longo, 40, arial8},                   {medio, 40, negrito}, {medio, 40, arial8},
        {medio, 60, arial8},  {QString(), 40, arial8},               {longo, 40, arial8},
    };
    auto texto = [](const Report& r) {
        for (const Page& page : r.store()->pages()->pages)
            for (const PageItem& it : page.items)
                if (it.kind == PageItem::Kind::Text)
                    return it;
        return PageItem{};
    };
    Report r;
    RowSet rows({QStringLiteral("N")});
    for (int i = 0; i < linhas.size(); ++i)
        rows.append({QString::number(i)});
    r.dataSet = &rows;
    Band* detail = r.addBand(BandType::Detail, 8);
    Label* v = fittedBox(detail, QStringLiteral("v"), 0, 0, 40, QString());
    detail->beforePrint = [&](bool&) {
        const Linha& l = linhas.at(rows.value(QStringLiteral("n")).toInt());
        v->setText(l.texto);
        v->width = l.largura - 2;
        v->font = l.fonte;
    };
    ASSERT_TRUE(r.prepare());
    // The texts in the order they printed; the empty one prints none.
    QList<PageItem> impressos;
    for (const Page& page : r.store()->pages()->pages)
        for (const PageItem& it : page.items)
            if (it.kind == PageItem::Kind::Text)
                impressos.append(it);
    ASSERT_EQ(impressos.size(), linhas.size() - 1);
    const auto vazia = std::find_if(linhas.cbegin(), linhas.cend(), [](const Linha& l) { return l.texto.isEmpty(); });
    impressos.insert(vazia - linhas.cbegin(), PageItem{});
    for (int i = 0; i < linhas.size(); ++i) {
        Report so;
        Label* novo = fittedBox(so.addBand(BandType::Detail, 8), QStringLiteral("v"), 0, 0, linhas[i].largura,
                                linhas[i].texto);
        novo->font = linhas[i].fonte;
        ASSERT_TRUE(so.prepare());
        const PageItem esperado = texto(so);
        EXPECT_EQ(impressos[i].text, esperado.text) << i;
        EXPECT_EQ(impressos[i].font, esperado.font) << i;
        EXPECT_EQ(impressos[i].wordWrap, esperado.wordWrap) << i;
        EXPECT_NEAR(impressos[i].rect.height(), esperado.rect.height(), 1e-9) << i;
        EXPECT_NEAR(impressos[i].rect.width(), esperado.rect.width(), 1e-9) << i;
    }
}

TEST(ReportLayout, AFittedValueTooLongForItsBoxGrowsItsRowAndWhatIsBelowMovesDown)
{
    // Two rows of two boxes in a frame around them all. The first row's
    // left value needs more lines than its box holds even at the least
    // size: both boxes of its row and the frame around them grow with it,
    // the second row moves down whole, and so does the band after it.
    Report r;
    Band* detail = r.addBand(BandType::Detail, 18);
    detail->addShape(QStringLiteral("tudo"), Shape::Kind::Rectangle, 0, 0, 100, 17);
    Label* longo = fittedBox(detail, QStringLiteral("longo"), 0, 0.5, 50, QString(150, QLatin1Char('W')));
    fittedBox(detail, QStringLiteral("vizinho"), 50, 0.5, 50, QStringLiteral("CURTO"));
    fittedBox(detail, QStringLiteral("abaixo"), 0, 8.5, 50, QStringLiteral("ABAIXO"));
    fittedBox(detail, QStringLiteral("abaixo2"), 50, 8.5, 50, QStringLiteral("AO LADO"));
    r.addBand(BandType::Summary, 5)->addLabel(QStringLiteral("after"), 0, 0, QStringLiteral("AFTER"));
    ASSERT_TRUE(r.prepare());
    const Page& page = r.store()->pages()->pages[0];
    const double x0 = r.page.leftMargin, y0 = r.page.topMargin;
    QHash<QString, const PageItem*> textos;
    for (const PageItem& it : page.items)
        if (it.kind == PageItem::Kind::Text)
            textos.insert(QString(it.text).left(6), &it);
    const PageItem* valor = textos.value(QStringLiteral("WWWWWW"));
    ASSERT_TRUE(valor);
    EXPECT_DOUBLE_EQ(valor->font.size, 6);
    EXPECT_GE(valor->text.count(QLatin1Char('\n')), 4);
    // Its lines start at the top of its room and run downwards.
    EXPECT_NEAR(valor->rect.top(), y0 + 0.5 + 2.5, 1e-6);
    const double cresce = valor->rect.height() - longo->height;
    ASSERT_GT(cresce, 5);
    // Its row's frames, and the frame around both rows, grow as much.
    for (double x : {0.0, 50.0}) {
        const PageItem* moldura = itemNamed(page, PageItem::Kind::Frame, x0 + x, y0 + 0.5);
        ASSERT_TRUE(moldura) << x;
        EXPECT_NEAR(moldura->rect.height(), 8 + cresce, 1e-6) << x;
    }
    const PageItem* tudo = itemNamed(page, PageItem::Kind::Frame, x0, y0);
    ASSERT_TRUE(tudo);
    EXPECT_NEAR(tudo->rect.height(), 17 + cresce, 1e-6);
    // The neighbour keeps its place; the second row and the next band move down.
    EXPECT_NEAR(textos.value(QStringLiteral("CURTO"))->rect.center().y(), y0 + 0.5 + 2.5 + 5.3 / 2, 1e-6);
    for (double x : {0.0, 50.0}) {
        const PageItem* moldura = itemNamed(page, PageItem::Kind::Frame, x0 + x, y0 + 8.5 + cresce);
        ASSERT_TRUE(moldura) << x;
        EXPECT_NEAR(moldura->rect.height(), 8, 1e-9);
    }
    EXPECT_NEAR(textos.value(QStringLiteral("ABAIXO"))->rect.center().y(), y0 + 8.5 + cresce + 2.5 + 5.3 / 2, 1e-6);
    EXPECT_NEAR(textos.value(QStringLiteral("AFTER"))->rect.top(), y0 + 18 + cresce, 1e-6);
}

TEST(ReportLayout, HandlerFailureKeepsTheEarlierPages)
{
    Report r;
    r.addBand(BandType::Detail, 5)->addLabel(QStringLiteral("d"), 0, 0, QStringLiteral("OLD"));
    ASSERT_TRUE(r.prepare());
    r.band(BandType::Detail)->beforePrint = [](bool&) { throw std::runtime_error("boom"); };
    EXPECT_FALSE(r.prepare());
    EXPECT_EQ(r.lastError(), "boom");
    EXPECT_EQ(allTexts(r), QStringList{"OLD"});
}
