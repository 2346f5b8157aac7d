/*
 * Keeps a warning list that holds one blank entry until the first warning overwrites it, so
 * tem_advertencias, and not the list's size, tells whether it has warnings.
 */
#include "consistency/advertencias_lista.h"

namespace consiste
{

void IniciaAdvertencias(TArraytrmorv05& lista)
{
    lista.advertencias = {TTRMORV05{}};
    lista.tem_advertencias = false;
}

void AcrescentaAdvertencia(TArraytrmorv05& lista, const TTRMORV05& advertencia)
{
    if (!lista.tem_advertencias && lista.advertencias.size() == 1 && lista.advertencias.first() == TTRMORV05{})
        lista.advertencias.first() = advertencia;
    else
        lista.advertencias.append(advertencia);
    lista.tem_advertencias = true;
}

}  // namespace consiste
