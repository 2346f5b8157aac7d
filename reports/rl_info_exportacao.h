#pragma once
// What is ready for the next movement archive and what has already gone:
// establishments, professionals or maintaining entities of one movement
// status ("2" ready, "3" exported). One form serves the six report codes.

#include "foundation/types/estabelecimento.h"
#include "foundation/types/estabelecimento_cadastro.h"
#include "foundation/types/report_records.h"
#include "reports/list_report.h"

class TdmConsultas;

namespace reports {

class TfrmRlInfoExport : public ListReport {
    Q_OBJECT
public:
    explicit TfrmRlInfoExport(TdmConsultas& dm, QObject* owner = nullptr);
    // report code, establishment id, municipality, mode, selection line.
    void Prepara(const QString& codigo, const QString& unidadeId, const QString& codMun, const QString& modo,
                 const QString& selecao);

    report::Label *qrlCabec1, *qrlCabec2, *qrlCabec3;
    report::Label *qrlInfo1, *qrlInfo2, *qrlInfo3;

protected:
    void setCaptions() override;
    bool openRows() override;
    bool fetchRow() override;
    void printRow(bool& print) override;

private:
    enum class Assunto { Estabelecimentos, Profissionais, Mantenedoras };
    Assunto assunto() const;

    TdmConsultas& m_dm;
    int m_codigo = 0;
    QString m_unidadeId, m_codMun, m_modo;
    TEstabelecimento m_estab;
    TInfoRl m_prof;
    TMantenedora m_mant;
};

}  // namespace reports
