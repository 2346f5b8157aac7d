#pragma once
// Internal to the layer: the engine's object interfaces and the glue that
// turns their errors into DbError. Nothing outside platform/db includes it.
#include "platform/db/db_error.h"

#include <firebird/Interface.h>
#include <ibase.h>

#include <QByteArray>
#include <QString>

namespace db::fb {

using namespace Firebird;

IMaster* master();
IProvider* provider();
IUtil* util();

// A status wrapper that throws FbException; one per owning object.
class Status {
public:
    Status();
    ~Status();
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;
    ThrowStatusWrapper* operator&() { return &m_wrapper; }
    ThrowStatusWrapper* get() { return &m_wrapper; }

private:
    ThrowStatusWrapper m_wrapper;
};

// The engine's error as a DbError (message, SQLCODE, GDS codes, SQLSTATE).
DbError toDbError(const FbException& e, const QString& context = {});

// Runs f, translating an engine exception into DbError.
template <typename F>
auto call(F&& f, const QString& context = {}) -> decltype(f())
{
    try {
        return f();
    } catch (const FbException& e) {
        throw toDbError(e, context);
    }
}

// Releases an interface on a failure path (detach/commit/free release it on success).
template <typename T>
void release(T*& p)
{
    if (p) {
        p->release();
        p = nullptr;
    }
}

// Text from the engine (its own messages, UTF-8 data): UTF-8 when valid, else Latin-1.
QString fromEngine(const char* data, int size);
inline QString fromEngine(const QByteArray& b) { return fromEngine(b.constData(), int(b.size())); }

}  // namespace db::fb
