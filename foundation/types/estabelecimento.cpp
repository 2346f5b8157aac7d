#include "foundation/types/estabelecimento.h"

#include <utility>

namespace {

// A block keeps its audit pair and status through a clear.
template <class Block>
void keepAudit(Block& cleared, Block& block)
{
    cleared.usuario = std::move(block.usuario);
    cleared.statusmov = std::move(block.statusmov);
}

}  // namespace

void LimpaEstabelecimento(TEstabelecimento& e, bool keep_lists)
{
    TEstabelecimento c;

    // Set through the geolocation dialog or read from the national register:
    // they survive the form's rebuild of the record.
    c.nu_latitude = std::move(e.nu_latitude);
    c.nu_longitude = std::move(e.nu_longitude);
    c.dt_atu_geo = std::move(e.dt_atu_geo);
    c.no_usuario_geo = std::move(e.no_usuario_geo);
    c.Status_KUVE = std::move(e.Status_KUVE);
    c.Cod_Mun_OnLine = std::move(e.Cod_Mun_OnLine);
    c.Tp_Gestao_OnLine = std::move(e.Tp_Gestao_OnLine);
    c.ind_avalia = std::move(e.ind_avalia);
    c.ind_clasav = std::move(e.ind_clasav);
    c.StAvaliacaoQelva = std::move(e.StAvaliacaoQelva);
    c.DtAvaliacaoQelva = std::move(e.DtAvaliacaoQelva);
    c.DtAcreditacao = std::move(e.DtAcreditacao);

    c.lAtProfResTerap = e.lAtProfResTerap;
    c.lAtServico_Contrato = e.lAtServico_Contrato;
    c.lAtSubTipoUnidade = e.lAtSubTipoUnidade;
    c.lAtHabilitacao = e.lAtHabilitacao;

    if (keep_lists) {
        // The establishment form keeps its six grids and its licence and shift fields.
        c.atendimentos = std::move(e.atendimentos);
        c.gestoes = std::move(e.gestoes);
        c.inst_fisicas = std::move(e.inst_fisicas);
        c.srv_especializados = std::move(e.srv_especializados);
        c.equipamentos = std::move(e.equipamentos);
        c.rejeitos = std::move(e.rejeitos);
        c.num_alvara = std::move(e.num_alvara);
        c.data_exped = std::move(e.data_exped);
        c.ind_orgexp = std::move(e.ind_orgexp);
        c.cod_turnat = std::move(e.cod_turnat);
        c.codnivhier = std::move(e.codnivhier);
    }

    keepAudit(c.quimioterapia, e.quimioterapia);
    c.quimioterapia.data_atu = std::move(e.quimioterapia.data_atu);
    keepAudit(c.hemoterapia, e.hemoterapia);
    keepAudit(c.dialise, e.dialise);
    c.dialise.data_atu = std::move(e.dialise.data_atu);

    e = std::move(c);
}
