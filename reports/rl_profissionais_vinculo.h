#pragma once
// The professionals' bonds grouped by occupation, by establishment and
// occupation, and by bond type: a master band per group, the column titles,
// one row per bond and the group's total when it has rows.

#include "foundation/types/report_records.h"
#include "reports/base_report_form.h"

class TdmConsultas;

namespace reports {

// The shape the four reports share. A descendant names its master lines
// (caption and text), its columns and its total caption, opens the master
// rows and reads each master row's detail rows.
class ListaMestreDetalhe : public TfrmRlPadrao {
    Q_OBJECT
public:
    struct Coluna {
        const char* titulo;
        double x, largura;
    };

    report::Band* DetailBand1 = nullptr;            // the master row
    report::SubDetailBand* qrSubDetail = nullptr;   // one detail row
    report::Band* GroupHeaderBand1 = nullptr;       // the column titles
    report::Band* GroupFooterBand1 = nullptr;       // the total, when there are rows
    QList<report::Label*> qrlLegendas, qrlMestre;   // per master line: caption, text
    QList<report::Label*> qrlCelulas;               // per column
    report::Label* qrlTotal = nullptr;

    // Rows printed under the current master row.
    int contador() const { return m_contador; }

protected:
    ListaMestreDetalhe(TdmConsultas& dm, const QString& titulo, int linhasMestre, const QList<Coluna>& colunas,
                       const QString& tituloTotal, bool novaPagina, QObject* owner);

    virtual void antesDeImprimir() {}
    virtual bool abreMestre() = 0;
    virtual void proximoMestre(TInfoRl& linha) = 0;
    // Fills the captions and texts of the master lines.
    virtual void imprimeMestre(const TInfoRl& mestre) = 0;
    virtual QList<TInfoRl> leDetalhe(const TInfoRl& mestre) = 0;
    virtual QStringList celulas(const TInfoRl& detalhe) = 0;
    // The printed lines of one detail row, each its cells; one line unless
    // a report spreads a row over several.
    virtual QList<QStringList> linhas(const TInfoRl& detalhe) { return {celulas(detalhe)}; }
    // The first master line (no caption): "Município : " + code + " - " +
    // name when the municipality differs from the last one printed, else
    // blank.
    void municipioMestre(const QString& codigo, const QString& nome);

    TdmConsultas& m_dm;
    // The total prints also under a master row without detail rows.
    bool m_totalSemLinhas = false;

private:
    TInfoRl m_mestre, m_proximo;
    QString m_ultimoMunicipio;
    QList<TInfoRl> m_detalhe;
    QList<QStringList> m_linhas;  // the lines of the current row still to print
    qsizetype m_posicao = 0;
    int m_contador = 0;
};

// The selection line "Estab : ", "Município : " or `outro` + the
// information text, for the first filter given; empty without filters.
QString selecaoEstabMun(const QString& unidadeId, const QString& codMun, const QString& terceiro,
                        const QString& outro, const QString& informacao);

class TfrmRlProfPorCBO : public ListaMestreDetalhe {
    Q_OBJECT
public:
    explicit TfrmRlProfPorCBO(TdmConsultas& dm, QObject* owner = nullptr);
    // establishment, municipality, occupation, information text, unused.
    void Prepara(const QString& unidadeId, const QString& codMun, const QString& cbo, const QString& informacao,
                 const QString& = {});

protected:
    bool abreMestre() override;
    void proximoMestre(TInfoRl& linha) override;
    void imprimeMestre(const TInfoRl& mestre) override;
    QList<TInfoRl> leDetalhe(const TInfoRl& mestre) override;
    QStringList celulas(const TInfoRl& d) override;

private:
    QString m_unidadeId, m_codMun, m_cbo;
};

class TfrmRlProfPorCBO_1999A : public ListaMestreDetalhe {
    Q_OBJECT
public:
    explicit TfrmRlProfPorCBO_1999A(TdmConsultas& dm, QObject* owner = nullptr);
    void Prepara(const QString& unidadeId, const QString& codMun, const QString& informacao, const QString& = {});

protected:
    bool abreMestre() override;
    void proximoMestre(TInfoRl& linha) override;
    void imprimeMestre(const TInfoRl& mestre) override;
    QList<TInfoRl> leDetalhe(const TInfoRl& mestre) override;
    QStringList celulas(const TInfoRl& d) override;

private:
    QString m_unidadeId, m_codMun;
};

class TfrmRlProfPorEstabPorCBO : public ListaMestreDetalhe {
    Q_OBJECT
public:
    explicit TfrmRlProfPorEstabPorCBO(TdmConsultas& dm, QObject* owner = nullptr);
    void Prepara(const QString& unidadeId, const QString& codMun, const QString& cbo, const QString& informacao,
                 const QString& = {});

protected:
    void antesDeImprimir() override;
    bool abreMestre() override;
    void proximoMestre(TInfoRl& linha) override;
    void imprimeMestre(const TInfoRl& mestre) override;
    QList<TInfoRl> leDetalhe(const TInfoRl& mestre) override;
    QStringList celulas(const TInfoRl& d) override;

private:
    QString m_unidadeId, m_codMun, m_cbo, m_ultimoEstab;
};

class TfrmRlProfPorTpVinculacao : public ListaMestreDetalhe {
    Q_OBJECT
public:
    explicit TfrmRlProfPorTpVinculacao(TdmConsultas& dm, QObject* owner = nullptr);
    // establishment, municipality, bond code, information text, unused.
    void Prepara(const QString& unidadeId, const QString& codMun, const QString& indVinc, const QString& informacao,
                 const QString& = {});

protected:
    bool abreMestre() override;
    void proximoMestre(TInfoRl& linha) override;
    void imprimeMestre(const TInfoRl& mestre) override;
    QList<TInfoRl> leDetalhe(const TInfoRl& mestre) override;
    QStringList celulas(const TInfoRl& d) override;

private:
    QString m_unidadeId, m_codMun, m_indVinc;
};

}  // namespace reports
