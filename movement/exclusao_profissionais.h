#pragma once
// The deletion of professionals without a bond, shared by the process of
// the same name and by the migrations of the version upgrade, each with its
// own error-log label.
#include <QString>

class TdmMain;

namespace movimento {

// Deletes every professional (LMORV018) that no bond (LMORV021), team
// membership (LMORV038), ended bond (LMORV068) or structure of an
// establishment (records/referencias_profissional.h) names. With `emTransacao`
// it runs in the caller's update transaction, otherwise in one of its own.
// A failure writes `rotuloLog` and the database's text to the error log and
// answers false.
bool ExcluiProfissionaisSemVinculo(TdmMain& dm, bool emTransacao, const QString& rotuloLog);

}  // namespace movimento
