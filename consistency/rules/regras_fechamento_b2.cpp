// Special types (emergency care, residences, type 74, psychosocial
// subtypes, the Federal District, disease notification), the mobile dental
// unit, and the pairings of services with the teams that go with them.
#include "consistency/contexto.h"
#include "consistency/rules/regras_fechamento_b.h"
#include "consistency/rules/secoes_regras.h"

namespace consiste {

using namespace fechamento;

namespace {

// These rows run for every establishment, so each one carries its own type test where it needs
// one. For type "73" the rows are independent, and a unit lacking both installations and life
// support raises 1137, 1138 and 0564 together.
const RegraIndicadores kTiposEspeciais[] = {
    {"0518", "Estabelecimento",
     [](const I& d) { return Ocorre(d.estab.unidade_id, d.rc.ctx.estabsCboEspecial()); }},
    {"1137", "Estabelecimento", [](const I& d) { return d.tipo == "73" && !d.instalacao41EmUso; }},
    {"1138", "Estabelecimento", [](const I& d) { return d.tipo == "73" && !d.instalacao42EmUso; }},
    {"0564", "Estabelecimento", [](const I& d) { return d.tipo == "73" && !d.suporteDeVida; }},
    {"0856", "Serviço Esp", [](const I& d) { return d.tipo == "73" && Vazio(d.tipoSubtipo); }},
    {"0238", "Estabelecimento",
     [](const I& d) { return !d.residenciaAtiva && d.servico115_001; }},
    {"0640", "Serviços", [](const I& d) { return d.tipo == "74" && d.estab.cod_esfadm == "04"; }},
};

// Kept apart from the table above because the check of the mobile dental unit runs between the
// two. Joining them would change the order in which the messages are produced.
const RegraIndicadores kTiposEspeciaisDepois[] = {
    {"0569", "Estabelecimento",
     [](const I& d) {
         // Type and teams are tested before the lookup, so only a type "40" unit with team "02" or
         // "03" runs the query. The rule is raised when the municipality has no such unit.
         return d.tipo == "40" && (d.equipe("02") || d.equipe("03")) && !Consulta(d.rc, SeFalhar::Para, {}, [&] {
                    return d.rc.consultas.MunicipioComUnidadeOdontoMovel(d.estab.codmungest);
                });
     }},
    {"0572", "Estabelecimento",
     [](const I& d) { return !d.habilitacao0635 && Ocorre(d.tipoSubtipo, "70006-70007"); }},
    {"0574", "Estabelecimento",
     [](const I& d) { return d.estab.cod_turnat != "06" && Ocorre(d.tipoSubtipo, "70006-70007"); }},
    {"0573", "Estabelecimento",
     [](const I& d) {
         // With a representative present, both parts must hold: sphere "04" and retention "11",
         // "12" or "15". Sphere "04" with retention "10" is raised, and so is sphere "02" with
         // "11".
         return d.representantePresente &&
                (d.estab.cod_esfadm != "04" || !QStringList{"11", "12", "15"}.contains(d.estab.reten_trib));
     }},
    {"0528", "Estabelecimento",
     [](const I& d) { return d.estab.codmungest.left(2) == "53" && d.gestaoMunicipal; }},
};

// The disease-notification service (149/015); `notificador` is asked once.
const RegraIndicadores kNotificacaoCom[] = {
    {"0576", "Estabelecimento",
     [](const I& d) { return !d.rc.trabFinal.notificador && !d.habilitacao2420; }},
    {"0579", "Estabelecimento",
     [](const I& d) { return !d.servico149_015Ofertado || d.servico149_015NaoOfertado; }},
    {"0583", "Estabelecimento", [](const I& d) { return d.servico149_015Terceiro; }},
};
// The reverse of the table above: without the service, neither sign of notification may be
// present. Each sign has its own code, so both can be raised, while with the service just one of
// the two signs satisfies 0576.
const RegraIndicadores kNotificacaoSem[] = {
    {"0577", "Estabelecimento", [](const I& d) { return d.rc.trabFinal.notificador; }},
    {"0578", "Estabelecimento", [](const I& d) { return d.habilitacao2420; }},
};

// Used in two forms, as joined text for Ocorre and split at '-' into the list given to a lookup.
// Codes must be joined by a single hyphen without spaces, or the split would yield blank or padded
// entries.
const QString kDentistas = QStringLiteral("223208-223293");
const QString kAuxiliares = QStringLiteral("322415-322430-322405-322425");

// A seat for one professional. An empty profId marks it as free, and the hours stay as text until
// they are added up.
struct Vaga {
    QString profId, horas;
};

// The mobile dental unit: the dental staff of the teams it serves must
// work 40 weekly hours between the unit and their own establishment.
void unidadeOdontologicaMovel(ContextoRegras& rc)
{
    const auto lotados = Consulta(rc, SeFalhar::Para, {}, [&] { return rc.consultas.EquipeOdontoAtendida(rc.estab.kuve); });
    Vaga dentista1, dentista2, auxiliar1, auxiliar2;
    // Fills the first seat if it is free and otherwise writes to the second. With three dentists
    // in the result, the seats end up holding the first and the last of them.
    auto ocupa = [](Vaga& primeira, Vaga& segunda, const ConsultasRegras::LotacaoOdonto& l) {
        Vaga& v = primeira.profId.isEmpty() ? primeira : segunda;
        v = {l.profId, l.horasAmb};
    };
    for (const auto& l : lotados) {
        // Occupations outside both lists take no seat and are not checked. Since the order of the
        // lookup decides who sits where, it also decides the order of the messages.
        if (Ocorre(l.cbo, kDentistas))
            ocupa(dentista1, dentista2, l);
        else if (Ocorre(l.cbo, kAuxiliares))
            ocupa(auxiliar1, auxiliar2, l);
    }
    // The split lists need names of their own because the table below keeps references to them;
    // temporaries would be gone before the loop reads them.
    const QStringList cbosDentista = kDentistas.split('-'), cbosAuxiliar = kAuxiliares.split('-');
    // Pairs each seat with the occupations its hours are counted under and the code to raise, 1042
    // for dentists and 1043 for auxiliaries. It is built after the seats are filled and alternates
    // the two groups, which sets the order of the messages.
    const struct {
        const Vaga& vaga;
        const QStringList& cbos;
        const char* codigo;
    } vagas[] = {{dentista1, cbosDentista, "1042"},
                 {auxiliar1, cbosAuxiliar, "1043"},
                 {dentista2, cbosDentista, "1042"},
                 {auxiliar2, cbosAuxiliar, "1043"}};
    for (const auto& v : vagas) {
        // An empty seat is passed over, so a unit whose lookup finds nobody raises neither 1042
        // nor 1043.
        if (v.vaga.profId.isEmpty())
            continue;
        const auto proprias = Consulta(rc, SeFalhar::Para, {}, [&] {
            return rc.consultas.HorasAmbNoEstabelecimento(rc.estab.unidade_id, v.vaga.profId, v.cbos);
        });
        // The sum must be exactly 40. Ten hours in this unit and 30 in the other establishment
        // pass; 10 and 20 are raised, and so are 10 and 40. If the lookup has no hours here, an
        // empty text stands in for them. Each seat that misses raises its own message.
        if (Numero(proprias.value_or(QString())) + Numero(v.vaga.horas) != 40)
            rc.critica("Estabelecimento", v.codigo, rc.nome());
    }
    // The three questions about the municipality are asked whatever the hours showed, and each
    // negative answer raises its own code, so all three can appear together.
    const QString& mun = rc.estab.codmungest;
    if (!Consulta(rc, SeFalhar::Para, {}, [&] { return rc.consultas.MunicipioComUnidadeOdontoMovel(mun); }))
        rc.critica("Estabelecimento", "0568", rc.nome());
    if (!Consulta(rc, SeFalhar::Para, {}, [&] { return rc.consultas.MunicipioComIncentivo8111(mun); }))
        rc.critica("Estabelecimento", "0637", rc.nome());
    if (!Consulta(rc, SeFalhar::Para, {}, [&] { return rc.consultas.MunicipioComEquipeValidaBasica(mun); }))
        rc.critica("Estabelecimento", "1041", rc.nome());
}

}  // namespace

void RegrasTiposEspeciais(ContextoRegras& rc, const I& d)
{
    AplicaRegras<const I&>(rc, d, kTiposEspeciais);
    // Only subtype "40001" gets here, which matters because the checks inside do not test the type
    // and would fault any municipality without a mobile dental unit.
    if (d.tipoSubtipo == "40001")
        unidadeOdontologicaMovel(rc);
    AplicaRegras<const I&>(rc, d, kTiposEspeciaisDepois);
    // Asked once and stored before either notification table runs, since 0576 and 0577 read it
    // from rc.trabFinal. It is fetched even without the service because both branches need it.
    rc.trabFinal.notificador =
        Consulta(rc, SeFalhar::Para, {}, [&] { return rc.consultas.EstabelecimentoNotificador(rc.estab.kuve); });
    // Service 149/015 picks one of two opposite tables. Running both would raise a fault for any
    // notifying establishment, as one demands the signs that the other forbids.
    if (d.servico149_015)
        AplicaRegras<const I&>(rc, d, kNotificacaoCom);
    else
        AplicaRegras<const I&>(rc, d, kNotificacaoSem);
}

// ---- services and the teams that go with them ----------------------------------------------------

namespace {

// A service and the team types that must go with it: the service without
// an active team of those types, without a valid one, and a team of those
// types without the service.
struct Par {
    // A pointer to member names which service flag to read, not its value. The pairs can therefore
    // be constants, and the flag is read from d.rc.serv when a rule runs.
    bool MarcasServicos::*servico;
    QStringList tipos;
};
// Any one of the listed types is enough. For k113_003, service 113_003 with only team "23" is
// raised, while team "46" clears it.
bool semEquipe(const I& d, const Par& p) { return d.rc.serv.*p.servico && !algumaEquipe(d, p.tipos); }
// Separate from semEquipe so that a service whose team is there but not valid gets its own code.
bool semEquipeValida(const I& d, const Par& p) { return d.rc.serv.*p.servico && !algumaEquipeValida(d, p.tipos); }
// The reverse direction: one team of the listed types is enough to demand the service. For the
// same pair it cannot be raised together with semEquipe, as one needs the flag set and the other
// unset.
bool equipeSemServico(const I& d, const Par& p) { return algumaEquipe(d, p.tipos) && !(d.rc.serv.*p.servico); }

// Each pair feeds three rows of kPares, one for each helper above. A new pair without its three
// rows would be checked in no direction.
const Par k113_003{&MarcasServicos::lServ113_003, {"22", "46"}};
const Par k113_005{&MarcasServicos::lServ113_005, {"47"}};
const Par k113_004{&MarcasServicos::lServ113_004, {"23"}};
// The two lists for service 159 do not overlap, so team "16" satisfies 159_001 but never 159_002.
const Par k159_001{&MarcasServicos::lServ159_001, {"16", "17", "18"}};
const Par k159_002{&MarcasServicos::lServ159_002, {"19", "20", "21"}};
// The numbers of the three 101 lists interleave in steps of three: "24", "25" and "26" go to 008,
// 009 and 010, then "27", "28" and "29", and so on up to "38". A number put in the wrong list
// would move the demand to another service.
const Par k101_008{&MarcasServicos::lServ101_008, {"24", "27", "30", "33", "36"}};
const Par k101_009{&MarcasServicos::lServ101_009, {"25", "28", "31", "34", "37"}};
const Par k101_010{&MarcasServicos::lServ101_010, {"26", "29", "32", "35", "38"}};
const Par k161_001{&MarcasServicos::lServ161_001, {"40"}};
const Par k161_002{&MarcasServicos::lServ161_002, {"41"}};
const Par k161_003{&MarcasServicos::lServ161_003, {"42"}};

// Turns a pair into a rule condition. The lambda has no capture, which works because the pairs are
// at namespace scope; a local pair would not compile here.
#define SEM_EQUIPE(par) [](const I& d) { return semEquipe(d, par); }
#define SEM_VALIDA(par) [](const I& d) { return semEquipeValida(d, par); }
#define SEM_SERVICO(par) [](const I& d) { return equipeSemServico(d, par); }

const RegraIndicadores kPares[] = {
    {"0644", "Estabelecimento",
     [](const I& d) {
         // Teams "16" to "21", the ones paired with service 159, are limited to types "02" and
         // "04". Team "16" in type "05" is raised even when its service is there.
         return algumaEquipe(d, {"16", "17", "18", "19", "20", "21"}) && !Ocorre(d.tipo, "02-04");
     }},
    {"0690", "Estabelecimentos",
     [](const I& d) {
         // Covers teams "22" and "23" only; "46" and "47", which also pair with services 113_003
         // and 113_005, are not limited by type in this row.
         return algumaEquipe(d, {"22", "23"}) && !Ocorre(d.tipo, "02-04-05-07-15-20-21-36-62-73-68-69-71-77");
     }},
    {"0691", "Serviço Esp", SEM_EQUIPE(k113_003)},
    {"0990", "Serviço Esp", SEM_EQUIPE(k113_005)},
    {"0692", "Serviço Esp", SEM_EQUIPE(k113_004)},
    {"0693", "Serviço Esp", SEM_VALIDA(k113_003)},
    {"0991", "Serviço Esp", SEM_VALIDA(k113_005)},
    {"0694", "Serviço Esp", SEM_VALIDA(k113_004)},
    {"0695", "Serviço Esp", SEM_SERVICO(k113_003)},
    {"0992", "Serviço Esp", SEM_SERVICO(k113_005)},
    {"0696", "Serviço Esp", SEM_SERVICO(k113_004)},
    {"0645", "Serviço Esp", SEM_EQUIPE(k159_001)},
    {"0646", "Serviço Esp", SEM_EQUIPE(k159_002)},
    {"0647", "Serviço Esp", SEM_VALIDA(k159_001)},
    {"0648", "Serviço Esp", SEM_VALIDA(k159_002)},
    {"0649", "Serviço Esp", SEM_SERVICO(k159_001)},
    {"0650", "Serviço Esp", SEM_SERVICO(k159_002)},
    {"0714", "Estabelecimento",
     [](const I& d) {
         // The same teams as in k101_008, so the two lists have to change together. Type "40" is
         // missing here but accepted by the next rule: team "24" in type "40" is raised, team "25"
         // is not.
         return algumaEquipe(d, {"24", "27", "30", "33", "36"}) && !tipoEm(d, {"01", "02", "15", "32"});
     }},
    {"0759", "Estabelecimento",
     [](const I& d) {
         // Joins the teams of k101_009 and k101_010, which share one set of permitted types.
         return algumaEquipe(d, {"25", "26", "28", "29", "31", "32", "34", "35", "37", "38"}) &&
                !tipoEm(d, {"01", "02", "15", "32", "40"});
     }},
    {"0931", "Estabelecimento",
     [](const I& d) { return algumaEquipe(d, {"43", "44"}) && !tipoEm(d, {"01", "02", "15", "32", "40"}); }},
    {"0740", "Serviço Esp", SEM_VALIDA(k101_008)},
    {"0741", "Serviço Esp", SEM_EQUIPE(k101_008)},
    {"0742", "Serviço Esp", SEM_SERVICO(k101_008)},
    {"0743", "Serviço Esp", SEM_VALIDA(k101_009)},
    {"0744", "Serviço Esp", SEM_EQUIPE(k101_009)},
    {"0745", "Serviço Esp", SEM_SERVICO(k101_009)},
    {"0746", "Serviço Esp", SEM_VALIDA(k101_010)},
    {"0747", "Serviço Esp", SEM_EQUIPE(k101_010)},
    {"0748", "Serviço Esp", SEM_SERVICO(k101_010)},
    {"0756", "Serviço Esp", [](const I& d) { return d.tipo == "75" && !d.servico160; }},
    {"0761", "Estabelecimento",
     [](const I& d) { return d.tipoSubtipo == "75001" && !d.pontoTelessaudePresente; }},
    {"0764", "Estabelecimento",
     [](const I& d) { return d.tipo != "75" && d.pontoTelessaudePresente; }},
    {"0765", "Estabelecimento", [](const I& d) { return d.tipo == "75" && Vazio(d.estab.no_url); }},
    {"0789", "Estabelecimento",
     [](const I& d) { return d.tipoSubtipo == "76001" && d.gestaoMunicipal; }},
    {"0790", "Estabelecimento", [](const I& d) { return d.tipo == "76" && !d.servico104_003; }},
    {"0791", "Estabelecimento", [](const I& d) { return d.tipo == "42" && !d.servico103; }},
    {"0800", "Estabelecimento",
     [](const I& d) { return d.tipo == "76" && !d.centralRegulacaoPresente; }},
    {"0804", "Estabelecimento",
     [](const I& d) { return d.tipo == "42" && !d.unidadeMovelCompleta && d.servico103Ofertado; }},
    {"0811", "Equipamento",
     [](const I& d) {
         // Either of equipment 02 and 03 in public use asks for equipment 16 in public use as
         // well; having both still raises a single message.
         return (d.equipamento02Publico || d.equipamento03Publico) && !d.equipamento16Publico;
     }},
    {"0812", "Serviço Esp", SEM_EQUIPE(k161_001)},
    {"0813", "Serviço Esp", SEM_VALIDA(k161_001)},
    {"0814", "Serviço Esp", SEM_SERVICO(k161_001)},
    {"0815", "Serviço Esp", SEM_EQUIPE(k161_002)},
    {"0816", "Serviço Esp", SEM_VALIDA(k161_002)},
    {"0817", "Serviço Esp", SEM_SERVICO(k161_002)},
    {"0818", "Serviço Esp", SEM_EQUIPE(k161_003)},
    {"0819", "Serviço Esp", SEM_VALIDA(k161_003)},
    {"0820", "Serviço Esp", SEM_SERVICO(k161_003)},
};

#undef SEM_EQUIPE
#undef SEM_VALIDA
#undef SEM_SERVICO

}  // namespace

// The service flags in rc.serv must be filled before this runs, because the pairs read them
// through d.rc. With flags still unset, every paired team would be reported as lacking its
// service.
void RegrasParesServicoEquipe(ContextoRegras& rc, const I& d)
{
    AplicaRegras<const I&>(rc, d, kPares);
}

}  // namespace consiste
