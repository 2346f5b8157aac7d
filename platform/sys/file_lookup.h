#pragma once
// Files that the program looks up (its settings file, its databases, input
// files, markers) are found without regard to case, as on the system the
// installations come from.
#include <QString>

namespace sys {

// The path of the file `name` in `folder`: the exact name when it exists,
// else the first entry whose name differs only in case (in name order), else
// `folder`/`name` (which does not exist).
QString findFileNoCase(const QString& folder, const QString& name);

}  // namespace sys
