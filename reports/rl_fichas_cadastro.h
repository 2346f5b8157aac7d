#pragma once
// The maintaining-entity sheet (one page per maintainer, with the
// establishments it maintains) and the professional sheet (personal,
// document, residence and bank data, and one block per bond).

#include <QHash>

#include "foundation/types/profissional.h"
#include "reports/ficha_base.h"

namespace reports {

class TfrmRlMantenedoras : public FichaCadastro {
    Q_OBJECT
public:
    explicit TfrmRlMantenedoras(TdmConsultas* dm, QObject* owner = nullptr);
    // maintainer CNPJ, establishment id, managing municipality, selection line.
    void Prepara(const QString& cnpjMant, const QString& unidadeId, const QString& codMun, const QString& selecao);

protected:
    bool abreDados() override;
    bool proximo() override;
    void limpaRegistro() override { m_mant = TMantenedora{}; }
    void preencheRegistro() override;

private:
    QString m_cnpj, m_unidadeId, m_codMun;
    TMantenedora m_mant;
    QList<TEstabelecimento> m_mantidos;
};

class TfrmRlFichaProf : public FichaCadastro {
    Q_OBJECT
public:
    explicit TfrmRlFichaProf(TdmConsultas* dm, QObject* owner = nullptr);
    // establishment id, managing municipality, CPF, professional id, bond
    // situation, selection line.
    void Prepara(const QString& unidadeId, const QString& codMun, const QString& cpf, const QString& profId,
                 const QString& situacao, const QString& selecao);

protected:
    bool abreDados() override;
    bool proximo() override;
    void limpaRegistro() override { m_prof = TProfissional{}; }
    void preencheRegistro() override;

private:
    QString m_unidadeId, m_codMun, m_cpf, m_profId, m_situacao;
    TProfissional m_prof;
    int m_vinculosImpressos = 0;
};

}  // namespace reports

namespace reports {

// The therapeutic-residence sheet: per establishment, one block per
// residence followed by that residence's staff.
class TfrmRlResidenciaTerap : public FichaEstabelecimento {
    Q_OBJECT
public:
    explicit TfrmRlResidenciaTerap(TdmConsultas* dm, QObject* owner = nullptr);
    // The total of residents: the sum when both capacities are whole numbers.
    static QString TotalMoradores(const QString& masculino, const QString& feminino);

protected:
    void preencheRegistro() override;

private:
    QList<int> linhas() const;
    void mostra(bool bloco);
    report::Label* m_kuve = nullptr;
    report::Label* m_nome = nullptr;
    qsizetype m_controlesBloco = 0;
    report::Band* m_band = nullptr;
};

}  // namespace reports
