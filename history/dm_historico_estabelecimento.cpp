// TdmHistorico: the journal entries of a whole establishment, in the order
// the competence close matches them against the tables' keys.
#include "history/dm_historico.h"

#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "foundation/types/estabelecimento.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace {

class Coletor {
public:
    Coletor(const QString& id, QList<ChaveExclusao>& chaves) : m_id(id), m_chaves(chaves) {}

    // An entry whose first key is the establishment id.
    void doEstab(const char* tabela, QStringList resto = {})
    {
        resto.prepend(m_id);
        proprio(tabela, resto);
    }
    // An entry with the element's own keys.
    void proprio(const char* tabela, const QStringList& chaves)
    {
        m_chaves.append({QString::fromLatin1(tabela), chaves});
    }

private:
    const QString& m_id;
    QList<ChaveExclusao>& m_chaves;
};

void chavesEquipe(Coletor& c, const TEquipe& e)
{
    const QStringList equipe{e.cod_mun, e.cod_area, e.seq_equipe};
    c.doEstab("LMORV037", equipe);
    for (const TVincWIB_KIRT& v : e.vinculos_wib)
        c.doEstab("LMORV059", equipe + QStringList{v.cod_mun_WIB, v.cod_area_WIB, v.seq_equipe_WIB});
    for (const TMunAtendido& m : e.municipios_atendidos)
        c.proprio("LMORV076", {m.cod_mun, m.cod_area, m.seq_equipe, m.cod_mun_atendido});
    for (const TVincKIRT_Acad_Saude& a : e.academias_saude)
        c.doEstab("LMORV077", equipe + QStringList{a.kuve});
    for (const TProfEquipe& p : e.profissionais) {
        const QStringList membro{p.cod_mun, p.cod_area, p.seq_equipe, p.prof_id};
        c.proprio("LMORV038", membro);
        for (const TKuveCHDiferenciada& h : p.ch_diferenciada)
            c.proprio("LMORV043", membro + QStringList{h.tp_chdifer, h.seq_chdifer});
        for (const TKuveAtendCompProf& a : p.atend_comp)
            c.proprio("LMORV044", membro + QStringList{a.kuve_atendcomp});
    }
}

}  // namespace

bool TdmHistorico::ChavesEstabelecimento(const TEstabelecimento& e, QList<ChaveExclusao>& chaves)
{
    const QString id = e.unidade_id;
    Coletor c(id, chaves);
    c.doEstab("LMORV004");
    for (const TLeito& x : e.leitos)
        c.doEstab("LMORV002", {x.cod_leito, x.codtpleito});
    for (const TAtendimentoPrestado& x : e.atendimentos)
        c.doEstab("LMORV006", {x.codatprest, x.cod_conven});
    for (const TGestao& x : e.gestoes)
        c.doEstab("LMORV007", {x.cod_prog, x.ind_estmun});
    for (const TRejeito& x : e.rejeitos)
        c.doEstab("LMORV008", {x.codrejeito});
    for (const TSrvApoio& x : e.srv_apoio)
        c.doEstab("LMORV009", {x.codservico, x.cod_caract});
    for (const TComissao& x : e.comissoes)
        c.doEstab("LMORV014", {x.cod_comis});
    for (const TInstFisAssist& x : e.inst_fisicas)
        c.doEstab("LMORV015", {x.cod_instal});
    for (const QList<TSrvReferenciado>* lista : {&e.srv_ref_quimio, &e.srv_ref_hemo, &e.srv_ref_dialise})
        for (const TSrvReferenciado& x : *lista)
            c.doEstab("LMORV019", {x.codservcom, x.indservcom, x.cnpj});
    for (const TEquipamento& x : e.equipamentos)
        c.doEstab("LMORV020", {x.cod_equip});
    for (const TSrvEspecializado& x : e.srv_especializados)
        c.doEstab("LMORV032", {x.codservico, x.cod_caract, x.cod_class, x.cnpjcpf, x.Cod_EndCompl});
    for (const TCooperativa& x : e.cooperativas)
        c.doEstab("LMORV034", {x.coop_id, x.cbo});
    for (const TEquipe& x : e.equipes)
        chavesEquipe(c, x);
    for (const TResidenciaTerapeutica& x : e.res_terapeuticas)
        c.doEstab("LMORV039", {x.sq_residencia});
    for (const THabilitacao& x : e.habilitacoes)
        c.doEstab("LMORV045", {x.cod_habilitacao});
    for (const TRegraContratual& x : e.regras_contratuais)
        c.doEstab("LMORV046", {x.cod_regra});
    for (const TProfResTerap& x : e.prof_res_terap)
        c.doEstab("LMORV047", {x.sq_residencia, x.prof_id});
    for (const TGestaoMetas& x : e.gestao_metas)
        c.doEstab("LMORV051", {x.cod_gestao});
    for (const TSubTipoUnidade& x : e.subtipos)
        c.doEstab("LMORV052", {x.tp_unid_id, x.cd_subtipo});
    for (const QList<TIncentivos>* lista : {&e.incentivos_nao_redes, &e.incentivos_redes})
        for (const TIncentivos& x : *lista)
            c.doEstab("LMORV053", {x.cod_IntegraPuv});
    for (const TEnderecoComplementar& x : e.enderecos_compl)
        c.doEstab("LMORV056", {x.cod_endcompl});
    for (qsizetype i = 0; i < e.contas_correntes.size(); ++i)
        c.doEstab("LMORV058");
    for (const TAldeiaPoloBase& x : e.aldeias)
        c.doEstab("LMORV065", {x.cd_aldeia, x.cd_polobase});
    for (const TContrato& x : e.contratos) {
        c.doEstab("LMORV066", {x.seq_contrato});
        for (const TServContrato& s : x.servicos)
            c.doEstab("LMORV067", {x.seq_contrato, s.codservico, s.cod_class});
    }
    for (qsizetype i = 0; i < e.infra_estrutura.size(); ++i)
        c.doEstab("LMORV069");
    for (const TAdesao& x : e.adesoes)
        c.doEstab("LMORV072", {x.cod_Adesao});
    for (qsizetype i = 0; i < e.representantes.size(); ++i)
        c.doEstab("LMORV073");
    for (const TPontoTelessaude& x : e.pontos_telessaude)
        c.doEstab("LMORV078", {x.kuve});
    for (const TOrganizacaoParceira& x : e.org_parceiras)
        c.doEstab("LMORV079", {x.cod_orgParc});
    for (const TCentralRegulacao& x : e.centrais_regulacao)
        c.doEstab("LMORV080", {x.seq_base});
    for (const TDolk& x : e.unidades_dolk)
        c.proprio("LMORV081", {x.unidade_id, x.data_ativ});
    for (const TUnidadeAcolhimento& x : e.unidades_acolhimento)
        c.doEstab("LMORV082", {x.sq_acolhimento});
    for (const TUnidRegional_Unid_Acol& x : e.unid_regionais_acol)
        c.doEstab("LMORV083", {x.sq_acolhimento, x.co_municipio});
    for (const TAtencaoPsicossocial& x : e.atencao_psicossocial) {
        c.doEstab("LMORV084");
        for (const TUnidRegional_Aten_Psico& r : x.unidades_regionais)
            c.doEstab("LMORV085", {r.co_municipio});
    }
    for (const TRegimeResidencial& x : e.regime_residencial) {
        c.doEstab("LMORV086");
        for (const TUnidRegional_RegimeResid& r : x.unidades_regionais)
            c.doEstab("LMORV087", {r.co_municipio});
    }
    for (const TAvaliacao& x : e.avaliacoes)
        c.doEstab("LMORV091", {x.co_avaliacao});
    for (const THistoricoContratos& x : e.historico_contratos)
        c.doEstab("LMORV092", {x.nu_cnpj_adm, x.dt_vigencia_inicial});
    return leChavesGravadas(id, chaves);
}

// The rows of the establishment that the record does not carry as lists,
// as the main database holds them now (the caller journals before it
// deletes). Read in the main read transaction, which is started for the
// read when it was not running.
bool TdmHistorico::leChavesGravadas(const QString& unidadeId, QList<ChaveExclusao>& chaves)
{
    db::Transaction& leitura = m_dm.ibtConsultas();
    const bool iniciou = !leitura.active();
    bool ok = true;
    try {
        for (const char* tabela : {"LMORV012", "LMORV013", "LMORV027"}) {
            const qint64 linhas = db::Query::scalar(leitura,
                                                    QStringLiteral("select count(*) from %1 where unidade_id = ?")
                                                        .arg(QLatin1String(tabela)),
                                                    {unidadeId})
                                      .toInt64();
            for (qint64 i = 0; i < linhas; ++i)
                chaves.append({QString::fromLatin1(tabela), {unidadeId}});
        }
        db::Query q(leitura);
        q.prepare("select prof_id, cod_cbo, tp_puv_nao_puv, ind_vinc from lmorv021 where unidade_id = ?");
        q.bind(0, unidadeId);
        q.execute();
        while (q.next())
            chaves.append({QStringLiteral("LMORV021"),
                           {unidadeId, q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                            q.value(3).toString()}});
    } catch (const db::DbError& e) {
        GravaLogErro("uDmHistorico - RegistraExclusaoEstabelecimento - 001 - " + e.message());
        ok = false;
    }
    if (iniciou && leitura.active()) {
        try {
            leitura.rollback();
        } catch (const db::DbError&) {
        }
    }
    return ok;
}
