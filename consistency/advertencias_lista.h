#pragma once
// A warning rule set's list and the loop gauge a batch pass shows. The list
// starts with one empty entry that the first warning fills; every later
// warning is appended and raises the flag. Warnings never change a statusmov:
// the rule sets only build lists, the warning engine stores them.
#include "foundation/types/consistencia_records.h"

namespace consiste
{

void IniciaAdvertencias(TArraytrmorv05& lista);
void AcrescentaAdvertencia(TArraytrmorv05& lista, const TTRMORV05& advertencia);

// The inner gauge of the warning dialog, driven by a rule set in batch mode.
class MedidorLaco
{
public:
    virtual ~MedidorLaco() = default;
    virtual void posicao(int valor) = 0;
    virtual void maximo(int valor) = 0;
    virtual void passo() = 0;
};

}  // namespace consiste
