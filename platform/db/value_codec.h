#pragma once
// Internal to the layer: converting values to and from the engine's
// representations, strictly (a value that cannot become the parameter's
// type throws DbError naming the parameter).
#include "platform/db/value.h"

#include <ibase.h>

namespace db::codec {

QString textOf(const Value& v);
qint64 toScaled(const Value& v, int digits, const QString& where);  // exact number with `digits` after the point
double toDouble(const Value& v, const QString& where);
bool toBool(const Value& v, const QString& where);
QDate toDate(const Value& v, const QString& where);
QTime toTime(const Value& v, const QString& where);
QDateTime toDateTime(const Value& v, const QString& where);

ISC_DATE encodeDate(const QDate& d, const QString& where);
ISC_TIME encodeTime(const QTime& t);
QDate decodeDate(ISC_DATE d);
QTime decodeTime(ISC_TIME t);

}  // namespace db::codec
