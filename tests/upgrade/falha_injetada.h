#pragma once
// A fault in the middle of a job: a trigger that makes every write of
// `tabela` matching `condicao` (over NEW) fail with "falha injetada".
#include "support/test_support.h"

#include <QString>

namespace falha {

inline void injeta(const QString& banco, const QString& tabela, const QString& eventos, const QString& condicao)
{
    testsupport::execOnFile(banco, {"create exception falha_injetada 'falha injetada'",
                                    QString("create trigger falha_%1 for %1 before %2 as"
                                            " begin if (%3) then exception falha_injetada; end")
                                        .arg(tabela, eventos, condicao)});
}

}  // namespace falha
