#pragma once
// The saved-report file (".qrp"): the prepared pages of a report, kept so
// that they can be viewed and printed again later. This is our own format;
// files written by other report programs are not read.
//
// Layout (all numbers big-endian):
//   8 bytes   magic "GKUVEQRP"
//   quint32   format version (1)
//   quint64   length of the body in bytes
//   quint32   CRC-32 of the body
//   body      QDataStream (Qt 6.4 encoding) of:
//     QString title, quint32 page count, then per page:
//       double width, double height (mm), quint32 item count, then per item:
//         quint8 kind (0 text, 1 line, 2 frame, 3 picture),
//         double x, y, width, height (mm), QString text,
//         QString font family, double font size (pt), quint8 font style
//         (1 bold, 2 italic, 4 underline), qint32 alignment (Qt bits),
//         bool word wrap, quint32 colour (ARGB), quint8 frame sides
//         (1 left, 2 top, 4 right, 8 bottom), double pen width (mm),
//         bool filled, quint32 fill colour (ARGB), QByteArray picture (PNG)
// A file that is not in this layout, fails its CRC, or was cut short is
// refused with a message; nothing of it is shown.

#include <optional>

#include <QByteArray>
#include <QString>

#include "platform/report/page_model.h"

namespace report {

inline constexpr quint32 kSavedReportVersion = 1;

QByteArray encodeSavedReport(const PreparedReport& report);
// The pages of a saved report, or nothing with `error` set to a
// Portuguese explanation.
std::optional<PreparedReport> decodeSavedReport(const QByteArray& bytes, QString* error);

bool writeSavedReport(const PreparedReport& report, const QString& path, QString* error);
std::optional<PreparedReport> readSavedReport(const QString& path, QString* error);

}  // namespace report
