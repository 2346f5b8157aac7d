#pragma once
// Support routines of the establishment rules: the incompatible contract
// rules and whether the establishment's equipment list has what a
// specialised service needs.
#include "foundation/types/estabelecimento.h"

#include <QString>
#include <QStringList>

namespace consiste {

class ConsultasRegras;

// True when no pair of the listed contract-rule codes is forbidden. The
// codes are 4 characters, each followed by one separator; only the first
// six are paired, in the order (1,2), (1,3), (2,3), (1,4) ... (5,6), and
// every pair is looked up. A lookup that cannot run throws db::DbError.
bool VerificaRegrasIncompativeis(ConsultasRegras& consultas, int quantidade, const QString& codigos);

// What the equipment list says of a service's required equipment.
struct EquipamentoServico {
    bool semEquipamento = true;   // no entry of the code (or code group)
    bool semQuantidade = false;   // entries exist, their existing quantities add up to 0
    bool semEquipamentoPuv = false;  // a public-system service without a public-system entry
};
// `modoGrupo`: the imaging group "02".."10" counts as the code;
// `modoServ121`: services 121/002 and 121/012-013 also count their
// alternative codes.
EquipamentoServico VerificaEquipamentoServico(const QString& dAmbPuv, const QString& dHospPuv,
                                              const QString& codServico, const QString& equipamento,
                                              const QString& classificacao, bool modoServ121, bool modoGrupo,
                                              const TEstabelecimento& estabelecimento);

}  // namespace consiste
