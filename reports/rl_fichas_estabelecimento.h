#pragma once
// The establishment sheets after the basic one: joint module, equipment,
// beds and the three complementary-data sheets. Each prints one page per
// establishment: its identification, then its boxes or its list sections.

#include <QHash>

#include "reports/ficha_base.h"

namespace reports {

class TfrmRlModConjunto : public FichaEstabelecimento {
    Q_OBJECT
public:
    explicit TfrmRlModConjunto(TdmConsultas* dm, QObject* owner = nullptr);
    // The positions of the installations of a type and subtype, in list order.
    QList<int> SelecionaInstalacoes(const QString& tipo, const QString& subtipo) const;
    // The characteristic line of a specialised service.
    static QString CaracteristicaServico(const TSrvEspecializado& s);

protected:
    void preencheRegistro() override;

private:
    report::Label* m_kuve = nullptr;
    report::Label* m_nome = nullptr;
    report::Label* m_tipo = nullptr;
    QStringList m_fechamento;
};

class TfrmRlModEquip : public FichaEstabelecimento {
    Q_OBJECT
public:
    explicit TfrmRlModEquip(TdmConsultas* dm, QObject* owner = nullptr);
    QList<int> SelecionaEquipamentos(const QString& grupo) const;

protected:
    void preencheRegistro() override;

private:
    report::Label* m_kuve = nullptr;
    report::Label* m_nome = nullptr;
};

class TfrmRlLeitos : public FichaEstabelecimento {
    Q_OBJECT
public:
    explicit TfrmRlLeitos(TdmConsultas* dm, QObject* owner = nullptr);
    // The box of a cell: "E" existing or "C" contracted, by type and code;
    // a total by group ("1", "2", "4", "5", "7", "UTI74"...); null when none.
    report::Label* celula(const QString& tipo, const QString& codigo, QChar coluna) const;
    report::Label* total(const QString& grupo, QChar coluna) const;

protected:
    void preencheRegistro() override;

private:
    report::Label* m_kuve = nullptr;
    report::Label* m_nome = nullptr;
    QHash<QString, report::Label*> m_celulas;
};

// The dialysis, chemotherapy and haemotherapy sheets: one construction,
// their own boxes.
class FichaComplementar : public FichaEstabelecimento {
    Q_OBJECT
public:
    // The value box of a characterisation caption.
    report::Label* caixaDe(const QString& rotulo) const;

protected:
    // A box bound to a text of the block, or a tick of a "1" flag; without
    // a value it is a heading across the sheet. Boxes flow left to right in
    // rows of the sheet's width.
    struct Caixa {
        const char* rotulo;
        QString (*valor)(const TEstabelecimento&);
        double w;
        bool marca = false;
    };
    FichaComplementar(TdmConsultas* dm, const QString& titulo, int secao, const QList<Caixa>& caixas,
                      const QString& tituloServicos,
                      QList<TSrvReferenciado> TEstabelecimento::*servicos, const QList<Caixa>& responsaveis,
                      QObject* owner);
    void preencheRegistro() override;

private:
    QList<Caixa> m_caixas;
    QList<Caixa> m_responsaveis;
    QList<report::Label*> m_valoresCaixas;
    QList<report::Label*> m_valoresResponsaveis;
    QList<TSrvReferenciado> TEstabelecimento::*m_servicos;
    report::Label* m_kuve = nullptr;
    report::Label* m_nome = nullptr;
};

class TfrmRlDialise : public FichaComplementar {
    Q_OBJECT
public:
    explicit TfrmRlDialise(TdmConsultas* dm, QObject* owner = nullptr);
};

class TfrmRlQuimio : public FichaComplementar {
    Q_OBJECT
public:
    explicit TfrmRlQuimio(TdmConsultas* dm, QObject* owner = nullptr);
};

class TfrmRlHemo : public FichaComplementar {
    Q_OBJECT
public:
    explicit TfrmRlHemo(TdmConsultas* dm, QObject* owner = nullptr);
};

}  // namespace reports
