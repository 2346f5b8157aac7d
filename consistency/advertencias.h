#pragma once
// What the warning rule sets share: filling one warning, adding it to a
// rule set's list, the loop gauge a batch pass shows, and the maintainer's
// kind of care. Warnings block nothing and never change a statusmov; the
// rule sets only build lists, the engine stores them.
#include "foundation/types/consistencia_records.h"

#include <QString>

namespace consiste {

class ConsultasAdvertencia;

// Fills the seven fields of one warning; status is always "1".
void PreencheAdvertencia(const QString& unidadeId, const QString& modulo, const QString& rotulo,
                         const QString& codigo, const QString& identificacao, const QString& unidadeNo,
                         TTRMORV05& advertencia);

// A rule set's list: it starts with one empty entry that the first warning
// fills; every later warning is appended and raises the flag.
void IniciaAdvertencias(TArraytrmorv05& lista);
void AcrescentaAdvertencia(TArraytrmorv05& lista, const TTRMORV05& advertencia);

// The inner gauge of the warning dialog, driven by a rule set in batch mode.
class MedidorLaco {
public:
    virtual ~MedidorLaco() = default;
    virtual void posicao(int valor) = 0;
    virtual void maximo(int valor) = 0;
    virtual void passo() = 0;
};

// The maintainer's kind of care: "3" when its bank code, agency and account
// are all empty (untrimmed) and some establishment it maintains serves the
// public system (agreement "01"); "2" when one or two of them are empty;
// "1" otherwise. Throws db::DbError when the agreements cannot be read.
QString TipoAtendimentoMantenedora(ConsultasAdvertencia& consultas, const QString& codBanco, const QString& agencia,
                                   const QString& conta, const QString& cnpjMant);

}  // namespace consiste
