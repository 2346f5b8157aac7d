#include "foundation/types/estabelecimento_habilitacoes.h"

#include "foundation/types/field_builder.h"

FIELD_TABLE(THabilitacao, "LMORV045",
    FLD(unidade_id), FLD(cod_habilitacao).column("co_habilitacao"), FLD(ds_habilitacao).derived(),
    FLD(tp_habilitacao).derived(), FLD(cmpt_i).competence().column("cmpt_inicial"),
    FLD(cmpt_f).competence().column("cmpt_final"), FLD(qt_leitos), FLD(nu_portaria),
    FLD(dt_lancamento).date(), FLD(vigencia_ini).derived(), FLD(vigencia_fim).derived(),
    FLD(data_atu).date(), FLD(usuario), FLD(cmpt_ini), FLD(cmpt_fim), FLD(dt_hist).stamp())

FIELD_TABLE(TRegraContratual, "LMORV046",
    FLD(unidade_id), FLD(cod_regra).column("co_regra"), FLD(nom_regra).derived(),
    FLD(tp_regra).derived(), FLD(cmpt_i).competence().column("cmpt_inicial"),
    FLD(cmpt_f).competence().column("cmpt_final"), FLD(nu_portaria), FLD(dt_lancamento).date(),
    FLD(vigencia_ini).derived(), FLD(vigencia_fim).derived(), FLD(data_atu).date(), FLD(usuario),
    FLD(cmpt_ini), FLD(cmpt_fim), FLD(dt_hist).stamp())

FIELD_TABLE(TIncentivos, "LMORV053",
    FLD(unidade_id), FLD(cod_IntegraPuv).column("co_integrapuv"), FLD(nom_IntegraPuv).derived(),
    FLD(tp_IntegraPuv).derived(), FLD(cmpt_i).competence().column("cmpt_inicial"),
    FLD(cmpt_f).competence().column("cmpt_final"), FLD(nu_portaria), FLD(dt_lancamento).date(),
    FLD(vigencia_ini).derived(), FLD(vigencia_fim).derived(), FLD(nu_leitos), FLD(data_atu).date(),
    FLD(usuario), FLD(cmpt_ini), FLD(cmpt_fim), FLD(dt_hist).stamp())

FIELD_TABLE(TAdesao, "LMORV072",
    FLD(unidade_id), FLD(cod_Adesao).column("co_adesao"), FLD(nom_Adesao).derived(),
    FLD(tp_Adesao).derived(), FLD(cmpt_i).competence().column("cmpt_inicial"),
    FLD(cmpt_f).competence().column("cmpt_final"), FLD(nu_portaria), FLD(dt_lancamento).date(),
    FLD(data_atu).date(), FLD(usuario), FLD(cmpt_ini), FLD(cmpt_fim), FLD(dt_hist).stamp())

FIELD_TABLE(TGestaoMetas, "LMORV051",
    FLD(unidade_id), FLD(cod_gestao).column("co_gestao"), FLD(nom_gestao).derived(),
    FLD(tp_gestao).derived(), FLD(cmpt_i).competence().column("cmpt_inicial"),
    FLD(cmpt_f).competence().column("cmpt_final"), FLD(nu_portaria), FLD(dt_lancamento).date(),
    FLD(vigencia_ini).derived(), FLD(vigencia_fim).derived(), FLD(data_atu).date(), FLD(usuario),
    FLD(cmpt_ini), FLD(cmpt_fim), FLD(dt_hist).stamp())

FIELD_TABLE(TSubTipoUnidade, "LMORV052",
    FLD(unidade_id), FLD(tp_unid_id), FLD(cd_subtipo), FLD(ds_subtipo).derived(),
    FLD(data_atu).date(), FLD(usuario), FLD(cmpt_ini), FLD(cmpt_fim), FLD(dt_hist).stamp())

FIELD_TABLE(THabilitacaoMunicipio, "NMORV065",
    FLD(cod_mun), FLD(tp_hab_municipio), FLD(cmpt_inicio).competence(), FLD(cmpt_fim).competence())

FIELD_TABLE(TAvaliacao, "LMORV091",
    FLD(unidade_id), FLD(co_avaliacao), FLD(co_classificacao), FLD(dt_avaliacao).date(),
    FLD(data_atu).date(), FLD(usuario), FLD(ds_avaliacao).derived(),
    FLD(ds_classificacao).derived(), FLD(cmpt_ini), FLD(cmpt_fim), FLD(dt_hist).stamp(),
    FLD(lInfoBd))
