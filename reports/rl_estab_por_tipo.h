#pragma once
// Active establishments under a heading per municipality: by establishment
// type, with their levels of care and the management of each, and with
// their equipment totals per equipment type. A report filtered to one
// municipality prints no municipality heading: its information line names
// the selection.

#include "foundation/types/report_records.h"
#include "reports/list_report.h"

class TdmConsultas;

namespace reports {

// What the three lists share: the filters, the row and the municipality
// heading (a group on the municipality code).
class ListaPorMunicipio : public ListReport {
    Q_OBJECT
public:
    ListaPorMunicipio(TdmConsultas& dm, const QString& prefixo, QObject* owner);

    report::GroupBand* qrbDetail = nullptr;  // the municipality heading
    report::Label* qrlMunicipio = nullptr;

protected:
    void resetCounters() override;
    // The municipality code and name of the row.
    virtual QString codMunicipio() const { return m_linha.valor4; }
    virtual QString nomeMunicipio() const { return m_linha.valor1; }

    TdmConsultas& m_dm;
    QString m_unidadeId, m_codMun;
    TInfoRl m_linha;

private:
    QString m_ultimoMunicipio;
};

class TfrmRlEstabporTipoSubTipo : public ListaPorMunicipio {
    Q_OBJECT
public:
    explicit TfrmRlEstabporTipoSubTipo(TdmConsultas& dm, QObject* owner = nullptr);
    void Prepara(const QString& unidadeId, const QString& codMun, const QString& informacao);

    report::GroupBand* QRSubDetailEstab = nullptr;  // the type heading
    report::Label *qrlTipo, *qrlEstab;

protected:
    bool openRows() override;
    bool fetchRow() override;
    void printRow(bool& print) override;
};

class TfrmRlEstabporNivelAtencao : public ListaPorMunicipio {
    Q_OBJECT
public:
    explicit TfrmRlEstabporNivelAtencao(TdmConsultas& dm, QObject* owner = nullptr);
    // establishment id, municipality, management index ("0" all, "1" state,
    // "2" municipal), information text.
    void Prepara(const QString& unidadeId, const QString& codMun, const QString& gestao, const QString& informacao);

    report::GroupBand* QRSubDetailEstab = nullptr;  // the establishment and the column captions
    report::Label *qrlEstab, *qrlNivel, *qrlAtividade, *qrlGestao;

protected:
    bool openRows() override;
    bool fetchRow() override;
    void printRow(bool& print) override;

private:
    QString m_gestao;
};

class TfrmRlTipodeEquipporEstab : public ListaPorMunicipio {
    Q_OBJECT
public:
    explicit TfrmRlTipodeEquipporEstab(TdmConsultas& dm, QObject* owner = nullptr);
    void Prepara(const QString& unidadeId, const QString& codMun, const QString& informacao);

    report::GroupBand* QRSubDetailEstab = nullptr;  // the establishment and the column captions
    report::Label *qrlEstab, *qrlTipoEquip, *qrlExistente, *qrlEmUso;

protected:
    QString codMunicipio() const override { return m_linha.valor6; }
    bool openRows() override;
    bool fetchRow() override;
    void printRow(bool& print) override;
};

}  // namespace reports
