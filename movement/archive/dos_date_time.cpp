#include "movement/archive/dos_date_time.h"

namespace bck {

qint32 toDosDateTime(const QDateTime& when) {
    QDateTime local = when.toLocalTime();
    QDate d = local.date();
    QTime t = local.time();
    if (d.year() < 1980) {
        d = QDate(1980, 1, 1);
        t = QTime(0, 0, 0);
    } else if (d.year() > 2107) {
        d = QDate(2107, 12, 31);
        t = QTime(23, 59, 58);
    }
    const quint32 date = quint32(d.year() - 1980) << 9 | quint32(d.month()) << 5 | quint32(d.day());
    const quint32 time = quint32(t.hour()) << 11 | quint32(t.minute()) << 5 | quint32(t.second() / 2);
    return static_cast<qint32>(date << 16 | time);
}

std::optional<QDateTime> fromDosDateTime(qint32 value) {
    const quint32 v = static_cast<quint32>(value);
    const QDate d(int(v >> 25) + 1980, int(v >> 21 & 0x0f), int(v >> 16 & 0x1f));
    const QTime t(int(v >> 11 & 0x1f), int(v >> 5 & 0x3f), int(v & 0x1f) * 2);
    if (!d.isValid() || !t.isValid()) return std::nullopt;
    return QDateTime(d, t);
}

}  // namespace bck
