#pragma once
// The four work tables the outpatient sibling-system export reads instead of
// the register tables they come from, rebuilt at the start of every run.
#include <QString>

class TdmMain;
class TdmConsultas;

namespace qor {

// Habilitations, with habilitation "2699" holding per establishment the beds
// of its "2696", "2697" and "2698" still valid in `competencia`.
bool PreencheLMORV045_TMP(TdmMain& dm, const QString& competencia);
// Current bonds of active establishments, and the bonds ended in `competencia`
// that have no identical current bond.
bool PreencheLMORV021_TMP(TdmMain& dm, const QString& competencia);
// Professionals of the three national lists ("1", "2", "5").
bool PreencheNMORV071_TEMP(TdmMain& dm, TdmConsultas& consultas);
// Notifying establishments with their inpatient and outpatient care codes.
bool PreencheNMORV073_TEMP(TdmMain& dm);

// The four in the export's order; their answers are only logged.
void PreencheTabelasTrabalho(TdmMain& dm, TdmConsultas& consultas, const QString& competencia);

}  // namespace qor
