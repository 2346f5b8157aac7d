#pragma once
// Lists about single professionals of the register: the bond justifications
// of each professional per establishment, the professionals with or without
// a health-card number, and the professionals without any bond.

#include "foundation/types/report_records.h"
#include "reports/base_report_form.h"

class TdmConsultas;

namespace reports {

class TfrmRlJustificativasPorProf : public TfrmRlPadrao {
    Q_OBJECT
public:
    explicit TfrmRlJustificativasPorProf(TdmConsultas& dm, QObject* owner = nullptr);
    // prof_id (empty: all), information text.
    void Prepara(const QString& profId, const QString& informacao);

    report::Band* DetailBand1 = nullptr;              // the professional
    report::SubDetailBand* QRSubDetail1 = nullptr;    // one justification
    report::Label *qrlCpf, *qrlJux, *qrlNome, *qrlEstab, *qrlArtigo, *qrlJustificativa;

private:
    TdmConsultas& m_dm;
    QString m_profId;
    TInfoRl m_prof, m_proximo;
    QList<TInfoRl> m_justificativas;
    qsizetype m_justificativa = 0;
};

// The professionals with a health-card number, or those without one.
class TfrmRlProfJUX : public TfrmRlPadrao {
    Q_OBJECT
public:
    explicit TfrmRlProfJUX(TdmConsultas& dm, QObject* owner = nullptr);
    void Prepara(bool comCartao);

    report::Band* ChildBand1 = nullptr;               // the column titles, every page
    report::Band* DetailBand1 = nullptr;
    report::Band* SummaryBand1 = nullptr;
    report::Label *lblJux, *qrlCpf, *qrlNome, *qrlJux, *qrlTotal;

private:
    TdmConsultas& m_dm;
    bool m_comCartao = false;
    report::Label* m_celulas[3] = {};
    int m_contador = 0;
    TInfoRl m_linha;
};

class TfrmRlProfSemVinc : public TfrmRlPadrao {
    Q_OBJECT
public:
    explicit TfrmRlProfSemVinc(TdmConsultas& dm, QObject* owner = nullptr);

    report::Band* ChildBand1 = nullptr;               // the column titles, every page
    report::Band* DetailBand1 = nullptr;
    report::Band* SummaryBand1 = nullptr;
    report::Label *qrlCpf, *qrlJux, *qrlNome, *qrlTotal;

private:
    TdmConsultas& m_dm;
    report::Label* m_celulas[3] = {};
    int m_contador = 0;
    TInfoRl m_linha;
};

}  // namespace reports
