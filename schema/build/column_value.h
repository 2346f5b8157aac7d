#pragma once
// The typed value of a text in the program's forms for one column of the
// catalogue: what a writer binds when it holds the value as a record field.
#include "platform/db/value.h"
#include "schema/catalogue.h"

namespace schema {

// Text columns take the text as it is (an empty text stays an empty text).
// Integer, date and timestamp columns take NULL for an empty or blank text,
// otherwise the value read from it: an integer in decimal; a date as
// "dd/mm/yyyy" (or "yyyy-mm-dd"); a timestamp as "dd/mm/yyyy hh:nn:ss[.zzz]"
// (or a date alone, or ISO). Throws db::DbError naming the column when the
// text is not such a value.
db::Value columnValue(const Column& column, const QString& text);

}  // namespace schema
