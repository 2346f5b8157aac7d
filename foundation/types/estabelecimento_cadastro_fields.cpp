#include "foundation/types/estabelecimento_cadastro.h"

#include "foundation/types/field_builder.h"

FIELD_TABLE(TMantenedora, "LMORV005",
    FLD(cnpj_mant), FLD(cnpj_mant_novo).memory(), FLD(cod_banco), FLD(num_agenc), FLD(r_social),
    FLD(ir), FLD(logradouro), FLD(numero), FLD(complement), FLD(bairro), FLD(cod_cep), FLD(reg),
    FLD(telefone), FLD(conta_cc), FLD(st_fms_fes), FLD(nu_cnpj_fms_fes), FLD(usuario),
    FLD(data_atu).date(), FLD(status_mov), FLD(cod_Mun), FLD(Nome_Mun).derived(),
    FLD(co_natureza_jur), FLD(NmUsuarioEmUso), FLD(cmpt_ini), FLD(cmpt_fim), FLD(dt_hist).stamp(),
    FLD(lInfoBd))

FIELD_TABLE(TServContrato, "LMORV067",
    FLD(unidade_id), FLD(seq_contrato), FLD(nm_referencia), FLD(codservico), FLD(cod_class),
    FLD(d_ambpuv), FLD(d_hosppuv), FLD(cod_forma), FLD(cod_complexidade), FLD(usuario),
    FLD(data_atu).date(), FLD(cmpt_ini), FLD(cmpt_fim), FLD(dt_hist).stamp(), FLD(lInfoBd))

FIELD_TABLE(TContrato, "LMORV066",
    FLD(unidade_id), FLD(seq_contrato), FLD(nm_referencia), FLD(numero_contrato), FLD(tipo),
    FLD(gestao), FLD(nu_doc_portaria), FLD(data_publ).date(), FLD(veiculo_publ),
    FLD(vigencia_inicial).date(), FLD(vigencia_final).date(), FLD(data_atu).date(), FLD(usuario),
    FLD(cmpt_ini), FLD(cmpt_fim), FLD(dt_hist).stamp(), FLD(servicos), FLD(lInfoBd))

FIELD_TABLE(TContaCorrente, "LMORV058",
    FLD(unidade_id), FLD(cod_banco), FLD(num_agenc), FLD(conta_cc), FLD(data_atu).date(),
    FLD(usuario), FLD(cmpt_ini), FLD(cmpt_fim), FLD(dt_hist).stamp(), FLD(lInfoBd))

FIELD_TABLE(TInfraEstrutura, "LMORV069",
    FLD(unidade_id), FLD(fl_conexaointernet), FLD(tp_conexaointernet), FLD(fl_telefoniafixa),
    FLD(fl_telefoniamovel), FLD(data_atu).date(), FLD(usuario), FLD(cmpt_ini), FLD(cmpt_fim),
    FLD(dt_hist).stamp(), FLD(lInfoBd))

FIELD_TABLE(TRepresentanteLegal, "LMORV073",
    FLD(unidade_id), FLD(co_cpf), FLD(no_representante), FLD(ds_cargo), FLD(ds_e_mail),
    FLD(data_atu).date(), FLD(usuario), FLD(cmpt_ini), FLD(cmpt_fim), FLD(dt_hist).stamp(),
    FLD(lInfoBd))

FIELD_TABLE(TEnderecoComplementar, "LMORV056",
    FLD(unidade_id), FLD(cod_endcompl), FLD(identificacao), FLD(cd_tp_logr), FLD(logradouro),
    FLD(complemento), FLD(numero), FLD(bairro), FLD(cod_mun), FLD(cod_cep), FLD(ddd_tel),
    FLD(nu_telefone).column("telefone"), FLD(ddd_fax), FLD(nu_fax).column("fax"), FLD(e_mail),
    FLD(dt_ativacao).date(), FLD(dt_desativacao).date(), FLD(data_atu).date(), FLD(usuario),
    FLD(cmpt_ini), FLD(cmpt_fim), FLD(dt_hist).stamp(), FLD(lInfoBd))

FIELD_TABLE(TPontoTelessaude, "LMORV078",
    FLD(unidade_id), FLD(kuve), FLD(nome_fanta), FLD(cod_mun), FLD(data_atu).date(),
    FLD(usuario), FLD(cmpt_ini), FLD(cmpt_fim), FLD(dt_hist).stamp(), FLD(lInfoBd))

FIELD_TABLE(TOrganizacaoParceira, "LMORV079",
    FLD(unidade_id), FLD(cod_orgParc).column("cod_OrgParceira"), FLD(nome), FLD(cnpj), FLD(kuve),
    FLD(cd_tp_logr), FLD(logradouro), FLD(numero), FLD(complemento), FLD(bairro), FLD(cod_mun),
    FLD(cod_cep), FLD(ddd_tel), FLD(telefone), FLD(ddd_fax), FLD(fax), FLD(e_mail), FLD(no_url),
    FLD(data_atu).date(), FLD(usuario), FLD(cmpt_ini), FLD(cmpt_fim), FLD(dt_hist).stamp(),
    FLD(lInfoBd))

FIELD_TABLE(TCentralRegulacao, "LMORV080",
    FLD(unidade_id), FLD(seq_base), FLD(ds_base), FLD(cd_subtipo), FLD(cd_tp_logr), FLD(logradouro),
    FLD(numero), FLD(complemento), FLD(bairro), FLD(cod_cep), FLD(cod_mun), FLD(ddd_tel),
    FLD(telefone), FLD(ddd_fax), FLD(fax), FLD(no_url), FLD(e_mail), FLD(data_ativ).date(),
    FLD(data_desativ).date(), FLD(data_atu).date(), FLD(usuario), FLD(cmpt_ini), FLD(cmpt_fim),
    FLD(dt_hist).stamp(), FLD(lInfoBd))

FIELD_TABLE(TDolk, "LMORV081",
    FLD(seq_dolk), FLD(unidade_id), FLD(unidade_id_central), FLD(seq_base_central), FLD(co_placa),
    FLD(nu_chassi), FLD(co_prefixo_aeronave), FLD(nu_embarca_marinha), FLD(data_ativ).date(),
    FLD(data_desativ).date(), FLD(co_desativ), FLD(data_atu).date(), FLD(usuario), FLD(cmpt_ini),
    FLD(cmpt_fim), FLD(dt_hist).stamp(), FLD(lInfoBd))

FIELD_TABLE(TAldeiaPoloBase, "LMORV065",
    FLD(unidade_id), FLD(cd_aldeia), FLD(cd_polobase), FLD(data_atu).date(), FLD(usuario),
    FLD(cmpt_ini), FLD(cmpt_fim), FLD(dt_hist).stamp(), FLD(lInfoBd))

FIELD_TABLE(THistoricoContratos, "LMORV092",
    FLD(nu_cnpj_adm), FLD(unidade_id), FLD(dt_vigencia_inicial).date(),
    FLD(dt_vigencia_final).date(), FLD(fl_tipo_contrato), FLD(data_atu).date(), FLD(usuario),
    FLD(no_empresarial_adm).derived(), FLD(ds_natureza_jur_adm).derived(), FLD(cmpt_ini),
    FLD(cmpt_fim), FLD(dt_hist).stamp(), FLD(lInfoBd))
