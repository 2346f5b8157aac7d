#pragma once
// Establishment lists by subject: the therapeutic residences each
// establishment keeps, and the specialised services it has outsourced.

#include "foundation/types/report_records.h"
#include "reports/list_report.h"

class TdmConsultas;

namespace reports {

// Residences grouped by municipality (each heading on a new page) and
// establishment; one line per residence.
class TfrmRlEstabporResidTerapeutica : public ListReport {
    Q_OBJECT
public:
    explicit TfrmRlEstabporResidTerapeutica(TdmConsultas& dm, QObject* owner = nullptr);
    // establishment id, managing municipality, selection line.
    void Prepara(const QString& unidadeId, const QString& codMun, const QString& selecao);

    report::GroupBand* qrgMunicipio = nullptr;
    report::GroupBand* qrgEstabelecimento = nullptr;

protected:
    void resetCounters() override;
    bool openRows() override;
    bool fetchRow() override;
    void printRow(bool& print) override;

private:
    TdmConsultas& m_dm;
    QString m_unidadeId, m_codMun, m_ultimoMunicipio;
    TInfoRl m_linha;
    report::Label *m_municipio, *m_estab;
    report::Label *m_numero, *m_nome, *m_masc, *m_fem, *m_prof, *m_ativacao, *m_desativacao;
};

// Outsourced services per establishment, under the municipality of the
// page's first row.
class TfrmRlSrvTerceirizado : public ListReport {
    Q_OBJECT
public:
    explicit TfrmRlSrvTerceirizado(TdmConsultas& dm, QObject* owner = nullptr);
    void Prepara(const QString& unidadeId, const QString& codMun, const QString& selecao);

    report::GroupBand* qrgEstabelecimento = nullptr;

protected:
    bool openRows() override;
    bool fetchRow() override;
    void printRow(bool& print) override;

private:
    TdmConsultas& m_dm;
    QString m_unidadeId, m_codMun;
    TInfoRl m_linha;
    report::Label *m_municipio, *m_estab, *m_servico, *m_classificacao, *m_prestador;
};

}  // namespace reports
