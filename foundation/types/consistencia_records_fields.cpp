#include "foundation/types/consistencia_records.h"

#include "foundation/types/field_builder.h"

FIELD_TABLE(TTRMORV02, "TRMORV02",
    FLD(unidade_id), FLD(nome_mod), FLD(campo), FLD(status), FLD(ocorrencia), FLD(identifica),
    FLD(unidade_no))

FIELD_TABLE(TArraytrmorv02, nullptr,
    FLD(criticas), FLD(tem_criticas))

FIELD_TABLE(TTRMORV05, "TRMORV05",
    FLD(unidade_id), FLD(nome_mod), FLD(campo), FLD(status), FLD(ocorrencia), FLD(identifica),
    FLD(unidade_no))

FIELD_TABLE(TArraytrmorv05, nullptr,
    FLD(advertencias), FLD(tem_advertencias))

FIELD_TABLE(TImpressao, nullptr,
    FLD(Subtitulo), FLD(Selecao), FLD(Parametro1), FLD(Parametro2), FLD(Titulo), FLD(Tipo),
    FLD(Imprimir))
