/*
 * Answers two questions for the establishment rules: whether any two contract-rule codes exclude
 * each other, asked pair by pair through ConsultasRegras, and what the in-memory equipment list
 * has for one service. Neither routine reports a finding itself; the caller reads the returned
 * flags.
 */
#include "consistency/rules/apoio_regras.h"

#include "consistency/rules/consultas_regras.h"
#include "consistency/rules/contexto_regras.h"


namespace consiste {

bool VerificaRegrasIncompativeis(ConsultasRegras& consultas, int quantidade, const QString& codigos)
{
    if (quantidade < 2)
        return true;
    // The order matters: the first n(n-1)/2 entries are exactly the pairs among the first n codes,
    // so cutting the table at `total` never reaches past the codes given. Three codes use 3 pairs,
    // ending at (2,3); seven would need 21 and stop at 15.
    static const int pares[15][2] = {{1, 2}, {1, 3}, {2, 3}, {1, 4}, {2, 4}, {3, 4}, {1, 5}, {2, 5},
                                     {3, 5}, {4, 5}, {1, 6}, {2, 6}, {3, 6}, {4, 6}, {5, 6}};
    const int total = std::min(quantidade * (quantidade - 1) / 2, 15);
    // k counts from 1 and each code takes 5 characters with its separator, so k = 2 reads 4
    // characters from offset 5.
    auto codigo = [&codigos](int k) { return codigos.mid(5 * (k - 1), 4); };
    bool compativeis = true;
    for (int i = 0; i < total; ++i)
        if (consultas.ExisteParRegraIncompativel(codigo(pares[i][0]), codigo(pares[i][1])))
            compativeis = false;
    return compativeis;
}

EquipamentoServico VerificaEquipamentoServico(const QString& dAmbPuv, const QString& dHospPuv,
                                              const QString& codServico, const QString& equipamento,
                                              const QString& classificacao, bool modoServ121, bool modoGrupo,
                                              const TEstabelecimento& estab)
{
    static const QStringList grupo = {"02", "03", "04", "05", "06", "07", "08", "09", "10"};
    EquipamentoServico r;
    const bool puv = dAmbPuv == "1" || dHospPuv == "1";
    int soma = 0;
    bool marcaPuv = false;
    for (const TEquipamento& e : estab.equipamentos) {
        const bool itemPuv = puv && e.ind_puv == "1";
        bool conta = false;
        if (modoGrupo) {
            if (e.cod_equip != equipamento && !grupo.contains(e.cod_equip))
                continue;
            conta = true;
            marcaPuv = marcaPuv || itemPuv;
        } else if (modoServ121) {
            if (codServico == "121" && classificacao == "002") {
                conta = e.cod_equip == equipamento || e.cod_equip == "14" || e.cod_equip == "15";
                marcaPuv = marcaPuv || itemPuv;
            } else if (codServico == "121" && Ocorre(classificacao, "012-013")) {
                conta = e.cod_equip == equipamento || e.cod_equip == "17" || e.cod_equip == "03";
                marcaPuv = marcaPuv || itemPuv;
            }
        } else {
            conta = e.cod_equip == equipamento;
            // Unlike in group mode, an entry of another code can set the mark here; `conta` alone
            // depends on the code.
            marcaPuv = marcaPuv || itemPuv;
        }
        if (conta) {
            r.semEquipamento = false;
            soma += Numero(e.qtde_exist);
        }
    }
    // The sum also stays 0 when no entry counted, so semQuantidade then comes together with
    // semEquipamento.
    r.semQuantidade = soma <= 0;
    r.semEquipamentoPuv = puv && !marcaPuv;
    return r;
}

}  // namespace consiste
