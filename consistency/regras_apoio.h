#pragma once
// Small routines the establishment rules share: incompatible contract
// rules (finding 1024) and the maintainer's class (finding 0079).
#include <QString>

namespace consiste {

class Contexto;

// `codigos` holds 4-character codes each followed by one separator. The
// pairs (1,2), (1,3), (2,3), (1,4) ... (5,6) are looked up in that order,
// quantidade × (quantidade − 1) / 2 of them but never beyond the fifteenth,
// so only the first six codes are paired; every pair is looked up. True
// when none is listed as forbidden (in the order listed).
bool VerificaRegrasIncompativeis(Contexto& ctx, int quantidade, const QString& codigos);
bool ExisteParRegraIncompativel(Contexto& ctx, const QString& regra1, const QString& regra2);
// The maintainer's class: "1", "2" or "3" as TipoAtendimentoMantenedora.
QString ClasseAtendimentoMantenedora(Contexto& ctx, const QString& banco, const QString& agencia,
                                     const QString& conta, const QString& cnpjMantenedora);

}  // namespace consiste
