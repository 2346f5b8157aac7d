#pragma once
// What the tests of the two warning rule sets share: a loop gauge that
// records what it is told, and a warning list as comparable text lines.
#include "consistency/advertencias_lista.h"

#include <QStringList>

namespace advertenciastest
{

struct Medidor : consiste::MedidorLaco {
    QStringList passos;
    void posicao(int v) override { passos << "pos" + QString::number(v); }
    void maximo(int v) override { passos << "max" + QString::number(v); }
    void passo() override { passos << "+"; }
};

// Every warning as "unidade_id|nome_mod|campo|status|ocorrencia|identifica|unidade_no".
inline QStringList linhasDe(const TArraytrmorv05& lista)
{
    QStringList r;
    for (const TTRMORV05& a : lista.advertencias)
        r << QStringList{a.unidade_id, a.nome_mod, a.campo, a.status, a.ocorrencia, a.identifica, a.unidade_no}.join(
            '|');
    return r;
}

}  // namespace advertenciastest
