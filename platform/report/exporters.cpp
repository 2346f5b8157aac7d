#include "platform/report/exporters.h"

#include "platform/report/renderer.h"
#include "platform/sys/private_file.h"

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
    // Reports hold personal data: the file is its owner's alone from its
    // first byte, also when it replaces one that was not.
    sys::OwnerOnlySaveFile file(path);
    if (!file.open() || file.device().write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace report
