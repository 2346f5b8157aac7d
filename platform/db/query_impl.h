#pragma once
// Internal to the layer: the private state of a Query.
#include "platform/db/impl.h"
#include "platform/db/value.h"

#include <QHash>
#include <QStringList>
#include <vector>

namespace db {

// How one parameter travels in the message sent to the engine.
struct ParamSlot {
    unsigned type = 0;  // SQL_* without the null bit
    unsigned subType = 0;
    unsigned length = 0;
    int scale = 0;
    unsigned charSet = 0;
    bool operator==(const ParamSlot&) const = default;
};

struct Query::Impl {
    Transaction::Impl* transaction = nullptr;  // null once the transaction object is gone
    fb::Status status;

    fb::IStatement* stmt = nullptr;
    unsigned stmtType = 0;
    QString sql;  // as given, for messages

    // parameters
    fb::IMessageMetadata* inMeta = nullptr;   // the statement's own
    fb::IMessageMetadata* sendMeta = nullptr; // what is sent (types adapted to the values)
    std::vector<ParamSlot> declared;          // from inMeta
    std::vector<ParamSlot> sent;              // layout of sendMeta
    std::vector<unsigned> inOffset, inNullOffset;
    std::vector<unsigned char> inBuf;
    QList<Value> params;
    QHash<QString, QList<int>> names;  // upper-case name -> positions

    // results
    fb::IMessageMetadata* outMeta = nullptr;
    std::vector<unsigned> outOffset, outNullOffset;
    std::vector<unsigned char> outBuf;
    QList<Column> columns;
    QHash<QString, int> byAlias, byName;  // upper-case -> index
    fb::IResultSet* cursor = nullptr;
    bool singletonPending = false;  // a non-select statement returned one row
    bool onRow = false;
    qint64 affected = 0;

    void closeCursor();
    static void unprepare(Impl* q);  // frees the statement and its metadata
    fb::ITransaction* liveTransaction();  // starts the transaction when needed
    fb::IAttachment* attachment();

    void describeParameters();
    void describeColumns();
    void fillParameters(fb::ITransaction* tra);  // writes params into inBuf (blobs created in tra)
    Value readColumn(int index);
};

// ":name" placeholders become "?" outside quoted text and comments; the
// names (upper-cased) map to their positions among all placeholders.
// Statements that carry procedural code (EXECUTE BLOCK, CREATE/ALTER of
// procedures and triggers) keep their ":variables" untouched.
QString translateNamedParameters(const QString& sql, QHash<QString, QList<int>>* names);

}  // namespace db
