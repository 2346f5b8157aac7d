#pragma once
// Every register record with its field table, for code that needs them all
// (record viewers, the consistency library). Include the topic header where
// one topic is enough.

#include "foundation/types/cadastro_records.h"
#include "foundation/types/consistencia_records.h"
#include "foundation/types/estabelecimento.h"
#include "foundation/types/export_records.h"
#include "foundation/types/gestor.h"
#include "foundation/types/profissional.h"
#include "foundation/types/report_records.h"
#include "foundation/types/usuario.h"
