#pragma once
// The data migrations of the full edition, and the sequence that runs them
// by the version the data came from (its migration index). Each migration
// answers whether it ran; on a database error it writes its label and the
// error's text to the error log, rolls back (no change of it remains) and
// answers false. A migration runs in one write transaction of its own: a
// failure discards the whole new database anyway, so row-by-row commits
// would buy nothing.
//
// Rows are never dropped for want of a mapping: a row without one keeps
// its codes. Rows that a migration removes on purpose (withdrawn codes,
// rows merged into their twin) are counted in the error log under the
// migration's label, so the upgrade leaves a trace of every row it took.
#include <QString>
#include <QStringList>

class TdmMain;
class ProgressSink;

namespace migracao {

// Specialised services and establishment types.
bool AtualizaEnderecoComplementar(TdmMain& dm);
bool AtualizaIndicadoresServico(TdmMain& dm);
bool ExcluiServico138(TdmMain& dm);
bool IncluiServico155(TdmMain& dm);
bool DeParaServico121(TdmMain& dm);
bool DeParaServicoExcluido2200(TdmMain& dm);
bool DeParaServicoClassificacao(TdmMain& dm);
bool DeParaServicoTipoEstabelecimento(TdmMain& dm);
bool DeParaServicosExcluidos(TdmMain& dm);
bool DeParaServicos015Excluidos(TdmMain& dm);
bool DeParaServico121Classe012(TdmMain& dm);
bool DeParaServico137(TdmMain& dm);
bool AtualizaCodEndCompl(TdmMain& dm);
bool DeParaServico130(TdmMain& dm);
bool DePara_TipoEstab73_SubTipos004e005_TipoEstab73_SubTipo003(TdmMain& dm);

// Beds, bank accounts, team names, incentives and evaluations.
bool DeParaLeitos(TdmMain& dm);
bool MigraDadosBancarios(TdmMain& dm);
bool AtualizaNomeReferenciaEquipes(TdmMain& dm);
bool DeParaIncentivos8104(TdmMain& dm);
bool AjustaCompetenciaIncentivo8106(TdmMain& dm);
bool MigraAvaliacaoEstabelecimento(TdmMain& dm);

// Occupation codes and bonds.
bool AtualizaVinculoProfissional(TdmMain& dm);
bool ExcluiProfissionaisSemVinculo(TdmMain& dm);
bool DeParaCBO223620(TdmMain& dm);
bool DeParaCBO2335C3(TdmMain& dm);
bool SomaCargaHorariaCBO2530(TdmMain& dm);
bool DeParaCBO2530(TdmMain& dm);
bool DeParaCBO2530Complementar(TdmMain& dm);
bool DeParaCBO2900(TdmMain& dm);
bool DeParaCBO2900Complementar(TdmMain& dm);

// The names of the routines the sequence runs for a migration index, in
// their order (a routine of two rows appears twice).
QStringList RotinasDaVersao(int indiceVersaoAnterior);

// Runs the sequence: each routine only while every earlier one succeeded;
// the captions appear even after a failure. Answers whether all succeeded.
bool ExecutaMigracoes(TdmMain& dm, int indiceVersaoAnterior, ProgressSink* progresso);

}  // namespace migracao
