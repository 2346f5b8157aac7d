#pragma once
// Internal to the layer: the one place that knows where SQL text is quoted
// or commented, for the scanners that must not look inside those runs.
#include <QString>

namespace db::sql {

// When a quoted text ('...', q'{...}'), a quoted name ("...") or a comment
// (-- ..., /* ... */) starts at position i, answers the position just past
// it (the text's end when it is not closed); otherwise -1.
int skipQuotedOrComment(const QString& s, int i);

}  // namespace db::sql
