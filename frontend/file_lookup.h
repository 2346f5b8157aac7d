#pragma once
// Files the program looks up by a name that came from Windows (documents,
// the archive reader) are found without regard to case.

#include <QString>

namespace arquivos {

// The existing file `relativo` ("java/Quendrel.jar") under `pasta`, each
// part matched without regard to case; an exact match wins. Empty when
// there is none. `relativo` never leaves `pasta` (".." parts find nothing).
QString Localiza(const QString& pasta, const QString& relativo);

}  // namespace arquivos
