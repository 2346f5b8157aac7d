#pragma once
// DOS date-time: date in the high 16 bits (years since 1980, month, day),
// time in the low 16 (hours, minutes, seconds halved), in local time.

#include <QDateTime>
#include <optional>

namespace bck {

// Seconds are rounded down to even; times before 1980 or after 2107, which
// the format cannot hold, are clamped to its first and last instants.
qint32 toDosDateTime(const QDateTime& when);
// Empty when the fields do not make a valid date and time.
std::optional<QDateTime> fromDosDateTime(qint32 value);

}  // namespace bck
