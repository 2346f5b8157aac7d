#pragma once
// The export of the old databases into work files: one file per table, in
// the current column layout whatever the old version, one line per row,
// fields separated by TAB, lines ended by CR LF, Windows-1252 bytes.
#include "upgrade/driver/estado.h"

#include "platform/db/value.h"
#include "schema/catalogue.h"

#include <QByteArray>

namespace atualizacao {

// The text form of one value in a work file: NULL as "\N"; whole numbers
// in decimal; other numbers with "." as the decimal separator whatever the
// locale; dates "dd/mm/yyyy"; date-times "dd/mm/yyyy hh:nn:ss" (the date
// alone at midnight, ".zzz" added for a fraction of a second); texts with
// backslash, TAB, CR and LF escaped (campo_trabalho.h), so every value reads
// back as it was stored.
QByteArray TextoCampo(const db::Value& valor);

// Whether the old version had the table (version gate of the export list).
bool TabelaExiste(const schema::Table& tabela, int indice, Base base);

// The export query of a table: its work-file columns, each column the old
// version did not have yet replaced by its literal, the table's order.
QString ConsultaExportacao(const schema::Table& tabela, int indice);

// Exports every table of the list that the old version had. False at the
// first table that failed (one error-log entry); the tables after it are
// not exported.
bool ExportaTabelas(Contexto& contexto, Base base);

}  // namespace atualizacao
