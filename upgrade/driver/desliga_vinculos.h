#pragma once
// The bonds professionals still hold with deactivated establishments are
// ended: each becomes a closed period of the professional's unbinding
// history (motive "10") and the bond row is deleted. The period closed is the
// bond's open one: under its own key, else the one it takes under the other
// flag (periodos_vinculo.h), which then takes the bond's flag; only a bond
// with neither gets a new period, without an entry date.
#include <QDate>
#include <QString>

class TdmMain;

namespace atualizacao {

// A blank id: every deactivated establishment; otherwise only that one. An
// establishment is taken when its motive is "05" or "07", or when its last
// update lies more than 60 days before `hoje`. One write transaction for the
// whole pass: false (logged, rolled back) when any bond failed.
bool DesligaVinculosProf_EstabDesativados(TdmMain& dm, const QString& unidadeId, const QDate& hoje);

}  // namespace atualizacao
