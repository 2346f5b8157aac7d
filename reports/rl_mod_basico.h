#pragma once
// The establishment's basic-module fill-in sheet: one page per establishment
// laid out like the register's paper form (identification, address,
// characterisation, opening shift, bond with the public system, bank
// account, health-surveillance permit).

#include "reports/ficha_base.h"

namespace reports {

class TfrmRlModBasico : public FichaEstabelecimento {
    Q_OBJECT
public:
    explicit TfrmRlModBasico(TdmConsultas* dm, QObject* owner = nullptr);

    // establishment id, managing municipality, maintainer CNPJ, selection line.
    void Prepara(const QString& unidadeId, const QString& codMun, const QString& cnpjMant, const QString& selecao);

    QString MarcaGestao(const QString& nivel, const QString& esfera) const;
    QString MarcaAtendimento(const QString& atendimento, const QString& convenio) const;

protected:
    void preencheRegistro() override;
};

}  // namespace reports
