#include "platform/db/script.h"
#include "platform/db/impl.h"
#include "platform/db/sql_lexer.h"

#include <QRegularExpression>

namespace db {

namespace {

// The text with comments removed and whitespace trimmed (quotes respected).
QString withoutComments(const QString& s)
{
    QString out;
    const int n = int(s.size());
    for (int i = 0; i < n;) {
        const int skip = sql::skipQuotedOrComment(s, i);
        if (skip < 0) {
            out += s[i++];
        } else {
            if (s[i] == QLatin1Char('\'') || s[i] == QLatin1Char('"') || s[i] == QLatin1Char('q') || s[i] == QLatin1Char('Q'))
                out += QStringView(s).mid(i, skip - i);  // quoted runs stay, comments go
            i = skip;
        }
    }
    return out.trimmed();
}

// What a failing statement is called in messages: its start, unless it may carry a secret.
QString describe(int index, const QString& sql)
{
    QString head = sql.simplified();
    if (head.contains(QLatin1String("password"), Qt::CaseInsensitive))
        head.clear();
    else if (head.size() > 80)
        head = head.left(80) + QStringLiteral("...");
    return head.isEmpty() ? QStringLiteral("Statement %1").arg(index + 1)
                          : QStringLiteral("Statement %1 (%2)").arg(index + 1).arg(head);
}

}  // namespace

QStringList splitScript(const QString& text)
{
    static const QRegularExpression setTerm(QStringLiteral("^SET\\s+TERM\\s+(\\S+)$"), QRegularExpression::CaseInsensitiveOption);
    QStringList out;
    QString term = QStringLiteral(";");
    QString current;
    auto finish = [&] {
        const QString bare = withoutComments(current);
        const auto m = setTerm.match(bare);
        if (m.hasMatch())
            term = m.captured(1);
        else if (!bare.isEmpty())
            out.append(current.trimmed());
        current.clear();
    };
    const int n = int(text.size());
    for (int i = 0; i < n;) {
        const int skip = sql::skipQuotedOrComment(text, i);
        if (skip >= 0) {
            current += QStringView(text).mid(i, skip - i);
            i = skip;
        } else if (QStringView(text).mid(i).startsWith(term)) {
            finish();
            i += int(term.size());
        } else {
            current += text[i++];
        }
    }
    finish();
    return out;
}

void runScript(Transaction& transaction, const QStringList& statements)
{
    static const QRegularExpression commit(QStringLiteral("^COMMIT(\\s+WORK)?$"), QRegularExpression::CaseInsensitiveOption);
    Transaction::Impl* t = transaction.impl();
    for (int i = 0; i < statements.size(); ++i) {
        const QString& sql = statements[i];
        if (!transaction.active())
            transaction.start();
        if (commit.match(withoutComments(sql)).hasMatch()) {
            // A script's own COMMIT makes what it created usable by what follows.
            transaction.commitRetaining();
            continue;
        }
        fb::IAttachment* att = t->db->attachment();
        fb::call([&] { att->execute(&t->status, t->tra, 0, sql.toUtf8().constData(), SQL_DIALECT_V6,
                                    nullptr, nullptr, nullptr, nullptr); },
                 describe(i, sql));
    }
}

}  // namespace db
