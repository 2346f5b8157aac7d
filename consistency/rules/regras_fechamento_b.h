#pragma once
// The second half of the closing rules of the establishment pass: they
// combine the marks the earlier sections left (services, attendance, beds,
// residences, teams...) with a few lookups outside the working copy.
//
// A closing rule is a row {code, label, condition}; a table is run in its
// order and each row whose condition holds adds its finding. A condition
// may run a lookup: it does so only when the parts of the condition before
// it hold, as the rule reads.
#include "consistency/rules/contexto_regras.h"
#include "consistency/rules/indicadores_fechamento.h"

#include <QStringList>
#include <span>

namespace consiste {

// Runs the rows in order, each finding identified by the trade name.
void AplicaRegras(ContextoRegras& rc, std::span<const RegraFechamento> regras);

namespace fechamento {

// The phrases of the closing rules, read from the pass's marks.
inline const QString& tipo(const ContextoRegras& rc) { return rc.estab.tp_unid_id; }
inline const QString& tipoSubtipo(const ContextoRegras& rc) { return rc.valores.tipoSubtipo; }
inline bool tipoEm(const ContextoRegras& rc, const QStringList& tipos) { return tipos.contains(tipo(rc)); }
// A team of the type is active (recorded by the team loop).
inline bool equipe(const ContextoRegras& rc, const QString& tt) { return rc.equipes.tiposAtivos.contains(tt); }
bool algumaEquipe(const ContextoRegras& rc, const QStringList& tipos);
// A team of the type, active or not, ended its turn without a finding.
bool equipeValida(const ContextoRegras& rc, const QString& tt);
bool algumaEquipeValida(const ContextoRegras& rc, const QStringList& tipos);
// conta_cc of the last bank account; empty without accounts.
QString ultimaConta(const ContextoRegras& rc);
inline bool convenioPuv(const ContextoRegras& rc) { return !rc.caract.lSemConvenioPuv; }

}  // namespace fechamento

// The closing sections of this half, in the order the pass runs them.
void RegrasDuplicidadeGestorEPessoal(ContextoRegras& rc);
void RegrasMantenedora(ContextoRegras& rc);
void RegrasTiposEspeciais(ContextoRegras& rc);
void RegrasParesServicoEquipe(ContextoRegras& rc);
void RegrasListasResidenciasETipos(ContextoRegras& rc);
void RegrasFundoMantenedora(ContextoRegras& rc);
// The last section: every own specialised service backed by the
// occupations one of its catalogue alternatives asks for.
void RegraProfissionalHabilitado(ContextoRegras& rc);

// All of them, in order.
void FechamentoB(ContextoRegras& rc);

}  // namespace consiste
