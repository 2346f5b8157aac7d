#pragma once
// The establishment record and its row counts.
//
// Texts hold the value as its column holds it, trimmed: codes and quantities as
// digits, flags "S"/"N" or "1"/"2", dates "dd/mm/yyyy", competences "YYYYMM"
// unless a field's table entry says "MM/YYYY". An empty text is "not filled".
// cmpt_ini, cmpt_fim and dt_hist are the history interval of a row, filled
// only when a history competence is selected; lInfoBd is True on elements
// read from the database.

#include "foundation/types/field_table.h"
#include "foundation/types/estabelecimento_servicos.h"
#include "foundation/types/estabelecimento_cadastro.h"
#include "foundation/types/estabelecimento_habilitacoes.h"
#include "foundation/types/estabelecimento_saude_mental.h"
#include "foundation/types/estabelecimento_blocks.h"
#include "foundation/types/equipe.h"

#include <QList>
#include <QString>
#include <QStringList>

// Row counts of the establishment's child tables, taken before its lists are
// read. idVinculos and idUnidade are never written.
struct TInfoUnidade {
    QString unidade_id;
    int idVinculos = 0;
    int idAtendimentos = 0;
    int idGestao = 0;
    int idInstFisicas = 0;
    int idSrvApoio = 0;
    int idSrvEspecializado = 0;
    int idComissoes = 0;
    int idEquipamentos = 0;
    int idRejeitos = 0;
    int idLeitos = 0;
    int idCooperativas = 0;
    int idResTerapeutica = 0;
    int idProfResTerapeutica = 0;
    int idUnidadeAcolhimento = 0;
    int idUnidRegional_Unid_Acol = 0;
    int idAtencaoPsicossocial = 0;
    int idRegimeResidencial = 0;
    int idContrato = 0;
    int idContaCorrente = 0;
    int idInfraEstrutura = 0;
    int idRepresentanteLegal = 0;
    int idEnderecoComp = 0;
    int idOrgParceira = 0;
    int idPontoTelessaude = 0;
    int idCentralRegulacao = 0;
    int idDolk = 0;
    int idAldeiaPoloBase = 0;
    int idHabilitacaoMunicipio = 0;
    int idSrvRefQuimio = 0;
    int idSrvRefHemo = 0;
    int idSrvRefDialise = 0;
    int idRegraContratual = 0;
    int idGestaoMetas = 0;
    int idIncentivos_NaoRedes = 0;
    int idIncentivos_Redes = 0;
    int idAdesao = 0;
    int idHabilitacao = 0;
    int idSubTipoUnidade = 0;
    int idAvaliacao = 0;
    int idEquipes = 0;
    int idHistoricoContratos = 0;
    int idUnidade = 0;

    bool operator==(const TInfoUnidade&) const = default;
};

// One health establishment as a value: the LMORV004 row (72 texts), one
// changed-section flag per section (45), the 41 lists of its child tables and
// the embedded one-row blocks and row counts. Table LMORV004.
struct TEstabelecimento {
    QString unidade_id;  // establishment id: a temporary 31-character local id, later municipality code + register code
    QString kuve;  // 7-digit register code
    QString cnpj_mant;  // CNPJ of the maintaining entity
    QString pfpj_ind;  // natural-person / legal-entity indicator
    QString cod_qorpuv;  // code in the outpatient sibling system
    QString nivel_dep;  // dependency level
    QString r_social;  // company name
    QString nome_fanta;  // trade name
    QString logradouro;
    QString numero;
    QString complement;
    QString bairro;
    QString cod_cep;
    QString reg_saude;  // health region
    QString micro_reg;
    QString dist_sanit;
    QString dist_admin;
    QString telefone;
    QString fax;
    QString e_mail;
    QString no_url;
    QString cpf;  // owner's CPF when a natural person
    QString cnpj;  // own CNPJ
    QString cod_esfadm;  // administrative sphere
    QString cod_ativ;  // teaching/research activity
    QString reten_trib;  // tax retention
    QString cod_natorg;  // organisation nature
    QString cod_client;  // clientele flow
    QString num_alvara;  // operating licence
    QString data_exped;  // licence issue date
    QString ind_orgexp;  // licence issuing body
    QString tp_unid_id;  // establishment type
    QString cod_turnat;  // opening shift
    QString codnivhier;  // hierarchy level
    QString ind_uniesp;
    QString indvincpuv;
    QString d_tercvur;
    QString sigestgest;  // state of the managing municipality
    QString codmungest;  // managing municipality
    QString statusmov;  // "1" not approved, "2" consisted or changed, "3" exported, "7" being checked
    QString data_atu;
    QString usuario;
    QString CdMunicipioCep;  // derived; municipality of the postal code
    QString CpfDiretorClinico;
    QString RegDiretorClinico;
    QString Fl_Adesao_Filantrop;
    QString nu_latitude;  // decimal text
    QString nu_longitude;
    QString dt_atu_geo;
    QString no_usuario_geo;
    QString co_natureza_jur;  // legal nature
    QString st_contrato_puv;
    QString cmpt_vigente;  // current competence; no loader fills it
    QString NmMunicipioGestor;  // derived
    QString NmMantenedora;  // derived
    QString NmUsuarioEmUso;  // who holds the establishment's in-use mark
    QString cmpt_ini;
    QString cmpt_fim;
    QString cd_comp_inicial;  // first competence (YYYYMM)
    QString cd_comp_final;  // last competence ("999999" while active)
    QString cd_motivo_desab;  // deactivation reason
    QString dt_hist;
    QString dt_validacao;  // last validation
    QString Status_KUVE;  // derived; national status "1".."4" in the current competence
    QString Cod_Mun_OnLine;  // derived
    QString Tp_Gestao_OnLine;  // derived
    QString ind_avalia;
    QString ind_clasav;
    QString StAvaliacaoQelva;
    QString DtAvaliacaoQelva;
    QString DtAcreditacao;
    QString Co_Criterio_Lotacao;  // derived; allocation criterion of the register code (NMORV097)

    // Whether the blocks were found, then one flag per section: True when the section changed.
    bool lInfoHemo = false;  // the loader found the haemotherapy row
    bool lInfoQuimio = false;  // the loader found the radiotherapy/chemotherapy row
    bool lInfoDialise = false;  // the loader found the dialysis row
    bool lAtNivelAtencao = false;
    bool lAtAtendPrest = false;
    bool lAtInstFisAssist = false;
    bool lAtSrvApoio = false;
    bool lAtSrvEspecializado = false;
    bool lAtComissoes = false;
    bool lAtEquipamento = false;
    bool lAtRejeitos = false;
    bool lAtLeitos = false;
    bool lAtCooperativas = false;
    bool lAtEquipes = false;
    bool lAtResTerapeutica = false;
    bool lAtProfResTerap = false;
    bool lAtUnidadeAcolhimento = false;
    bool lAtUnidRegional_Unid_Acol = false;
    bool lAtAtencaoPsicossocial = false;
    bool lAtUnidRegional_Aten_Psico = false;
    bool lAtRegimeResidencial = false;
    bool lAtUnidRegional_RegimeResid = false;
    bool lAtContrato = false;
    bool lAtServico_Contrato = false;
    bool lAtContaCorrente = false;
    bool lAtInfraEstrutura = false;
    bool lAtRepresentanteLegal = false;
    bool lAtEnderecoComp = false;
    bool lAtOrgParceira = false;
    bool lAtPontoTelessaude = false;
    bool lAtCentralRegulacao = false;
    bool lAtDolk = false;
    bool lAtAldeiaPoloBase = false;
    bool lAtHabilitacaoMunicipio = false;
    bool lAtSrvRefQuimio = false;
    bool lAtSrvRefDialise = false;
    bool lAtSrvRefHemo = false;
    bool lAtRegraContratual = false;
    bool lAtIncentivos_NaoRedes = false;
    bool lAtIncentivos_Redes = false;
    bool lAtAdesao = false;
    bool lAtGestaoMetas = false;
    bool lAtSubTipoUnidade = false;
    bool lAtAvaliacao = false;
    bool lAtHabilitacao = false;

    // The lists of the child tables.
    QList<TAtendimentoPrestado> atendimentos;
    QList<TGestao> gestoes;
    QList<TInstFisAssist> inst_fisicas;
    QList<TSrvApoio> srv_apoio;
    QList<TSrvEspecializado> srv_especializados;
    QList<TComissao> comissoes;
    QList<TEquipamento> equipamentos;
    QList<TRejeito> rejeitos;
    QList<TSrvReferenciado> srv_ref_quimio;  // indservcom "2"
    QList<TSrvReferenciado> srv_ref_hemo;  // indservcom "3"
    QList<TSrvReferenciado> srv_ref_dialise;  // indservcom "1"
    QList<TLeito> leitos;
    QList<TCooperativa> cooperativas;
    QList<TMantenedora> mantenedoras;  // the maintaining entity; read only
    QList<TResidenciaTerapeutica> res_terapeuticas;
    QList<TProfResTerap> prof_res_terap;
    QList<TContrato> contratos;
    QList<TContaCorrente> contas_correntes;
    QList<TInfraEstrutura> infra_estrutura;
    QList<TRepresentanteLegal> representantes;
    QList<THabilitacao> habilitacoes;
    QList<TRegraContratual> regras_contratuais;
    QList<TIncentivos> incentivos_nao_redes;  // codes beginning "81"
    QList<TIncentivos> incentivos_redes;  // codes beginning "82"
    QList<TAdesao> adesoes;
    QList<TGestaoMetas> gestao_metas;
    QList<TSubTipoUnidade> subtipos;
    QList<TEnderecoComplementar> enderecos_compl;
    QList<TPontoTelessaude> pontos_telessaude;
    QList<TOrganizacaoParceira> org_parceiras;
    QList<TCentralRegulacao> centrais_regulacao;
    QList<TDolk> unidades_dolk;
    QList<TAldeiaPoloBase> aldeias;
    QList<THabilitacaoMunicipio> habilitacoes_municipio;  // of the managing municipality; read only
    QList<TUnidadeAcolhimento> unidades_acolhimento;
    QList<TUnidRegional_Unid_Acol> unid_regionais_acol;
    QList<TAtencaoPsicossocial> atencao_psicossocial;
    QList<TRegimeResidencial> regime_residencial;
    QList<TAvaliacao> avaliacoes;
    QList<TEquipe> equipes;  // read only here
    QList<THistoricoContratos> historico_contratos;  // read only

    // The one-row blocks and the row counts.
    TQuimioterapia quimioterapia;
    THemoterapia hemoterapia;
    TDialise dialise;
    TInfoUnidade info_unidade;

    bool operator==(const TEstabelecimento&) const = default;
};

// Empties the record in place (never frees it). With keep_lists the six grid
// lists of the establishment form (atendimentos, gestoes, inst_fisicas,
// srv_especializados, equipamentos, rejeitos) and the licence and shift texts
// (num_alvara, data_exped, ind_orgexp, cod_turnat, codnivhier) survive. Never
// touched: the coordinates, national-status and evaluation texts, and the
// flags lAtProfResTerap, lAtServico_Contrato, lAtSubTipoUnidade and
// lAtHabilitacao. The embedded blocks keep usuario, statusmov and data_atu.
// Every counter of info_unidade goes to 0, so the counts never describe rows
// the record no longer holds.
void LimpaEstabelecimento(TEstabelecimento& estabelecimento, bool keep_lists);

namespace fields {
template <>
const Table& tableOf<TInfoUnidade>();
template <>
const Table& tableOf<TEstabelecimento>();
}  // namespace fields
