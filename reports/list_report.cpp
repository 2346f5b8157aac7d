/*
 * Builds the shared bands in the constructor and hangs the print run on their callbacks. The
 * report's before-print handler resets the state, picks the row source for the style and opens the
 * rows. The detail band then writes rows through printRow, and the summary band ends with
 * printSummary. nLinhas and haveRow_ carry the state between these callbacks, so they are cleared
 * at the start of a run.
 */
#include "reports/list_report.h"

#include "reports/rotulo_arial.h"

namespace reports {

using report::px;

namespace {
report::Font arial8(bool bold) { return report::Font{QStringLiteral("Arial"), 8, bold}; }
}  // namespace

ListReport::ListReport(RowStyle style, QObject* owner) : TfrmRlPadrao(owner), style_(style)
{
    ChildBand1 = PhbMBasico->addChild(px(20), QStringLiteral("ChildBand1"));
    ChildBand1->frameSides = report::LeftSide | report::RightSide | report::BottomSide;
    DetailBand1 = QuickRep1.addBand(report::BandType::Detail, px(17), QStringLiteral("DetailBand1"));
    SummaryBand1 = QuickRep1.addBand(report::BandType::Summary, px(24), QStringLiteral("SummaryBand1"));
    SummaryBand1->frameSides = report::TopSide;
    qrlTotalTitulo = SummaryBand1->addLabel(QStringLiteral("qrlTotalTitulo"), px(4), px(5), QStringLiteral("Total"),
                                            arial8(true));
    qrlTotal = SummaryBand1->addLabel(QStringLiteral("qrlTotal"), px(60), px(5), {}, arial8(true));

    DetailBand1->beforePrint = [this](bool& print) {
        printRow(print);
        if (print)
            ++nLinhas;
    };
    // The next fetch waits until the band is printed, because fetchRow overwrites the copy that
    // printRow reads.
    DetailBand1->afterPrint = [this](bool) {
        if (style_ == RowStyle::ReadAhead)
            haveRow_ = fetchRow();
    };
    SummaryBand1->beforePrint = [this](bool&) { printSummary(); };

    QuickRep1.beforePrint = [this](bool& print) {
        nLinhas = 0;
        haveRow_ = false;
        resetCounters();
        setCaptions();
        // Clearing both sources leaves the one chosen by the style as the sole source, whatever an
        // earlier run set.
        QuickRep1.dataSet = nullptr;
        QuickRep1.onNeedData = nullptr;
        switch (style_) {
        case RowStyle::Bound:
            QuickRep1.dataSet = boundRows();
            break;
        case RowStyle::ReadAhead:
            // With rows A and B, A is fetched before printing starts and B after A is printed; the
            // next fetch fails and ends the list.
            QuickRep1.onNeedData = [this] { return haveRow_; };
            break;
        case RowStyle::FetchOnNeed:
            QuickRep1.onNeedData = [this] { return fetchRow(); };
            break;
        }
        print = openRows();
        if (print && style_ == RowStyle::ReadAhead)
            haveRow_ = fetchRow();
        TfrmRlPadrao::QuickRep1BeforePrint(print);
    };
}

report::Label* ListReport::addColumn(const QString& name, const QString& caption, double left, double width,
                                     Qt::Alignment alignment)
{
    report::Label* heading = ChildBand1->addLabel(QStringLiteral("lbl") + name, left, px(4), caption, arial8(true));
    report::Label* value = DetailBand1->addLabel(QStringLiteral("qrl") + name, left, px(2), {}, arial8(false));
    for (report::Label* l : {heading, value})
        celula(l, width, alignment);
    return value;
}

report::Label* ListReport::rotuloFixo(report::Band* b, const QString& nome, double x, double y, double largura,
                                  const QString& texto, bool negrito, Qt::Alignment alinhamento)
{
    return celula(b->addLabel(nome, x, y, texto, arial8(negrito)), largura, alinhamento);
}

// The caller owns lastKey. Starting from an empty one, the keys A, A, B answer true, false, true,
// while an empty first key answers false.
bool ListReport::mudouChave(const QString& key, QString& lastKey)
{
    if (key == lastKey)
        return false;
    lastKey = key;
    return true;
}

}  // namespace reports
