#pragma once
// The closing-rule families' tests: the base with the national rows of the
// cases and the family's own rows, and the establishment findings of one
// family in one pass, "code|field|identification" in order.
#include "consist_fixture.h"
#include "regras_estab_casos.h"

#include "consistency/rules/regras_estabelecimento.h"

namespace regrastest {

class RegrasFamilia : public consisttest::Consist {
protected:
    explicit RegrasFamilia(QStringList linhas) : m_linhas(std::move(linhas)) {}

    void SetUp() override
    {
        Consist::SetUp();
        executa(linhasNacionais());
        executa(m_linhas);
        conecta();
    }

    QStringList daFamilia(const TEstabelecimento& e, const QSet<QString>& familia, consiste::Passagem* passagem)
    {
        TArraytrmorv02 lista;
        const consiste::Passagem p = consiste::regras::RegrasEstabelecimento(*ctx, e, 1, TEquipe{}, lista);
        if (passagem)
            *passagem = p;
        QStringList r;
        for (const TTRMORV02& c : lista.criticas)
            if (c.nome_mod == "MOD_BAS" && familia.contains(c.ocorrencia))
                r << f(c.ocorrencia, c.campo, c.identifica);
        return r;
    }

private:
    QStringList m_linhas;
};

}  // namespace regrastest
