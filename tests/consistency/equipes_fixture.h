#pragma once
// What the team tests share: a team that no team check finds anything in,
// the fixture that loads the national rows and the test's own rows into a
// real base, and one pass that answers the team findings in order.
#include "consist_fixture.h"
#include "regras_estab_casos.h"

#include "consistency/funcoes_consist.h"
#include "consistency/rules/regras_estabelecimento.h"

#include <QSet>
#include <QStringList>
#include <functional>

namespace equipestest {

using regrastest::U;

// A valid 10-digit team code beginning with the nine digits.
inline QString codigoEquipe(const QString& nove)
{
    for (int d = 0; d <= 9; ++d)
        if (consiste::ValidaDigito10(nove + QString::number(d)))
            return nove + QString::number(d);
    return {};
}

inline const QString NOME = QStringLiteral("Equipe Teste");
inline const QString CODIGO_LIVRE = codigoEquipe("000077703");  // no team of the base carries it

// An active family-health team of the fixture establishment that no team
// check finds anything in.
inline TEquipe equipeBase()
{
    TEquipe t;
    t.cod_mun = "355030";
    t.cod_area = "0009";
    t.seq_equipe = "00000909";
    t.unidade_id = U;
    t.tp_equipe = "01";
    t.nm_referencia = NOME;
    t.dt_ativacao = "01/01/2013";
    t.tp_pop_assist_geral = "1";
    t.co_equipe = CODIGO_LIVRE;
    return t;
}

// A finding as the tests compare it: "code|identification".
inline QString e(const QString& codigo, const QString& ident = NOME)
{
    return codigo + "|" + ident;
}

class Equipes : public consisttest::Consist {
protected:
    // Loads the national rows and the test's own rows, then connects.
    void prepara(const QStringList& linhas)
    {
        executa(regrastest::linhasNacionais());
        executa(linhas);
        conecta();
    }

    // The codes of the rule family under test; when not empty, the findings
    // of the other families are left out of what roda answers.
    QSet<QString> familia;

    // The team findings of one pass as "code|identification", in order.
    QStringList roda(const TEstabelecimento& es, const TEquipe& foco = TEquipe{}, TArraytrmorv02* saida = nullptr)
    {
        TArraytrmorv02 lista;
        consiste::regras::RegrasEstabelecimento(*ctx, es, 1, foco, lista, nullptr);
        QStringList r;
        for (const TTRMORV02& c : lista.criticas)
            if (c.nome_mod == "MOD_EQUIP" && (familia.isEmpty() || familia.contains(c.ocorrencia)))
                r << c.ocorrencia + "|" + c.identifica;
        if (saida)
            *saida = lista;
        return r;
    }

    TEstabelecimento comEquipe(const TEquipe& t)
    {
        TEstabelecimento es = regrastest::base();
        es.equipes = {t};
        return es;
    }
};

}  // namespace equipestest
