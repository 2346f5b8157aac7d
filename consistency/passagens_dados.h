#pragma once
// The walk of a full pass: a cursor on a read-only snapshot transaction of
// its own, so that nothing the pass does per record (the loaders restart
// the query module's transaction, the rules read and the stores commit on
// the call's two consistency transactions) can close it. It reads one key
// at a time and sees the base as it was when the walk opened.
#include "platform/db/value.h"

#include <QList>
#include <QString>
#include <memory>

namespace db {
class Database;
}

namespace consiste {

class CaminhadaPassagem {
public:
    // Opens the cursor; throws db::DbError when it cannot.
    CaminhadaPassagem(db::Database& banco, const QString& sql, const QList<db::Value>& params);
    ~CaminhadaPassagem();
    CaminhadaPassagem(const CaminhadaPassagem&) = delete;
    CaminhadaPassagem& operator=(const CaminhadaPassagem&) = delete;

    // The next row: its key and whether it takes part (the second column
    // when the walk has one, else true). False past the last row.
    bool proxima(QString& chave, bool& participa);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

}  // namespace consiste
