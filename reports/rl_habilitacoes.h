#pragma once
// What national bodies grant to, or know of, the establishments: the
// grants of one family per establishment, the register codes the valid-codes
// list does not confirm, and the administration contracts per CNPJ.

#include "foundation/types/report_records.h"
#include "reports/rl_estab_por_tipo.h"

namespace reports {

// Grants of one family (by report code) under a municipality and an
// establishment heading.
class TfrmRlEstabporHabilitacao : public ListaPorMunicipio {
    Q_OBJECT
public:
    explicit TfrmRlEstabporHabilitacao(TdmConsultas& dm, QObject* owner = nullptr);
    // report code, establishment id, municipality, item code, information text.
    void Prepara(int codigo, const QString& unidadeId, const QString& codMun, const QString& item,
                 const QString& informacao);

    report::GroupBand* QRSubDetailEstab = nullptr;  // the establishment and the column captions
    report::Label *qrlEstab, *lblHabilitacao, *lblLeito;
    report::Label *qrlHabilitacao, *qrlTipo, *qrlCmptInicial, *qrlCmptFinal, *qrlPortaria, *qrlLeito;

protected:
    bool openRows() override;
    bool fetchRow() override;
    void printRow(bool& print) override;

private:
    int m_codigo = 0;
    QString m_item;
};

// The register codes with their national status, under a municipality
// heading, with the total and the legend of the statuses.
class TfrmRlKuveNaoValidos : public ListReport {
    Q_OBJECT
public:
    explicit TfrmRlKuveNaoValidos(TdmConsultas& dm, QObject* owner = nullptr);
    void Prepara(const QString& codMun);

    report::GroupBand* QRBand1 = nullptr;
    report::Label *qrlMunicipio, *qrlKuve, *qrlStatus;

protected:
    bool openRows() override;
    bool fetchRow() override;
    void printRow(bool& print) override;
    void printSummary() override;

private:
    TdmConsultas& m_dm;
    QString m_codMun;
    TInfoRl m_linha;
};

// Contracts under their administrator's CNPJ, with the count per CNPJ.
class TfrmRlContratosPorCNPJ : public ListReport {
    Q_OBJECT
public:
    explicit TfrmRlContratosPorCNPJ(TdmConsultas& dm, QObject* owner = nullptr);
    void Prepara(const QString& unidadeId, const QString& informacao);

    report::GroupBand* DetailBand = nullptr;  // the CNPJ heading
    report::Band* GroupFooterBand1 = nullptr;
    report::Label *qrlCnpj, *qrlTipoContrato, *qrlVigInicial, *qrlVigFinal, *qrlNomeFantasia, *qrlTotalContratos;
    int nContratos = 0;  // contracts of the current CNPJ

protected:
    void resetCounters() override;
    bool openRows() override;
    bool fetchRow() override;
    void printRow(bool& print) override;

private:
    TdmConsultas& m_dm;
    QString m_unidadeId;
    TInfoRl m_linha;
};

}  // namespace reports
