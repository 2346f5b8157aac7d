#pragma once
// The program's calls into the consistency library. Each passes the record,
// keeps the program alive whatever happens inside, and answers true only
// when the library checked the record and found nothing: a refused or
// failed run is never taken for a consisted record.
#include "foundation/types/estabelecimento.h"
#include "foundation/types/profissional.h"

// Caller: the establishment form's consistency command, after saving.
bool ChamaConsisteEstabIndiv(const TEstabelecimento& estabelecimento);
// Caller: the professional form's consistency command, after saving.
bool ChamaConsisteProfIndiv(const TProfissional& profissional);
// The library's own consistency dialog (function 3003000).
void ChamaAbreFormConsist();
