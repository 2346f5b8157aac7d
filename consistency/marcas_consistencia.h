#pragma once
// The run markers and the workstation lock row of LOGCONSIST. A lock row
// (key: the workstation id) marks an open run on this workstation; a
// marker (key: the enciphered version text) says that a complete pass of
// this version has run since the base was last restored or upgraded.
#include <QString>

namespace consiste {

class Contexto;

bool GravaTravaMaquina(Contexto& ctx);
bool ApagaTravaMaquina(Contexto& ctx);
// True when this workstation's lock row exists, after telling the user.
bool ExisteTravaMaquina(Contexto& ctx);
bool GravaMarcaConsistencia(Contexto& ctx);
bool ExisteMarcaConsistencia(Contexto& ctx);
// Whether a marker deciphers to `versao`; tells `semTabela` when the table
// cannot be read.
bool ExisteMarca(Contexto& ctx, const QString& versao, const QString& semTabela);

}  // namespace consiste
