// The first closing rules: specialised services against the teams that
// must carry them and teams against the services they need, secretariat
// and indigenous-health types, qualifications against services, and a few
// single-field tests. Each row adds at most one finding.
#include "consistency/contexto.h"
#include "consistency/dm_consist.h"
#include "consistency/rules/indicadores_fechamento.h"
#include "consistency/rules/secoes_regras.h"

namespace consiste {

namespace {

using I = IndicadoresFechamento;

// Both flags are needed: one asks for a service of the 141 core, the other rules out services
// beyond it. A secretariat with neither flag set is therefore not taken as a 141 one, and the four
// rows built on this test stay silent.
bool secretaria141(const I& i)
{
    return i.tipo == "68" && i.nucleo141 && !i.foraNucleo141;
}
// The same test for the 104 core. Its rows ask for care 07_01 where those of the 141 core ask for
// 06_01.
bool secretaria104(const I& i)
{
    return i.tipo == "68" && i.nucleo104 && !i.foraNucleo104;
}
bool municipal(const I& i)
{
    // The text joins unit type and subtype, so "68001" is type 68 with subtype 001. These subtypes
    // are held to sphere "02" by row 0540.
    return Ocorre(i.tipoSubtipo, "68001-68002");
}
bool estadual(const I& i)
{
    // These subtypes are held to sphere "03". For example, a 104 secretariat with "68003" and
    // sphere "02" gets 0544, and also 0547 if it lacks care 05_01 or 07_01. A type 68 unit outside
    // subtypes 001 to 004 meets neither the municipal nor the state rows.
    return Ocorre(i.tipoSubtipo, "68003-68004");
}

bool estadoAmazonia(const I& i)
{
    // The first two digits of a Brazilian municipality code give the state, so a code starting
    // with 13 is in the list and one starting with 35 is not. The rows use this test both ways, so
    // a change to the list also moves states in or out of the opposite rules.
    return Ocorre(i.estab.codmungest.left(2), "11-13-16-15-21-17-12-14-51");
}

bool enderecoDuplicado(const I& i)
{
    const TEstabelecimento& e = i.estab;
    // A failed read shows its message and lets the pass go on. Row 0019 tests for a filled CPF
    // first, so establishments without one do not cost this query.
    return Consulta(i.rc, SeFalhar::Segue, "Erro ao abrir tabela de Estabelecimentos", [&] {
        return i.rc.ctx.dados().EnderecoDuplicado(e.unidade_id, e.cod_cep, e.cpf, e.complement, e.bairro, e.numero,
                                                  e.logradouro, true);
    });
}

// A failed read counts as no row.
bool naTabela074(const I& i)
{
    // Row 0356 negates this result, so a read that fails leads to the finding instead of hiding
    // it. The query runs only for type 70 units of sphere "04", because the row tests those first.
    return Consulta(i.rc, SeFalhar::Segue, {},
                    [&] { return i.rc.consultas.EstabelecimentoNaTabela074(i.estab.kuve); });
}

// Unlike the two lookups above, a failure here ends the pass. Row 0228 negates the result, and
// going on with a missing answer would report an establishment that may well be listed. The row
// asks only when the adhesion flag is "1".
bool filantropicoListado(const I& i)
{
    return Consulta(i.rc, SeFalhar::Para, "Erro ao abrir tabela LMORV050",
                    [&] { return i.rc.ctx.dados().ExisteEstabTab050(i.estab.kuve); });
}

// The tests capture nothing, so whatever a row needs has to come through the indicators. Where a
// row needs a query, the cheap conditions stand first and the query last; keep that order when
// adding rows. Service and team rules come in pairs with a code for each direction: service
// 101_004 without team 12 gives 0607, while team 12 without that service gives 0615.
constexpr RegraIndicadores kRegras[] = {
    {"0455", "Estabelecimento",
     [](const I& i) { return i.atendimento01 && Ocorre(i.tipoSubtipo, "72001-72002-72003-72004-72005-72006"); }},
    {"0007", "Cod qor/Alv./Client.",
     [](const I& i) {
         // One filled field out of the three is enough, and filling more of them still gives a
         // single finding for the type 60 unit.
         return i.tipo == "60" &&
                (!Vazio(i.estab.cod_qorpuv) || !Vazio(i.estab.num_alvara) || !Vazio(i.estab.cod_client));
     }},
    {"0301", "Mód Conjunto", [](const I& i) { return i.estab.lInfoQuimio && !i.proprio132ou005; }},
    {"0302", "Mód Conjunto", [](const I& i) { return i.estab.lInfoDialise && !i.dialiseProprio; }},
    {"0370", "Estabelecimento", [](const I& i) { return i.estab.Status_KUVE == "4"; }},
    {"0464", "Estabelecimento",
     [](const I& i) { return i.servico149Ofertado && !i.habilitacao2401a2424 && i.convenioPuv(); }},
    // A secretariat whose services are all of the 141 core, then one whose
    // services are all of the 104 core: sphere and care of its level.
    {"0540", "Estabelecimento",
     [](const I& i) { return secretaria141(i) && municipal(i) && i.estab.cod_esfadm != "02"; }},
    {"0542", "Estabelecimento",
     [](const I& i) { return secretaria141(i) && municipal(i) && (!i.atendimento05_01 || !i.atendimento06_01); }},
    {"0544", "Estabelecimento",
     [](const I& i) { return secretaria141(i) && estadual(i) && i.estab.cod_esfadm != "03"; }},
    {"0546", "Estabelecimento",
     [](const I& i) { return secretaria141(i) && estadual(i) && (!i.atendimento05_01 || !i.atendimento06_01); }},
    {"0540", "Estabelecimento",
     [](const I& i) { return secretaria104(i) && municipal(i) && i.estab.cod_esfadm != "02"; }},
    {"0543", "Estabelecimento",
     [](const I& i) { return secretaria104(i) && municipal(i) && (!i.atendimento05_01 || !i.atendimento07_01); }},
    {"0544", "Estabelecimento",
     [](const I& i) { return secretaria104(i) && estadual(i) && i.estab.cod_esfadm != "03"; }},
    {"0547", "Estabelecimento",
     [](const I& i) { return secretaria104(i) && estadual(i) && (!i.atendimento05_01 || !i.atendimento07_01); }},
    {"0460", "Estabelecimento", [](const I& i) { return i.regra7112 && i.outraRegra; }},
    {"0019", "CNPJ", [](const I& i) { return !i.estab.cpf.isEmpty() && enderecoDuplicado(i); }},
    {"0356", "Estabelecimento",
     [](const I& i) { return i.tipo == "70" && i.estab.cod_esfadm == "04" && !naTabela074(i); }},
    // Indigenous-health teams by state: the Legal Amazon has teams 08, the other states teams 09.
    {"0452", "Equipes", [](const I& i) { return estadoAmazonia(i) && i.equipe("08"); }},
    {"0453", "Equipes", [](const I& i) { return !estadoAmazonia(i) && i.equipe("09"); }},
    {"0442", "Serviços", [](const I& i) { return !estadoAmazonia(i) && i.servico152_002; }},
    {"0450", "Equipes",
     [](const I& i) {
         // The team may be of either type, but the unit must be exactly 72003 or 72004. A team 09
         // in a unit 72001 therefore gets 0450.
         return (i.equipe("08") || i.equipe("09")) && i.tipoSubtipo != "72003" && i.tipoSubtipo != "72004";
     }},
    {"0183", "Equipe", [](const I& i) { return i.equipe("01") && !i.servico101_001; }},
    {"0223", "Equipe", [](const I& i) { return i.equipe("02") && !i.servico101_002; }},
    {"0224", "Equipe", [](const I& i) { return i.equipe("03") && !i.servico101_003; }},
    {"0357", "Leitos", [](const I& i) { return i.leito84 && i.tipo != "70"; }},
    {"0395", "Serviço Esp", [](const I& i) { return i.servico147_001 && !i.equipe("06"); }},
    {"0522", "Serviço Esp", [](const I& i) { return i.servico102_003 && !i.equipe("11"); }},
    {"0607", "Serviço Esp", [](const I& i) { return i.servico101_004 && !i.equipe("12"); }},
    {"0608", "Serviço Esp", [](const I& i) { return i.servico101_005 && !i.equipe("13"); }},
    {"0609", "Serviço Esp", [](const I& i) { return i.servico101_006 && !i.equipe("14"); }},
    {"0610", "Serviço Esp", [](const I& i) { return i.servico101_007 && !i.equipe("15"); }},
    {"0519", "Serviço Esp", [](const I& i) { return i.servico102_002 && !i.equipe("10"); }},
    {"0783", "Mód. Conjunto", [](const I& i) { return i.servico101_012 && !i.equipe("39"); }},
    {"0784", "Serviço Esp", [](const I& i) { return i.servico101_012 && !i.equipeValida("39"); }},
    {"0785", "Equipe", [](const I& i) { return i.equipe("39") && !i.servico101_012; }},
    {"0939", "Serviço Esp",
     [](const I& i) {
         // Any of the four classifications of service 147 triggers the test, and several together
         // still give one finding. A unit of type 36 passes, while one of type 04 gets 0939.
         return (i.servico147_001 || i.servico147_002 || i.servico147_003 || i.servico147_004) &&
                !i.tipoEm("02-15-36-71-01-32-40");
     }},
    {"0927", "Estabelecimentos", [](const I& i) { return i.servico107Listado; }},
    {"0928", "Estabelecimentos", [](const I& i) { return i.servico123Listado; }},
    {"0978", "Estabelecimentos", [](const I& i) { return i.qtServico103 > 1; }},
    {"0397", "Serviço Esp", [](const I& i) { return i.equipe("06") && !i.servico147_001 && !i.servico147_003; }},
    {"0396", "Serviço Esp", [](const I& i) { return i.servico147_002 && !i.equipe("07"); }},
    {"0521", "Equipe", [](const I& i) { return i.equipe("10") && !i.servico102_002; }},
    {"0524", "Equipe", [](const I& i) { return i.equipe("11") && !i.servico102_003; }},
    {"0615", "Equipe", [](const I& i) { return i.equipe("12") && !i.servico101_004; }},
    {"0616", "Equipe", [](const I& i) { return i.equipe("13") && !i.servico101_005; }},
    {"0617", "Equipe", [](const I& i) { return i.equipe("14") && !i.servico101_006; }},
    {"0618", "Equipe", [](const I& i) { return i.equipe("15") && !i.servico101_007; }},
    {"0398", "Serviço Esp", [](const I& i) { return i.equipe("07") && !i.servico147_002; }},
    {"0228", "Estab.", [](const I& i) { return i.estab.Fl_Adesao_Filantrop == "1" && !filantropicoListado(i); }},
    {"0230", "Metas", [](const I& i) { return i.estab.Fl_Adesao_Filantrop != "1" && i.meta7003; }},
};

}  // namespace

void RegrasCruzadasServicosEquipes(ContextoRegras& rc, const IndicadoresFechamento& ind)
{
    // The indicators must be complete before this call, since the rows only read them. The lookups
    // reach the context through the reference held in the indicators, not through this parameter,
    // so both should belong to the same pass.
    AplicaRegras<const I&>(rc, ind, kRegras);
}

}  // namespace consiste
