// The first closing rules of the establishment pass, on a real base: rules
// across teams and services, bank accounts, service and team cross-checks,
// identification, sphere, type and mandatory fields. One table of cases
// (each an establishment changed from the clean one of the rule cases,
// with near rows where a boundary matters); the codes the cases fire are
// compared with the family's code list.
#include "consist_fixture.h"
#include "equipes_fixture.h"
#include "regras_estab_casos.h"
#include "regras_familia.h"

#include "consistency/funcoes_consist.h"
#include "consistency/rules/codigos_regras.h"
#include "consistency/rules/consultas_regras.h"
#include "consistency/rules/indicadores_fechamento.h"
#include "consistency/rules/regras_estabelecimento.h"

#include <QSet>

using namespace consiste;
using namespace regrastest;

namespace {

const QString CPF = "52998224725";     // valid
// The first six digits are the codmungest of the row inserted for it and the rest is its kuve, so
// the id and that row must change together.
const QString OUTRO = "3550300000077";  // another establishment of the base

// The text followed by the first character that makes `valida` answer `ok`.
QString comDigito(const QString& corpo, bool (*valida)(const QString&), bool ok)
{
    // The characters are tried in order and the first that gives the wanted answer wins. With ok
    // false that is the first wrong digit: if 0 closes the body, the text returned ends in 1.
    for (const QChar c : QStringLiteral("0123456789X"))
        if (valida(corpo + c) == ok)
            return corpo + c;
    // Reached only when none of the eleven characters gives the wanted answer; the empty text
    // stands for "not found".
    return {};
}
// An account number of the Caixa agency whose check digit does not close.
QString contaCaixaErrada(const QString& agencia)
{
    // Starting at 10 keeps the tail two digits wide without padding, so each candidate has nine
    // characters, from 000000010 up to 000000099, and the first one the validator refuses is
    // returned.
    for (int d = 10; d < 100; ++d)
        if (!ValidaContaCaixa(agencia, "0000000" + QString::number(d)))
            return "0000000" + QString::number(d);
    return {};
}
// A CNPJ with correct check digits beginning with the twelve digits.
QString cnpjValido(const QString& doze)
{
    // All hundred endings are tried instead of computing the two check digits here, so the rule
    // for them stays in ValidaCNPJConsist alone.
    for (int d = 0; d < 100; ++d) {
        // The number is padded to two digits, so 7 becomes "07" and the candidate keeps its
        // fourteen characters.
        const QString c = doze + QString("%1").arg(d, 2, 10, QChar('0'));
        if (ValidaCNPJConsist(c))
            return c;
    }
    return {};
}

// SetUp runs these rows after the national ones and before conecta(), so the lookups of the rules
// find them from the first case on. Several cases depend on a row being here and others on its
// absence: kuve 7000074 clears 0356, 7000050 clears 0228, and any further row can change which
// near cases stay silent.
QStringList linhasFechamento()
{
    return {
        // Consortia: one of 355030 with its seat elsewhere; 330455 only its own seat.
        "insert into lmorv063 (cod_mun_sede, cod_mun_consorcio) values ('350000', '355030')",
        "insert into lmorv063 (cod_mun_sede, cod_mun_consorcio) values ('330455', '330455')",
        "insert into nmorv074 (kuve) values ('7000074')",
        "insert into lmorv050 (kuve) values ('7000050')",
        // Another active establishment of the same holder at the same address.
        "insert into lmorv004 (unidade_id, kuve, nome_fanta, codmungest, statusmov, cpf, cod_cep, complement, "
        "numero, bairro, logradouro) values ('" + OUTRO + "', '0000077', 'VIZINHA', '355030', '2', '" + CPF +
            "', '01001000', 'SALA 2', '10', 'CENTRO', 'RUA DAS AGUAS')",
    };
}

// Builds a team from the clean base team. The two switches are independent, because the rules ask
// two different questions: whether a team is active and whether it is valid, that is, free of
// findings.
TEquipe equipe(const QString& tipo, bool ativa = true, bool comCritica = false)
{
    TEquipe t = equipestest::equipeBase();
    t.tp_equipe = tipo;
    // The sequence follows from the type, "05" giving 00000905, so teams of different types never
    // share one. Two teams of the same type in one case need a sequence set by hand.
    t.seq_equipe = "000009" + tipo;
    t.nm_referencia = "Equipe " + tipo;
    if (!ativa)
        t.ds_tipo_desativ = "DESATIVADA";
    // The last digit goes up by one and wraps from 9 to 0, so the code keeps its length and
    // differs from the base code in that digit alone.
    if (comCritica)  // a wrong check digit: a team finding in every team's turn
        t.co_equipe = t.co_equipe.left(9) + QString::number((t.co_equipe.right(1).toInt() + 1) % 10);
    return t;
}
// The active switch applies to the whole list, and none of these teams carries a finding. A case
// that mixes states has to build its teams one by one.
QList<TEquipe> equipes(const QStringList& tipos, bool ativa = true)
{
    QList<TEquipe> l;
    for (const QString& t : tipos)
        l << equipe(t, ativa);
    return l;
}
// A management row of the given programme whose tpAmbHosp is overwritten: "1" in the cases with a
// single level of programme 01, "2" in those of the hospital level.
TGestao nivel(const QString& prog, const QString& ambHosp)
{
    TGestao g = gestao(prog, "2");
    g.tpAmbHosp = ambHosp;
    return g;
}
// The same installation row each time, with only the subtype varying; "02" is the one used for the
// obstetric centre.
TInstFisAssist centro(const QString& subtipo)
{
    TInstFisAssist i = instalacao("01", "1");
    i.codSubTipo = subtipo;
    return i;
}

// Services that each need a team of their own type.
void servicosQuePedemEquipes(TEstabelecimento& e)
{
    // Only the first element names std::pair; the list takes its element type from it and the
    // other braces are converted to that type. The ten services are appended, so services already
    // on the establishment stay.
    for (const auto& [c, k] : {std::pair{"101", "002"}, {"101", "003"}, {"101", "004"}, {"101", "005"},
                               {"101", "006"}, {"101", "007"}, {"102", "002"}, {"102", "003"}, {"147", "001"},
                               {"147", "002"}})
        e.srv_especializados << servico(c, k);
}

// The secretariat cases: type 68 with the subtype, the services, the sphere and the care provided.
auto secretaria(const QString& sub, QList<TSrvEspecializado> servicos, const QString& esfera,
                QList<TAtendimentoPrestado> atend)
{
    // Everything is captured by copy because the lambda is stored in the table and runs after this
    // function has returned; references to the parameters would dangle by then.
    return [=](TEstabelecimento& e) {
        e.tp_unid_id = "68";
        e.subtipos = {subtipo("68", sub)};
        e.srv_especializados = servicos;
        e.cod_esfadm = esfera;
        // The nature is fixed while the sphere varies. With "01" the spheres 02 and 03 raise no
        // 0066, but sphere 04 does, which is why the municipal case of service 104 expects that
        // code besides 0540 and 0543.
        e.cod_natorg = "01";
        e.atendimentos = atend;
    };
}

// Each entry has a name, a change applied to the clean establishment and the findings expected
// from it. Where a code depends on a boundary, a neighbouring entry changes one thing and expects
// the code to go, so the entries are best read and edited in groups.
QList<Caso> casos()
{
    // The short names hold the field part of a finding, which is compared as text together with
    // the code.
    const QString E = "Estabelecimento", S = "Serviços", MC = "Mód. Conjunto", SE = "Serviço Esp", EQ = "Equipe",
                  G = "Gestão";
    // The clean establishment is of type 22, so cases that leave tp_unid_id alone expect this text
    // where a finding identifies itself by the type.
    const QString t22 = "tipo 22";
    // Right and wrong values come from the validators themselves, so these cases test what the
    // rules do with a validator's answer, not the check-digit arithmetic.
    const QString agBB = comDigito("1234", ValidaAgenciaBB, true), agBBErrada = comDigito("1234", ValidaAgenciaBB, false);
    const QString ccBB = comDigito("98765", ValidaContaBB, true), ccBBErrada = comDigito("98765", ValidaContaBB, false);
    // Its check digits close, so the 0064 expected for it comes from the digits it begins with and
    // not from a wrong check digit.
    const QString cnpj7 = cnpjValido("777770000001");
    // Replaces the care list by a single entry under the public agreement. The cases capture this
    // lambda by copy, since the table outlives the local variable.
    auto publico = [](TEstabelecimento& e) { e.atendimentos = {atendimento("03", "01")}; };
    return {
        {"nada", [](auto&) {}, {}},
        // ---- across teams and services ----
        {"serviço 100 sem equipe 05 nem 50 a 54", [](auto& e) { e.srv_especializados = {servico("100", "001")}; },
         {f("0316", S, N)}},
        {"serviço 100 com equipe 50",
         [](auto& e) {
             // Any team of types 50 to 54 serves service 100 as well as type 05 does, and the
             // closing indicators record all of them as "50".
             e.srv_especializados = {servico("100", "001")};
             e.equipes = {equipe("50")};
         },
         {}},
        {"equipe 05 sem serviço 100", [](auto& e) { e.equipes = {equipe("05")}; }, {f("0217", S, N)}},
        {"nível hospitalar no subtipo 72002",
         [](auto& e) {
             // The hospital level without beds brings 0055 here as it does for type 22, but not
             // the 0058 that type 22 gets; 0457 belongs to the subtype.
             e.tp_unid_id = "72";
             e.subtipos = {subtipo("72", "002")};
             e.gestoes = {nivel("02", "2")};
         },
         {f("0457", E, N), f("0055", G, N)}},
        // The rewritten type "15" is what the type rules see; the type-subtype code stays "72007".
        {"nível hospitalar no subtipo 72007",
         [](auto& e) {
             e.tp_unid_id = "72";
             e.subtipos = {subtipo("72", "007")};
             e.gestoes = {nivel("02", "2")};
         },
         {f("0055", G, N), f("0057", G, "tipo 15")}},
        {"subtipo 39003 sem serviço 123/007",
         [](auto& e) {
             e.tp_unid_id = "39";
             e.subtipos = {subtipo("39", "003")};
         },
         {f("0533", E, N)}},
        {"subtipo 39003 com serviço 123/007",
         [](auto& e) {
             e.tp_unid_id = "39";
             e.subtipos = {subtipo("39", "003")};
             e.srv_especializados = {servico("123", "007")};
         },
         {}},
        {"serviço 102/001 sem equipe 04", [](auto& e) { e.srv_especializados = {servico("102", "001")}; },
         {f("0333", S, N), f("0434", MC, N), f("0227", S, N)}},
        // A deactivated team without findings is valid, but not active.
        {"serviço 102/001 com equipe 04 desativada",
         [](auto& e) {
             // Compared with the case before, 0434 goes because a valid team exists, while 0333
             // and 0227 stay because no active one does.
             e.srv_especializados = {servico("102", "001")};
             e.equipes = {equipe("04", false)};
         },
         {f("0333", S, N), f("0227", S, N)}},
        {"equipes 01, 02 e 03 sem serviço 101", [](auto& e) { e.equipes = equipes({"01", "02", "03"}); },
         {f("0335", S, N), f("0183", "MOD.CONJ/IDENTIFICAÇÃO", N), f("0223", EQ, N), f("0224", EQ, N)}},
        {"equipe 01 desativada sem serviço 101", [](auto& e) { e.equipes = {equipe("01", false)}; }, {}},
        {"serviço 101/001, a única equipe 01 com crítica",
         [](auto& e) {
             // The team is active but has a finding of its own, so it doesn't count as valid and
             // 0431 fires.
             e.srv_especializados = {servico("101", "001")};
             e.equipes = {equipe("01", true, true)};
         },
         {f("0431", MC, N), f("0227", S, N)}},
        {"serviço 101/001, uma segunda equipe 01 sem crítica",
         [](auto& e) {
             // One valid team of the type is enough for 0431 to go, even if another has a finding
             // and the valid one is deactivated. The faulty team comes first in the list, so a
             // search that stopped at the first team 01 would show up here.
             e.srv_especializados = {servico("101", "001")};
             TEquipe outra = equipe("01", false);
             // Both teams would otherwise carry sequence 00000901.
             outra.seq_equipe = "00000991";
             e.equipes = {equipe("01", true, true), outra};
         },
         {f("0227", S, N)}},
        {"serviços que pedem equipes, sem equipe alguma",
         [](auto& e) {
             e.tp_unid_id = "02";
             // The ten services bring eighteen findings: ten under "Mód. Conjunto" for the lack of
             // a valid team and eight under "Serviço Esp" for the lack of an active one.
             servicosQuePedemEquipes(e);
         },
         {f("0432", MC, N), f("0433", MC, N), f("0435", MC, N), f("0436", MC, N), f("0520", MC, N),
          f("0611", MC, N), f("0612", MC, N), f("0613", MC, N), f("0614", MC, N), f("0523", MC, N),
          f("0395", SE, N), f("0522", SE, N), f("0607", SE, N), f("0608", SE, N), f("0609", SE, N),
          f("0610", SE, N), f("0519", SE, N), f("0396", SE, N)}},
        {"os mesmos serviços com as equipes desativadas",
         [](auto& e) {
             e.tp_unid_id = "02";
             servicosQuePedemEquipes(e);
             // With a deactivated but clean team for each service the ten "Mód. Conjunto" findings
             // go and the eight "Serviço Esp" ones stay, which separates the two questions asked
             // of the teams.
             e.equipes = equipes({"02", "03", "06", "07", "10", "11", "12", "13", "14", "15"}, false);
         },
         {f("0395", SE, N), f("0522", SE, N), f("0607", SE, N), f("0608", SE, N), f("0609", SE, N),
          f("0610", SE, N), f("0519", SE, N), f("0396", SE, N)}},
        {"serviço 147/003 com consórcio de outra sede",
         [](auto& e) {
             // The municipality stays that of the base, 355030, whose consortium row has its seat
             // at 350000. That other seat is what adds 0437 to 0435.
             e.tp_unid_id = "02";
             e.srv_especializados = {servico("147", "003")};
         },
         {f("0435", MC, N), f("0437", MC, N)}},
        {"serviço 147/003 com consórcio só da própria sede",
         [](auto& e) {
             e.tp_unid_id = "02";
             // The consortium row of 330455 names the municipality itself as seat, so it doesn't
             // count and 0437 stays out.
             e.codmungest = "330455";
             e.srv_especializados = {servico("147", "003")};
         },
         {f("0435", MC, N)}},
        {"serviço 141/002 na esfera privada",
         [publico](auto& e) {
             // The public agreement has to be set, because a service 141 under the base's private
             // one brings 0353 as well and would blur what this case shows.
             publico(e);
             e.srv_especializados = {servico("141", "002")};
         },
         {f("0034", S, N)}},
        {"serviço 141/002 na esfera municipal",
         [publico](auto& e) {
             publico(e);
             // Sphere and nature are changed together: a public sphere left with the private
             // nature of the base brings 0066, as a later case shows for sphere 02.
             e.cod_esfadm = "03";
             e.cod_natorg = "01";
             e.srv_especializados = {servico("141", "002")};
         },
         {}},
        {"tipo 67 privado", [](auto& e) { e.tp_unid_id = "67"; }, {f("0476", S, N)}},
        {"tipo 67 municipal",
         [](auto& e) {
             e.tp_unid_id = "67";
             e.cod_esfadm = "03";
             e.cod_natorg = "01";
         },
         {}},
        {"tipo 71 privado", [](auto& e) { e.tp_unid_id = "71"; }, {f("0478", S, N)}},
        {"tipo 61 sem serviço 112/005", [](auto& e) { e.tp_unid_id = "61"; }, {f("0167", "CENTRO DE PARTO", N)}},
        {"tipo 61 com serviço 112/005",
         [](auto& e) {
             // The near row of the case above: this one service is all that a type 61 lacks for
             // 0167 to go.
             e.tp_unid_id = "61";
             e.srv_especializados = {servico("112", "005")};
         },
         {}},
        // ---- bank accounts ----
        {"conta vazia, individual com atendimento PUV",
         [publico](auto& e) {
             publico(e);
             e.nivel_dep = "1";
             e.cpf = CPF;
             e.contas_correntes = {conta("", "", "")};
         },
         // Once for the account, once more for the blank last account number.
         {f("0014", "Vínculo", N), f("0014", "Vínculo", N)}},
        {"conta vazia, mantida",
         [publico](auto& e) {
             // The same empty account as before, with nivel_dep left at the base value. Neither of
             // the two 0014 findings comes, so both depend on the individual level.
             publico(e);
             e.cpf = CPF;
             e.contas_correntes = {conta("", "", "")};
         },
         {}},
        {"conta em branco conta como preenchida",
         [publico](auto& e) {
             publico(e);
             e.nivel_dep = "1";
             e.cpf = CPF;
             // A single space is not empty, so the test of the account itself passes, but the last
             // account number is tested for blanks and still fails. Of the two 0014 findings one
             // remains.
             e.contas_correntes = {conta(" ", " ", " ")};
         },
         {f("0014", "Vínculo", N)}},  // the blank last account number only
        {"banco do brasil sem número de conta, agência errada",
         [agBBErrada](auto& e) {
             // A valid CNPJ identifies the holder, which keeps 0011 out. The missing number gives
             // 0013 and no 0010, and the agency is still checked; 0009 carries the agency as
             // identification.
             e.cnpj = cnpjValido("123456780001");
             e.contas_correntes = {conta("001", agBBErrada, "")};
         },
         {f("0013", "Vínculo", N), f("0009", agBBErrada, N)}},
        {"banco do brasil com dígitos certos",
         [agBB, ccBB](auto& e) {
             e.cpf = CPF;
             e.contas_correntes = {conta("001", agBB, ccBB)};
         },
         {}},
        {"banco do brasil com conta errada",
         [agBB, ccBBErrada](auto& e) {
             e.cpf = CPF;
             e.contas_correntes = {conta("001", agBB, ccBBErrada)};
         },
         {f("0010", ccBBErrada, N)}},
        {"caixa com conta errada",
         [](auto& e) {
             e.cpf = CPF;
             // For this bank 0010 is identified by the agency, whereas for bank 001 it carries the
             // account number itself.
             e.contas_correntes = {conta("104", "1234", contaCaixaErrada("1234"))};
         },
         {f("0010", "1234", N)}},
        {"duas contas sem CNPJ nem CPF",
         [](auto& e) {
             // A CPF made of blanks counts as no holder. The first account has a number and gives
             // 0011 alone; the second gives 0013 for its missing number and then its own 0011, so
             // the holder is judged once per account and after the number.
             e.cpf = "   ";
             e.contas_correntes = {conta("237", "1", "2"), conta("237", "3", "")};
         },
         {f("0011", "Cnpj/CPF", N), f("0013", "Vínculo", N), f("0011", "Cnpj/CPF", N)}},
        // ---- service, team and qualification cross-checks ----
        {"internação no subtipo 72001",
         [](auto& e) {
             e.tp_unid_id = "72";
             e.subtipos = {subtipo("72", "001")};
             e.atendimentos = {atendimento("01", "02")};
         },
         {f("0455", E, N)}},
        {"cooperativa com alvará",
         [](auto& e) {
             e.tp_unid_id = "60";
             // Nature and shift are set to values a type 60 accepts; with those of the base the
             // last case of the table gets 0145 and 0146. This leaves the permit number as the
             // cause of 0007.
             e.cod_natorg = "09";
             e.cod_turnat = "";
             e.gestoes = {};
             e.atendimentos = {atendimento("05", "02")};
             e.num_alvara = "A1";
         },
         {f("0007", "Cod qor/Alv./Client.", N)}},
        {"quimioterapia e diálise sem serviços próprios",
         [](auto& e) {
             e.lInfoQuimio = true;
             e.lInfoDialise = true;
             // Both CPFs are filled because a dialysis record without them brings 0123 twice,
             // which has its own case further down.
             e.dialise.cpf_neuro = CPF;
             e.dialise.cpf_direto = CPF;
         },
         {f("0301", "Mód Conjunto", N), f("0302", "Mód Conjunto", N)}},
        {"quimioterapia e diálise com serviços próprios",
         [](auto& e) {
             e.lInfoQuimio = true;
             e.lInfoDialise = true;
             e.dialise.cpf_neuro = CPF;
             e.dialise.cpf_direto = CPF;
             e.srv_especializados = {servico("132", "001"), servico("130", "001")};
         },
         {}},
        {"situação 4 no cadastro nacional", [](auto& e) { e.Status_KUVE = "4"; }, {f("0370", E, N)}},
        {"serviço 149 oferecido sem habilitação 24xx",
         [publico](auto& e) {
             publico(e);
             e.srv_especializados = {servico("149", "001")};
         },
         {f("0464", E, N)}},
        {"serviço 149 oferecido com habilitação 2401",
         [publico](auto& e) {
             publico(e);
             e.srv_especializados = {servico("149", "001")};
             // One qualification beginning with 24 is enough to clear 0464.
             e.habilitacoes = {habilitacao("2401")};
         },
         {}},
        {"secretaria municipal em ordem",
         secretaria("001", {servico("141", "002")}, "02", {atendimento("05", "01"), atendimento("06", "01")}), {}},
        {"secretaria municipal na esfera municipal",
         secretaria("001", {servico("141", "002")}, "03", {atendimento("05", "01"), atendimento("06", "01")}),
         {f("0540", E, N)}},
        {"secretaria municipal sem atendimento 06",
         secretaria("002", {servico("141", "001")}, "02", {atendimento("05", "01")}), {f("0542", E, N)}},
        {"secretaria estadual da 141",
         secretaria("003", {servico("141", "003")}, "02", {atendimento("05", "01")}),
         {f("0544", E, N), f("0546", E, N)}},
        {"secretaria municipal da 104",
         secretaria("001", {servico("104", "005")}, "04", {atendimento("05", "01"), atendimento("06", "01")}),
         {f("0540", E, N), f("0543", E, N), f("0066", "Retenção", "Esfera : 04")}},
        {"secretaria estadual da 104",
         secretaria("004", {servico("104", "001")}, "02", {atendimento("05", "01")}),
         {f("0544", E, N), f("0547", E, N)}},
        // A service outside the core: neither half runs, and the care is reviewed.
        {"secretaria com serviço fora do núcleo",
         secretaria("001", {servico("141", "001"), servico("125", "001")}, "03", {atendimento("05", "01")}),
         {f("0060", "Atendimento Prestado", "tipo 68")}},
        {"regra 7112 com outra regra",
         [](auto& e) { e.regras_contratuais = {regra("7112"), regra("7201")}; }, {f("0460", E, N)}},
        {"mesmo titular no mesmo endereço",
         [](auto& e) {
             // Number, complement and CPF are set to those of the neighbour's row; the rest of the
             // address already agrees in the base. Changing that row or the base address would
             // silence 0019.
             e.cpf = CPF;
             e.complement = "SALA 2";
             e.numero = "10";
         },
         {f("0019", "CNPJ", N)}},
        {"mesmo endereço, CPF só de brancos",
         [](auto& e) {
             // Eleven blanks have the width of a CPF but identify nobody, so the equal address
             // alone brings no 0019.
             e.cpf = "           ";
             e.complement = "SALA 2";
             e.numero = "10";
         },
         {}},
        {"tipo 70 privado fora da tabela", [](auto& e) { e.tp_unid_id = "70"; }, {f("0356", E, N)}},
        {"tipo 70 privado na tabela",
         [](auto& e) {
             e.tp_unid_id = "70";
             e.kuve = "7000074";
         },
         {}},
        {"tipo 70 municipal",
         [](auto& e) {
             // The public sphere clears 0356 without help from the table: the kuve here is that of
             // the base, for which the private type 70 gets the finding.
             e.tp_unid_id = "70";
             e.cod_esfadm = "03";
             e.cod_natorg = "01";
         },
         {}},
        {"equipe 09 na Amazônia Legal",
         [](auto& e) {
             // Municipality 150140 lies inside the region and the base one outside. Team 09
             // belongs inside (0453 when it is outside) and team 08 outside (0452 when it is
             // inside), while 0450 comes in both regions for as long as the establishment is of
             // type 22.
             e.codmungest = "150140";
             e.equipes = {equipe("09")};
             e.srv_especializados = {servico("152", "002")};
         },
         {f("0450", "Equipes", N)}},
        {"equipe 08 na Amazônia Legal",
         [](auto& e) {
             e.codmungest = "150140";
             e.equipes = {equipe("08")};
         },
         {f("0452", "Equipes", N), f("0450", "Equipes", N)}},
        {"equipe 09 fora da Amazônia Legal",
         [](auto& e) {
             e.equipes = {equipe("09")};
             e.srv_especializados = {servico("152", "002")};
         },
         {f("0453", "Equipes", N), f("0442", S, N), f("0450", "Equipes", N)}},
        {"equipe 08 no subtipo 72003",
         [](auto& e) {
             // Subtype 72003 is what clears 0450. The municipality stays outside the region, where
             // a team 08 belongs, so 0452 doesn't come either.
             e.tp_unid_id = "72";
             e.subtipos = {subtipo("72", "003")};
             e.equipes = {equipe("08")};
         },
         {}},
        {"leito 84 fora do tipo 70",
         [](auto& e) {
             e.tp_unid_id = "05";
             // The hospital level goes with the bed, since beds without it bring 0056, as the type
             // 07 cases show; 0357 is then the only finding.
             e.gestoes = {nivel("02", "2")};
             e.leitos = {leito("84", "2", "1", "0")};
         },
         {f("0357", "Leitos", N)}},
        {"serviço 101/012, a equipe 39 com crítica",
         [](auto& e) {
             e.tp_unid_id = "02";
             e.srv_especializados = {servico("101", "012")};
             // For team 39 the two questions are swapped with regard to the other services: here
             // the "Mód. Conjunto" code 0783 asks for an active team and the "Serviço Esp" code
             // 0784 for a valid one. This team is active but not valid, so 0784 alone fires.
             e.equipes = {equipe("39", true, true)};
         },
         {f("0784", SE, N)}},
        // A deactivated team 39 without findings is valid, not active.
        {"serviço 101/012 com equipe 39 desativada",
         [](auto& e) {
             e.tp_unid_id = "02";
             e.srv_especializados = {servico("101", "012")};
             e.equipes = {equipe("39", false)};
         },
         {f("0783", MC, N)}},
        {"serviço 101/012 sem equipe 39",
         [](auto& e) {
             e.tp_unid_id = "02";
             e.srv_especializados = {servico("101", "012")};
         },
         {f("0783", MC, N), f("0784", SE, N)}},
        {"equipes sem os serviços que pedem",
         [](auto& e) {
             e.tp_unid_id = "02";
             // The reverse of the services without teams: nine active teams, no service for them,
             // and nine findings.
             e.equipes = equipes({"39", "06", "10", "11", "12", "13", "14", "15", "07"});
         },
         {f("0785", EQ, N), f("0397", SE, N), f("0521", EQ, N), f("0524", EQ, N), f("0615", EQ, N),
          f("0616", EQ, N), f("0617", EQ, N), f("0618", EQ, N), f("0398", SE, N)}},
        {"serviço 147/004 no tipo 22", [](auto& e) { e.srv_especializados = {servico("147", "004")}; },
         {f("0939", SE, N)}},
        {"serviço 147/004 no tipo 40",
         [](auto& e) {
             e.tp_unid_id = "40";
             e.srv_especializados = {servico("147", "004")};
         },
         {}},
        {"serviços 107, 123 e dois 103",
         [](auto& e) {
             // Four services give three findings, so the two rows of service 103 don't repeat a
             // code.
             e.srv_especializados = {servico("107", "001"), servico("123", "001"), servico("103", "001"),
                                     servico("103", "002")};
         },
         {f("0927", "Estabelecimentos", N), f("0928", "Estabelecimentos", N), f("0978", "Estabelecimentos", N)}},
        {"filantrópico fora da lista", [](auto& e) { e.Fl_Adesao_Filantrop = "1"; }, {f("0228", "Estab.", N)}},
        {"filantrópico na lista com meta 7003",
         [](auto& e) {
             e.Fl_Adesao_Filantrop = "1";
             // This kuve has a row in lmorv050, which clears 0228. Goal 7003 is accepted because
             // the adhesion flag is set; the next case keeps the goal without the flag and gets
             // 0230.
             e.kuve = "7000050";
             e.gestao_metas = {meta("7003")};
         },
         {}},
        {"meta 7003 sem adesão", [](auto& e) { e.gestao_metas = {meta("7003")}; }, {f("0230", "Metas", N)}},
        // ---- identification, sphere, type and mandatory fields ----
        {"retenção que não é de órgão público",
         [](auto& e) {
             e.cod_esfadm = "02";
             e.cod_natorg = "01";
             e.pfpj_ind = "3";
         },
         {f("0035", "Retenção Trib.", N)}},
        // Text order compares character by character: "1" lies above "04".
        {"esfera de um caractere",
         [](auto& e) {
             e.cod_esfadm = "1";
             e.cod_natorg = "01";
             e.pfpj_ind = "3";
         },
         {}},
        {"retenção de órgão público",
         [](auto& e) {
             e.cod_esfadm = "02";
             e.cod_natorg = "01";
             e.pfpj_ind = "3";
             // Retention 10 is what a public body is expected to have, so 0035 goes. The cases
             // after this one use the same code in the private sphere, where it is the error.
             e.reten_trib = "10";
         },
         {}},
        {"retenção 10 na esfera privada",
         [](auto& e) {
             e.reten_trib = "10";
             e.cod_natorg = "07";
         },
         {f("0036", "Retenção Trib", N), f("0063", "Retenção", "Esfera : 04")}},
        {"retenção 10 na esfera privada, natureza 14",
         [](auto& e) {
             e.reten_trib = "10";
             // Nature 14 clears 0036 but not 0063, so the first code depends on the nature and the
             // second on sphere and retention.
             e.cod_natorg = "14";
         },
         {f("0063", "Retenção", "Esfera : 04")}},
        {"internação com leito 10 sem centros",
         [](auto& e) {
             e.tp_unid_id = "05";
             e.atendimentos = {atendimento("01", "02")};
             e.leitos = {leito("10", "1", "2", "0")};
             e.gestoes = {nivel("02", "2")};
         },
         {f("0044", "Leitos", N), f("0045", "Leitos", N)}},
        {"internação com leito 10 e centro obstétrico",
         [](auto& e) {
             e.tp_unid_id = "05";
             e.atendimentos = {atendimento("01", "02")};
             // Two things change from the case before, the bed's first quantity and the added
             // centre, and together they clear 0044 and 0045.
             e.leitos = {leito("10", "2", "2", "0")};
             e.gestoes = {nivel("02", "2")};
             e.inst_fisicas = {centro("02")};
         },
         {}},
        {"subtipo 40001 com serviço 101/002",
         [](auto& e) {
             e.tp_unid_id = "40";
             e.subtipos = {subtipo("40", "001")};
             e.srv_especializados = {servico("101", "002")};
         },
         {f("0432", MC, N)}},
        {"subtipo 40001 só com serviço 102/002",
         [](auto& e) {
             // On this subtype service 101/002 brought just 0432. Service 102/002 brings the
             // finding of the missing valid team, that of the missing active one and 0227.
             e.tp_unid_id = "40";
             e.subtipos = {subtipo("40", "001")};
             e.srv_especializados = {servico("102", "002")};
         },
         {f("0520", MC, N), f("0519", SE, N), f("0227", S, N)}},
        {"atendimento 04 sem instalação do tipo 0",
         [](auto& e) { e.atendimentos = {atendimento("04", "02")}; },
         {f("0048", "Atendimento Prestado", N)}},
        {"atendimento 04 no tipo 42",
         [](auto& e) {
             e.tp_unid_id = "42";
             e.atendimentos = {atendimento("04", "02")};
         },
         {}},
        {"farmácia com instalação",
         [](auto& e) {
             e.tp_unid_id = "43";
             e.atendimentos = {atendimento("05", "01")};
             e.srv_especializados = {servico("125", "001")};
             e.inst_fisicas = {instalacao("01", "1")};
         },
         {f("0049", "Tipo de Unidade", N)}},
        {"farmácia com dois atendimentos",
         [](auto& e) {
             e.tp_unid_id = "43";
             // 0060 judges the care list against the type, not merely whether it is empty: two
             // entries are too many for a pharmacy, while type 01 further down gets the code with
             // 05/01 alone and loses it once 02/01 is added.
             e.atendimentos = {atendimento("05", "01"), atendimento("05", "02")};
         },
         {f("0060", "Atendimento Prestado", "tipo 43")}},
        {"tipo 50 federal de natureza 02",
         [](auto& e) {
             e.tp_unid_id = "50";
             e.cod_esfadm = "01";
             e.cod_natorg = "02";
             e.atendimentos = {atendimento("06", "01")};
         },
         {f("0189", "Tipo de Unidade", N), f("0190", "Tipo de Unidade", N), f("0191", E, N)}},
        {"tipo 64 com clientela 01",
         [](auto& e) {
             e.tp_unid_id = "64";
             e.cod_esfadm = "02";
             // Sphere, nature and retention form a consistent public body, so the clientele is
             // left as the cause of 0192.
             e.cod_natorg = "01";
             e.reten_trib = "10";
             e.cod_client = "01";
             e.atendimentos = {atendimento("07", "01")};
         },
         {f("0192", E, N)}},
        {"sem rejeitos", [](auto& e) { e.rejeitos.clear(); }, {f("0050", "Rejeito", N)}},
        {"um só nível, programa 01, tipo 36",
         [](auto& e) {
             e.tp_unid_id = "36";
             // The same single level on type 22 is accepted in the next case, so 0051 depends on
             // the type.
             e.gestoes = {nivel("01", "1")};
         },
         {f("0051", "Tipo-36", N)}},
        {"um só nível, programa 01, tipo 22", [](auto& e) { e.gestoes = {nivel("01", "1")}; }, {}},
        {"nível hospitalar sem leitos", [](auto& e) { e.gestoes = {nivel("02", "2")}; },
         {f("0055", G, N), f("0058", G, t22)}},
        {"cooperativa com leitos",
         [](auto& e) {
             e.tp_unid_id = "60";
             e.cod_natorg = "09";
             e.cod_turnat = "";
             e.atendimentos = {atendimento("05", "02")};
             e.leitos = {leito("10", "2", "2", "0")};
         },
         {f("0142", G, N), f("0056", G, N)}},
        {"tipo 07 com leitos e nível hospitalar",
         [](auto& e) {
             e.tp_unid_id = "07";
             // With beds, the hospital level decides: present, nothing fires; absent in the next
             // case, both 0056 and 0057 do.
             e.leitos = {leito("10", "2", "2", "0")};
             e.gestoes = {nivel("02", "2")};
         },
         {}},
        {"tipo 07 com leitos sem nível hospitalar",
         [](auto& e) {
             e.tp_unid_id = "07";
             e.leitos = {leito("10", "2", "2", "0")};
         },
         {f("0056", G, N), f("0057", G, "tipo 07")}},
        {"sem níveis", [](auto& e) { e.gestoes.clear(); }, {f("0059", G, t22)}},
        {"serviço 141 com convênio privado",
         [](auto& e) { e.srv_especializados = {servico("141", "001")}; },
         {f("0353", "Atendimento", "Atendimento")}},
        {"serviço 125/005 no tipo 01 sem atendimento 02",
         [](auto& e) {
             e.tp_unid_id = "01";
             e.srv_especializados = {servico("125", "005")};
             e.atendimentos = {atendimento("05", "01")};
         },
         {f("0539", S, N), f("0060", "Atendimento Prestado", "tipo 01")}},
        {"serviço 125/005 no tipo 01 com atendimentos 05/01 e 02",
         [](auto& e) {
             e.tp_unid_id = "01";
             e.srv_especializados = {servico("125", "005")};
             e.atendimentos = {atendimento("05", "01"), atendimento("02", "01")};
         },
         {}},
        {"serviço 125/002 fora da farmácia",
         [](auto& e) { e.srv_especializados = {servico("125", "002")}; },
         {f("0144", S, t22)}},
        {"sem atendimento", [](auto& e) { e.atendimentos.clear(); },
         {f("0060", "Atendimento Prestado", t22)}},
        {"pessoa física sem retenção 16",
         [](auto& e) {
             // The retention is left alone, so the 11 in the expected identification is the base's
             // own value. The case after this one reverses the pair, with code 16 on a legal
             // person.
             e.pfpj_ind = "1";
             e.cpf = CPF;
         },
         {f("0279", "Retenção", "Retenção : 11")}},
        {"pessoa jurídica com retenção 16",
         [](auto& e) {
             e.pfpj_ind = "3";
             e.reten_trib = "16";
         },
         {f("0280", "Retenção", "Retenção : 16")}},
        {"esfera estadual de natureza privada",
         [](auto& e) { e.cod_esfadm = "02"; },
         {f("0066", "Retenção", "Esfera : 02")}},
        {"CNPJs 77777 e errado",
         [cnpj7](auto& e) {
             e.cnpj = cnpj7;
             // This one fails on its check digits, unlike the establishment's CNPJ, which is
             // refused for its first digits; each field has its own code.
             e.cnpj_mant = "11222333000100";
         },
         {f("0064", "CNPJ Estabelecimento", N), f("0065", "CNPJ Mantenedora", N)}},
        {"razão social vazia, nome começando em branco",
         [](auto& e) {
             e.r_social = "";
             // The leading blank is enough for 0174, and the identification keeps it, so the name
             // reaches the finding untrimmed.
             e.nome_fanta = " " + N;
         },
         {f("0174", "Nome Fantasia/Razão ", " " + N), f("0123", "Razão Social ", " " + N)}},
        {"CPFs errados", [](auto& e) {
             // Each of the three CPFs has its own code. The dialysis flag is off here, so a wrong
             // CPF is reported even when dialysis isn't declared, whereas a missing one is
             // reported only with the flag on.
             e.cpf = "12345678901";
             e.dialise.cpf_neuro = "12345678900";
             e.dialise.cpf_direto = "11111111112";
         },
         {f("0067", "CPF ", N), f("0068", "CPF ", N), f("0069", "CPF ", N)}},
        {"diálise sem CPFs",
         [](auto& e) {
             e.lInfoDialise = true;
             e.srv_especializados = {servico("130", "001")};
         },
         {f("0123", "Cpf Nefrologista ", N), f("0123", "Cpf Diretor ", N)}},
        {"individual sem CPF nem CNPJ", [](auto& e) { e.nivel_dep = "1"; },
         {f("0070", "Nível Dependência ", N)}},
        {"campos obrigatórios em branco",
         [](auto& e) {
             // A single space in each of the ten fields counts as missing, unlike in the bank
             // account test. Ten 0123 findings follow, told apart by the field label, plus 0174
             // for the blank company name. The trailing and doubled spaces in the labels are part
             // of the text compared.
             for (QString* c : {&e.r_social, &e.cod_esfadm, &e.logradouro, &e.bairro, &e.cod_turnat, &e.cod_natorg,
                                &e.nivel_dep, &e.cod_cep, &e.reten_trib, &e.cod_ativ})
                 *c = " ";
         },
         {f("0174", "Nome Fantasia/Razão ", N), f("0123", "Razão Social ", N),
          f("0123", "Esfera Administrativa ", N), f("0123", "Logradouro ", N), f("0123", "Bairro ", N),
          f("0123", "Turno de Atendimento ", N), f("0123", "Natureza Organização ", N),
          f("0123", "Nivel de Dependência ", N), f("0123", "CEP ", N), f("0123", "Retenção Tributária ", N),
          f("0123", "Atividade  de Ensino", N)}},
        {"nome e município em branco",
         [](auto& e) {
             // Findings are identified by the trade name, so with that name empty the
             // identification is empty too.
             e.nome_fanta = "";
             e.codmungest = "";
         },
         {f("0123", "Nome Fantasia ", ""), f("0123", "Município ", "")}},
        {"cooperativa com turno e natureza 08",
         [](auto& e) {
             e.tp_unid_id = "60";
             e.atendimentos = {atendimento("05", "02")};
         },
         {f("0146", "Turno de Atendimento ", N), f("0145", E, N)}},
    };
}

// Binds the shared fixture to this family: its own rows go to the base class and its code list
// filters what a pass returns.
class RegrasFechamentoA : public RegrasFamilia {
protected:
    RegrasFechamentoA() : RegrasFamilia(linhasFechamento()) {}

    // Runs one whole establishment pass and keeps the findings whose code is in the family's list.
    // Codes of other families fired by the same change are dropped, so a case need not expect
    // them.
    QStringList roda(const TEstabelecimento& e, Passagem* passagem = nullptr)
    {
        return daFamilia(e, conjunto(codigos::kFechamentoA), passagem);
    }
};

TEST_F(RegrasFechamentoA, TabelaDeCasos)
{
    // The whole table runs inside one test, and the codes that fired are gathered over all its
    // cases.
    const QSet<QString> disparados =
        comparaCasos(casos(), base, [this](const TEstabelecimento& e) { return roda(e); });
    // Fails when a code of the list is fired by no case, so a rule added to the list needs a case
    // in the table. A code missing from the list wouldn't show here, because daFamilia has already
    // filtered it out.
    EXPECT_EQ(disparados, conjunto(codigos::kFechamentoA));
}

// A lookup that cannot be read: the consortium and the philanthropy list
// end the pass with a message (the findings built before them stay);
// NMORV074 is shown and counts as empty, so the pass goes on.
struct Falha {
    const char* tabela;
    // Must bring the establishment to the rule that reads the dropped table; otherwise no message
    // is shown and the test fails on the message count.
    std::function<void(TEstabelecimento&)> muda;
    QStringList esperadas;
    Passagem passagem;
    QString mensagem;  // what the message shown holds
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Falha.
// Without it a failing parameter would be printed as raw bytes.
void PrintTo(const Falha& f, std::ostream* os)
{
    *os << f.tabela;
}

// The fixture already derives from a GoogleTest fixture, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class FalhasFechamentoA : public RegrasFechamentoA, public ::testing::WithParamInterface<Falha> {};

TEST_P(FalhasFechamentoA, TabelaIlegivel)
{
    const Falha& c = GetParam();
    // Dropped after SetUp has created the rows and connected, so what fails is the lookup made
    // during the pass and not the setup.
    executa({QString("drop table ") + c.tabela});
    TEstabelecimento e = base();
    c.muda(e);
    Passagem p{};
    EXPECT_EQ(roda(e, &p), c.esperadas);
    EXPECT_EQ(p, c.passagem);
    // An assertion that stops the test, because the next line takes the first message and there
    // must be one.
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens.first().contains(c.mensagem)) << mensagens.first().toStdString();
}

// The table name becomes the suffix of each test name, so it must be unique among the values and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Fechamento, FalhasFechamentoA,
    ::testing::Values(
        Falha{"lmorv063",
              [](TEstabelecimento& e) {
                  // Finding 0435 is built before the consortium is looked up and therefore stays.
                  // In the table of cases the same establishment also gets 0437, which the
                  // interrupted pass never reaches.
                  e.tp_unid_id = "02";
                  e.srv_especializados = {servico("147", "003")};
              },
              {f("0435", "Mód. Conjunto", N)}, Passagem::Interrompida, "lmorv063"},
        Falha{"nmorv074",
              [](TEstabelecimento& e) {
                  e.tp_unid_id = "70";
                  // This kuve is in the table and normally clears 0356. With the table unreadable
                  // it counts as not listed and the code fires; the cleared rejects then bring
                  // 0050, which proves that the pass went on.
                  e.kuve = "7000074";
                  e.rejeitos.clear();
              },
              {f("0356", "Estabelecimento", N), f("0050", "Rejeito", N)}, Passagem::Completa, "nmorv074"},
        Falha{"lmorv050",
              [](TEstabelecimento& e) {
                  e.Fl_Adesao_Filantrop = "1";
                  e.rejeitos.clear();  // 0050 would come after it
              },
              {}, Passagem::Interrompida, "Erro ao abrir tabela LMORV050"}),
    [](const ::testing::TestParamInfo<Falha>& i) { return std::string(i.param.tabela); });

// The indicators read the pass's marks where they stand (a mark set after
// the table was made is seen), and derive what the pass does not keep.
TEST_F(RegrasFechamentoA, IndicadoresLeemAsMarcasDaPassagem)
{
    TEstabelecimento e = base();
    e.atendimentos.clear();
    e.srv_especializados = {servico("101", "011")};
    // The order matters: the first entry gives primeiroSubtipo, so "007" is expected although
    // "001" is also present.
    e.subtipos = {subtipo("72", "007"), subtipo("72", "001")};
    ConsultasRegras consultas(*ctx);
    TArraytrmorv02 lista;
    ContextoRegras rc(*ctx, consultas, e, TEquipe{}, 1, nullptr, lista);
    // Made before the marks below are changed. It reads them through rc, so rc has to outlive it.
    const IndicadoresFechamento ind(rc);
    // True without any mark set by hand: this indicator is derived from the establishment's
    // service list, which holds 101/011.
    EXPECT_TRUE(ind.servico101_011);
    EXPECT_EQ(ind.primeiroSubtipo, "007");
    EXPECT_FALSE(ind.convenioPuv());  // no care entry: no public agreement
    EXPECT_FALSE(ind.servico101_001);
    // The service list has no 101/001, so the change from false to true can only come from the
    // mark.
    rc.serv.lServ101_001 = true;
    rc.caract.lSemConvenioPuv = false;
    rc.valores.ultimaContaCorrente = "123";
    EXPECT_TRUE(ind.servico101_001);
    EXPECT_TRUE(ind.convenioPuv());
    EXPECT_EQ(ind.ultimaConta, "123");
    // Types 50 to 54 are recorded as "50"; a valid team need not be active.
    rc.equipes.tiposAtivos = {"50"};
    // Team 39 is put among the valid types and not among the active ones, so the two questions
    // must give different answers for it. Type 52 is asked for although only "50" is recorded,
    // which tests the mapping of the range.
    rc.equipes.tiposEquipeValida = {"39"};
    EXPECT_TRUE(ind.equipe("52"));
    EXPECT_FALSE(ind.equipe("39"));
    EXPECT_TRUE(ind.equipeValida("39"));
}

}  // namespace
