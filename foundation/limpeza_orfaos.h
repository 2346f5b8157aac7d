#pragma once
// The clean-up of the main database's rows that refer to nothing: child rows
// of a missing establishment, rows whose code has no row in its national
// list or parent table, and establishment codes without their list's row
// (those become NULL), and the rows whose parent is missing under a key
// that cascades (a delete would take them once the key exists). The restore
// runs it on a copy its keys refused; the version upgrade runs the part the
// new database's foreign keys would refuse just before it creates them.
//
// One write transaction: each statement guarded, the clean-up stops at the
// first error (the two service-class rules run all the same), and only a
// clean-up that went through is committed. Every row it removes or changes
// is written whole to the error log, once it is committed.
namespace db {
class Database;
}

namespace orfaos {

enum class Alcance {
    Tudo,    // every rule (the restore)
    Chaves,  // only the rules whose rows a foreign key of the schema refuses
};

struct Resultado {
    bool ok = true;     // false: an error was logged and nothing was changed
    int excluidos = 0;  // rows deleted
    int anulados = 0;   // establishment codes set to NULL
};

Resultado LimpaOrfaos(db::Database& banco, Alcance alcance);

}  // namespace orfaos
