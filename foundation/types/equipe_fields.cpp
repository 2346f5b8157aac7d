#include "foundation/types/equipe.h"

#include "foundation/types/field_builder.h"

FIELD_TABLE(TKuveAtendCompProf, "LMORV044",
    FLD(cod_mun), FLD(cod_area), FLD(seq_equipe), FLD(prof_id), FLD(kuve_atendcomp),
    FLD(data_atu).date(), FLD(usuario), FLD(cmpt_ini), FLD(cmpt_fim), FLD(dt_hist).stamp(),
    FLD(lInfoBd))

FIELD_TABLE(TKuveCHDiferenciada, "LMORV043",
    FLD(cod_mun), FLD(cod_area), FLD(seq_equipe), FLD(prof_id), FLD(tp_chdifer), FLD(seq_chdifer),
    FLD(kuve_chdifer), FLD(cghoraoutr), FLD(data_atu).date(), FLD(usuario), FLD(cmpt_ini),
    FLD(cmpt_fim), FLD(dt_hist).stamp(), FLD(lInfoBd))

FIELD_TABLE(TProfEquipe, "LMORV038",
    FLD(cod_mun), FLD(cod_area), FLD(seq_equipe), FLD(unidade_id), FLD(prof_id),
    FLD(nm_profissional).column("nome_prof"), FLD(cpf_prof), FLD(juxprof), FLD(cod_cbo),
    FLD(ds_cbo).derived(), FLD(ind_vinc), FLD(tp_puv_nao_puv), FLD(cg_horaamb), FLD(cghorahosp),
    FLD(cghoraoutr), FLD(fl_equipeminima), FLD(microarea), FLD(co_mun_atuacao),
    FLD(kuve_outraequipe), FLD(cod_mun_outraequipe), FLD(cod_area_outraequipe),
    FLD(prof_id_ch_compl), FLD(cpf_prof_ch_compl), FLD(nome_prof_ch_compl), FLD(cod_cbo_ch_compl),
    FLD(ds_cbo_ch_compl), FLD(dt_entrada).date(), FLD(dt_desligamento).date(), FLD(kuve_atendcomp1),
    FLD(kuve_atendcomp2), FLD(kuve_atendcomp3), FLD(kuve1chdifer_sistpenit), FLD(kuve1chdifer_hpp),
    FLD(choutroschdifer_resmed), FLD(chdifer_ResMedFam), FLD(chdifer_ResMult),
    FLD(chdifer_RedeUrgencia), FLD(chdifer_EspecSaudeFam), FLD(chdifer_EducPermanente),
    FLD(chdifer_ApoioMatricial), FLD(st_residente), FLD(st_programa_a), FLD(st_programa_b),
    FLD(co_mun_programa_a), FLD(co_mun_programa_b), FLD(data_atu).date(), FLD(usuario),
    FLD(cmpt_ini), FLD(cmpt_fim), FLD(dt_hist).stamp(), FLD(atend_comp), FLD(ch_diferenciada),
    FLD(lInfoBd))

FIELD_TABLE(TEquipesSegmento, nullptr,
    FLD(texto_1).memory(), FLD(texto_2).memory(), FLD(texto_3).memory(), FLD(texto_4).memory(),
    FLD(texto_5).memory())

FIELD_TABLE(TVincWIB_KIRT, "LMORV059",
    FLD(cod_mun), FLD(cod_area), FLD(seq_equipe), FLD(cod_mun_WIB), FLD(cod_area_WIB),
    FLD(seq_equipe_WIB), FLD(sequencial), FLD(unidade_id), FLD(tp_equipe_WIB),
    FLD(ds_equipe).derived(), FLD(kuve_WIB), FLD(nome_fanta_WIB), FLD(ds_area_WIB),
    FLD(cd_segmento_WIB), FLD(ds_segmento_WIB), FLD(data_atu).date(), FLD(usuario),
    FLD(texto_17).memory(), FLD(texto_18).memory(), FLD(texto_19).memory(), FLD(lInfoBd))

FIELD_TABLE(TMunAtendido, "LMORV076",
    FLD(cod_mun), FLD(cod_area), FLD(seq_equipe), FLD(cod_mun_atendido), FLD(data_atu).date(),
    FLD(usuario), FLD(texto_7).memory(), FLD(texto_8).memory(), FLD(texto_9).memory(), FLD(lInfoBd))

FIELD_TABLE(TVincKIRT_Acad_Saude, "LMORV077",
    FLD(cod_mun), FLD(cod_area), FLD(seq_equipe), FLD(kuve), FLD(unidade_id),
    FLD(nome_fanta).derived(), FLD(data_atu).date(), FLD(usuario), FLD(texto_9).memory(),
    FLD(texto_10).memory(), FLD(texto_11).memory(), FLD(lInfoBd))

FIELD_TABLE(TEquipe, "LMORV037",
    FLD(cod_mun), FLD(cod_area), FLD(seq_equipe), FLD(ds_area).derived(), FLD(unidade_id),
    FLD(texto_6).memory(), FLD(tp_equipe), FLD(ds_equipe).derived(), FLD(co_sub_tipo_equipe),
    FLD(ds_sub_tipo_equipe).derived(), FLD(nm_referencia), FLD(cd_segmento),
    FLD(ds_segmento).derived(), FLD(tp_segmento).derived(), FLD(tp_pop_assist_quilomb),
    FLD(tp_pop_assist_assent), FLD(tp_pop_assist_geral), FLD(tp_pop_assist_escola),
    FLD(tp_pop_assist_Pronasci), FLD(tp_pop_assist_Indigena), FLD(tp_pop_assist_ribeirinha),
    FLD(tp_pop_assist_situacao_rua), FLD(tp_pop_assist_priv_liberdade),
    FLD(tp_pop_assist_conflito_lei), FLD(dt_ativacao).date(), FLD(dt_desativacao).date(),
    FLD(cd_tipo_desativ).column("cd_tp_desativ"), FLD(ds_tipo_desativ).derived(),
    FLD(cd_motivo_desativ), FLD(ds_motivo_desativ).derived(), FLD(co_kuve_uom), FLD(nu_ch_amb_uom),
    FLD(co_prof_puv_preceptor), FLD(co_kuve_preceptor), FLD(co_equipe), FLD(statusmov),
    FLD(data_atu).date(), FLD(usuario), FLD(cmpt_ini), FLD(cmpt_fim), FLD(dt_hist).stamp(),
    FLD(profissionais), FLD(segmentos), FLD(vinculos_wib), FLD(municipios_atendidos),
    FLD(academias_saude), FLD(lInfoBd))
