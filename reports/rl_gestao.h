#pragma once
// The establishments by level of management (state, municipal or dual) and
// the per-municipality totals of management and of the care provided under
// each agreement.

#include <QStringList>

#include "foundation/types/report_records.h"
#include "reports/list_report.h"

class TdmConsultas;

namespace reports {

// Active establishments under a municipality heading each, with their level
// of management and the totals of each level.
class TfrmRlEstabPorGestao : public ListReport {
    Q_OBJECT
public:
    explicit TfrmRlEstabPorGestao(TdmConsultas& dm, QObject* owner = nullptr);
    // choice ("0" all, "1" state, "2" municipal, "3" dual), municipality.
    void Prepara(const QString& escolha, const QString& codMun);

    report::GroupBand* qrbDetail = nullptr;  // the municipality heading
    report::Label *qrlMunicipio, *LblKuve, *LblGestao;
    report::Label *qrlTotMunicipal, *qrlTotEstadual, *qrlTotDupla, *qrlTotGeral;
    int nEstadual = 0, nMunicipal = 0, nDupla = 0;

protected:
    void resetCounters() override;
    bool openRows() override;
    bool fetchRow() override;
    void printRow(bool& print) override;
    void printSummary() override;

private:
    TdmConsultas& m_dm;
    QString m_escolha, m_codMun;
    TInfoRl m_linha;
};

// One line per managing municipality: municipal-only, state-only, dual
// establishments and their sum.
class TfrmRlTotGestao : public ListReport {
    Q_OBJECT
public:
    explicit TfrmRlTotGestao(TdmConsultas& dm, QObject* owner = nullptr);
    void Prepara(const QString& codMun, const QString& informacao);

    report::Label *qrlMunicipio, *qrlMunicipal, *qrlEstadual, *qrlDupla, *qrlTotal4;

protected:
    bool openRows() override;
    bool fetchRow() override;
    void printRow(bool& print) override;

private:
    TdmConsultas& m_dm;
    QString m_codMun;
    TInfoRl m_linha;
};

// Per municipality, one line for every entry of a list (programmes, care
// types), zero counts included: the municipality heading, then the entry's
// text and four counts.
class TotaisPorItem : public ListReport {
    Q_OBJECT
public:
    TotaisPorItem(TdmConsultas& dm, QObject* owner);
    void Prepara(const QString& codMun, const QString& informacao);

    QStringList codigos, textos;  // the list, in order
    report::GroupBand* QRBand1 = nullptr;  // the municipality heading
    report::Label *qrlMunicipio, *qrlItem, *qrlValor2, *qrlValor3, *qrlValor4, *qrlValor5;

protected:
    // The counts of one entry for the municipality the list stands on.
    virtual void proximo(const QString& codigo, bool avanca, TInfoRl& info) = 0;
    virtual bool mostraMunicipio() const { return true; }
    void resetCounters() override;
    bool openRows() override;
    bool fetchRow() override;
    void printRow(bool& print) override;
    void colunas(const QStringList& titulos);

    TdmConsultas& m_dm;
    QString m_codMun;
    bool m_listasCarregadas = false;

private:
    TInfoRl m_linha;
    int m_indice = -1;  // the entry of the row in m_linha
};

class TfrmRlTotGestaoDet : public TotaisPorItem {
    Q_OBJECT
public:
    explicit TfrmRlTotGestaoDet(TdmConsultas& dm, QObject* owner = nullptr);

protected:
    void proximo(const QString& codigo, bool avanca, TInfoRl& info) override;
};

class TfrmRlTotAtendPrestado : public TotaisPorItem {
    Q_OBJECT
public:
    explicit TfrmRlTotAtendPrestado(TdmConsultas& dm, QObject* owner = nullptr);

    QStringList convenios;  // the agreement codes, by description

protected:
    void proximo(const QString& codigo, bool avanca, TInfoRl& info) override;
    // Under a municipality filter the heading would only repeat it.
    bool mostraMunicipio() const override { return m_codMun.isEmpty(); }
};

}  // namespace reports
