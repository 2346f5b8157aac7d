#pragma once
// The mark of a record's last save, kept in the row's in-use column
// (NmUsuarioEmUso of LMORV004 and LMORV018): the workstation that saved it
// and the moment, "<workstation id> <yyyyMMddhhmmsszzz>".
//
// A save rewrites a whole record, so it must not overwrite what another
// workstation saved after this one loaded the record. The loader hands the
// mark it read on with the record; the save, inside its own transaction,
// replaces the stored mark by a new one only when the stored mark is still
// the one that was read, and is refused otherwise. The replacement also
// locks the row until the save ends, so two saves of one record never run
// at once. Nothing else writes the column: status marks, coordinates and
// the consistency run leave it alone, so they never make a save refused.
#include <QString>

namespace db {
class Transaction;
}

namespace records {

// A fresh mark of this workstation (26 characters). Marks are written,
// read and compared trimmed.
QString NovaMarcaGravacao(const QString& estacao);

// "estação AB12CD34 em 12/06/2024 15:30:12" for a mark of a save; empty for
// anything else (an empty mark, a user name written by an earlier version).
QString DescreveMarcaGravacao(const QString& marca);

// The outcome of claiming a row for a save.
enum class Reserva {
    Reservada,  // the row still carried the mark read: it now carries the new one, locked for this save
    Ausente,    // no such row
    Alterada,   // another workstation saved it since (or is saving it now)
};

// Claims the row of `tabela` whose `colunaChave` is `chave` in the save's
// transaction `t`: its mark becomes `novaMarca` when it still is `marcaLida`
// (empty matches a null mark). `marcaAtual` receives the stored mark when
// the row was changed since (empty while another save holds the row).
// Throws db::DbError on other failures.
Reserva ReservaParaGravar(db::Transaction& t, const char* tabela, const char* colunaChave, const QString& chave,
                          const QString& marcaLida, const QString& novaMarca, QString& marcaAtual);

}  // namespace records
