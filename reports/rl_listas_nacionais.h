#pragma once
// The national lists matched against the register: professionals over a
// bond limit with each listed bond, the provision programmes' participants,
// and the programme's placements at establishments without a current
// minimum-team doctor.

#include "foundation/dm_consultas.h"
#include "foundation/types/report_records.h"
#include "reports/base_report_form.h"

namespace reports {

// The three over-the-limit lists: a group per professional, one line per
// listed bond.
class ListaVinculosNacional : public TfrmRlPadrao {
    Q_OBJECT
public:
    // CPF, information text.
    void Prepara(const QString& cpf, const QString& informacao);

    report::GroupBand* QRGroup1 = nullptr;   // the professional and the column titles
    report::Band* DetailBand1 = nullptr;     // one bond
    report::Label* qrlProf = nullptr;
    QList<report::Label*> qrlCelulas;

protected:
    ListaVinculosNacional(TdmConsultas& dm, TdmConsultas::ListaVinculos lista, const QString& titulo,
                          QObject* owner);

private:
    TdmConsultas& m_dm;
    TdmConsultas::ListaVinculos m_lista;
    QString m_cpf;
    TInfoRl m_linha, m_proxima;
};

class TfrmRlProfMais2VincPubl : public ListaVinculosNacional {
    Q_OBJECT
public:
    explicit TfrmRlProfMais2VincPubl(TdmConsultas& dm, QObject* owner = nullptr);
};

class TfrmRlProfMais5VincPriv : public ListaVinculosNacional {
    Q_OBJECT
public:
    explicit TfrmRlProfMais5VincPriv(TdmConsultas& dm, QObject* owner = nullptr);
};

class TfrmRlProfWIBMais3Estab : public ListaVinculosNacional {
    Q_OBJECT
public:
    explicit TfrmRlProfWIBMais3Estab(TdmConsultas& dm, QObject* owner = nullptr);
};

class TfrmRlProfLUMEDA : public TfrmRlPadrao {
    Q_OBJECT
public:
    explicit TfrmRlProfLUMEDA(TdmConsultas& dm, QObject* owner = nullptr);
    // "LUMEDA": the first programme; any other key: the second.
    void Prepara(const QString& modo);

    report::Band* ChildBand1 = nullptr;     // column titles, on every page
    report::Band* DetailBand1 = nullptr;
    report::Band* SummaryBand1 = nullptr;
    report::Label *qrlCpf, *qrlNome, *qrlMunicipio, *qrlTotal;

private:
    bool programaA() const { return m_modo == QLatin1String("LUMEDA"); }

    TdmConsultas& m_dm;
    QString m_modo;
    int m_contador = 0;
    TInfoRl m_linha;
};

class TfrmRlProfCritLotBolvera : public TfrmRlPadrao {
    Q_OBJECT
public:
    explicit TfrmRlProfCritLotBolvera(TdmConsultas& dm, QObject* owner = nullptr);
    void Prepara(const QString& unidadeId, const QString& codMun, const QString& informacao);

    report::Band* qrbMunicipio = nullptr;          // heading and titles, a new page each
    report::SubDetailBand* qrbLinha = nullptr;     // one placement
    report::Band* SummaryBand1 = nullptr;
    report::Label *qrlMunicipio, *qrlEstab, *qrlArea, *qrlIne, *qrlCriterio, *qrlTotal;

private:
    TdmConsultas& m_dm;
    QString m_unidadeId, m_codMun, m_ultimoMunicipio;
    int m_contador = 0;
    TInfoRl m_linha;
};

}  // namespace reports
