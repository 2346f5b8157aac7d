// What the establishment declares (specialised services, unit type and
// subtype, levels of care) against the teams it has: a service that needs
// a team of a type needs one that came through the team checks without
// findings, and a team type that needs a service needs that service.
#include "consistency/rules/indicadores_fechamento.h"
#include "consistency/rules/secoes_regras.h"

namespace consiste {

namespace {

using I = IndicadoresFechamento;

// A consortium of the managing municipality whose seat is another municipality.
bool consorcioComOutraSede(const I& i)
{
    return Consulta(i.rc, SeFalhar::Para, {},
                    [&] { return i.rc.consultas.ConsorcioComOutraSede(i.estab.codmungest); });
}

constexpr RegraIndicadores kRegras[] = {
    {"0316", "Serviços", [](const I& i) { return !i.equipe("05") && i.servico100 && !i.equipe("50"); }},
    {"0457", "Estabelecimento",
     [](const I& i) { return i.nivelHospitalar && Ocorre(i.tipoSubtipo, "72001-72002-72003-72004-72005-72006"); }},
    {"0533", "Estabelecimento", [](const I& i) { return i.tipoSubtipo == "39003" && !i.servico123_007; }},
    {"0217", "Serviços", [](const I& i) { return i.equipe("05") && !i.servico100; }},
    {"0333", "Serviços", [](const I& i) { return i.servico102_001 && !i.equipe("04"); }},
    {"0335", "Serviços",
     [](const I& i) { return !i.servico101 && (i.equipe("01") || i.equipe("02") || i.equipe("03")); }},
    {"0431", "Mód. Conjunto", [](const I& i) { return i.servico101_001 && !i.equipeValida("01"); }},
    {"0432", "Mód. Conjunto", [](const I& i) { return i.servico101_002 && !i.equipeValida("02"); }},
    {"0433", "Mód. Conjunto", [](const I& i) { return i.servico101_003 && !i.equipeValida("03"); }},
    {"0434", "Mód. Conjunto", [](const I& i) { return i.servico102_001 && !i.equipeValida("04"); }},
    {"0435", "Mód. Conjunto",
     [](const I& i) { return (i.servico147_001 || i.servico147_003) && !i.equipeValida("06"); }},
    {"0436", "Mód. Conjunto", [](const I& i) { return i.servico147_002 && !i.equipeValida("07"); }},
    {"0520", "Mód. Conjunto", [](const I& i) { return i.servico102_002 && !i.equipeValida("10"); }},
    {"0611", "Mód. Conjunto", [](const I& i) { return i.servico101_004 && !i.equipeValida("12"); }},
    {"0612", "Mód. Conjunto", [](const I& i) { return i.servico101_005 && !i.equipeValida("13"); }},
    {"0613", "Mód. Conjunto", [](const I& i) { return i.servico101_006 && !i.equipeValida("14"); }},
    {"0614", "Mód. Conjunto", [](const I& i) { return i.servico101_007 && !i.equipeValida("15"); }},
    {"0523", "Mód. Conjunto", [](const I& i) { return i.servico102_003 && !i.equipeValida("11"); }},
    {"0034", "Serviços", [](const I& i) { return i.servico141_002 && i.estab.cod_esfadm == "04"; }},
    {"0476", "Serviços", [](const I& i) { return i.tipo == "67" && i.estab.cod_esfadm == "04"; }},
    {"0478", "Serviços", [](const I& i) { return i.tipo == "71" && i.estab.cod_esfadm == "04"; }},
    {"0167", "CENTRO DE PARTO", [](const I& i) { return i.tipo == "61" && !i.servico112_005; }},
    {"0437", "Mód. Conjunto", [](const I& i) { return i.servico147_003 && consorcioComOutraSede(i); }},
};

}  // namespace

void RegrasEntreEquipesEServicos(ContextoRegras& rc, const IndicadoresFechamento& ind)
{
    AplicaRegras<const I&>(rc, ind, kRegras);
}

}  // namespace consiste
