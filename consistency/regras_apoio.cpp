/*
 * Tests a contract's rule codes for forbidden pairs and gives the maintainer's class. The pair
 * test cuts the codes out of a fixed-width text and asks the context's data module about each
 * pair; the class is passed through from TipoAtendimentoMantenedora.
 */
#include "consistency/regras_apoio.h"

#include "consistency/advertencias.h"
#include "consistency/contexto.h"
#include "consistency/dm_consist.h"

#include <utility>

namespace consiste {

bool VerificaRegrasIncompativeis(Contexto& ctx, int quantidade, const QString& codigos)
{
    if (quantidade < 2)
        return true;
    // Pairs are grouped by their higher member, so the first n(n-1)/2 entries cover exactly the
    // first n codes: 3 codes use {1,2}, {1,3}, {2,3}.
    static const std::pair<int, int> pares[] = {{1, 2}, {1, 3}, {2, 3}, {1, 4}, {2, 4}, {3, 4}, {1, 5}, {2, 5},
                                                {3, 5}, {4, 5}, {1, 6}, {2, 6}, {3, 6}, {4, 6}, {5, 6}};
    // Seven codes would give 21 pairs; the cut to 15 keeps the loop inside the array.
    const int total = std::min(15, quantidade * (quantidade - 1) / 2);
    // Code k starts at 5(k-1): the third is read from index 10.
    auto codigo = [&](int k) { return codigos.mid(5 * (k - 1), 4); };
    bool ok = true;
    for (int i = 0; i < total; ++i)
        if (ExisteParRegraIncompativel(ctx, codigo(pares[i].first), codigo(pares[i].second)))
            ok = false;
    return ok;
}

bool ExisteParRegraIncompativel(Contexto& ctx, const QString& regra1, const QString& regra2)
{
    return ctx.dados().ParRegraIncompativel(regra1, regra2);
}

QString ClasseAtendimentoMantenedora(Contexto& ctx, const QString& banco, const QString& agencia,
                                     const QString& conta, const QString& cnpjMantenedora)
{
    return TipoAtendimentoMantenedora(ctx, banco, agencia, conta, cnpjMantenedora);
}

}  // namespace consiste
