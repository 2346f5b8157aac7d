#include "foundation/types/report_records.h"

#include "foundation/types/field_builder.h"

FIELD_TABLE(TInfoRl, nullptr,
    FLD(valor1), FLD(valor2), FLD(valor3), FLD(valor4), FLD(valor5), FLD(valor6), FLD(valor7),
    FLD(valor8), FLD(valor9), FLD(valor10), FLD(valor11), FLD(valor12), FLD(valor13))
