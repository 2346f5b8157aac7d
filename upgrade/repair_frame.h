#pragma once
// The frame the whole-database repairs share: the read transaction is
// started for the run, the work runs in one write transaction of its own,
// committed when it ends normally; any database error writes the routine's
// label and the error's text to the error log, rolls the write transaction
// back (so the routine leaves no change) and answers false.
#include <QString>

#include <functional>

class TdmMain;
namespace db {
class Transaction;
}

namespace manutencao {

bool executaReparo(TdmMain& dm, const QString& rotulo, const std::function<void(db::Transaction&)>& trabalho);

}  // namespace manutencao
