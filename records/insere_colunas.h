#pragma once
// The statements of the register writers: for each table, its columns in
// statement order with the rule of each value (see row_writer.h).
#include "foundation/types/field_table.h"
#include "records/row_writer.h"

#include <QList>

namespace colunas {

using rows::RowSpec;

// Child tables of an establishment, in the order the save writes them.
extern const RowSpec kAtendimentoPrestado, kNivelAtencao, kContaCorrente, kInfraEstrutura, kRepresentanteLegal,
    kInstFisAssist, kSrvApoio, kSrvEspecializado, kComissao, kEquipamento, kRejeito, kLeito, kCooperativa,
    kDialise, kQuimioterapia, kHemoterapia, kSrvReferenciado, kResidTerapeutica, kProfResTerap,
    kUnidadeAcolhimento, kRegionalAcolhimento, kAtencaoPsicossocial, kRegionalAtencaoPsicossocial,
    kRegimeResidencial, kRegionalRegimeResidencial, kContrato, kServicoContrato, kEnderecoCompl, kOrgParceira,
    kPontoTelessaude, kAldeiaPoloBase, kRegraContratual, kIncentivo, kGestaoMetas, kHabilitacao, kAdesao,
    kSubTipoUnidade, kCentralRegulacao, kUnidadeDolk, kAvaliacao;

// The establishment row (insert and update), the professional row, his
// bonds and bond periods.
extern const RowSpec kEstabelecimento, kProfissional, kVinculo, kPeriodoAberto, kPeriodoAbertoAtualiza,
    kDesligamento, kDesligamentoAtualiza;

// A bond's justification and its history row.
extern const RowSpec kJustificativa, kJustificativaAtualiza, kHistoricoJustificativa;

// The manager row and the workstation row (the manager's 22 columns first,
// given by the caller from kGestor).
extern const RowSpec kGestor, kComputador;

// Every statement with the record table it reads (for checks).
struct Entry {
    const RowSpec* spec;
    const fields::Table* record;
};
QList<Entry> todas();

}  // namespace colunas
