/*
 * Compares the number of rows in MENSAGEM with kTotalMensagens, and only that number: the texts
 * themselves are not compared.
 */
#include "consistency/catalogo_mensagens.h"

#include "consistency/contexto.h"
#include "consistency/dm_consist.h"
#include "consistency/interface_usuario.h"

namespace consiste {

bool VerificaMensagens(Contexto& ctx)
{
    const int total = ctx.dados().ContaMensagens();
    // A negative total stands for a count that failed. It has to be caught first, since -1 is also
    // below 1155 and would start a rewrite.
    if (total < 0) {
        mensagemSimples("Problemas na Verificação de Mensagens");
        return false;
    }
    if (total < kTotalMensagens)
        return RecarregaMensagens(ctx);
    if (total > kTotalMensagens) {
        mensagemSimples("Dll de Versão Inferior ");
        return false;
    }
    return true;
}

bool RecarregaMensagens(Contexto& ctx, std::span<const LinhaCatalogo> linhas)
{
    QString erro;
    if (ctx.dados().RecarregaMensagens(linhas, erro))
        return true;
    mensagemSimples("Problemas na Atualização da Tabela de Mensagens " + erro);
    return false;
}

}  // namespace consiste
