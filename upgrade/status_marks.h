#pragma once
// Marks that make register rows due for checking again: the validation stamp
// of an establishment and the movement status of its teams. Each runs inside
// the caller's update transaction (`emTransacao` true: it neither commits
// nor rolls back) or in one of its own, and logs its failure.
#include <QString>

class TdmMain;

// Sets LMORV004.Dt_Validacao of the establishment (id trimmed) to the
// current moment. An unknown id changes nothing and answers true.
bool GravaDtValidacao(TdmMain& dm, const QString& unidadeId, bool emTransacao);

// Sets statusmov of every team (LMORV037) of the establishment, or of every
// team of the database when the id is empty, to `status`.
bool GravaStatusMovEquipes(TdmMain& dm, const QString& unidadeId, const QString& status, bool emTransacao);

// Sets statusmov "1" on every team of the database.
bool GravaStatusMov_LMORV037(TdmMain& dm, bool emTransacao);

// Sets statusmov "1" on every establishment whose register code (kuve) is
// that of an establishment with at least one team. A failed update is
// logged and the others still run; the answer is then false.
bool GravaStatusMov_LMORV004_ComEquipes(TdmMain& dm, bool emTransacao);
