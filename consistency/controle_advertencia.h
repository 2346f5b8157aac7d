#pragma once
// The warning engine: stores what the two warning rule sets produce in
// TRMORV05, replacing the old warnings of the same scope, for one
// establishment (with its professionals) or one professional, and keeps the
// marker of a completed warning run. Warnings never change a statusmov.
#include "consistency/consiste.h"
#include "consistency/dm_consist.h"
#include "foundation/types/estabelecimento.h"
#include "foundation/types/profissional.h"

#include <QString>

namespace consiste {

class Contexto;
class Progresso;
class MedidorLaco;
struct FiltroRelatorio;

// The version text of the warning-run marker.
inline constexpr char kVersaoAdvertencia[] = "A3.0.40";

// Runs a rule set (mode 0 batch, 1 single) and inserts its warnings in list
// order, in one transaction that first deletes the old warnings of `apagar`
// (the record's own, in a full pass; empty: none). True when the rule set
// found no warning. Throws FalhaConsistencia when the warnings cannot be
// stored; the old ones then stay.
bool GravaAdvertenciasEstab(Contexto& ctx, const TEstabelecimento& estabelecimento, int modo,
                            MedidorLaco* laco = nullptr, const EscopoCriticas& apagar = {});
bool GravaAdvertenciasProf(Contexto& ctx, const TProfissional& profissional, int modo, MedidorLaco* laco = nullptr,
                           const EscopoCriticas& apagar = {});

// Every professional bonded to the establishment, after deleting their
// warnings at it. True when none has a warning. A professional whose rule
// set fails is told and passed over (it counts as warned).
bool AdverteProfissionaisDoEstab(Contexto& ctx, const QString& unidadeId, Progresso& progresso);
// The establishment and its professionals; previews the establishment's
// warning report when there is any. True when there is none.
bool AdverteEstabIndividual(Contexto& ctx, const TEstabelecimento& estabelecimento, Progresso& progresso);
// One professional; previews his warning report when there is any.
bool AdverteProfIndividual(Contexto& ctx, const TProfissional& profissional);

bool AdvertenciaJaExecutada(Contexto& ctx);
bool GravaVersaoAdvertencia(Contexto& ctx);

// The warning report of a module ("MOD_BAS" one establishment, "MOD_PROF"
// one professional, "TODOS" all), or narrowed by a filter of lists.
void RelatorioAdvertencia(Contexto& ctx, const QString& modulo, const QString& unidadeId, const QString& profId,
                          const QString& titulo);
void RelatorioAdvertenciaFiltro(Contexto& ctx, FiltroRelatorio filtro, const QString& titulo);

// The frames of the two exported warning runs: their own data modules, the
// progress window, the catalogue check, the record re-read by its key.
Resultado AdverteEstabIndiv(const TEstabelecimento& estabelecimento);
Resultado AdverteProfIndiv(const TProfissional& profissional);

}  // namespace consiste
