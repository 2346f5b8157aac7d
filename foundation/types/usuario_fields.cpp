#include "foundation/types/usuario.h"

#include "foundation/types/field_builder.h"

FIELD_TABLE(TUsuario, "USUARIOS",
    FLD(a), FLD(b), FLD(c), FLD(nome_anterior).memory(), FLD(acessos))
