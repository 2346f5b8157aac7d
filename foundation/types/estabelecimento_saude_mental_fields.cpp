#include "foundation/types/estabelecimento_saude_mental.h"

#include "foundation/types/field_builder.h"

FIELD_TABLE(TResidenciaTerapeutica, "LMORV039",
    FLD(unidade_id), FLD(sq_residencia), FLD(nm_referencia), FLD(nu_residencia), FLD(ds_logradouro),
    FLD(ds_complemento), FLD(nu_logradouro), FLD(ds_bairro), FLD(cod_mun), FLD(co_cep), FLD(co_ddd),
    FLD(nu_telefone), FLD(tp_srt), FLD(nu_cuidadores), FLD(nu_capacidade_masc),
    FLD(nu_capacidade_fem), FLD(prof_id), FLD(nm_responsavel).column("nome_prof"), FLD(cpf_prof),
    FLD(cod_jux), FLD(cod_cbo), FLD(ds_cbo).derived(), FLD(ind_vinc), FLD(tp_puv_nao_puv),
    FLD(no_email), FLD(Telefone), FLD(cg_horas).derived(), FLD(St_Parceria_Ong), FLD(nu_cnpj_ong),
    FLD(no_ong).derived(), FLD(dt_ativacao).date(), FLD(dt_desativacao).date(),
    FLD(data_atu).date(), FLD(usuario), FLD(cmpt_ini), FLD(cmpt_fim), FLD(dt_hist).stamp(),
    FLD(lInfoBd))

FIELD_TABLE(TProfResTerap, "LMORV047",
    FLD(unidade_id), FLD(sq_residencia), FLD(nm_referencia), FLD(prof_id), FLD(cod_cbo),
    FLD(ind_vinc), FLD(tp_puv_nao_puv), FLD(ds_cbo).derived(), FLD(cpf_prof), FLD(cod_jux),
    FLD(nome_prof), FLD(usuario), FLD(data_atu).date(), FLD(cmpt_ini), FLD(cmpt_fim),
    FLD(dt_hist).stamp(), FLD(lInfoBd))

FIELD_TABLE(TUnidadeAcolhimento, "LMORV082",
    FLD(unidade_id), FLD(sq_acolhimento), FLD(no_acolhimento), FLD(nu_acolhimento),
    FLD(tp_acolhimento), FLD(no_logradouro), FLD(ds_complemento), FLD(nu_logradouro),
    FLD(no_bairro), FLD(co_municipio), FLD(co_cep), FLD(co_ddd), FLD(nu_telefone),
    FLD(tp_estrutura), FLD(st_parceria_ong), FLD(nu_cnpj_ong), FLD(no_ong).derived(), FLD(nu_vagas),
    FLD(dt_ativacao).date(), FLD(dt_desativacao).date(), FLD(co_profissional_puv), FLD(co_cbo),
    FLD(tp_puv_nao_puv), FLD(ind_vinculacao), FLD(nome_prof), FLD(cpf_prof), FLD(cod_jux),
    FLD(no_email), FLD(Telefone), FLD(cg_horas).derived(), FLD(ds_cbo).derived(),
    FLD(co_kuve_referencia), FLD(nome_fanta_referencia).derived(), FLD(st_unidade_regional),
    FLD(data_atu).date(), FLD(usuario), FLD(cmpt_ini), FLD(cmpt_fim), FLD(dt_hist).stamp(),
    FLD(lInfoBd))

FIELD_TABLE(TUnidRegional_Unid_Acol, "LMORV083",
    FLD(unidade_id), FLD(sq_acolhimento), FLD(no_acolhimento), FLD(co_municipio),
    FLD(data_atu).date(), FLD(usuario), FLD(cmpt_ini), FLD(cmpt_fim), FLD(dt_hist).stamp(),
    FLD(lInfoBd))

FIELD_TABLE(TUnidRegional_Aten_Psico, "LMORV085",
    FLD(unidade_id), FLD(co_municipio), FLD(data_atu).date(), FLD(usuario), FLD(cmpt_ini),
    FLD(cmpt_fim), FLD(dt_hist).stamp(), FLD(lInfoBd))

FIELD_TABLE(TAtencaoPsicossocial, "LMORV084",
    FLD(unidade_id), FLD(tp_estrutura), FLD(st_parceria_ong), FLD(nu_cnpj_ong),
    FLD(no_ong).derived(), FLD(nu_vagas_acol_notur), FLD(co_profissional_puv), FLD(co_cbo),
    FLD(tp_puv_nao_puv), FLD(ind_vinculacao), FLD(nome_prof), FLD(cpf_prof), FLD(cod_jux),
    FLD(no_email), FLD(Telefone), FLD(cg_horas).derived(), FLD(ds_cbo).derived(),
    FLD(co_kuve_referencia), FLD(nome_fanta_referencia).derived(), FLD(st_unidade_regional),
    FLD(data_atu).date(), FLD(usuario), FLD(cmpt_ini), FLD(cmpt_fim), FLD(dt_hist).stamp(),
    FLD(unidades_regionais), FLD(lInfoBd))

FIELD_TABLE(TUnidRegional_RegimeResid, "LMORV087",
    FLD(unidade_id), FLD(co_municipio), FLD(data_atu).date(), FLD(usuario), FLD(cmpt_ini),
    FLD(cmpt_fim), FLD(dt_hist).stamp(), FLD(lInfoBd))

FIELD_TABLE(TRegimeResidencial, "LMORV086",
    FLD(unidade_id), FLD(tp_modulo), FLD(nu_vagas_existentes), FLD(nu_vagas_puv),
    FLD(dt_ativacao).date(), FLD(dt_desativacao).date(), FLD(co_profissional_puv), FLD(co_cbo),
    FLD(tp_puv_nao_puv), FLD(ind_vinculacao), FLD(nome_prof), FLD(cpf_prof), FLD(cod_jux),
    FLD(no_email), FLD(Telefone), FLD(cg_horas).derived(), FLD(ds_cbo).derived(),
    FLD(co_kuve_caps_ref), FLD(nome_fanta_caps_ref).derived(), FLD(co_prof_puv_caps_ref),
    FLD(co_cbo_caps_ref), FLD(tp_puv_nao_puv_caps_ref), FLD(ind_vinculacao_caps_ref),
    FLD(no_profissional_caps_ref).derived(), FLD(co_cpf_caps_ref).derived(),
    FLD(co_jux_caps_ref).derived(), FLD(no_email_caps_ref).derived(),
    FLD(nu_telefone_caps_ref).derived(), FLD(ch_total_caps_ref).derived(), FLD(ds_cbo_caps_ref),
    FLD(co_kuve_unid_basica_ref), FLD(nome_fanta_unid_basica_ref).derived(),
    FLD(co_kuve_hosp_geral_ref), FLD(nome_fanta_hosp_geral_ref).derived(), FLD(st_unidade_regional),
    FLD(data_atu).date(), FLD(usuario), FLD(cmpt_ini), FLD(cmpt_fim), FLD(dt_hist).stamp(),
    FLD(unidades_regionais), FLD(lInfoBd))
