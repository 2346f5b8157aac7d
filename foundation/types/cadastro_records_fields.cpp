#include "foundation/types/cadastro_records.h"

#include "foundation/types/field_builder.h"

FIELD_TABLE(TBanco, "LMORV023",
    FLD(cod_banco), FLD(descricao), FLD(data_atu).date(), FLD(texto_4).memory(),
    FLD(texto_5).memory(), FLD(texto_6).memory())

FIELD_TABLE(TAgencia, "LMORV024",
    FLD(num_agen), FLD(nome_agenc), FLD(uf_agenc), FLD(sigla_uf).derived(), FLD(cod_banco),
    FLD(data_atu).date(), FLD(texto_7).memory(), FLD(texto_8).memory(), FLD(texto_9).memory())

FIELD_TABLE(TMunicipio, "NMORV005",
    FLD(cod_mun), FLD(nome_mun), FLD(uf), FLD(tp_cadastro), FLD(tp_pacto), FLD(tp_envia),
    FLD(tp_envia_kuve), FLD(tp_cib_zog), FLD(tp_pleno_origem), FLD(cmpt_ini_pacto),
    FLD(cmpt_fim_pacto), FLD(cmpt_ini_cib_zog), FLD(cmpt_fim_cib_zog), FLD(tp_mac), FLD(populacao),
    FLD(densidade_demog), FLD(cmpt_ini_mac), FLD(cmpt_ult_base_env))
