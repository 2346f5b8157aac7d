#pragma once
// The one painter of report pages: the preview, the printer and the PDF
// writer all draw through renderPage().

#include <QString>

#include "platform/report/page_model.h"

class QPainter;
class QPagedPaintDevice;
class QPrinter;

namespace report {

// Draws one page scaled into `target` (device coordinates).
void renderPage(QPainter& painter, const Page& page, const QRectF& target);

// Draws pages `first`..`last` (1-based, inclusive; clamped to the pages
// there are) on a paged device, one device page each, the device's page
// set to the report's paper with no margins. Answers false with `error` set
// when the device cannot be painted on.
bool paintPages(QPagedPaintDevice& device, const PreparedReport& report, int first, int last,
                QString* error);

// Prints pages on a printer (which may be set to PDF output), asking the
// print system (printer_access.h) first whether the printer takes a job and
// after the last page whether it took this one. Answers false with `error`
// set to the cause when the pages were not printed.
bool printPages(QPrinter& printer, const PreparedReport& report, int first, int last, QString* error);

// Writes all pages to a PDF file.
bool writePdf(const PreparedReport& report, const QString& path, QString* error);

}  // namespace report
