// TDmCadastros: the child-table inserters of an establishment. Each writes
// one element as one new row (three also their nested rows) in the save's
// update transaction and logs its own label when a statement fails.
#include "records/dm_cadastros.h"

#include "foundation/error_log.h"
#include "records/insere_colunas.h"
#include "platform/db/db_error.h"

using namespace colunas;

bool TDmCadastros::insere(const char* rotulo, const std::function<void()>& escreve)
{
    try {
        escreve();
        return true;
    } catch (const db::DbError& e) {
        GravaLogErro(QString::fromLatin1(rotulo) + e.message());
        return false;
    }
}

#define INSERE_SIMPLES(metodo, Tipo, spec, rotulo)                                   \
    bool TDmCadastros::metodo(const Tipo& item)                                      \
    {                                                                                \
        return insere(rotulo, [&] { m_linhas.insert(spec, item); });                 \
    }

INSERE_SIMPLES(GravaAtendimentoPrestado, TAtendimentoPrestado, kAtendimentoPrestado, "uDmCadastros 0013 ")
INSERE_SIMPLES(GravaNivelAtencao, TGestao, kNivelAtencao, "uDmCadastros 0014 ")
INSERE_SIMPLES(GravaContaCorrente, TContaCorrente, kContaCorrente, "uDmCadastros 2216 ")
INSERE_SIMPLES(GravaInfraEstrutura, TInfraEstrutura, kInfraEstrutura, "uDmCadastros 2531 ")
INSERE_SIMPLES(GravaRepresentanteLegal, TRepresentanteLegal, kRepresentanteLegal, "uDmCadastros 2585 ")
INSERE_SIMPLES(GravaInstFisAssist, TInstFisAssist, kInstFisAssist, "uDmCadastros 0021 ")
INSERE_SIMPLES(GravaSrvApoio, TSrvApoio, kSrvApoio, "uDmCadastros 0018 ")
INSERE_SIMPLES(GravaSrvEspecializado, TSrvEspecializado, kSrvEspecializado, "uDmCadastros 0019 ")
INSERE_SIMPLES(GravaComissao, TComissao, kComissao, "uDmCadastros 0020 ")
INSERE_SIMPLES(GravaEquipamento, TEquipamento, kEquipamento, "uDmCadastros 0023 ")
INSERE_SIMPLES(GravaRejeito, TRejeito, kRejeito, "uDmCadastros 0017 ")
INSERE_SIMPLES(GravaLeito, TLeito, kLeito, "uDmCadastros 0015 ")
INSERE_SIMPLES(GravaDialise, TDialise, kDialise, "uDmCadastros 0012 ")
INSERE_SIMPLES(GravaQuimioterapia, TQuimioterapia, kQuimioterapia, "uDmCadastros 0016 ")
INSERE_SIMPLES(GravaHemoterapia, THemoterapia, kHemoterapia, "uDmCadastros 0024 ")
INSERE_SIMPLES(GravaSrvReferenciado, TSrvReferenciado, kSrvReferenciado, "uDmCadastros 0022 ")
INSERE_SIMPLES(GravaResidTerapeutica, TResidenciaTerapeutica, kResidTerapeutica, "uDmCadastros 0027 ")
INSERE_SIMPLES(GravaProfResTerap, TProfResTerap, kProfResTerap, "uDmCadastros 0055 ")
INSERE_SIMPLES(GravaUnidadeAcolhimento, TUnidadeAcolhimento, kUnidadeAcolhimento, "uDmCadastros 6745 ")
INSERE_SIMPLES(GravaRegionalAcolhimento, TUnidRegional_Unid_Acol, kRegionalAcolhimento, "uDmCadastros 6791 ")
INSERE_SIMPLES(GravaEnderecoCompl, TEnderecoComplementar, kEnderecoCompl, "uDmCadastros 0027 ")
INSERE_SIMPLES(GravaOrgParceira, TOrganizacaoParceira, kOrgParceira, "uDmCadastros 6290")
INSERE_SIMPLES(GravaPontoTelessaude, TPontoTelessaude, kPontoTelessaude, "uDmCadastros 6225 ")
INSERE_SIMPLES(GravaAldeiaPoloBase, TAldeiaPoloBase, kAldeiaPoloBase, "uDmCadastros 3466 ")
INSERE_SIMPLES(GravaRegraContratual, TRegraContratual, kRegraContratual, "uDmCadastros 0034 ")
INSERE_SIMPLES(GravaIncentivo, TIncentivos, kIncentivo, "uDmCadastros 00340 ")
INSERE_SIMPLES(GravaGestaoMetas, TGestaoMetas, kGestaoMetas, "uDmCadastros 0034 ")
INSERE_SIMPLES(GravaHabilitacao, THabilitacao, kHabilitacao, "uDmCadastros 4081 ")
INSERE_SIMPLES(GravaAdesao, TAdesao, kAdesao, "uDmCadastros 4121 ")
INSERE_SIMPLES(GravaSubTipoUnidade, TSubTipoUnidade, kSubTipoUnidade, "uDmCadastros 0037 ")
INSERE_SIMPLES(GravaCentralRegulacao, TCentralRegulacao, kCentralRegulacao, "uDmCadastros 58420")
INSERE_SIMPLES(GravaUnidadeDolk, TDolk, kUnidadeDolk, "uDmCadastros 58430")
INSERE_SIMPLES(GravaAvaliacao, TAvaliacao, kAvaliacao, "uDmCadastros 7476 ")

#undef INSERE_SIMPLES

bool TDmCadastros::GravaCooperativa(const TCooperativa& item)
{
    // A cooperative is identified by its 7-character register code; others
    // are left out without stopping the save.
    if (item.coop_id.trimmed().size() != 7)
        return true;
    return insere("uDmCadastros 0025 ", [&] { m_linhas.insert(kCooperativa, item); });
}

// The nested rows keep the establishment id and parent key they carry.
bool TDmCadastros::GravaAtencaoPsicossocial(const TAtencaoPsicossocial& item)
{
    return insere("uDmCadastros 6949 ", [&] {
        m_linhas.insert(kAtencaoPsicossocial, item);
        for (const TUnidRegional_Aten_Psico& r : item.unidades_regionais)
            m_linhas.insert(kRegionalAtencaoPsicossocial, r);
    });
}

bool TDmCadastros::GravaRegimeResidencial(const TRegimeResidencial& item)
{
    return insere("uDmCadastros 7079 ", [&] {
        m_linhas.insert(kRegimeResidencial, item);
        for (const TUnidRegional_RegimeResid& r : item.unidades_regionais)
            m_linhas.insert(kRegionalRegimeResidencial, r);
    });
}

bool TDmCadastros::GravaContrato(const TContrato& item)
{
    return insere("uDmCadastros 5781 ", [&] {
        m_linhas.insert(kContrato, item);
        for (const TServContrato& s : item.servicos)
            m_linhas.insert(kServicoContrato, s);
    });
}
