#pragma once
// The data modules' update-transaction idiom in one place. A writer either
// runs inside the caller's update transaction (it then neither commits nor
// rolls back) or begins its own with TdmMain::IniciaTransacao and ends it
// with its result. An own transaction left unfinished (an early return, an
// exception) is rolled back when the scope ends.
#include <QString>

#include <functional>

class TdmMain;
namespace db {
class Transaction;
}

class WriteScope {
public:
    // With `emTransacao` the caller holds the transaction: the user name is
    // TdmMain::RetornaUsuario. Otherwise the transaction is begun here.
    WriteScope(TdmMain& dm, bool emTransacao);
    ~WriteScope();
    WriteScope(const WriteScope&) = delete;
    WriteScope& operator=(const WriteScope&) = delete;

    // True when the transaction could be begun (always with the caller's).
    bool begun() const { return m_begun; }
    // The current user for the audit columns (empty when the begin failed).
    const QString& usuario() const { return m_usuario; }
    // The database's text of a failed begin, for the caller's log entry.
    QString beginError() const;
    bool own() const { return m_own; }

    // Ends an own transaction: commits when `result` is true, rolls back
    // otherwise. A commit that fails rolls back, writes `logLabel` and the
    // error text to the error log and answers false. With the caller's
    // transaction it only answers `result`.
    bool finish(bool result, const QString& logLabel);

private:
    TdmMain& m_dm;
    bool m_own = false;
    bool m_begun = false;
    bool m_open = false;
    QString m_usuario;
};

// Runs `work` in the update transaction of the current mode (the main
// database's, or the history database's while that switch is on), the
// caller's or one of its own: a db::DbError it throws (or a begin or commit that fails)
// writes `logLabel` and the error text to the error log and answers false.
bool runWrite(TdmMain& dm, bool emTransacao, const QString& logLabel,
              const std::function<void(db::Transaction&)>& work);
