#pragma once
// What the consistency checks found: the share of rejected establishments
// per municipality, and the most frequent findings of the base, of one
// municipality or broken down by municipality.

#include "foundation/types/report_records.h"
#include "reports/list_report.h"

class TdmConsultas;

namespace reports {

// The analyses read ahead: the form's copy holds the next row to print.
class Analise : public ListReport {
    Q_OBJECT
protected:
    Analise(TdmConsultas& dm, const QString& titulo, QObject* owner);

    TdmConsultas& m_dm;
    TInfoRl m_linha;
};

class TfrmRlEstabRejeit : public Analise {
    Q_OBJECT
public:
    explicit TfrmRlEstabRejeit(TdmConsultas& dm, QObject* owner = nullptr);
    report::Label *qrlNmMun, *qrlEnv, *qrlRej, *qrlPctRej;

    // The share of rejected establishments among all counted (the sent,
    // i.e. not rejected, plus the rejected) × 100, to the nearest whole
    // number (a half to the even neighbour) and " %"; empty when none was
    // rejected.
    static QString percentual(const QString& enviados, const QString& rejeitados);

protected:
    bool openRows() override;
    bool fetchRow() override;
    void printRow(bool& print) override;
};

class TfrmRlAnaliseCriticas : public Analise {
    Q_OBJECT
public:
    explicit TfrmRlAnaliseCriticas(TdmConsultas& dm, QObject* owner = nullptr);
    // municipality, selection line.
    void Prepara(const QString& codMun, const QString& selecao);
    report::Label *qrlOcorrencia, *qrlCampo, *qrlTotal;

protected:
    bool openRows() override;
    bool fetchRow() override;
    void printRow(bool& print) override;

private:
    QString m_codMun;
};

class TfrmRlAnaliseCriticasMun : public Analise {
    Q_OBJECT
public:
    explicit TfrmRlAnaliseCriticasMun(TdmConsultas& dm, QObject* owner = nullptr);
    report::GroupBand* QRBand1 = nullptr;  // the municipality heading
    report::Label *qrlNmMun, *qrlOcorrencia, *qrlCampo, *qrlTotal;

protected:
    bool openRows() override;
    bool fetchRow() override;
    void printRow(bool& print) override;
};

}  // namespace reports
