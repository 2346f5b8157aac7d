#pragma once
// Weekly hours by occupation over the bonds of the active establishments:
// the hours and bonds per municipality (and establishment), split into bonds
// with employment and autonomous ones, and each professional with his hours
// summed over his bonds.

#include "foundation/types/report_records.h"
#include "reports/base_report_form.h"

class TdmConsultas;

namespace reports {

class TfrmRlCargaHorProfPuv : public TfrmRlPadrao {
    Q_OBJECT
public:
    static constexpr int kPorEstabelecimento = 2020060;
    static constexpr int kPorMunicipio = 2020070;

    explicit TfrmRlCargaHorProfPuv(TdmConsultas& dm, QObject* owner = nullptr);
    // establishment id, municipality, information text, report code.
    void Prepara(const QString& unidadeId, const QString& codMun, const QString& informacao, int codigo);

    report::Band* ChildBand1 = nullptr;     // column headings, on every page
    report::Band* QRBand1 = nullptr;        // the municipality heading
    report::SubDetailBand* QRSubDetail1 = nullptr;   // the establishment line
    report::SubDetailBand* QRSubDetail2 = nullptr;   // the occupation line
    report::Label *qrlMunicipio, *qrlEstabelecimento, *qrlCbo;
    // Employment, autonomous and total groups: ambulatory, other, hospital, bonds.
    report::Label* qrlValores[12] = {};

private:
    // The bonds, ambulatory, other and hospital hours of one bond kind.
    struct Totais {
        int profissionais = 0, ambulatorial = 0, outros = 0, hospitalar = 0;
    };
    bool mesmoGrupo() const;
    void proxima();

    TdmConsultas& m_dm;
    int m_codigo = kPorEstabelecimento;
    QString m_unidadeId, m_codMun;
    QString m_ultimoMunicipio, m_ultimoEstab, m_ultimoCbo;
    Totais m_vinculo, m_autonomo;
    bool m_estabPendente = true;   // the establishment line is due
    bool m_grupoLido = false;      // this master record's occupation line was read
    bool m_estabVisto = false;     // this master record's establishment line was asked
    TInfoRl m_linha;
};

class TfrmRlProfPorEsp : public TfrmRlPadrao {
    Q_OBJECT
public:
    explicit TfrmRlProfPorEsp(TdmConsultas& dm, QObject* owner = nullptr);
    // establishment id, municipality, information text.
    void Prepara(const QString& unidadeId, const QString& codMun, const QString& informacao);

    report::Band* ChildBand1 = nullptr;     // column headings, on every page
    report::Band* qrbDetail = nullptr;      // the occupation heading
    report::SubDetailBand* QRSubDetail1 = nullptr;   // one professional
    report::Label *qrlCbo, *qrlNome, *qrlCpf, *qrlJux, *qrlAmb, *qrlHosp, *qrlOutros, *qrlTotal;

private:
    TdmConsultas& m_dm;
    QString m_unidadeId, m_codMun, m_ultimoCbo;
    TInfoRl m_linha;
};

}  // namespace reports
