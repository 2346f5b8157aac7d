/*
 * Writes, deletes and looks up the lock row and the version markers through the context's data
 * module, and shows the user a message when a lookup or delete fails or a lock is found.
 */
#include "consistency/marcas_consistencia.h"

#include "consistency/consiste.h"
#include "consistency/contexto.h"
#include "consistency/dm_consist.h"
#include "consistency/interface_usuario.h"
#include "foundation/cipher.h"

namespace consiste {

bool GravaTravaMaquina(Contexto& ctx)
{
    return ctx.dados().GravaTravaMaquina();
}

bool ApagaTravaMaquina(Contexto& ctx)
{
    if (ctx.dados().ApagaTravaMaquina())
        return true;
    mensagemSimples("Não Deletou máquina");
    return false;
}

bool ExisteTravaMaquina(Contexto& ctx)
{
    const std::optional<bool> existe = ctx.dados().TravaMaquinaExiste();
    // An unreadable table answers false like a missing row, so the caller goes on to try writing
    // the lock.
    if (!existe) {
        mensagemSimples("Problemas para a Máquina na Tabela LOGCONSIST");
        return false;
    }
    if (*existe)
        mensagemPare("Aviso ", "Execute a Advertência . Foi detectada a possibilidade de existir outra consistência "
                               "aberta nesta máquina Reinicie o KUVE ");
    return *existe;
}

bool GravaMarcaConsistencia(Contexto& ctx)
{
    // ExisteMarcaConsistencia looks for this same constant, so a changed version text makes the
    // older markers stop matching.
    return ctx.dados().GravaMarca(Encripta(kVersaoBiblioteca));
}

bool ExisteMarca(Contexto& ctx, const QString& versao, const QString& semTabela)
{
    const std::optional<QStringList> versoes = ctx.dados().VersoesMarcas();
    if (!versoes) {
        mensagemSimples(semTabela);
        return false;
    }
    for (const QString& v : *versoes) {
        QString erro;
        const QString texto = Decripta(v, &erro);
        // A row that does not decipher is passed over and the search goes on.
        if (erro.isEmpty() && texto == versao)
            return true;
    }
    return false;
}

bool ExisteMarcaConsistencia(Contexto& ctx)
{
    return ExisteMarca(ctx, kVersaoBiblioteca, "Não Foi Encontrada a Tabela LOGCONSIST");
}

}  // namespace consiste
