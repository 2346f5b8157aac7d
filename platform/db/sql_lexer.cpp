#include "platform/db/sql_lexer.h"

namespace db::sql {

namespace {

bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

}  // namespace

int skipQuotedOrComment(const QString& s, int i)
{
    const int n = int(s.size());
    const QChar c = s[i];
    const QChar next = i + 1 < n ? s[i + 1] : QChar();
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
        // a doubled quote inside stands for itself
        int j = i + 1;
        while (j < n) {
            if (s[j] == c) {
                if (j + 1 < n && s[j + 1] == c) {
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        return n;
    }
    if ((c == QLatin1Char('q') || c == QLatin1Char('Q')) && next == QLatin1Char('\'') && i + 2 < n
        && (i == 0 || !isIdentChar(s[i - 1]))) {
        // q'<x>...<x>': brackets close with their partner
        const QChar open = s[i + 2];
        QChar close = open;
        if (open == QLatin1Char('(')) close = QLatin1Char(')');
        else if (open == QLatin1Char('[')) close = QLatin1Char(']');
        else if (open == QLatin1Char('{')) close = QLatin1Char('}');
        else if (open == QLatin1Char('<')) close = QLatin1Char('>');
        int j = i + 3;
        while (j + 1 < n && !(s[j] == close && s[j + 1] == QLatin1Char('\'')))
            ++j;
        return std::min(j + 2, n);
    }
    if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
        const int j = int(s.indexOf(QLatin1Char('\n'), i));
        return j < 0 ? n : j;
    }
    if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
        const int j = int(s.indexOf(QLatin1String("*/"), i + 2));
        return j < 0 ? n : j + 2;
    }
    return -1;
}

}  // namespace db::sql
