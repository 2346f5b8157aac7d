#include "foundation/types/profissional.h"

#include <utility>

TChaveVinculo ChaveDoVinculo(const TVinculoProf& v)
{
    return {v.unidade_id, v.cod_cbo, v.ind_vinc, v.tp_puv_nao_puv};
}

void LimpaProfissional(TProfissional& p)
{
    TProfissional c;
    c.prof_id_novo = std::move(p.prof_id_novo);
    c.no_email = std::move(p.no_email);
    c.NmUsuarioEmUso = std::move(p.NmUsuarioEmUso);
    c.vinculos_desligados = std::move(p.vinculos_desligados);
    p = std::move(c);
}
