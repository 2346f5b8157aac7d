#pragma once
// Establishment key correction: an establishment that received its 7-digit
// register code keeps a temporary key until it is renumbered to its
// manager's municipality code followed by that code, in every register
// table of the main database and then in the history database.
#include <QString>

class TdmMain;
class TdmHistorico;

namespace atualizacao {

// Renumbers one establishment in the main database, in the write
// transaction (joined when active, then committed). False (logged, rolled
// back) at the first statement that failed.
bool TrocaUnidadeId(TdmMain& dm, const QString& anterior, const QString& nova);

// Every establishment with a register code whose key is not yet municipality
// + code. Answers the outcome of the last establishment processed (true when
// none was), each renumbered first in the main and then in the history
// database.
bool CorrigeUnidadeId(TdmMain& dm, TdmHistorico& historico);

}  // namespace atualizacao
