#pragma once
// The consistency library's public interface (libconsiste.so). The program
// links it at load time; nothing else of the library is visible outside it.
//
// Every entry creates its own data modules (its own connections, from the
// GKUVE.INI beside the program), does its work and frees them before it
// returns. Records come in by const reference and are copied inside; the
// library never changes the caller's record. No exception leaves an entry:
// each answers an explicit outcome.
#include "foundation/types/equipe.h"
#include "foundation/types/estabelecimento.h"
#include "foundation/types/profissional.h"

#include <QString>

#define CONSISTE_API __attribute__((visibility("default")))

namespace consiste {

// What a run of one record came to. Only Limpo means "free of findings";
// the program must read every other value as "not approved".
enum class Resultado {
    Limpo,     // checked, no findings
    Criticas,  // checked, findings stored
    Recusado,  // not run: the library told the user why (lock, catalogue, missing data)
    Falhou,    // the run broke off (database or rule failure); the record keeps its status
};

// The version the library answers and writes into its run markers.
inline constexpr char kVersaoBiblioteca[] = "3.0.40";

}  // namespace consiste

// One professional, checked as passed (not re-read), with his bonds.
CONSISTE_API consiste::Resultado ConsisteProfIndivDll(const TProfissional& profissional);
// One establishment, re-read by its unidade_id.
CONSISTE_API consiste::Resultado ConsisteEstabIndivDll(const TEstabelecimento& estabelecimento);
// The establishment of the team's unidade_id with that team in focus.
CONSISTE_API consiste::Resultado ConsisteEquipeDll(const TEquipe& equipe);
// The warnings of one establishment (re-read by its unidade_id) and of
// every professional bonded to it. Limpo: no warning; Criticas: warnings
// stored (and their report previewed). No statusmov is ever changed.
CONSISTE_API consiste::Resultado AdverteEstabIndivDll(const TEstabelecimento& estabelecimento);
// The warnings of one professional, re-read by his prof_id.
CONSISTE_API consiste::Resultado AdverteProfIndivDll(const TProfissional& profissional);
// The library's own consistency dialog, then the report it asked for.
CONSISTE_API void AbreFormConsist();
// The library's own warning dialog, then the warning report it asked for.
CONSISTE_API void AbreFormadvert();
// Sets `versao` to the library's version ("3.0.40").
CONSISTE_API void VersaoDll(QString& versao);
