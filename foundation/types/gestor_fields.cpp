#include "foundation/types/gestor.h"

#include "foundation/types/field_builder.h"

FIELD_TABLE(TGestor, "MORVGEST",
    FLD(sigla_est), FLD(cod_mun), FLD(regiao), FLD(distrito), FLD(cnpjqorpuv), FLD(nomegestor),
    FLD(logradouro), FLD(complement), FLD(numero), FLD(bairro), FLD(cep), FLD(telefone), FLD(fax),
    FLD(email), FLD(indgestor), FLD(indcadastr), FLD(email_gest), FLD(indexporta), FLD(n_maquina),
    FLD(prefixomaq), FLD(indtipocad), FLD(responsavel), FLD(senha_responsavel),
    FLD(competencia_inicial), FLD(ds_indgestor).derived(), FLD(fl_envia_direto).derived(),
    FLD(cmpt_ini), FLD(cmpt_fim), FLD(dt_hist).stamp())

FIELD_TABLE(TComputador, "LMORV000",
    FLD(no_computador), FLD(no_sist_oper), FLD(nu_serv_pack), FLD(nu_memoria), FLD(nu_versao),
    FLD(nu_hd), FLD(in_cd), FLD(tp_cpu), FLD(tp_clock), FLD(in_impressora), FLD(tp_rede),
    FLD(in_internet), FLD(no_usu_comp), FLD(nu_mac), FLD(banco), FLD(nu_arq_atua_viaweb),
    FLD(texto_17).memory(), FLD(data_atu).date())
