#pragma once
// The message catalogue the library carries (MENSAGEM): every code of this
// version with its short text and explanation, and the check that every
// entry makes before it runs.
#include <span>

namespace consiste {

class Contexto;

struct LinhaCatalogo {
    const char* codigo;     // "0001" .. "1155"
    const char* mensagem;   // UTF-8, exactly as stored
    const char* descricao;  // UTF-8; empty for most codes
};

inline constexpr int kTotalMensagens = 1155;
extern const LinhaCatalogo kCatalogoMensagens[kTotalMensagens];

inline std::span<const LinhaCatalogo> catalogo()
{
    return {kCatalogoMensagens, kTotalMensagens};
}

// True when MENSAGEM holds exactly the catalogue's number of rows, after
// rewriting it when it held fewer. More rows (a database of a later
// version) refuse with "Dll de Versão Inferior ".
bool VerificaMensagens(Contexto& ctx);
// Rewrites MENSAGEM from `linhas` in one transaction; on failure the table
// keeps what it held and the user is told which statement failed.
bool RecarregaMensagens(Contexto& ctx, std::span<const LinhaCatalogo> linhas = catalogo());

}  // namespace consiste
