#pragma once
// The second half of the closing rules of the establishment pass: they
// combine the closing indicators with a few lookups outside the working
// copy. A condition that runs a lookup does so only when the parts of the
// condition before it hold, as the rule reads.
#include "consistency/rules/indicadores_fechamento.h"

#include <QStringList>

namespace consiste {

namespace fechamento {

using I = IndicadoresFechamento;

bool tipoEm(const I& d, const QStringList& tipos);
bool algumaEquipe(const I& d, const QStringList& tipos);
bool algumaEquipeValida(const I& d, const QStringList& tipos);

}  // namespace fechamento

// The closing sections of this half, in the order the pass runs them.
void RegrasDuplicidadeGestorEPessoal(ContextoRegras& rc, const IndicadoresFechamento& ind);
void RegrasMantenedora(ContextoRegras& rc, const IndicadoresFechamento& ind);
void RegrasTiposEspeciais(ContextoRegras& rc, const IndicadoresFechamento& ind);
void RegrasParesServicoEquipe(ContextoRegras& rc, const IndicadoresFechamento& ind);
void RegrasListasResidenciasETipos(ContextoRegras& rc, const IndicadoresFechamento& ind);
void RegrasFundoMantenedora(ContextoRegras& rc, const IndicadoresFechamento& ind);
// The last section: every own specialised service backed by the
// occupations one of its catalogue alternatives asks for.
void RegraProfissionalHabilitado(ContextoRegras& rc);

// All of them, in order.
void FechamentoB(ContextoRegras& rc, const IndicadoresFechamento& ind);

}  // namespace consiste
