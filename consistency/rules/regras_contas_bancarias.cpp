// The establishment's bank accounts: the three data filled together, the
// check digits of the two public banks' agencies and accounts, a CNPJ or
// CPF of its own, and account data for an individual establishment that
// serves the public system. The walk also keeps the last account number
// for the rules after it.
#include "consistency/rules/indicadores_fechamento.h"
#include "foundation/check_digits.h"

namespace consiste {

namespace {

// One account under check. Empty is a text of length 0: blanks count as filled.
struct ContaEmExame {
    const IndicadoresFechamento& ind;
    const TContaCorrente& conta;

    int vazios() const
    {
        return int(conta.cod_banco.isEmpty()) + int(conta.num_agenc.isEmpty()) + int(conta.conta_cc.isEmpty());
    }
    bool algumPreenchido() const { return vazios() < 3; }
    bool banco(const char* codigo) const { return algumPreenchido() && conta.cod_banco == QLatin1String(codigo); }
};

using C = ContaEmExame;

constexpr LinhaRegra<const C&> kRegras[] = {
    {"0014", "Vínculo",
     [](const C& c) { return c.vazios() == 3 && c.ind.convenioPuv() && c.ind.estab.nivel_dep == "1"; }},
    {"0013", "Vínculo", [](const C& c) { return c.vazios() > 0 && c.vazios() < 3; }},
    {"0009", {}, [](const C& c) { return c.banco("001") && !ValidaAgenciaBB(c.conta.num_agenc); }, nullptr,
     [](const C& c) { return c.conta.num_agenc; }},
    {"0010", {}, [](const C& c) { return c.banco("001") && !ValidaContaBB(c.conta.conta_cc); }, nullptr,
     [](const C& c) { return c.conta.conta_cc; }},
    {"0010", {}, [](const C& c) { return c.banco("104") && !ValidaContaCaixa(c.conta.num_agenc, c.conta.conta_cc); },
     nullptr, [](const C& c) { return c.conta.num_agenc; }},
    {"0011", "Cnpj/CPF",
     [](const C& c) { return c.algumPreenchido() && Vazio(c.ind.estab.cnpj) && Vazio(c.ind.estab.cpf); }},
};

}  // namespace

void RegrasContasBancarias(ContextoRegras& rc, const IndicadoresFechamento& ind)
{
    const QList<TContaCorrente>& contas = rc.estab.contas_correntes;
    rc.maximoLista(int(contas.size()));
    rc.zeraPosicao();
    for (const TContaCorrente& conta : contas) {
        rc.passo();
        ContextoRegras::processaEventos();
        rc.valores.ultimaContaCorrente = conta.conta_cc;
        AplicaRegras<const C&>(rc, ContaEmExame{ind, conta}, kRegras);
    }
}

}  // namespace consiste
