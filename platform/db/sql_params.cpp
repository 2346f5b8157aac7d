#include "platform/db/query_impl.h"
#include "platform/db/sql_lexer.h"

#include <QRegularExpression>

namespace db {

namespace {

bool isIdentStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

bool carriesProceduralCode(const QString& sql)
{
    static const QRegularExpression re(
        QStringLiteral("^\\s*(EXECUTE\\s+BLOCK|((CREATE(\\s+OR\\s+ALTER)?|ALTER|RECREATE)\\s+(PROCEDURE|TRIGGER|FUNCTION|PACKAGE)))\\b"),
        QRegularExpression::CaseInsensitiveOption);
    return re.match(sql).hasMatch();
}

}  // namespace

QString translateNamedParameters(const QString& sql, QHash<QString, QList<int>>* names)
{
    names->clear();
    const bool keepNames = carriesProceduralCode(sql);
    QString out;
    out.reserve(sql.size());
    int position = 0;
    const int n = int(sql.size());
    for (int i = 0; i < n;) {
        const int skip = sql::skipQuotedOrComment(sql, i);
        if (skip >= 0) {
            out += QStringView(sql).mid(i, skip - i);
            i = skip;
            continue;
        }
        const QChar c = sql[i];
        const QChar next = i + 1 < n ? sql[i + 1] : QChar();
        if (c == QLatin1Char('?')) {
            out += c;
            ++position;
            ++i;
        } else if (c == QLatin1Char(':') && !keepNames && i + 1 < n && isIdentStart(next)
                   && (i == 0 || !isIdentChar(sql[i - 1]))) {
            int j = i + 1;
            while (j < n && isIdentChar(sql[j]))
                ++j;
            (*names)[sql.mid(i + 1, j - i - 1).toUpper()].append(position++);
            out += QLatin1Char('?');
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

}  // namespace db
