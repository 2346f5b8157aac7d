#include "foundation/types/profissional.h"

#include "foundation/types/field_builder.h"

FIELD_TABLE(TChaveVinculo, nullptr,
    FLD(unidade_id), FLD(cod_cbo), FLD(ind_vinc), FLD(tp_puv_nao_puv))

FIELD_TABLE(TVinculoProf, "LMORV021",
    FLD(unidade_id), FLD(cod_cbo), FLD(ind_vinc), FLD(tp_puv_nao_puv), FLD(cghoraoutr),
    FLD(cg_horaamb), FLD(cghorahosp), FLD(conselhoid), FLD(n_registro), FLD(sg_uf_crm),
    FLD(usuario), FLD(statusmov), FLD(NmFantasia).derived(), FLD(DsCbo).derived(),
    FLD(DsOrgaoEmiss).derived(), FLD(StatusMovEstab).derived(), FLD(prof_id),
    FLD(tp_cbo_saude).derived(), FLD(dt_entrada).date().derived(), FLD(tp_preceptor),
    FLD(tp_residente), FLD(data_atu).date(), FLD(texto_23).memory(), FLD(cmpt_ini), FLD(cmpt_fim),
    FLD(dt_hist).stamp(), FLD(lInfoBd), FLD(chave_gravada))

FIELD_TABLE(TVinculoDesligProf, "LMORV068",
    FLD(unidade_id), FLD(prof_id), FLD(seq_profdesvinc), FLD(cod_cbo), FLD(ind_vinc),
    FLD(tp_puv_nao_puv), FLD(cghoraoutr), FLD(cg_horaamb), FLD(cghorahosp), FLD(conselhoid),
    FLD(n_registro), FLD(sg_uf_crm), FLD(competencia), FLD(dt_entrada).date(),
    FLD(dt_desligamento).date(), FLD(cd_motivo_deslig), FLD(tp_preceptor), FLD(tp_residente),
    FLD(NmFantasia).derived(), FLD(DsCbo).derived(), FLD(DsMotivoDeslig).derived(),
    FLD(Gravar).memory(), FLD(usuario), FLD(data_atu).date(), FLD(cmpt_ini), FLD(cmpt_fim),
    FLD(dt_hist).stamp(), FLD(lInfoBd))

FIELD_TABLE(TProfissional, "LMORV018",
    FLD(prof_id), FLD(prof_id_novo).memory(), FLD(cpf_prof), FLD(pispasep), FLD(nome_prof),
    FLD(nome_mae), FLD(data_nasc).date(), FLD(cod_mun), FLD(sexo), FLD(tp_puv_nao_puv),
    FLD(num_livro), FLD(num_folha), FLD(num_termo), FLD(codorgemis), FLD(data_emiss).date(),
    FLD(num_ident), FLD(sigla_est), FLD(dtemiident).date(), FLD(data_entra).date(), FLD(ctps_numer),
    FLD(serie), FLD(sigestctps), FLD(dtemisctps).date(), FLD(logradouro), FLD(numero),
    FLD(complement), FLD(bairrodist), FLD(cod_cep), FLD(dt_iniativ).date(), FLD(sigla_uf),
    FLD(codescolar), FLD(cod_certid), FLD(ind_nacio), FLD(nome_carto), FLD(cod_banco),
    FLD(nome_pais), FLD(num_agenc), FLD(conta_cc), FLD(cod_jux), FLD(dt_jux).date(), FLD(d_tercvur),
    FLD(status), FLD(statusmov), FLD(data_atu).date(), FLD(usuario), FLD(cd_raca), FLD(co_etnia),
    FLD(cd_sit_fam), FLD(fr_escolar), FLD(nome_pai), FLD(telefone), FLD(cd_tp_logr), FLD(tit_eleit),
    FLD(zona), FLD(secao), FLD(portaria), FLD(dt_natur).date(), FLD(cd_pais), FLD(cod_mun_res),
    FLD(uf_res), FLD(no_email), FLD(NmUsuarioEmUso), FLD(cmpt_ini), FLD(cmpt_fim),
    FLD(dt_hist).stamp(), FLD(vinculos), FLD(vinculos_desligados))

FIELD_TABLE(TJustificativaProf, "LMORV074",
    FLD(unidade_id), FLD(prof_id), FLD(fl_artigo_Port), FLD(texto_4).memory(),
    FLD(ds_justificativa), FLD(co_mun_gestor), FLD(ind_gestor), FLD(usuario), FLD(data_atu).date(),
    FLD(texto_10).memory(), FLD(texto_11).memory(), FLD(texto_12).memory(), FLD(lInfoBd))
