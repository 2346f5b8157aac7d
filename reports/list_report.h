#pragma once
// The mechanics every list and summary report shares, built once: column
// headings in a child band of the page header (so they repeat on every
// page), a detail band that prints one row and counts it, a summary band
// with the total, and the report's before-print step:
//   1. reset the counters (the detail count and the descendant's own);
//   2. set the title and captions (forms that serve several codes);
//   3. bound style: take the data set whose rows the report walks;
//   4. open the rows through the query module's opening method;
//   5. read-ahead style: fetch the first row into the form's copy;
//   6. the base step, which records the result and shows the no-data message.
//
// Row styles:
//  - Bound: the report walks a data set; the detail band reads the current
//    row from it.
//  - ReadAhead: the form's copy always holds the next row to print; there is
//    more data while the last fetch found a row; after the detail band has
//    printed, the next row is fetched.
//  - FetchOnNeed: before each row the next-row method is called; there is
//    more data while it found a row.
// In both on-demand styles a list ends at the first row whose first text is
// empty: fetchRow() answers false for it.

#include "reports/base_report_form.h"

namespace report {
class DataSet;
}

namespace reports {

class ListReport : public TfrmRlPadrao {
    Q_OBJECT
public:
    enum class RowStyle { Bound, ReadAhead, FetchOnNeed };

    explicit ListReport(RowStyle style, QObject* owner = nullptr);

    report::Band* ChildBand1 = nullptr;    // column headings
    report::Band* DetailBand1 = nullptr;   // one row
    report::Band* SummaryBand1 = nullptr;  // totals
    report::Label* qrlTotalTitulo = nullptr;
    report::Label* qrlTotal = nullptr;

    // Rows printed by the detail band since the report started.
    int nLinhas = 0;

    RowStyle rowStyle() const { return style_; }

    // A column: its heading in ChildBand1 and, returned, the label of the
    // detail band at the same place (mm within the band).
    report::Label* addColumn(const QString& name, const QString& caption, double left, double width,
                             Qt::Alignment alignment = Qt::AlignLeft);

    // A fixed-width Arial 8 label of a band (mm within the band): a cell.
    static report::Label* rotuloFixo(report::Band* b, const QString& nome, double x, double y, double largura,
                                     const QString& texto = {}, bool negrito = false,
                                     Qt::Alignment alinhamento = Qt::AlignLeft);

    // Manual grouping: whether `key` differs from the last key printed; when
    // it does, it becomes the last key.
    static bool mudouChave(const QString& key, QString& lastKey);

protected:
    virtual void resetCounters() {}
    virtual void setCaptions() {}
    virtual report::DataSet* boundRows() { return nullptr; }
    // The opening method: whether there is at least one row.
    virtual bool openRows() = 0;
    // The next-row method: fills the form's copy of the row and answers
    // whether its first text is not empty.
    virtual bool fetchRow() { return false; }
    // Writes the current row into the detail band's labels; may refuse the
    // row by setting the flag false (it is then not counted).
    virtual void printRow(bool& print) { (void)print; }
    // Writes the totals into the summary band.
    virtual void printSummary() { qrlTotal->setText(QString::number(nLinhas)); }

private:
    RowStyle style_;
    bool haveRow_ = false;
};

}  // namespace reports
