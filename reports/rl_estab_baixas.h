#pragma once
// The establishments that left the register: the deactivated ones with
// their reason, by managing municipality, and the deleted ones as the
// exclusion log records them.

#include "foundation/types/estabelecimento.h"
#include "foundation/types/report_records.h"
#include "reports/list_report.h"

class TdmConsultas;

namespace reports {

class TfrmRlEstabDesativados : public ListReport {
    Q_OBJECT
public:
    explicit TfrmRlEstabDesativados(TdmConsultas& dm, QObject* owner = nullptr);
    // municipality, selection line.
    void Prepara(const QString& codMun, const QString& selecao);

    report::GroupBand* QRBand1 = nullptr;  // the municipality heading
    report::Label *qrlMunicipio, *qrlEstabelecimento, *qrlMotivo;

protected:
    void resetCounters() override;
    bool openRows() override;
    bool fetchRow() override;
    void printRow(bool& print) override;
    void printSummary() override;

private:
    TdmConsultas& m_dm;
    QString m_codMun, m_ultimoMunicipio;
    TEstabelecimento m_estab;
};

class TfrmRlEstabExcluidos : public ListReport {
    Q_OBJECT
public:
    explicit TfrmRlEstabExcluidos(TdmConsultas& dm, QObject* owner = nullptr);

    report::Label *qrlNome, *qrlKuve, *qrlData, *qrlUsuario, *qrlMaquina;

protected:
    bool openRows() override;
    bool fetchRow() override;
    void printRow(bool& print) override;
    void printSummary() override;

private:
    TdmConsultas& m_dm;
    TInfoRl m_linha;
};

}  // namespace reports
