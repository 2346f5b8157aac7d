#pragma once
// What the report forms read of the running program: the core module's
// edition flag and reports folder, the newest competence and the error log.

#include "reports/report_environment.h"

class TdmMain;
class TdmConsultas;

class AmbienteRelatoriosPrograma : public reports::ReportEnvironment {
public:
    AmbienteRelatoriosPrograma(TdmMain& dmMain, TdmConsultas& dmConsultas)
        : m_dm(dmMain), m_consultas(dmConsultas)
    {
    }

    bool simplifiedEdition() const override;
    QString newestCompetence() const override;
    QString reportsFolder() const override;
    void logError(const QString& text) const override;

private:
    TdmMain& m_dm;
    TdmConsultas& m_consultas;
};
