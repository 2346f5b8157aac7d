#pragma once
// The team totals: after a team's member loop, whether its minimal team
// holds the occupations its type requires, in the numbers and with the
// weekly hours the type requires. Two tables of rows, run in order: the
// specialised teams, then the family-health, community-agent, oral-health
// and support teams.
#include "consistency/rules/colecoes_equipe.h"
#include "foundation/types/equipe.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <vector>

namespace consiste {

class ContextoRegras;

// What a row reads: the team, its collections and its minimal members.
// An occupation set lists CBOs; an entry of four characters is a prefix.
struct TotaisEquipe {
    ContextoRegras& rc;
    const TEquipe& t;
    const ColecoesEquipe& c;
    QList<const TProfEquipe*> minimos;
    // The support-team CBO entry a per-CBO row is looking at.
    QString cbo;
    int horasCbo = 0;

    bool presente(const QStringList& s) const { return conta(s) > 0; }
    int conta(const QStringList& s) const;
    int horas(const QStringList& s) const;
    // Ambulatory plus hospital hours.
    int horasHosp(const QStringList& s) const;
    int horasTodos() const;

    // In municipality 330330 every minimal member of types 24 to 38, 43 and
    // 44 counts 36 community agents and 36 nurses as well; there, and in
    // types 01 to 03, one minimal member makes both present.
    int contaAcs() const;
    int contaEnfermeiros() const;
    bool presenteAcs() const;
    bool presenteEnfermeiros() const;
};

// One row: the team types it applies to (null: every type), the finding
// code and its condition. A per-CBO row is tested once for each support-team
// CBO entry (consecutive per-CBO rows run together, entry by entry) and
// identifies its finding by the CBO.
struct RegraTotalEquipe {
    const char* tipos;
    const char* codigo;
    std::function<bool(TotaisEquipe&)> condicao;
    bool porCbo = false;
};

const std::vector<RegraTotalEquipe>& TabelaTotaisEspecializadas();
const std::vector<RegraTotalEquipe>& TabelaTotaisFamilia();

// The totals of the current team, after its member loop.
void RegrasTotaisEquipe(ContextoRegras& rc, const TEquipe& equipe);

}  // namespace consiste
