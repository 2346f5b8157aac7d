#pragma once
// What the team totals read of a team's members, gathered once after its
// member loop: sums, counts, flags and the texts the family-health and
// support-team totals take apart. The minimal members are read as the
// member loop left them (their ambulatory hours already raised by the UOM
// hours), whether or not they left the team.
#include "foundation/types/equipe.h"

#include <QList>
#include <QPair>
#include <QString>

namespace consiste {

class ContextoRegras;

struct ColecoesEquipe {
    // Type 47: a minimal member with higher education.
    bool membroNivelSuperior = false;
    // Type 42: a minimal member doctor (CBO 2251*), whatever his hours.
    bool medicoEquipe42 = false;
    // Types 51 to 54: the category slots and their hour sums, in member order.
    bool vaga1 = false, vaga2 = false, vaga3 = false;
    int horasCategoria = 0, horasVaga2 = 0, horasVaga2Tipo51 = 0, horasVaga3 = 0;
    // Type 48: minimal members, and those of a health occupation.
    int membros48 = 0, membrosSaude48 = 0;
    // Types 08 and 09: the counted CBOs, each once, without separator.
    QString listaCbo;
    // Dental teams: the dental staff's CPFs, each once, without separator.
    QString cpfsOdonto;
    // Members naming another team: CBO + register code + area, appended.
    QString vinculosOutraEquipe;
    // Complementary care: the register codes, newest first, each with "-"
    // behind it; and "-" + code + CBO, each pair once.
    QString codigosAtendComp;
    QString paresAtendComp;
    // Support teams: the hours of each non-blank CBO, in order of appearance.
    QList<QPair<QString, int>> horasCboApoio;
};

// The team's members as the totals read them. Lookups run under the stop
// handler of the pass.
ColecoesEquipe ColecoesDaEquipe(ContextoRegras& rc, const TEquipe& equipe);

}  // namespace consiste
