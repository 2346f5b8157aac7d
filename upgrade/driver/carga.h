#pragma once
// The reload of the cleaned work files into the new databases made from the
// template: one insert per line, one transaction per table, each field
// bound as the typed value of its column.
#include "upgrade/driver/estado.h"

namespace atualizacao {

// Tables an old version did not have are not loaded, even when a cleaned
// file of that name lies in the folder.
bool TabelaCarregada(const QString& tabela, int indice, Base base);

// Loads every cleaned file of the list. False at the first file that failed
// (one error-log entry); the tables loaded before it stay committed.
bool CarregaArquivos(Contexto& contexto, Base base);

// Carries over the national rows of the kept old main database that the new
// one lacks, so that the register rows that refer to them keep their
// references: by primary key; in a table without one, by all its values and
// only when the template's table holds fewer rows than the old one (a row is
// carried only as many times as the old table holds it beyond the new one).
// False (logged) on a database error.
bool CarregaNacionaisAnteriores(Contexto& contexto, const QString& bancoAnterior);

}  // namespace atualizacao
