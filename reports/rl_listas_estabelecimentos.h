/*
 * Declares list forms that are used in two steps: Prepara stores the filters and the information
 * line, then the report run opens the query and pulls its rows. The address list plugs into
 * ListReport through its overrides, while the service lists share ListaServicos, which drives the
 * run and leaves opening, advancing and the information text to its subclasses.
 */
#pragma once
// Three lists of the report menu: the establishments' addresses, the
// occupations allowed per specialised service and classification, and the
// establishments that offer a specialised service.

#include "foundation/types/estabelecimento.h"
#include "foundation/types/report_records.h"
#include "reports/list_report.h"

class TdmConsultas;

namespace reports {

class TfrmRlEndUnidades : public ListReport {
    Q_OBJECT
public:
    explicit TfrmRlEndUnidades(TdmConsultas& dm, QObject* owner = nullptr);
    // establishment id, managing municipality.
    void Prepara(const QString& unidadeId, const QString& codMun);

    report::GroupBand* qrgMunicipio = nullptr;
    report::Band* qrbTotMunicipio = nullptr;
    // Grows when the municipality footer is processed, so it is complete only after the last
    // group.
    int TotalGeral = 0;

protected:
    void resetCounters() override;
    bool openRows() override;
    bool fetchRow() override;
    void printRow(bool& print) override;
    void printSummary() override;

private:
    // A reference, so the query module must outlive the form.
    TdmConsultas& m_dm;
    QString m_unidadeId, m_codMun;
    TEstabelecimento m_estab;
    // Rows printed since the last group heading.
    int m_totalMunicipio = 0;
    report::Label *m_nome, *m_endereco, *m_bairro, *m_complemento, *m_cep, *m_regiao, *m_distrito;
    report::Label *m_nomeMunicipio, *m_totMunicipio;
};

// The rows of the two service reports: the read-ahead copy and the
// headings already printed.
class ListaServicos : public TfrmRlPadrao {
    Q_OBJECT
public:
    void Prepara(const QString& servico, const QString& dsServico, const QString& classificacao,
                 const QString& dsClassificacao);

protected:
    ListaServicos(TdmConsultas& dm, const QString& titulo, QObject* owner);
    // Opens the query with the stored codes and clears the remembered headings; false cancels the
    // printing.
    virtual bool abre() = 0;
    // Replaces m_linha with the next row; an empty valor1 afterwards ends the report.
    virtual void proxima() = 0;
    // Called by Prepara once both codes are stored.
    virtual void informacao(const QString& dsServico, const QString& dsClassificacao) = 0;

    TdmConsultas& m_dm;
    QString m_servico, m_classificacao;
    // The row read but not yet printed, shared by the master band and the sub-detail bands.
    TInfoRl m_linha;
    report::Band* QRBand1 = nullptr;
};

class TfrmRlEquipesSrvClass : public ListaServicos {
    Q_OBJECT
public:
    explicit TfrmRlEquipesSrvClass(TdmConsultas& dm, QObject* owner = nullptr);

protected:
    bool abre() override;
    void proxima() override;
    void informacao(const QString& dsServico, const QString& dsClassificacao) override;

private:
    // Group of the last heading printed.
    QString m_grupo;
    report::SubDetailBand* QRSubDetail1 = nullptr;
};

class TfrmRlEstabServEspec : public ListaServicos {
    Q_OBJECT
public:
    explicit TfrmRlEstabServEspec(TdmConsultas& dm, QObject* owner = nullptr);

protected:
    bool abre() override;
    void proxima() override;
    void informacao(const QString& dsServico, const QString& dsClassificacao) override;

private:
    // Values of the last headings printed, compared with m_linha to find a change.
    QString m_municipio, m_estab;
    // True between printing the establishment line and closing its band.
    bool m_estabImpresso = false;
    report::SubDetailBand* QRSubDetailEstab = nullptr;
    report::SubDetailBand* QRSubDetailServico = nullptr;
};

}  // namespace reports
