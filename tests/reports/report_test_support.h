#pragma once
// What the report tests share: an environment that records messages and
// logs instead of showing them, a printer set to PDF output, the text of a
// PDF, golden files, and the fixed moment the test reports are made at.

#include <memory>

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

#include "platform/report/page_model.h"
#include "reports/report_environment.h"

namespace reports::testing {

class RecordingEnvironment : public ReportEnvironment {
public:
    bool simplified = true;
    QString competence;
    QString folder;  // with trailing separator
    mutable QList<QPair<int, QString>> messages;
    mutable QStringList logged;

    bool simplifiedEdition() const override { return simplified; }
    QString newestCompetence() const override { return competence; }
    QString reportsFolder() const override { return folder; }
    void logError(const QString& text) const override { logged.append(text); }
    int message(int kind, const QString& text) const override
    {
        messages.append({kind, text});
        return kMrOk;
    }
};

// Installs a fresh recording environment for `folder`.
std::shared_ptr<RecordingEnvironment> installEnvironment(const QString& folder);

// Printing goes to `pdfPath` (an empty path: no printer installed).
void printTo(const QString& pdfPath);

// The moment every test report is made at.
QDateTime fixedNow();

// `pdftotext -layout` of a PDF file.
QString pdfText(const QString& pdfPath);

// Compares with tests/reports/golden/<name>; with GKUVE_UPDATE_GOLDEN set,
// writes the golden file instead. Answers an empty text when equal, else a
// description of the first difference.
QString compareGolden(const QByteArray& actual, const QString& name);

QByteArray readFile(const QString& path);

}  // namespace reports::testing

namespace reports::testing {

// The box a text item of the pages is painted in (mm), measured with the
// font and flags the renderer draws it with.
QRectF paintedBox(const report::PageItem& text);

// Every place where a text of the pages cannot be read as laid out: a text
// wider or taller than its own box (it runs into the next column), two
// texts that overprint each other, or a text that reaches or crosses a
// side of a frame it lies in (the page header's frame bounds every page's
// body). One line per fault, naming the page and the texts.
QStringList textosQueInvadem(const report::PreparedReport& pages);

}  // namespace reports::testing
