#pragma once
// Exports of prepared pages to files other programs open:
//  - text: one line per band row, texts set in columns of fixed width,
//    pages separated by a form feed; UTF-8;
//  - HTML: one positioned box per page with every text, line, frame and
//    picture at its place; UTF-8;
//  - spreadsheet: an XML spreadsheet (the 2003 XML workbook format, which
//    spreadsheet programs open also under an ".xls" name): one row per band
//    row, one column per distinct text position of the report;
//  - RTF: one paragraph per band row with tab stops at the texts' places,
//    a page break between pages (lines, frames and pictures are left out);
//  - PDF: the pages as printed.
// Every writer replaces the target only when the whole file was written, and
// the file is readable and writable by its owner only (mode 0600) from its
// first byte.

#include <QByteArray>
#include <QString>

#include "platform/report/page_model.h"

namespace report {

enum class ExportFormat { Text, Html, Spreadsheet, Rtf, Pdf };

QString textExport(const PreparedReport& report);
QByteArray htmlExport(const PreparedReport& report);
QByteArray spreadsheetExport(const PreparedReport& report);
QByteArray rtfExport(const PreparedReport& report);

bool exportReport(const PreparedReport& report, ExportFormat format, const QString& path, QString* error);

}  // namespace report
