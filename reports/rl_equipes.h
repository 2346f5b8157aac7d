#pragma once
// The team reports: per team type its number of teams, the teams serving
// each kind of assisted population and the members per occupation; and
// each team with its members, their bond hours and dates.

#include "foundation/dm_consultas.h"
#include "foundation/types/report_records.h"
#include "reports/base_report_form.h"
#include "reports/rl_profissionais_vinculo.h"

namespace reports {

// The information line of the team filters: "Seleção: ..." for the first
// filter given, in the dialog's order, or "Seleção: Todos".
QString informacaoEquipes(TdmConsultas& dm, const TdmConsultas::FiltroEquipes& f, const QString& texto);

class TfrmRlTotEquipesporTipo : public TfrmRlPadrao {
    Q_OBJECT
public:
    explicit TfrmRlTotEquipesporTipo(TdmConsultas& dm, QObject* owner = nullptr);
    // municipality, segment, segment municipality, establishment id, team
    // type, information text.
    void Prepara(const QString& codMun, const QString& segmento, const QString& munSegmento,
                 const QString& unidadeId, const QString& tipoEquipe, const QString& texto);

    report::Band* DetailBand1 = nullptr;           // one team type
    report::SubDetailBand* qrSubDetail = nullptr;  // one occupation
    report::Band* GroupFooterBand1 = nullptr;      // the type's totals
    report::Label *qrlTipo, *qrlTotEquipes, *qrlQuilomb, *qrlAssent, *qrlGeral, *lblOutraEquipe;
    report::Label *qrlCbo, *qrlQtd, *qrlOutra, *qrlTotal, *qrlTotalOutra;

private:
    bool contaOutraEquipe() const;

    TdmConsultas& m_dm;
    TdmConsultas::FiltroEquipes m_filtro;
    TInfoRl m_tipo, m_proximo;
    QList<TInfoRl> m_cbos;
    qsizetype m_cbo = 0;
    int m_total = 0, m_totalOutra = 0;
};

class TfrmRlProfporEquipe : public TfrmRlPadrao {
    Q_OBJECT
public:
    explicit TfrmRlProfporEquipe(TdmConsultas& dm, QObject* owner = nullptr);
    void Prepara(const QString& codMun, const QString& segmento, const QString& munSegmento,
                 const QString& unidadeId, const QString& tipoEquipe, const QString& texto);

    report::Band* DetailBand1 = nullptr;           // one team
    report::SubDetailBand* qrSubDetail = nullptr;  // one member
    report::Band* GroupHeaderBand1 = nullptr;      // the members' column titles
    report::Band* GroupFooterBand1 = nullptr;      // the team's count
    report::Label *qrlEstab, *qrlTipo, *qrlEquipe, *lblCodInteligente, *qrlCodInteligente, *qrlMunicipio;
    report::Label *qrlNome, *qrlCbo, *qrlAmb, *qrlHosp, *qrlOutr, *qrlMicroarea, *qrlEntrada, *qrlDeslig;
    report::Label* qrlTotal;

private:
    TdmConsultas& m_dm;
    TdmConsultas::FiltroEquipes m_filtro;
    TInfoRl m_equipe, m_proximo;
    QList<TInfoRl> m_membros;
    qsizetype m_membro = 0;
    int m_contador = 0;
};

// The teams of each establishment, with their number.
class TfrmRlEquipesPorEstab : public ListaMestreDetalhe {
    Q_OBJECT
public:
    explicit TfrmRlEquipesPorEstab(TdmConsultas& dm, QObject* owner = nullptr);
    void Prepara(const QString& unidadeId, const QString& codMun, const QString& informacao);

protected:
    bool abreMestre() override;
    void proximoMestre(TInfoRl& linha) override;
    void imprimeMestre(const TInfoRl& mestre) override;
    QList<TInfoRl> leDetalhe(const TInfoRl& mestre) override;
    QStringList celulas(const TInfoRl& d) override;

private:
    QString m_unidadeId, m_codMun;
};

// The ended bonds of each establishment, with the establishment's and the
// report's number.
class TfrmRlProfDesligadosEstab : public ListaMestreDetalhe {
    Q_OBJECT
public:
    explicit TfrmRlProfDesligadosEstab(TdmConsultas& dm, QObject* owner = nullptr);
    void Prepara(const QString& unidadeId, const QString& codMun, const QString& cpf, const QString& informacao);

    report::Band* SummaryBand1 = nullptr;
    report::Label* qrlTotalGeral = nullptr;

protected:
    void antesDeImprimir() override;
    bool abreMestre() override;
    void proximoMestre(TInfoRl& linha) override;
    void imprimeMestre(const TInfoRl& mestre) override;
    QList<TInfoRl> leDetalhe(const TInfoRl& mestre) override;
    QStringList celulas(const TInfoRl& d) override;

private:
    QString m_unidadeId, m_codMun, m_cpf, m_ultimoEstab;
    int m_totalGeral = 0;
};

// The deactivated teams per municipality, with the number of each
// municipality's teams.
class TfrmRlEquipesDesativadas : public ListaMestreDetalhe {
    Q_OBJECT
public:
    explicit TfrmRlEquipesDesativadas(TdmConsultas& dm, QObject* owner = nullptr);
    void Prepara(const QString& unidadeId, const QString& codMun, const QString& informacao);

protected:
    bool abreMestre() override;
    void proximoMestre(TInfoRl& linha) override;
    void imprimeMestre(const TInfoRl& mestre) override;
    QList<TInfoRl> leDetalhe(const TInfoRl& mestre) override;
    QStringList celulas(const TInfoRl& d) override;
    QList<QStringList> linhas(const TInfoRl& d) override;

private:
    QString m_unidadeId, m_codMun;
};

// The dismissed members of each establishment's teams, four lines each,
// with the establishment's number.
class TfrmRlProfDesligadosEquipe : public ListaMestreDetalhe {
    Q_OBJECT
public:
    explicit TfrmRlProfDesligadosEquipe(TdmConsultas& dm, QObject* owner = nullptr);
    void Prepara(const QString& unidadeId, const QString& codMun, const QString& informacao);

protected:
    void antesDeImprimir() override;
    bool abreMestre() override;
    void proximoMestre(TInfoRl& linha) override;
    void imprimeMestre(const TInfoRl& mestre) override;
    QList<TInfoRl> leDetalhe(const TInfoRl& mestre) override;
    QStringList celulas(const TInfoRl& d) override;
    QList<QStringList> linhas(const TInfoRl& d) override;

private:
    QString m_unidadeId, m_codMun, m_ultimoEstab;
};

// The team memberships of each professional, five lines each.
class TfrmRlEquipesPorProf : public ListaMestreDetalhe {
    Q_OBJECT
public:
    explicit TfrmRlEquipesPorProf(TdmConsultas& dm, QObject* owner = nullptr);
    void Prepara(const QString& profId, const QString& informacao);

protected:
    bool abreMestre() override;
    void proximoMestre(TInfoRl& linha) override;
    void imprimeMestre(const TInfoRl& mestre) override;
    QList<TInfoRl> leDetalhe(const TInfoRl& mestre) override;
    QStringList celulas(const TInfoRl& d) override;
    QList<QStringList> linhas(const TInfoRl& d) override;

private:
    QString m_profId;
};

}  // namespace reports
