#pragma once
// Conversions between database values and the texts of the records, one
// place per direction.
//
// Reading (database -> record): NULL is the empty text; texts are trimmed of
// blanks and control characters at both ends unless asked to keep them;
// dates read "dd/mm/yyyy", timestamps "dd/mm/yyyy hh:nn:ss"; integers in
// decimal; a competence field turns the stored "YYYYMM" into "MM/YYYY"
// (characters 5-6, "/", characters 1-4: an empty column reads "/").
//
// Writing (record -> database): by the column's catalogue type. Text as it
// is (a competence field "MM/YYYY" goes back to "YYYYMM", and "/" to the
// empty text), except that the text columns hold Windows-1252 only: a
// character outside it is folded to its base letter ("Łódź" -> "Lodz"), and
// one without a fold throws TextoForaDoCodigo naming the column; an integer column takes the whole number the text holds, 0
// when it holds none; a date or timestamp column takes NULL for the empty
// text and throws db::DbError for a text that is no valid date.
#include "foundation/types/field_table.h"
#include "platform/db/db_error.h"
#include "platform/db/value.h"
#include "records/row_map.h"

#include <QString>

namespace records {

enum class Trim { Yes, No };

// A text that a text column cannot hold: a character outside Windows-1252
// with no base letter in it.
class TextoForaDoCodigo : public db::DbError {
public:
    TextoForaDoCodigo(const QString& coluna, const QString& caractere);
    const QString& coluna() const { return m_coluna; }
    const QString& caractere() const { return m_caractere; }
    // The character as "U+XXXX" (the error log is in the code page too).
    QString codigo() const;

private:
    QString m_coluna;
    QString m_caractere;
};

// `text` with every character outside Windows-1252 folded to its base
// letter (Unicode decomposition without its combining marks, and the stroke
// letters such as "Ł" that have none); characters of the code page stay as
// they are. False when a character has no fold (`recusado` receives it).
bool foldToCp1252(const QString& text, QString& folded, QString* recusado = nullptr);

// Blanks and control characters removed at both ends.
QString trimmed(const QString& text);

// The record text of a database value for a field of that kind.
QString fieldText(const db::Value& value, fields::Kind kind, Trim trim = Trim::Yes);

// "YYYYMM" -> "MM/YYYY" and back, as the qualification-like lists keep them.
QString competenceFromColumn(const QString& stored);
QString competenceToColumn(const QString& shown);

// The database value a column receives for a field text.
db::Value columnValue(const QString& text, fields::Kind kind, const schema::Column& column);

// The value of a stored field of a record, converted for its column.
db::Value columnValue(const ColumnField& column, const void* record);

}  // namespace records
