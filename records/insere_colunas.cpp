#include "records/insere_colunas.h"

#include "foundation/types/estabelecimento.h"
#include "foundation/types/gestor.h"
#include "foundation/types/profissional.h"

namespace colunas {

using rows::Rule;
namespace {
constexpr Rule F = Rule::Folded;
constexpr Rule N = Rule::NameFolded;
constexpr Rule I = Rule::Integer;
constexpr Rule One = Rule::One;
constexpr Rule Today = Rule::Today;
constexpr Rule Cmpt = Rule::Competence;
constexpr Rule DN = Rule::DateOrNull;
constexpr Rule VD = Rule::ValidDateOrNull;
constexpr Rule Given = Rule::Given;
}  // namespace

// ---- establishment ---------------------------------------------------------------

const RowSpec kEstabelecimento{"LMORV004", {
    {"unidade_id"}, {"kuve"}, {"cnpj_mant"}, {"pfpj_ind"}, {"cod_qorpuv"}, {"nivel_dep"},
    {"r_social", F}, {"nome_fanta", F}, {"logradouro", F}, {"numero", F}, {"complement", F}, {"bairro", F},
    {"cod_cep"},
    {"reg_saude", F}, {"micro_reg", F}, {"dist_sanit", F}, {"dist_admin", F}, {"telefone", F}, {"fax", F},
    {"e_mail", F}, {"no_url", F},
    {"cpf"}, {"cnpj"}, {"cod_esfadm"}, {"cod_ativ"}, {"reten_trib"}, {"cod_natorg"}, {"cod_client"},
    {"num_alvara", F}, {"data_exped", VD},
    {"ind_orgexp"}, {"tp_unid_id"}, {"cod_turnat"}, {"codnivhier"}, {"ind_avalia"}, {"ind_clasav"},
    {"ind_uniesp"}, {"indvincpuv"}, {"d_tercvur"}, {"sigestgest"}, {"codmungest"},
    {"status", One}, {"statusmov", One}, {"statusequp", One}, {"statusconj", One}, {"statusdial", One},
    {"statusqmr", One}, {"statushem", One}, {"statusleit", One}, {"statuspns", One},
    {"CpfDiretorClinico"}, {"RegDiretorClinico"}, {"StAvaliacaoQelva"},
    {"DtAvaliacaoQelva", VD}, {"DtAcreditacao", VD},
    {"Fl_Adesao_Filantrop"}, {"cd_comp_inicial"}, {"cd_comp_final"}, {"cd_motivo_desab"}, {"nu_latitude"},
    {"nu_longitude"}, {"dt_atu_geo"}, {"no_usuario_geo"}, {"co_natureza_jur"}, {"st_contrato_puv"},
    {"data_atu", Rule::RequiredDate}, {"usuario"}, {"dt_validacao", Given}, {"NmUsuarioEmUso", Given}}};

const RowSpec kAtendimentoPrestado{"LMORV006", {
    {"unidade_id"}, {"codAtPrest"}, {"cod_conven"}, {"status", One}, {"statusMov", One}, {"usuario"},
    {"data_atu", Today}}};

const RowSpec kNivelAtencao{"LMORV007", {
    {"unidade_id"}, {"cod_Prog"}, {"ind_EstMun"}, {"status", One}, {"statusMov", One}, {"usuario"},
    {"data_atu", Today}}};

const RowSpec kContaCorrente{"LMORV058", {
    {"unidade_id"}, {"cod_banco"}, {"num_agenc"}, {"conta_cc"}, {"data_atu", Today}, {"usuario"}}};

const RowSpec kInfraEstrutura{"LMORV069", {
    {"unidade_id"}, {"fl_conexaointernet"}, {"tp_conexaointernet"}, {"fl_telefoniafixa"}, {"fl_telefoniamovel"},
    {"data_atu", Today}, {"usuario"}}};

const RowSpec kRepresentanteLegal{"LMORV073", {
    {"unidade_id"}, {"co_cpf"}, {"no_representante"}, {"ds_cargo"}, {"ds_e_mail"}, {"data_atu", Today},
    {"usuario"}}};

const RowSpec kInstFisAssist{"LMORV015", {
    {"unidade_id"}, {"cod_instal"}, {"qtde_inst", I}, {"num_leitos", I}, {"status", One}, {"statusmov", One},
    {"data_atu", Today}, {"usuario"}}};

const RowSpec kSrvApoio{"LMORV009", {
    {"unidade_id"}, {"codservico"}, {"cod_caract"}, {"status", One}, {"statusmov", One}, {"data_atu", Today},
    {"usuario"}}};

const RowSpec kSrvEspecializado{"LMORV032", {
    {"unidade_id"}, {"codservico"}, {"cod_class"}, {"cnpjcpf"}, {"cod_caract"}, {"d_amb"}, {"d_ambpuv"},
    {"d_hosp"}, {"d_hosppuv"}, {"status", One}, {"statusmov", One}, {"cod_endcompl", Rule::Default999},
    {"data_atu", Rule::RequiredDate}, {"usuario"},
    // The active mark the record holds: rewriting the row must not erase it.
    {"st_ativo_sn"}}};

const RowSpec kComissao{"LMORV014", {
    {"unidade_id"}, {"cod_comis"}, {"status", One}, {"statusmov", One}, {"data_atu", Today}, {"usuario"}}};

const RowSpec kEquipamento{"LMORV020", {
    {"unidade_id"}, {"cod_equip"}, {"qtde_exist", I}, {"qtde_uso", I}, {"ind_puv"}, {"codtpequip"},
    {"status", One}, {"statusmov", One}, {"data_atu", Today}, {"usuario"}}};

const RowSpec kRejeito{"LMORV008", {
    {"unidade_id"}, {"codrejeito"}, {"status", One}, {"statusmov", One}, {"data_atu", Today}, {"usuario"}}};

const RowSpec kLeito{"LMORV002", {
    {"unidade_id"}, {"cod_leito"}, {"codtpleito"}, {"d_altacomp"}, {"qtde_exist", I}, {"qtde_puv", I},
    {"status", One}, {"statusmov", One}, {"data_atu", Today}, {"usuario"}, {"qtde_contr", Rule::Zero}}};

const RowSpec kCooperativa{"LMORV034", {
    {"unidade_id"}, {"coop_id"}, {"cbo"}, {"status", One}, {"statusmov", One}, {"usuario"},
    {"data_atu", Today}}};

const RowSpec kDialise{"LMORV012", {
    {"unidade_id"}, {"nsalahbag", I}, {"nsalahbag_", I}, {"nsala_dpi", I}, {"nsala_dpac", I}, {"nsalareag", I},
    {"nsalareag_", I}, {"nsalarehcv", I}, {"nmaqh_prop", I}, {"nmaqh_outr", I},
    {"neuro_resp"}, {"cpf_neuro"}, {"diret_resp"}, {"cpf_direto"}, {"status", One}, {"statusmov", One},
    {"filtareia"}, {"filtcarv"}, {"abrand"}, {"deioniz"}, {"mosmorev"}, {"outros"}, {"usuario"},
    {"data_atu", Today}}};

const RowSpec kQuimioterapia{"LMORV013", {
    {"unidade_id"},
    {"nsalarsimu", I}, {"nsalarplan", I}, {"nslararmfo", I}, {"nslarconfm", I}, {"nslarmolde", I},
    {"nslarbolcp", I}, {"nslaqarmaz", I}, {"nslaqprepa", I}, {"nslaqcdura", I}, {"nslaqldura", I},
    {"nslacpflul", I}, {"qeqrsimula", I}, {"qeqracell6", I}, {"qeqr_6seme", I}, {"qeqr_6come", I},
    {"qrortv1050", I}, {"qrorv50150", I}, {"qrov150500", I}, {"qrunidcoba", I}, {"qeqrbrbaix", I},
    {"qeqrbrmedi", I}, {"qeqrbralta", I}, {"qeqrmonita", I}, {"qeqrmoniti", I}, {"qeqrsispln", I},
    {"qeqrdoscli", I}, {"qeqrfonsel", I},
    {"nm_medradm"}, {"nm_mroncpd"}, {"nm_mrciron"}, {"nm_mr_rad"}, {"nm_mrfis"}, {"nm_mronc"},
    {"cpfmedradm"}, {"cpfmroncpd"}, {"cpfmrciron"}, {"cpfmr_rad"}, {"cpfmr_fis"}, {"cpfmronc"},
    {"status", One}, {"statusmov", One}, {"usuario"}, {"data_atu", Today}}};

const RowSpec kHemoterapia{"LMORV027", {
    {"unidade_id"},
    {"nsrecepcad"}, {"nstriaghmt"}, {"nstriagcln"}, {"nscoleta"}, {"nsaferese"}, {"nsprestoq"}, {"nsproces"},
    {"nsestoque"}, {"nsdistrib"}, {"nsorologia"}, {"nsimunohem"}, {"nspretranf"}, {"nshemosta"},
    {"nscontrolq"}, {"nsbiomolec"}, {"nsimunofen"}, {"nstransfus"}, {"nssgdoador"}, {"qecadrecli"},
    {"qecentrefr"}, {"qerfguasng"}, {"qecongrapd"}, {"qeextaplsm"}, {"qefreeze18"}, {"qefreeze30"},
    {"qeagitplqt"}, {"qeseladora"}, {"qeirradhem"}, {"qeagltnosc"}, {"qemaqafres"}, {"qerfgareag"},
    {"qerfgamsts"}, {"qecapfllam"}, {"nomrhemot"}, {"nomrhemat"}, {"noretecso"}, {"nomrcapac"},
    {"cpfmrhemot"}, {"cpfmrhemat"}, {"cpfmrtecso"}, {"cpfmrcapac"},
    {"status", One}, {"statusmov", One}, {"usuario"}, {"data_atu", Today}}};

const RowSpec kSrvReferenciado{"LMORV019", {
    {"unidade_id"}, {"codservcom"}, {"indservcom"}, {"cnpj"}, {"r_social"}, {"cod_mun"}, {"status", One},
    {"statusmov", One}, {"usuario"}, {"data_atu", Today}}};

const RowSpec kResidTerapeutica{"LMORV039", {
    {"unidade_id"}, {"sq_residencia", I}, {"nm_referencia", F}, {"nu_residencia"}, {"ds_logradouro", F},
    {"ds_complemento", F}, {"nu_logradouro", F}, {"ds_bairro", F}, {"cod_mun"}, {"co_cep"}, {"co_ddd"},
    {"nu_telefone", F}, {"tp_srt"}, {"nu_cuidadores", I}, {"nu_capacidade_masc", I}, {"nu_capacidade_fem", I},
    {"prof_id"}, {"cod_cbo"}, {"ind_vinc"}, {"tp_puv_nao_puv"}, {"dt_ativacao", DN}, {"dt_desativacao", DN},
    {"St_Parceria_Ong"}, {"nu_cnpj_ong"}, {"data_atu", Today}, {"usuario"}}};

const RowSpec kProfResTerap{"LMORV047", {
    {"unidade_id"}, {"sq_residencia", I}, {"prof_id"}, {"cod_cbo"}, {"ind_vinc"}, {"tp_puv_nao_puv"},
    {"data_atu", Today}, {"usuario"}}};

const RowSpec kUnidadeAcolhimento{"LMORV082", {
    {"unidade_id"}, {"sq_Acolhimento", I}, {"no_acolhimento", F}, {"nu_acolhimento"}, {"tp_acolhimento"},
    {"no_logradouro", F}, {"ds_complemento", F}, {"nu_logradouro", F}, {"no_bairro", F}, {"co_municipio"},
    {"co_cep"}, {"co_ddd"}, {"nu_telefone", F}, {"tp_estrutura"}, {"St_Parceria_Ong"}, {"nu_cnpj_Ong"},
    {"nu_vagas", I}, {"co_profissional_puv"}, {"co_cbo"}, {"ind_vinculacao"}, {"tp_puv_nao_puv"},
    {"co_kuve_referencia"}, {"st_unidade_regional"}, {"dt_ativacao", DN}, {"dt_desativacao", DN},
    {"data_atu", Today}, {"usuario"}}};

const RowSpec kRegionalAcolhimento{"LMORV083", {
    {"unidade_id"}, {"sq_acolhimento", I}, {"co_municipio"}, {"data_atu", Today}, {"usuario"}}};

const RowSpec kAtencaoPsicossocial{"LMORV084", {
    {"unidade_id"}, {"tp_estrutura"}, {"st_parceria_ong"}, {"nu_cnpj_ong"}, {"nu_vagas_acol_notur"},
    {"co_profissional_puv"}, {"co_cbo"}, {"tp_puv_nao_puv"}, {"ind_vinculacao"}, {"co_kuve_referencia"},
    {"st_unidade_regional"}, {"data_atu", Today}, {"usuario"}}};

const RowSpec kRegionalAtencaoPsicossocial{"LMORV085", {
    {"unidade_id"}, {"co_municipio"}, {"data_atu", Today}, {"usuario"}}};

const RowSpec kRegimeResidencial{"LMORV086", {
    {"unidade_id"}, {"tp_modulo"}, {"nu_vagas_existentes"}, {"nu_vagas_puv"}, {"dt_ativacao"},
    {"dt_desativacao"}, {"co_profissional_puv"}, {"co_cbo"}, {"tp_puv_nao_puv"}, {"ind_vinculacao"},
    {"co_kuve_caps_ref"}, {"co_prof_puv_caps_ref"}, {"co_cbo_caps_ref"}, {"tp_puv_nao_puv_caps_ref"},
    {"ind_vinculacao_caps_ref"}, {"co_kuve_unid_basica_ref"}, {"co_kuve_hosp_geral_ref"},
    {"st_unidade_regional"}, {"data_atu", Today}, {"usuario"}}};

const RowSpec kRegionalRegimeResidencial{"LMORV087", {
    {"unidade_id"}, {"co_municipio"}, {"data_atu", Today}, {"usuario"}}};

const RowSpec kContrato{"LMORV066", {
    {"unidade_id"}, {"seq_Contrato", I}, {"nm_referencia"}, {"numero_contrato"}, {"tipo"}, {"gestao"},
    {"nu_doc_portaria", F}, {"data_publ"}, {"veiculo_publ", F}, {"vigencia_inicial"}, {"vigencia_final"},
    {"data_atu", Today}, {"usuario"}}};

const RowSpec kServicoContrato{"LMORV067", {
    {"unidade_id"}, {"seq_contrato"}, {"codservico"}, {"cod_class"}, {"d_ambpuv"}, {"d_hosppuv"},
    {"cod_forma"}, {"cod_complexidade"}, {"data_atu", Today}, {"usuario"}}};

const RowSpec kEnderecoCompl{"LMORV056", {
    {"unidade_id"}, {"Cod_EndCompl"}, {"identificacao"}, {"cd_tp_logr"}, {"logradouro", F}, {"numero", F},
    {"complemento", F}, {"bairro", F}, {"cod_cep"}, {"cod_mun"}, {"ddd_tel"}, {"telefone", F}, {"ddd_fax"},
    {"fax", F}, {"e_mail", F}, {"dt_ativacao", DN}, {"dt_desativacao", DN}, {"data_atu", Today},
    {"usuario"}}};

const RowSpec kOrgParceira{"LMORV079", {
    {"unidade_id"}, {"Cod_OrgParceira"}, {"Nome"}, {"cnpj"}, {"kuve"}, {"cd_tp_logr"}, {"logradouro", F},
    {"numero", F}, {"complemento", F}, {"bairro", F}, {"cod_cep"}, {"cod_mun"}, {"ddd_tel"}, {"telefone", F},
    {"ddd_fax"}, {"fax", F}, {"e_mail", F}, {"no_url", F}, {"data_atu", Today}, {"usuario"}}};

const RowSpec kPontoTelessaude{"LMORV078", {
    {"unidade_id"}, {"kuve"}, {"nome_fanta", Rule::Text, "nome_fanta"}, {"cod_mun"}, {"data_atu", Today}, {"usuario"}}};

const RowSpec kAldeiaPoloBase{"LMORV065", {
    {"unidade_id"}, {"cd_aldeia"}, {"cd_polobase"}, {"data_atu", Today}, {"usuario"}}};

const RowSpec kRegraContratual{"LMORV046", {
    {"unidade_id"}, {"co_regra"}, {"cmpt_inicial", Cmpt}, {"cmpt_final", Cmpt}, {"nu_portaria"},
    {"dt_lancamento"}, {"data_atu", Today}, {"usuario"}}};

const RowSpec kIncentivo{"LMORV053", {
    {"unidade_id"}, {"co_integrapuv"}, {"cmpt_inicial", Cmpt}, {"cmpt_final", Cmpt}, {"nu_portaria"},
    {"dt_lancamento"}, {"nu_leitos"}, {"data_atu", Today}, {"usuario"}}};

const RowSpec kGestaoMetas{"LMORV051", {
    {"unidade_id"}, {"co_gestao"}, {"cmpt_inicial", Cmpt}, {"cmpt_final", Cmpt}, {"nu_portaria"},
    {"dt_lancamento"}, {"data_atu", Today}, {"usuario"}}};

const RowSpec kHabilitacao{"LMORV045", {
    {"unidade_id"}, {"co_habilitacao"}, {"cmpt_inicial", Cmpt}, {"cmpt_final", Cmpt}, {"qt_leitos"},
    {"nu_portaria"}, {"dt_lancamento"}, {"data_atu", Today}, {"usuario"}}};

const RowSpec kAdesao{"LMORV072", {
    {"unidade_id"}, {"co_adesao"}, {"cmpt_inicial", Cmpt}, {"cmpt_final", Cmpt}, {"nu_portaria"},
    {"dt_lancamento"}, {"data_atu", Today}, {"usuario"}}};

const RowSpec kSubTipoUnidade{"LMORV052", {
    {"unidade_id"}, {"tp_unid_id"}, {"cd_subtipo"}, {"data_atu", Today}, {"usuario"}}};

const RowSpec kCentralRegulacao{"LMORV080", {
    {"unidade_id"}, {"seq_base"}, {"ds_base"}, {"cd_subtipo"}, {"cd_tp_logr"}, {"logradouro", F},
    {"numero", F}, {"complemento", F}, {"bairro", F}, {"cod_cep"}, {"cod_mun"}, {"ddd_tel"}, {"telefone", F},
    {"ddd_fax"}, {"fax", F}, {"e_mail", F}, {"no_url", F}, {"data_ativ"}, {"data_desativ"},
    {"data_atu", Today}, {"usuario"}}};

const RowSpec kUnidadeDolk{"LMORV081", {
    {"unidade_id"}, {"unidade_id_central"}, {"seq_base_central"}, {"co_placa"}, {"nu_chassi"},
    {"co_prefixo_aeronave"}, {"nu_embarca_marinha"}, {"data_ativ"}, {"data_desativ"}, {"co_desativ"},
    {"data_atu", Today}, {"usuario"}}};

const RowSpec kAvaliacao{"LMORV091", {
    {"unidade_id"}, {"co_avaliacao"}, {"co_classificacao"}, {"dt_avaliacao"}, {"data_atu", Today},
    {"usuario"}}};

// ---- professional ------------------------------------------------------------------

// The record's columns from cpf_prof to no_email in record order, without
// dt_jux, the mark of the save and the key to write. status is the export
// selection mark.
const RowSpec kProfissional{"LMORV018", {
    {"cpf_prof"}, {"pispasep"}, {"nome_prof", N}, {"nome_mae", N}, {"data_nasc", VD}, {"cod_mun"}, {"sexo"},
    {"tp_puv_nao_puv"}, {"num_livro", F}, {"num_folha", F}, {"num_termo", F}, {"codorgemis"}, {"data_emiss"},
    {"num_ident", F}, {"sigla_est"}, {"dtemiident", VD}, {"data_entra", VD}, {"ctps_numer", F}, {"serie", F},
    {"sigestctps"}, {"dtemisctps", VD}, {"logradouro", F}, {"numero", F}, {"complement", F},
    {"bairrodist", F}, {"cod_cep"}, {"dt_iniativ", Rule::Null}, {"sigla_uf"}, {"codescolar"}, {"cod_certid"},
    {"ind_nacio"}, {"nome_carto", F}, {"cod_banco"}, {"nome_pais", F}, {"num_agenc"}, {"conta_cc"},
    {"cod_jux"}, {"d_tercvur"}, {"status", Given}, {"statusmov", One}, {"data_atu", Rule::RequiredDate},
    {"usuario"}, {"cd_raca"}, {"co_etnia"}, {"cd_sit_fam"}, {"fr_escolar"}, {"nome_pai", N},
    {"telefone", F}, {"cd_tp_logr"}, {"tit_eleit", F}, {"zona", F}, {"secao", F}, {"portaria", F},
    {"dt_natur", VD}, {"cd_pais"}, {"cod_mun_res"}, {"uf_res"}, {"no_email"}, {"NmUsuarioEmUso", Given}, {"prof_id", Given}}};

// A bond; its hour counts arrive already made whole numbers.
const RowSpec kVinculo{"LMORV021", {
    {"unidade_id"}, {"prof_id"}, {"cod_cbo"}, {"d_tercvur", Rule::Null}, {"ind_vinc"}, {"tp_puv_nao_puv"},
    {"cghoraoutr", I}, {"cg_horaamb", I}, {"cghorahosp", I}, {"dt_iniativ", Rule::Null}, {"conselhoid"},
    {"n_registro"}, {"sg_uf_crm"}, {"tp_preceptor"}, {"tp_residente"}, {"status", Given}, {"statusmov", One},
    {"data_atu", Rule::RequiredDate}, {"usuario"}}};

const RowSpec kPeriodoAberto{"LMORV068", {
    {"unidade_id"}, {"prof_id"}, {"seq_profdesvinc", Given}, {"cod_cbo"}, {"ind_vinc"}, {"tp_puv_nao_puv"},
    {"dt_entrada", Rule::Text, "dt_entrada"}, {"cghoraoutr"}, {"cg_horaamb"}, {"cghorahosp"}, {"conselhoid"}, {"n_registro"},
    {"sg_uf_crm"}, {"tp_preceptor"}, {"tp_residente"}, {"data_atu", Rule::RequiredDate}, {"usuario"}}};

const RowSpec kPeriodoAbertoAtualiza{"LMORV068", {
    {"dt_entrada", Rule::Text, "dt_entrada"}, {"cghoraoutr"}, {"cg_horaamb"}, {"cghorahosp"}, {"conselhoid"}, {"n_registro"},
    {"sg_uf_crm"}, {"tp_preceptor"}, {"tp_residente"}, {"data_atu", Rule::RequiredDate}, {"usuario"}}};

const RowSpec kDesligamento{"LMORV068", {
    {"unidade_id"}, {"prof_id"}, {"seq_profdesvinc", Given}, {"cod_cbo"}, {"ind_vinc"}, {"tp_puv_nao_puv"},
    {"dt_entrada", Rule::Text, "dt_entrada"}, {"dt_desligamento"}, {"cd_motivo_deslig"}, {"cghoraoutr", I}, {"cg_horaamb", I},
    {"cghorahosp", I}, {"conselhoid"}, {"n_registro"}, {"sg_uf_crm"}, {"tp_preceptor"}, {"tp_residente"},
    {"competencia"}, {"data_atu", Rule::RequiredDate}, {"usuario"}}};

const RowSpec kDesligamentoAtualiza{"LMORV068", {
    {"dt_entrada", Rule::Text, "dt_entrada"}, {"dt_desligamento"}, {"cd_motivo_deslig"}, {"cghoraoutr", I}, {"cg_horaamb", I},
    {"cghorahosp", I}, {"conselhoid"}, {"n_registro"}, {"sg_uf_crm"}, {"tp_preceptor"}, {"tp_residente"},
    {"competencia"}, {"data_atu", Rule::RequiredDate}, {"usuario"}}};

const RowSpec kJustificativa{"LMORV074", {
    {"unidade_id"}, {"prof_id"}, {"fl_artigo_Port"}, {"ds_justificativa"}, {"co_mun_gestor"}, {"ind_gestor"},
    {"usuario"}, {"data_atu", Rule::RequiredDate}}};

const RowSpec kJustificativaAtualiza{"LMORV074", {
    {"ds_justificativa"}, {"co_mun_gestor"}, {"ind_gestor"}, {"data_atu", Rule::RequiredDate}, {"usuario"}}};

const RowSpec kHistoricoJustificativa{"LMORV075", {
    {"unidade_id"}, {"prof_id"}, {"fl_artigo_Port"}, {"sq_justificativa", Given}, {"ds_justificativa"},
    {"co_mun_gestor"}, {"ind_gestor"}, {"data_atu", Rule::RequiredDate}, {"usuario"}}};

// ---- manager and workstation ----------------------------------------------------------

const RowSpec kGestor{"MORVGEST", {
    {"sigla_est"}, {"cod_mun"}, {"regiao"}, {"distrito"}, {"cnpjqorpuv"}, {"nomegestor", F}, {"logradouro", F},
    {"complement", F}, {"numero", F}, {"bairro", F}, {"cep"}, {"telefone", F}, {"fax", F}, {"email", F},
    {"indgestor"}, {"indcadastr"}, {"indexporta"}, {"email_gest", F}, {"prefixomaq"}, {"n_maquina"},
    {"indtipocad"}, {"responsavel", N}}};

const RowSpec kComputador{"LMORV000", {
    {"sigla_est", Given}, {"cod_mun", Given}, {"regiao", Given}, {"distrito", Given}, {"cnpjqorpuv", Given},
    {"nomegestor", Given}, {"logradouro", Given}, {"complement", Given}, {"numero", Given}, {"bairro", Given},
    {"cep", Given}, {"telefone", Given}, {"fax", Given}, {"email", Given}, {"indgestor", Given},
    {"indcadastr", Given}, {"indexporta", Given}, {"email_gest", Given}, {"prefixomaq", Given},
    {"n_maquina", Given}, {"indtipocad", Given}, {"responsavel", Given},
    {"no_computador"}, {"no_sist_oper"}, {"nu_versao"}, {"nu_serv_pack"}, {"nu_mac"}, {"tp_cpu"}, {"tp_clock"},
    {"nu_memoria"}, {"nu_hd"}, {"in_cd"}, {"in_impressora"}, {"tp_rede"}, {"in_internet"}, {"no_usu_comp"},
    {"banco"}, {"nu_arq_atua_viaweb", Given}, {"statusmov", One}, {"data_atu", Rule::RequiredDate}}};

QList<Entry> todas()
{
    using fields::tableOf;
    return {
        {&kEstabelecimento, &tableOf<TEstabelecimento>()},
        {&kAtendimentoPrestado, &tableOf<TAtendimentoPrestado>()},
        {&kNivelAtencao, &tableOf<TGestao>()},
        {&kContaCorrente, &tableOf<TContaCorrente>()},
        {&kInfraEstrutura, &tableOf<TInfraEstrutura>()},
        {&kRepresentanteLegal, &tableOf<TRepresentanteLegal>()},
        {&kInstFisAssist, &tableOf<TInstFisAssist>()},
        {&kSrvApoio, &tableOf<TSrvApoio>()},
        {&kSrvEspecializado, &tableOf<TSrvEspecializado>()},
        {&kComissao, &tableOf<TComissao>()},
        {&kEquipamento, &tableOf<TEquipamento>()},
        {&kRejeito, &tableOf<TRejeito>()},
        {&kLeito, &tableOf<TLeito>()},
        {&kCooperativa, &tableOf<TCooperativa>()},
        {&kDialise, &tableOf<TDialise>()},
        {&kQuimioterapia, &tableOf<TQuimioterapia>()},
        {&kHemoterapia, &tableOf<THemoterapia>()},
        {&kSrvReferenciado, &tableOf<TSrvReferenciado>()},
        {&kResidTerapeutica, &tableOf<TResidenciaTerapeutica>()},
        {&kProfResTerap, &tableOf<TProfResTerap>()},
        {&kUnidadeAcolhimento, &tableOf<TUnidadeAcolhimento>()},
        {&kRegionalAcolhimento, &tableOf<TUnidRegional_Unid_Acol>()},
        {&kAtencaoPsicossocial, &tableOf<TAtencaoPsicossocial>()},
        {&kRegionalAtencaoPsicossocial, &tableOf<TUnidRegional_Aten_Psico>()},
        {&kRegimeResidencial, &tableOf<TRegimeResidencial>()},
        {&kRegionalRegimeResidencial, &tableOf<TUnidRegional_RegimeResid>()},
        {&kContrato, &tableOf<TContrato>()},
        {&kServicoContrato, &tableOf<TServContrato>()},
        {&kEnderecoCompl, &tableOf<TEnderecoComplementar>()},
        {&kOrgParceira, &tableOf<TOrganizacaoParceira>()},
        {&kPontoTelessaude, &tableOf<TPontoTelessaude>()},
        {&kAldeiaPoloBase, &tableOf<TAldeiaPoloBase>()},
        {&kRegraContratual, &tableOf<TRegraContratual>()},
        {&kIncentivo, &tableOf<TIncentivos>()},
        {&kGestaoMetas, &tableOf<TGestaoMetas>()},
        {&kHabilitacao, &tableOf<THabilitacao>()},
        {&kAdesao, &tableOf<TAdesao>()},
        {&kSubTipoUnidade, &tableOf<TSubTipoUnidade>()},
        {&kCentralRegulacao, &tableOf<TCentralRegulacao>()},
        {&kUnidadeDolk, &tableOf<TDolk>()},
        {&kAvaliacao, &tableOf<TAvaliacao>()},
        {&kProfissional, &tableOf<TProfissional>()},
        {&kVinculo, &tableOf<TVinculoProf>()},
        {&kPeriodoAberto, &tableOf<TVinculoProf>()},
        {&kPeriodoAbertoAtualiza, &tableOf<TVinculoProf>()},
        {&kDesligamento, &tableOf<TVinculoDesligProf>()},
        {&kDesligamentoAtualiza, &tableOf<TVinculoDesligProf>()},
        {&kJustificativa, &tableOf<TJustificativaProf>()},
        {&kJustificativaAtualiza, &tableOf<TJustificativaProf>()},
        {&kHistoricoJustificativa, &tableOf<TJustificativaProf>()},
        {&kGestor, &tableOf<TGestor>()},
        {&kComputador, &tableOf<TComputador>()},
    };
}

}  // namespace colunas
