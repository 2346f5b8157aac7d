#include "frontend/report_environment_program.h"

#include "foundation/dm_consultas.h"
#include "foundation/dm_main.h"
#include "foundation/error_log.h"

bool AmbienteRelatoriosPrograma::simplifiedEdition() const
{
    return m_dm.Simplificado();
}

QString AmbienteRelatoriosPrograma::newestCompetence() const
{
    return m_consultas.LeCompetencia(true);
}

QString AmbienteRelatoriosPrograma::reportsFolder() const
{
    return m_dm.PastaRelatorios();
}

void AmbienteRelatoriosPrograma::logError(const QString& text) const
{
    GravaLogErro(text);
}
