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
    const QStringList cbos =
        Consulta(rc, SeFalhar::Para, {}, [&] { return rc.consultas.CbosDeCadaVinculo(rc.estab.unidade_id); });
    QSet<QString> vistos;
    bool medico = false;
    for (const QString& c : cbos) {
        if (c == "225124" || c == "225112" || c == "225125") {
            if (vistos.contains(c))
                medico = true;
            vistos << c;
        } else if (QStringList{"2251", "2252", "2253"}.contains(c.left(4))) {
            medico = true;
        }
    }
    return medico;
}

bool vagasNoturnasFora(const ContextoRegras& rc, int maximo)
{
    return rc.valores.qtVagasAcolNoturno < 1 || rc.valores.qtVagasAcolNoturno > maximo;
}

const RegraFechamento kListas[] = {
    {"0839", "Estabelecimento",
     [](ContextoRegras& rc) {
         return !Vazio(rc.estab.cpf) &&
                Consulta(rc, SeFalhar::Para, {}, [&] { return rc.consultas.NumeroIrregular(rc.estab.cpf); });
     }},
    {"0838", "Estabelecimento",
     [](ContextoRegras& rc) {
         return Vazio(rc.estab.cpf) && !Vazio(rc.estab.cnpj) &&
                Consulta(rc, SeFalhar::Para, {}, [&] { return rc.consultas.NumeroIrregular(rc.estab.cnpj); });
     }},
    {"0840", "Serviço Esp",
     [](ContextoRegras& rc) { return rc.listas.lHabGrupo15 && !rc.serv.lServ130_001AmbPuvProprio; }},
    {"0849", "Serviço Esp",
     [](ContextoRegras& rc) {
         return !Vazio(rc.estab.kuve) && Vazio(rc.estab.co_natureza_jur) && rc.estab.pfpj_ind != "1";
     }},
    {"0859", "Inst Fisi", [](ContextoRegras& rc) { return rc.serv.lServ140 && !rc.caract.lInst41; }},
    {"0865", "Estabelecimentos",
     [](ContextoRegras& rc) { return rc.estab.st_contrato_puv == "S" && rc.caract.lSemConvenioPuv; }},
    {"0867", "Leito", [](ContextoRegras& rc) { return rc.caract.lLeito64; }},
    {"0876", "Leito",
     [](ContextoRegras& rc) { return (rc.serv.lServ115_004 || rc.serv.lServ115_005) && !tipoEm(rc, {"70", "02"}); }},
    {"0877", "Residência",
     [](ContextoRegras& rc) {
         return rc.presenca.lTemResidenciaAtiva &&
                !(rc.serv.lServ115_001 || rc.serv.lServ115_004 || rc.serv.lServ115_005);
     }},
    {"0874", "Residência", [](ContextoRegras& rc) { return rc.finais.lIncentivo8226 && !rc.finais.lSrtTipo0; }},
    {"0875", "Residência", [](ContextoRegras& rc) { return rc.finais.lIncentivo8227 && !rc.finais.lSrtTipo1; }},
    {"0882", "Residência", [](ContextoRegras& rc) { return rc.serv.lServ115_001 && !rc.finais.lSrtSemTipo; }},
    {"0883", "Residência", [](ContextoRegras& rc) { return rc.serv.lServ115_004 && !rc.finais.lSrtTipo0; }},
    {"0884", "Residência", [](ContextoRegras& rc) { return rc.serv.lServ115_005 && !rc.finais.lSrtTipo1; }},
    {"0885", "Residência", [](ContextoRegras& rc) { return rc.finais.lSrtSemTipo && !rc.serv.lServ115_001; }},
    {"0886", "Residência", [](ContextoRegras& rc) { return rc.finais.lSrtTipo0 && !rc.serv.lServ115_004; }},
    {"0887", "Residência", [](ContextoRegras& rc) { return rc.finais.lSrtTipo1 && !rc.serv.lServ115_005; }},
    {"0890", "Residência", [](ContextoRegras& rc) { return rc.finais.lUaAdulto && !rc.serv.lServ115_006; }},
    {"0891", "Residência", [](ContextoRegras& rc) { return rc.finais.lUaInfantoJuvenil && !rc.serv.lServ115_007; }},
    {"0892", "Residência", [](ContextoRegras& rc) { return !rc.finais.lUaAdulto && rc.serv.lServ115_006; }},
    {"0893", "Residência", [](ContextoRegras& rc) { return !rc.finais.lUaInfantoJuvenil && rc.serv.lServ115_007; }},
    {"0855", "Estabelecimentos",
     [](ContextoRegras& rc) { return rc.serv.lServ140_001 || rc.serv.lServ140_002 || rc.serv.lServ140_003; }},
    {"0857", "Serviço Esp", [](ContextoRegras& rc) { return rc.serv.lServ143; }},
    {"0868", "Incentivo", [](ContextoRegras& rc) { return rc.finais.lIncentivo8230 && tipo(rc) != "78"; }},
    {"0899", "Serviços", [](ContextoRegras& rc) { return tipoSubtipo(rc) == "70003" && vagasNoturnasFora(rc, 8); }},
    {"0899", "Serviços",
     [](ContextoRegras& rc) {
         return (tipoSubtipo(rc) == "70006" || tipoSubtipo(rc) == "70007") && vagasNoturnasFora(rc, 12);
     }},
    {"0901", "Hab", [](ContextoRegras& rc) { return rc.listas.lHab0636 && tipo(rc) != "05"; }},
    {"0902", "Hab", [](ContextoRegras& rc) { return rc.listas.lHab0636 && !rc.caract.lTemLeitoPuv; }},
    {"0905", "Serviços",
     [](ContextoRegras& rc) {
         return rc.valores.qtLeitosPuv84 == 0 && QStringList{"70006", "70007", "70003"}.contains(tipoSubtipo(rc));
     }},
    {"0906", "Serviços", [](ContextoRegras& rc) { return !rc.presenca.lTemRegimeResidencialAtivo && tipo(rc) == "78"; }},
    {"0911", "Serviços", [](ContextoRegras& rc) { return rc.serv.lServ115_008 && tipo(rc) != "78"; }},
    {"0912", "Serviços",
     [](ContextoRegras& rc) { return (rc.serv.lServ135_006 || rc.serv.lServ135_007) && !rc.serv.lServ135_003; }},
    {"0913", "Serviços",
     [](ContextoRegras& rc) { return (rc.serv.lServ135_008 || rc.serv.lServ135_009) && !rc.serv.lServ135_007; }},
    {"0917", "Estabelecimento",
     [](ContextoRegras& rc) { return (rc.listas.lHab0635 || rc.listas.lHab0618) && !rc.caract.lAtend02; }},
    {"0918", "Estabelecimento",
     [](ContextoRegras& rc) { return (rc.listas.lHab0635 || rc.listas.lHab0618) && !rc.caract.lNivelAmbulatorial; }},
    {"0919", "Estabelecimentos",
     [](ContextoRegras& rc) {
         return Vazio(rc.estab.st_contrato_puv) && convenioPuv(rc) && rc.estab.cod_esfadm == "04";
     }},
    {"0924", "Estabelecimentos", [](ContextoRegras& rc) { return tipo(rc) == "81" && !rc.presenca.lTemAtendimento; }},
    {"0924", "Estabelecimentos",
     [](ContextoRegras& rc) { return tipo(rc) == "81" && (rc.caract.lConvenioNaoPuv || rc.caract.lAtendNao07); }},
    {"0925", "Estabelecimentos", [](ContextoRegras& rc) { return tipo(rc) == "81" && rc.estab.cod_client != "02"; }},
    {"0920", "Estabelecimentos", [](ContextoRegras& rc) { return rc.serv.lServ131_004; }},
    {"0921", "Estabelecimentos", [](ContextoRegras& rc) { return rc.serv.lServ123_012; }},
    {"0932", "Mód. Conjunto", [](ContextoRegras& rc) { return rc.serv.lServ101_013 && !equipe(rc, "43"); }},
    {"0933", "Serviço Esp", [](ContextoRegras& rc) { return rc.serv.lServ101_013 && !equipeValida(rc, "43"); }},
    {"0934", "Equipe", [](ContextoRegras& rc) { return !rc.serv.lServ101_013 && equipe(rc, "43"); }},
    {"0935", "Mód. Conjunto", [](ContextoRegras& rc) { return rc.serv.lServ101_014 && !equipe(rc, "44"); }},
    {"0936", "Serviço Esp", [](ContextoRegras& rc) { return rc.serv.lServ101_014 && !equipeValida(rc, "44"); }},
    {"0937", "Equipe", [](ContextoRegras& rc) { return !rc.serv.lServ101_014 && equipe(rc, "44"); }},
    {"0940", "Mód. Conjunto", [](ContextoRegras& rc) { return rc.serv.lServ147_004 && !equipe(rc, "45"); }},
    {"0941", "Serviço Esp", [](ContextoRegras& rc) { return rc.serv.lServ147_004 && !equipeValida(rc, "45"); }},
    {"0942", "Equipe", [](ContextoRegras& rc) { return !rc.serv.lServ147_004 && equipe(rc, "45"); }},
    {"0943", "Equipe", [](ContextoRegras& rc) { return rc.serv.lServ147 && !rc.listas.lRegra7111; }},
    {"0989", "Equipe",
     [](ContextoRegras& rc) {
         return algumaEquipe(rc, {"22", "23", "46", "47"}) &&
                !Ocorre(tipo(rc), "02/04/05/07/15/20/21/36/62/68/69/71/73/77");
     }},
    {"1023", "Equipe",
     [](ContextoRegras& rc) {
         const auto& l = rc.listas;
         return ((l.lHab1413 && l.lHab1415) || (l.lHab1415 && l.lHab1414)) && !rc.serv.lServ122_006;
     }},
    {"1028", "Estabelecimentos",
     [](ContextoRegras& rc) {
         return tipoSubtipo(rc) == "80001" &&
                !Consulta(rc, SeFalhar::Para, {}, [&] { return rc.consultas.LaboratorioNaLista(rc.estab.kuve); });
     }},
    {"0801", "Serviços",
     [](ContextoRegras& rc) { return tipo(rc) == "42" && rc.serv.lServ103GrupoPuv && !rc.finais.lDolkComCentral; }},
    {"1025", "Serviços", [](ContextoRegras& rc) { return rc.serv.lServ166 && tipo(rc) != "80"; }},
    {"1033", "Serviços", [](ContextoRegras& rc) { return !rc.serv.lServ108_003 && tipoSubtipo(rc) == "36005"; }},
    {"1034", "Serviços",
     [](ContextoRegras& rc) { return rc.serv.lServ108_003 && tipoSubtipo(rc) != "36005" && tipo(rc) != "50"; }},
    {"1053", "Serviços", [](ContextoRegras& rc) { return !rc.caract.lApoio12 && tipo(rc) == "74"; }},
    {"1054", "Serviços", [](ContextoRegras& rc) { return rc.serv.lServ167 && tipoSubtipo(rc) != "40002"; }},
    {"1073", "Estabelecimentos", [](ContextoRegras& rc) { return rc.serv.lServ168_002Proprio && !temMedico(rc); }},
    {"1061", "Serviço Esp", [](ContextoRegras& rc) { return rc.listas.lHabGrupo3501 && !rc.serv.lServ168_001; }},
    {"1062", "Serviço Esp", [](ContextoRegras& rc) { return rc.listas.lHabGrupo3507 && !rc.serv.lServ168_002; }},
    {"1072", "Estabelecimentos",
     [](ContextoRegras& rc) {
         return rc.serv.lServ168_002Proprio && rc.listas.lHab3503 && !Consulta(rc, SeFalhar::Para, {}, [&] {
                    return rc.consultas.VinculoComCboExato(rc.estab.unidade_id, "223710");
                });
     }},
    {"1105", "Tipo", [](ContextoRegras& rc) { return tipoSubtipo(rc) == "73003" && rc.estab.cod_esfadm == "04"; }},
    {"1106", "Tipo", [](ContextoRegras& rc) { return tipoSubtipo(rc) == "73003" && rc.caract.lConvenioNaoPuv; }},
    {"1107", "Tipo",
     [](ContextoRegras& rc) {
         return tipoSubtipo(rc) == "73003" && !Vazio(rc.estab.co_natureza_jur) && rc.estab.co_natureza_jur.left(1) != "1";
     }},
    {"1108", "Tipo", [](ContextoRegras& rc) { return tipoSubtipo(rc) == "73003" && !rc.caract.lAtend04Puv; }},
    {"1110", "Tipo", [](ContextoRegras& rc) { return tipo(rc) == "82" && Vazio(rc.estab.CpfDiretorClinico); }},
    {"1134", "Tipo",
     [](ContextoRegras& rc) {
         return rc.serv.lServ165_001 && !tipoEm(rc, {"04", "05", "15", "20", "21", "73"}) &&
                !QStringList{"07005", "07001", "36009"}.contains(tipoSubtipo(rc));
     }},
    {"1135", "Tipo", [](ContextoRegras& rc) { return rc.serv.lServ165_001 && rc.estab.cod_turnat != "06"; }},
    {"1139", "Incentivo", [](ContextoRegras& rc) { return rc.finais.lIncentivo8208 && !rc.caract.lInst41Qtd; }},
    {"1140", "Incentivo", [](ContextoRegras& rc) { return rc.caract.lInst41Qtd && !rc.serv.lServ140_004; }},
    {"1141", "Incentivo", [](ContextoRegras& rc) { return !rc.caract.lInst41Qtd && rc.serv.lServ140_004; }},
    {"1153", "Serviços", [](ContextoRegras& rc) { return rc.serv.lServ165Cls002a005; }},
};

}  // namespace

void RegrasListasResidenciasETipos(ContextoRegras& rc)
{
    AplicaRegras(rc, kListas);
}

}  // namespace consiste
