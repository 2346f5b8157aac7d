// Irregular numbers, residences and reception units against their
// services, psychosocial night places, and the unit types (regulation,
// laboratories, emergency care, obstetric and neonatal services, services
// 165 to 168 with their professionals).
#include "consistency/rules/regras_fechamento_b.h"
#include "consistency/rules/secoes_regras.h"

namespace consiste {

using namespace fechamento;

namespace {

// A doctor among the bonds: 225124, 225112 and 225125 count from their
// second bond on, every other occupation of the 2251-2253 families at once.
bool temMedico(ContextoRegras& rc)
{
    // The check depends on one entry per bond, repeats included. If the list were reduced to
    // distinct codes, a second bond of the three special occupations could not be recognised.
    const QStringList cbos =
        Consulta(rc, SeFalhar::Para, {}, [&] { return rc.consultas.CbosDeCadaVinculo(rc.estab.unidade_id); });
    // Holds the special codes met so far. With bonds 225124 and 225125 each code is met once and
    // the answer stays false; with 225124 twice the second one finds itself here and turns it
    // true.
    QSet<QString> vistos;
    bool medico = false;
    for (const QString& c : cbos) {
        if (c == "225124" || c == "225112" || c == "225125") {
            if (vistos.contains(c))
                medico = true;
            // Recorded after the test above; the other way round, the first bond would already
            // count as a repeat.
            vistos << c;
        } else if (QStringList{"2251", "2252", "2253"}.contains(c.left(4))) {
            // The three special codes also begin with 2251, so this family test has to stay in the
            // else branch. Tested on its own, it would accept 225125 at its first bond.
            medico = true;
        }
    }
    return medico;
}

// Both ends are accepted: with a maximum of 8, the values 1 and 8 pass, while 0 and 9 are out of
// range.
bool vagasNoturnasFora(const I& d, int maximo)
{
    return d.vagasNoturnas < 1 || d.vagasNoturnas > maximo;
}

// A row holds the finding code, the place it is reported under and a condition that is true when
// the finding applies. The conditions capture nothing, so they reach the establishment, the
// queries and the list flags through the indicators they receive. A code is not a unique key: 0899
// and 0924 have two rows each, one for each separate condition.
const RegraIndicadores kListas[] = {
    {"0839", "Estabelecimento",
     [](const I& d) {
         // The blank test comes first so that the query runs just for an establishment that has a
         // CPF.
         return !Vazio(d.estab.cpf) &&
                Consulta(d.rc, SeFalhar::Para, {}, [&] { return d.rc.consultas.NumeroIrregular(d.estab.cpf); });
     }},
    {"0838", "Estabelecimento",
     [](const I& d) {
         // The CNPJ is looked up when there is no CPF. An establishment with both numbers filled
         // is checked by its CPF alone, so this row and the previous one do not both apply to it.
         return Vazio(d.estab.cpf) && !Vazio(d.estab.cnpj) &&
                Consulta(d.rc, SeFalhar::Para, {}, [&] { return d.rc.consultas.NumeroIrregular(d.estab.cnpj); });
     }},
    {"0840", "Serviço Esp",
     [](const I& d) { return d.habilitacao1501a1503 && !d.dialisePublico; }},
    {"0849", "Serviço Esp",
     [](const I& d) {
         // Three conditions must meet: the establishment has its kuve, its legal nature is blank
         // and pfpj_ind is something other than "1". A filled legal nature is enough to avoid the
         // finding.
         return !Vazio(d.estab.kuve) && Vazio(d.estab.co_natureza_jur) && d.estab.pfpj_ind != "1";
     }},
    {"0859", "Inst Fisi", [](const I& d) { return d.servico140 && !d.instalacao41; }},
    {"0865", "Estabelecimentos",
     [](const I& d) { return d.estab.st_contrato_puv == "S" && d.semConvenioPuv; }},
    {"0867", "Leito", [](const I& d) { return d.leito64; }},
    {"0876", "Leito",
     [](const I& d) { return (d.servico115_004 || d.servico115_005) && !tipoEm(d, {"70", "02"}); }},
    {"0877", "Residência",
     [](const I& d) {
         // One of the three services is enough here, whatever the kind of residence. The exact
         // pairing is left to rows 0882 to 0887, which test each kind against its own service in
         // both directions: a missing residence for the service, then a missing service for the
         // residence.
         return d.residenciaAtiva &&
                !(d.servico115_001 || d.servico115_004 || d.servico115_005);
     }},
    {"0874", "Residência", [](const I& d) { return d.incentivo8226 && !d.residenciaSrt0; }},
    {"0875", "Residência", [](const I& d) { return d.incentivo8227 && !d.residenciaSrt1; }},
    {"0882", "Residência", [](const I& d) { return d.servico115_001 && !d.residenciaSemTipo; }},
    {"0883", "Residência", [](const I& d) { return d.servico115_004 && !d.residenciaSrt0; }},
    {"0884", "Residência", [](const I& d) { return d.servico115_005 && !d.residenciaSrt1; }},
    {"0885", "Residência", [](const I& d) { return d.residenciaSemTipo && !d.servico115_001; }},
    {"0886", "Residência", [](const I& d) { return d.residenciaSrt0 && !d.servico115_004; }},
    {"0887", "Residência", [](const I& d) { return d.residenciaSrt1 && !d.servico115_005; }},
    {"0890", "Residência", [](const I& d) { return d.acolhimentoAdulto && !d.servico115_006; }},
    {"0891", "Residência", [](const I& d) { return d.acolhimentoInfantoJuvenil && !d.servico115_007; }},
    {"0892", "Residência", [](const I& d) { return !d.acolhimentoAdulto && d.servico115_006; }},
    {"0893", "Residência", [](const I& d) { return !d.acolhimentoInfantoJuvenil && d.servico115_007; }},
    {"0855", "Estabelecimentos",
     [](const I& d) { return d.servico140_001 || d.servico140_002 || d.servico140_003; }},
    {"0857", "Serviço Esp", [](const I& d) { return d.servico143; }},
    {"0868", "Incentivo", [](const I& d) { return d.incentivo8230 && d.tipo != "78"; }},
    {"0899", "Serviços", [](const I& d) { return d.tipoSubtipo == "70003" && vagasNoturnasFora(d, 8); }},
    {"0899", "Serviços",
     [](const I& d) {
         // Same finding as the row above with a higher ceiling: 12 places pass for 70006 and 70007
         // and 13 do not, while 70003 already fails at 9. No places at all fails for the three.
         return (d.tipoSubtipo == "70006" || d.tipoSubtipo == "70007") && vagasNoturnasFora(d, 12);
     }},
    {"0901", "Hab", [](const I& d) { return d.habilitacao0636 && d.tipo != "05"; }},
    {"0902", "Hab", [](const I& d) { return d.habilitacao0636 && !d.leitosPuvSomados; }},
    {"0905", "Serviços",
     [](const I& d) {
         // Covers the same three subtypes as the night place limits but looks at the bed count, so
         // a unit with neither places nor beds gets both 0899 and 0905.
         return d.qtLeitosPuv84 == 0 && QStringList{"70006", "70007", "70003"}.contains(d.tipoSubtipo);
     }},
    {"0906", "Serviços", [](const I& d) { return !d.regimeResidencialAtivo && d.tipo == "78"; }},
    {"0911", "Serviços", [](const I& d) { return d.servico115_008 && d.tipo != "78"; }},
    {"0912", "Serviços",
     [](const I& d) { return (d.servico135_006 || d.servico135_007) && !d.servico135_003; }},
    {"0913", "Serviços",
     [](const I& d) { return (d.servico135_008 || d.servico135_009) && !d.servico135_007; }},
    {"0917", "Estabelecimento",
     [](const I& d) { return (d.habilitacao0635 || d.habilitacao0618) && !d.atendimento02; }},
    {"0918", "Estabelecimento",
     [](const I& d) { return (d.habilitacao0635 || d.habilitacao0618) && !d.nivelAmbulatorial; }},
    {"0919", "Estabelecimentos",
     [](const I& d) {
         // Applies while the contract flag is still blank. Row 0865 handles the value "S", so one
         // establishment does not get both findings.
         return Vazio(d.estab.st_contrato_puv) && d.convenioPuv() && d.estab.cod_esfadm == "04";
     }},
    {"0924", "Estabelecimentos", [](const I& d) { return d.tipo == "81" && !d.atendimentosPresentes; }},
    {"0924", "Estabelecimentos",
     [](const I& d) { return d.tipo == "81" && (d.convenioNaoPuv || d.atendimentoNao07); }},
    {"0925", "Estabelecimentos", [](const I& d) { return d.tipo == "81" && d.estab.cod_client != "02"; }},
    {"0920", "Estabelecimentos", [](const I& d) { return d.servico131_004; }},
    {"0921", "Estabelecimentos", [](const I& d) { return d.servico123_012; }},
    {"0932", "Mód. Conjunto", [](const I& d) { return d.servico101_013 && !d.equipe("43"); }},
    {"0933", "Serviço Esp", [](const I& d) { return d.servico101_013 && !d.equipeValida("43"); }},
    {"0934", "Equipe", [](const I& d) { return !d.servico101_013 && d.equipe("43"); }},
    {"0935", "Mód. Conjunto", [](const I& d) { return d.servico101_014 && !d.equipe("44"); }},
    {"0936", "Serviço Esp", [](const I& d) { return d.servico101_014 && !d.equipeValida("44"); }},
    {"0937", "Equipe", [](const I& d) { return !d.servico101_014 && d.equipe("44"); }},
    {"0940", "Mód. Conjunto", [](const I& d) { return d.servico147_004 && !d.equipe("45"); }},
    {"0941", "Serviço Esp", [](const I& d) { return d.servico147_004 && !d.equipeValida("45"); }},
    {"0942", "Equipe", [](const I& d) { return !d.servico147_004 && d.equipe("45"); }},
    {"0943", "Equipe", [](const I& d) { return d.servico147 && !d.regra7111; }},
    {"0989", "Equipe",
     [](const I& d) {
         // One team of the four kinds is enough to ask for a listed unit type. A new type that may
         // hold these teams has to be added to this list, with its separator.
         return algumaEquipe(d, {"22", "23", "46", "47"}) &&
                !Ocorre(d.tipo, "02/04/05/07/15/20/21/36/62/68/69/71/73/77");
     }},
    {"1023", "Equipe",
     [](const I& d) {
         // These flags are raised by SecaoHabilitacoes, which must have gone through the
         // qualifications before this table is applied.
         const auto& l = d.rc.listas;
         // 1415 takes part in both pairs, so it is required: 1415 with 1413 or with 1414 asks for
         // service 122/006, while 1413 with 1414 alone does not.
         return ((l.lHab1413 && l.lHab1415) || (l.lHab1415 && l.lHab1414)) && !d.servico122_006;
     }},
    {"1028", "Estabelecimentos",
     [](const I& d) {
         // The subtype is compared first, so units of other subtypes cost no query. The finding
         // applies when the laboratory is not in the list.
         return d.tipoSubtipo == "80001" &&
                !Consulta(d.rc, SeFalhar::Para, {}, [&] { return d.rc.consultas.LaboratorioNaLista(d.estab.kuve); });
     }},
    {"0801", "Serviços",
     [](const I& d) { return d.tipo == "42" && d.servico103Ofertado && !d.unidadeMovelComCentral; }},
    {"1025", "Serviços", [](const I& d) { return d.servico166 && d.tipo != "80"; }},
    {"1033", "Serviços", [](const I& d) { return !d.servico108_003 && d.tipoSubtipo == "36005"; }},
    {"1034", "Serviços",
     [](const I& d) { return d.servico108_003 && d.tipoSubtipo != "36005" && d.tipo != "50"; }},
    {"1053", "Serviços", [](const I& d) { return !d.apoio12 && d.tipo == "74"; }},
    {"1054", "Serviços", [](const I& d) { return d.servico167 && d.tipoSubtipo != "40002"; }},
    {"1073", "Estabelecimentos", [](const I& d) { return d.servico168_002Proprio && !temMedico(d.rc); }},
    {"1061", "Serviço Esp", [](const I& d) { return d.habilitacao3501a3506 && !d.servico168_001; }},
    {"1062", "Serviço Esp", [](const I& d) { return d.habilitacao3507a3512 && !d.servico168_002; }},
    {"1072", "Estabelecimentos",
     [](const I& d) {
         // The bonds are searched after both flags hold, and for the one occupation 223710. Unlike
         // the doctor check of 1073, neither a family of occupations nor a second bond comes into
         // it.
         return d.servico168_002Proprio && d.habilitacao3503 && !Consulta(d.rc, SeFalhar::Para, {}, [&] {
                    return d.rc.consultas.VinculoComCboExato(d.estab.unidade_id, "223710");
                });
     }},
    {"1105", "Tipo", [](const I& d) { return d.tipoSubtipo == "73003" && d.estab.cod_esfadm == "04"; }},
    {"1106", "Tipo", [](const I& d) { return d.tipoSubtipo == "73003" && d.convenioNaoPuv; }},
    {"1107", "Tipo",
     [](const I& d) {
         // Looks at the first digit alone: a nature starting with 1 passes and one starting with 2
         // is reported. A blank nature is skipped here.
         return d.tipoSubtipo == "73003" && !Vazio(d.estab.co_natureza_jur) && d.estab.co_natureza_jur.left(1) != "1";
     }},
    {"1108", "Tipo", [](const I& d) { return d.tipoSubtipo == "73003" && !d.atendimento04_01; }},
    {"1110", "Tipo", [](const I& d) { return d.tipo == "82" && Vazio(d.estab.CpfDiretorClinico); }},
    {"1134", "Tipo",
     [](const I& d) {
         // A unit passes through its type or through its full subtype. Types 07 and 36 are missing
         // from the first list on purpose of the second: 07005, 07001 and 36009 pass, but another
         // subtype of 07 or 36 is reported.
         return d.servico165_001 && !tipoEm(d, {"04", "05", "15", "20", "21", "73"}) &&
                !QStringList{"07005", "07001", "36009"}.contains(d.tipoSubtipo);
     }},
    {"1135", "Tipo", [](const I& d) { return d.servico165_001 && d.estab.cod_turnat != "06"; }},
    {"1139", "Incentivo", [](const I& d) { return d.incentivo8208 && !d.instalacao41EmUso; }},
    {"1140", "Incentivo", [](const I& d) { return d.instalacao41EmUso && !d.servico140_004; }},
    {"1141", "Incentivo", [](const I& d) { return !d.instalacao41EmUso && d.servico140_004; }},
    {"1153", "Serviços", [](const I& d) { return d.servico165Outro; }},
};

}  // namespace

// Applies the table to indicators that must be complete by now, since the conditions read them and
// change nothing in them. FechamentoB calls it after the service and team pairs and before the
// fund rules. The explicit template argument makes the indicators travel by reference, as the
// conditions declare them.
void RegrasListasResidenciasETipos(ContextoRegras& rc, const I& d)
{
    AplicaRegras<const I&>(rc, d, kListas);
}

}  // namespace consiste
