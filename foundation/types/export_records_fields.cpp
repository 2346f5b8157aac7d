#include "foundation/types/export_records.h"

#include "foundation/types/field_builder.h"

FIELD_TABLE(TInfoExport, nullptr,
    FLD(ds_gestor), FLD(tp_selecao), FLD(tp_statusmov), FLD(fl_opcao), FLD(texto_5), FLD(texto_6),
    FLD(unidade_id), FLD(dt_inicial).date(), FLD(dt_final).date(), FLD(pasta_exportacao),
    FLD(texto_11), FLD(texto_12), FLD(texto_13), FLD(texto_14), FLD(texto_15), FLD(valor_1),
    FLD(valor_2), FLD(valor_3))

FIELD_TABLE(TInfoExclusao, "LMORV035",
    FLD(no_tabela), FLD(comp_chv1), FLD(comp_chv2), FLD(comp_chv3), FLD(comp_chv4), FLD(comp_chv5),
    FLD(comp_chv6), FLD(comp_chv7), FLD(no_manten), FLD(no_prof), FLD(no_estab), FLD(cod_mun),
    FLD(unidade_id), FLD(texto_14), FLD(competencia))
