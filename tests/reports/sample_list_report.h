#pragma once
// A list report over fixture rows, built the way the program's list reports
// are: establishments grouped by municipality with a count per group and a
// total. Serves the tests and the benchmark.

#include <QList>
#include <QStringList>

#include "platform/report/data_set.h"
#include "reports/list_report.h"

namespace reports {

// Rows of (register code, trade name, municipality), ordered by
// municipality: `count` rows spread over three municipalities.
QList<QStringList> sampleRows(int count);

class SampleListReport : public ListReport {
public:
    SampleListReport(RowStyle style, QList<QStringList> rows, QObject* owner = nullptr);

    // Stores the selection line, as a report's preparation does.
    void Prepara(const QString& selecao);
    // What the next preparation reads.
    void setRows(QList<QStringList> rows) { rows_ = std::move(rows); }

    report::GroupBand* GroupHeaderBand1 = nullptr;
    report::Band* GroupFooterBand1 = nullptr;
    report::Label* qrlMunicipio = nullptr;
    report::Label* qrlTotalGrupo = nullptr;
    int nGrupo = 0;

protected:
    void resetCounters() override;
    report::DataSet* boundRows() override { return &rowSet_; }
    bool openRows() override;
    bool fetchRow() override;
    void printRow(bool& print) override;

private:
    QString field(int column) const;

    QList<QStringList> rows_;
    report::RowSet rowSet_;
    qsizetype next_ = 0;
    QStringList copia_;  // the form's copy of the current row
    report::Label* qrlKuve;
    report::Label* qrlNome;
};

}  // namespace reports
