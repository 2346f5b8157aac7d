#pragma once
// Repairs that bring register data into line with the domain tables, with
// other register tables or with rules that changed between versions. Each
// works over the whole database. Unless said otherwise a repair runs in a
// write transaction of its own and answers whether it ran: on a database
// error it writes its label and the error's text to the error log, rolls
// back (no change of it remains) and answers false.
//
// Keys are compared column by column (never as concatenated text); a row
// whose own compared column is NULL is left alone, as a NULL never equals
// anything.
class TdmMain;

// Bond indicators unknown to NMORV058 become "000000".
bool CorrigeIndVinc(TdmMain& dm);
// Teams of the named-team types without a name (empty or blank) are named
// after their area (LMORV041.ds_area), or "Equipe" when that is empty or
// missing; then every team still without a name is named "Equipe".
// Answers false after logging when it failed (nothing of it remains).
bool CorrigeNomeEquipes(TdmMain& dm);
// History database: of several open versions (cmpt_fim "999912") of one
// bond, all but the newest (by dt_hist, then cmpt_ini) end at the
// competence in which the next newer one starts.
bool CorrigeHistoricoVinculos(TdmMain& dm);
// Equipment whose code and type are not a pair of NMORV023 takes the type
// NMORV023 gives its code (empty when the code is unknown).
bool CorrigeTipoEquipamento(TdmMain& dm);
// Justifications (LMORV074, LMORV075) of an establishment and professional
// without any bond between them are deleted.
bool ExcluiJustificativasSemVinculo(TdmMain& dm);
// Open bond periods (LMORV068 without an end date) left without their bond
// are deleted. A bond without an open period under its own flag first takes
// its period under the other flag (periodos_vinculo.h), which takes the
// bond's flag; only the periods that no bond then matches on all five
// columns go.
bool ExcluiDesligamentosAbertosSemVinculo(TdmMain& dm);
// Ended bond periods without a competence (empty, and end reason other
// than "10") get the competence of their end date (YYYYMM).
bool AtualizaCompetenciaDesligamento(TdmMain& dm);
// Regulation centrals (LMORV080) take the establishment's first unit
// subtype (LMORV052), or an empty one.
bool AtualizaSubTipoLMORV080(TdmMain& dm);
// Legal nature of establishments (person kind 3) from NMORV086 by their
// CNPJ, or by the maintainer's CNPJ when they have none; empty for all others.
bool AtualizaNaturezaJuridica_LMORV004(TdmMain& dm);
// Legal nature of maintainers from NMORV086 by their CNPJ; empty otherwise.
bool AtualizaNaturezaJuridica_LMORV005(TdmMain& dm);
// National team codes from the mapping table CO_EQUIPE_2870.
bool AtualizaCoEquipe(TdmMain& dm);
// Teams of the types with subtypes (NMORV094) without one: "02" when a
// member is on the provision programme's list (NMORV089) of the team's
// municipality, then "01" for the rest. Each pass is committed on its own.
bool AtualizaSubTipoEquipe(TdmMain& dm);
