#include "foundation/types/estabelecimento_servicos.h"

#include "foundation/types/field_builder.h"

FIELD_TABLE(TAtendimentoPrestado, "LMORV006",
    FLD(unidade_id), FLD(codatprest), FLD(dsAtPrest).derived(), FLD(cod_conven),
    FLD(dsConvenio).derived(), FLD(usuario), FLD(statusmov), FLD(data_atu).date(), FLD(cmpt_ini),
    FLD(cmpt_fim), FLD(dt_hist).stamp(), FLD(lInfoBd))

FIELD_TABLE(TGestao, "LMORV007",
    FLD(unidade_id), FLD(cod_prog), FLD(dsProg).derived(), FLD(ind_estmun), FLD(usuario),
    FLD(statusmov), FLD(tpAmbHosp).derived(), FLD(data_atu).date(), FLD(cmpt_ini), FLD(cmpt_fim),
    FLD(dt_hist).stamp(), FLD(lInfoBd))

FIELD_TABLE(TInstFisAssist, "LMORV015",
    FLD(unidade_id), FLD(cod_instal), FLD(codSubTipo).derived(), FLD(descricao).derived(),
    FLD(ind_tpinst).derived(), FLD(qtde_inst), FLD(num_leitos), FLD(usuario), FLD(statusmov),
    FLD(data_atu).date(), FLD(DsTpInst).derived(), FLD(DsSubTp).derived(), FLD(cmpt_ini),
    FLD(cmpt_fim), FLD(dt_hist).stamp(), FLD(lInfoBd))

FIELD_TABLE(TSrvApoio, "LMORV009",
    FLD(unidade_id), FLD(codservico), FLD(cod_caract), FLD(dsServico).derived(), FLD(usuario),
    FLD(statusmov), FLD(cmpt_ini), FLD(cmpt_fim), FLD(dt_hist).stamp(), FLD(lInfoBd))

FIELD_TABLE(TSrvEspecializado, "LMORV032",
    FLD(unidade_id), FLD(codservico), FLD(dsServico).derived(), FLD(cod_caract), FLD(d_amb),
    FLD(d_ambpuv), FLD(d_hosp), FLD(d_hosppuv), FLD(cod_class), FLD(cnpjcpf), FLD(Cod_EndCompl),
    FLD(ds_EndCompl).derived(), FLD(usuario), FLD(statusmov), FLD(data_atu).date(),
    FLD(dsClass).derived(), FLD(cmpt_ini), FLD(cmpt_fim), FLD(dt_hist).stamp(), FLD(st_ativo_sn),
    FLD(lInfoBd))

FIELD_TABLE(TComissao, "LMORV014",
    FLD(unidade_id), FLD(cod_comis), FLD(dsComissao).derived(), FLD(usuario), FLD(statusmov),
    FLD(cmpt_ini), FLD(cmpt_fim), FLD(dt_hist).stamp(), FLD(lInfoBd))

FIELD_TABLE(TEquipamento, "LMORV020",
    FLD(unidade_id), FLD(cod_equip), FLD(qtde_exist), FLD(qtde_uso), FLD(ind_puv), FLD(codTpEquip),
    FLD(dsEquipamento).derived(), FLD(dsTpEquipamento).derived(), FLD(usuario), FLD(statusmov),
    FLD(cmpt_ini), FLD(cmpt_fim), FLD(dt_hist).stamp(), FLD(lInfoBd))

FIELD_TABLE(TRejeito, "LMORV008",
    FLD(unidade_id), FLD(codrejeito), FLD(dsRejeito).derived(), FLD(usuario), FLD(statusmov),
    FLD(cmpt_ini), FLD(cmpt_fim), FLD(dt_hist).stamp(), FLD(lInfoBd))

FIELD_TABLE(TSrvReferenciado, "LMORV019",
    FLD(unidade_id), FLD(codservcom), FLD(indservcom), FLD(cnpj), FLD(r_social), FLD(cod_mun),
    FLD(dsServico).derived(), FLD(dsMunicipio).derived(), FLD(usuario), FLD(statusmov),
    FLD(data_atu).date(), FLD(cmpt_ini), FLD(cmpt_fim), FLD(dt_hist).stamp(), FLD(lInfoBd),
    FLD(AppIndex))

FIELD_TABLE(TLeito, "LMORV002",
    FLD(unidade_id), FLD(cod_leito), FLD(codtpleito), FLD(d_altacomp), FLD(qtde_exist),
    FLD(qtde_puv), FLD(dsLeito).derived(), FLD(dsTpLeito).derived(), FLD(usuario), FLD(statusmov),
    FLD(data_atu).date(), FLD(cmpt_ini), FLD(cmpt_fim), FLD(dt_hist).stamp(), FLD(lInfoBd))

FIELD_TABLE(TCooperativa, "LMORV034",
    FLD(unidade_id), FLD(coop_id), FLD(cbo), FLD(dsCoop).derived(), FLD(dsCbo).derived(),
    FLD(usuario), FLD(statusmov), FLD(cmpt_ini), FLD(cmpt_fim), FLD(dt_hist).stamp(), FLD(lInfoBd))
