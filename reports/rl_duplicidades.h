#pragma once
// Register data that should be unique but is not: professionals sharing a
// CPF, active establishments sharing a CNPJ with another register code,
// maintaining entities whose CNPJ is held under several company names.

#include "foundation/types/profissional.h"
#include "foundation/types/report_records.h"
#include "reports/list_report.h"

class TdmConsultas;

namespace reports {

// The shape the three share: rows fetched on need, a "TOTAL: " line only
// when something was listed.
class ListaDuplicidades : public ListReport {
    Q_OBJECT
protected:
    ListaDuplicidades(TdmConsultas& dm, const QString& titulo, QObject* owner);
    void printSummary() override;

    TdmConsultas& m_dm;
    TInfoRl m_linha;
};

class TfrmRlProfCpfDup : public ListaDuplicidades {
    Q_OBJECT
public:
    explicit TfrmRlProfCpfDup(TdmConsultas& dm, QObject* owner = nullptr);
    report::Label *qrlNome, *qrlCpf, *qrlJux;

protected:
    bool openRows() override;
    bool fetchRow() override;
    void printRow(bool& print) override;

private:
    TProfissional m_prof;
};

class TfrmRlEstabCnpjDup : public ListaDuplicidades {
    Q_OBJECT
public:
    explicit TfrmRlEstabCnpjDup(TdmConsultas& dm, QObject* owner = nullptr);
    report::Label *qrlNome, *qrlCnpj, *qrlKuve;

protected:
    bool openRows() override;
    bool fetchRow() override;
    void printRow(bool& print) override;
};

class TfrmRlMantCnpjDup : public ListaDuplicidades {
    Q_OBJECT
public:
    explicit TfrmRlMantCnpjDup(TdmConsultas& dm, QObject* owner = nullptr);
    report::Label *qrlRazaoSocial, *qrlCnpj;

protected:
    bool openRows() override;
    bool fetchRow() override;
    void printRow(bool& print) override;
};

}  // namespace reports
