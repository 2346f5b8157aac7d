#include "platform/report/exporters.h"

#include <QSaveFile>

#include "platform/report/renderer.h"

namespace report {

bool exportReport(const PreparedReport& report, ExportFormat format, const QString& path, QString* error)
{
    if (format == ExportFormat::Pdf)
        return writePdf(report, path, error);
    QByteArray bytes;
    switch (format) {
    case ExportFormat::Text:
        bytes = textExport(report).toUtf8();
        break;
    case ExportFormat::Html:
        bytes = htmlExport(report);
        break;
    case ExportFormat::Spreadsheet:
        bytes = spreadsheetExport(report);
        break;
    case ExportFormat::Rtf:
        bytes = rtfExport(report);
        break;
    case ExportFormat::Pdf:
        break;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace report
