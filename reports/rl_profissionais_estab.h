#pragma once
// The professionals of each active establishment under its managing
// municipality: every bond with its occupation and entry date; each
// professional with his public-system flag; and the professionals who work
// only outside the public system in establishments whose only agreement is
// the public one.

#include "foundation/types/report_records.h"
#include "reports/base_report_form.h"

class TdmConsultas;

namespace reports {

class TfrmRlProfPorEstab : public TfrmRlPadrao {
    Q_OBJECT
public:
    explicit TfrmRlProfPorEstab(TdmConsultas& dm, QObject* owner = nullptr);
    // establishment id, municipality, information text.
    void Prepara(const QString& unidadeId, const QString& codMun, const QString& informacao);

    report::Band* qrbMunicipio = nullptr;             // the municipality heading, a new page each
    report::SubDetailBand* qrbEstab = nullptr;        // the establishment heading and column titles
    report::SubDetailBand* qrbProf = nullptr;         // one bond
    report::Band* qrbRodape = nullptr;                // the establishment's count
    report::Label *qrlMunicipio, *qrlEstab, *qrlCpf, *qrlJux, *qrlNome, *qrlCbo, *qrlEntrada, *qrlTotal;

private:
    TdmConsultas& m_dm;
    QString m_unidadeId, m_codMun, m_ultimoMunicipio, m_ultimoEstab;
    bool m_estabImpresso = false;
    int m_contador = 0;
    TInfoRl m_linha;
};

class TfrmRlProfPuvNaoPuv : public TfrmRlPadrao {
    Q_OBJECT
public:
    explicit TfrmRlProfPuvNaoPuv(TdmConsultas& dm, QObject* owner = nullptr);
    void Prepara(const QString& unidadeId, const QString& codMun, const QString& informacao);

    report::Band* DetailBand1 = nullptr;              // the municipality and establishment lines, titles
    report::SubDetailBand* QRSubDetail1 = nullptr;    // one professional
    report::Band* GroupFooterBand1 = nullptr;         // the establishment's count
    report::Band* SummaryBand1 = nullptr;             // the grand count
    report::Label *qrlMunicipio, *qrlEstab, *qrlCpf, *qrlJux, *qrlNome, *qrlPuv, *qrlTotal, *qrlTotalGeral;

private:
    TdmConsultas& m_dm;
    QString m_unidadeId, m_codMun, m_ultimoMunicipio, m_ultimoEstab;
    int m_contador = 0, m_totalGeral = 0;
    TInfoRl m_estab, m_proximo;
    QList<TInfoRl> m_profs;
    qsizetype m_prof = 0;
};

class TfrmRlProfNaoPuvEmEstabPUV : public TfrmRlPadrao {
    Q_OBJECT
public:
    explicit TfrmRlProfNaoPuvEmEstabPUV(TdmConsultas& dm, QObject* owner = nullptr);
    void Prepara(const QString& unidadeId, const QString& codMun, const QString& informacao);

    report::Band* qrbMunicipio = nullptr;             // the municipality heading and titles, a new page each
    report::SubDetailBand* qrbProf = nullptr;         // one professional's bond
    report::Band* SummaryBand1 = nullptr;
    report::Label *qrlMunicipio, *qrlCpf, *qrlJux, *qrlNome, *qrlCbo, *qrlEstab, *qrlTotal;

private:
    TdmConsultas& m_dm;
    QString m_unidadeId, m_codMun, m_ultimoMunicipio;
    int m_contador = 0;
    TInfoRl m_linha;
};

}  // namespace reports
