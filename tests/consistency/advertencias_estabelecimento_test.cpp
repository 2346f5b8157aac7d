// The establishment warning rules: every code fired by a case of its own,
// near cases where the boundary matters, and the register fixture's
// establishment as the library loads it.
#include "advertencias_teste.h"
#include "consist_fixture.h"
#include "regras_estab_casos.h"

#include "consistency/advertencias.h"
#include "consistency/advertencias_lista.h"
#include "consistency/advertencias_estabelecimento.h"
#include "consistency/consultas_advertencia.h"
#include "foundation/check_digits.h"

#include <QDate>
#include <QSet>

#include <functional>

using consisttest::Consist;
using namespace consiste;
using advertenciastest::linhasDe;
using advertenciastest::Medidor;

namespace
{

using Muda = std::function<void(TEstabelecimento&)>;

// Every case starts from this id. SetUp stores one row for it in lmorv032, service 131 class 001,
// which is why the contract cases can treat 131/001 as offered without putting it in
// srv_especializados, while 131/002 counts as not offered.
const QString V = fixtures::kUnidadeIdVazia;  // no bonds, no child rows

// Dates are counted from today so that the boundary cases do not age. A negative n lies in the
// past: dias(-1) makes a contract expired (row 3), while dias(0) is still in force.
QString dias(int n)
{
    return QDate::currentDate().addDays(n).toString("dd/MM/yyyy");
}
// addMonths keeps to the last day of a shorter month, so 31 January plus one month gives 28 or 29
// February. A boundary case built on this has to expect the same calendar arithmetic in the rule,
// not a count of 30 days.
QString meses(int n)
{
    return QDate::currentDate().addMonths(n).toString("dd/MM/yyyy");
}

// An establishment no rule warns about (the current competence is 201408).
TEstabelecimento limpo()
{
    // Each value below holds some rule back, and the cases change one or two of them to let that
    // rule fire. A change here can therefore add or remove rows in many cases at once.
    TEstabelecimento e;
    e.unidade_id = V;
    // SetUp puts this code in none of the special lists it fills (2066666, 2055555, 2044444,
    // 2033333). The differentiated-hours case uses the same code on purpose, so that the hours
    // point at the establishment itself.
    e.kuve = "2088888";
    e.nome_fanta = "CONSULTORIO LIMPO";
    // The postal code and the municipality below belong together. Changing only the municipality
    // to 350950 fires row 41, an empty postal code fires 42, and the unknown 99999999 fires both.
    e.cod_cep = "01310100";
    e.codmungest = "355030";
    // The cases treat 04 as private and 01 as public. With 04 a licence number is needed, and one
    // made of two spaces counts as missing (row 2).
    e.cod_esfadm = "04";
    e.num_alvara = "ALV-1";
    e.tp_unid_id = "80";
    // Level 3 is what the case names call dependent. With level 1 and care under the public
    // agreement, the missing bank account also brings row 65.
    e.nivel_dep = "3";
    // The first eight digits, 11222333, are the root compared with cnpj_mant. 11222333000999
    // shares it and passes, while 99888777000100 does not and fires row 1. Clearing this field
    // makes the bank data of the maintainer matter (rows 43, 50 and 53).
    e.cnpj = "11222333000262";
    e.cod_ativ = "04";
    // One default row is enough, since the rule asks for the presence of infrastructure; an empty
    // list fires row 101.
    e.infra_estrutura = {TInfraEstrutura{}};
    return e;
}

// puv sets the outpatient flag d_ambpuv alone; d_hosppuv stays "0". The default "0" makes the
// service not public, so cases about other matters do not pick up row 83. A case that needs
// another cod_caract must change the row afterwards.
TSrvEspecializado servico(const QString& s, const QString& c, const QString& puv = "0")
{
    TSrvEspecializado r;
    r.codservico = s;
    r.cod_class = c;
    r.cod_caract = "1";
    r.d_ambpuv = puv;
    r.d_hosppuv = "0";
    r.dsServico = "SERVICO " + s;
    return r;
}
// In the cases agreement 01 is the public one and 02 stands for another agreement, so ("02", "01")
// and ("02", "02") describe the same care under different payers.
TAtendimentoPrestado atendimento(const QString& at, const QString& conv)
{
    TAtendimentoPrestado a;
    a.codatprest = at;
    a.cod_conven = conv;
    return a;
}
// Quantities are text, as in the loaded record. The rules tell apart existing, in use and public:
// a mammograph with 1 existing and 0 in use needs no processor. tipo matters for equipment 75,
// which fires row 99 with kind 1 and row 100 with kind 8.
TEquipamento equipamento(const QString& cod, const QString& exist, const QString& uso, const QString& puv,
                         const QString& tipo = "1")
{
    TEquipamento q;
    q.cod_equip = cod;
    q.qtde_exist = exist;
    q.qtde_uso = uso;
    q.ind_puv = puv;
    q.codTpEquip = tipo;
    return q;
}
// The contract's single service copies the keys and the public flags of s, so a contract and an
// offered service built from the same arguments match exactly. The reference C1 shows up again in
// the identification text, as "Contrato:C1Serv:131".
TContrato contrato(const QString& fim, const TSrvEspecializado& s)
{
    TContrato k;
    k.nm_referencia = "C1";
    k.vigencia_final = fim;
    TServContrato sc;
    sc.codservico = s.codservico;
    sc.cod_class = s.cod_class;
    sc.d_ambpuv = s.d_ambpuv;
    sc.d_hosppuv = s.d_hosppuv;
    k.servicos = {sc};
    return k;
}
// Two periods in two formats: cmpt_i and cmpt_f are the habilitation's own, as MM/yyyy, and vIni
// and vFim the validity of its code, as yyyyMM. With the defaults 01/2014 is covered by 201401,
// whereas 201402 starts a month late and fires row 33. An empty vFim means no end. In these cases
// a habilitation in force also brings row 40.
THabilitacao habilitacao(const QString& cod, const QString& ini = "01/2014", const QString& fim = "12/2015",
                         const QString& vIni = "201401", const QString& vFim = "")
{
    THabilitacao h;
    h.cod_habilitacao = cod;
    h.ds_habilitacao = "HAB " + cod;
    h.cmpt_i = ini;
    h.cmpt_f = fim;
    h.vigencia_ini = vIni;
    h.vigencia_fim = vFim;
    return h;
}
// estmun "1" is what the cases call state-managed: level 01 with "1" fires row 91, while with "2"
// and public care it is judged by row 82.
TGestao gestao(const QString& prog, const QString& estmun)
{
    TGestao g;
    g.cod_prog = prog;
    g.ind_estmun = estmun;
    return g;
}
// The subtype alone, without its type. The "72003" of a case name is tp_unid_id 72 together with
// subtype 003, so tipo() has to be used with it.
TSubTipoUnidade subtipo(const QString& s)
{
    TSubTipoUnidade t;
    t.cd_subtipo = s;
    return t;
}
// exist counts all beds and puv the public ones. Beds (2, 2) leave no private bed and fire row 86
// at a type 07 under another agreement; (2, 1) leaves one and does not.
TLeito leito(const QString& cod, const QString& exist, const QString& puv)
{
    TLeito l;
    l.cod_leito = cod;
    l.qtde_exist = exist;
    l.qtde_puv = puv;
    return l;
}
using regrastest::conta;
// The CNPJ is fixed at the value the maintainer cases write to cnpj_mant, so the two agree.
// Without cnpj_mant the rules pass over this row altogether, even when its agency, account and
// postal code would each be refused.
TMantenedora mantenedora(const QString& banco, const QString& agencia, const QString& numero,
                         const QString& cep = "01310100", const QString& mun = "355030")
{
    TMantenedora m;
    m.cnpj_mant = "11222333000181";
    m.cod_banco = banco;
    m.num_agenc = agencia;
    m.conta_cc = numero;
    m.cod_cep = cep;
    m.cod_Mun = mun;
    return m;
}
// An empty e-mail and an empty telephone fire rows 7 and 8 separately. Row 72 depends on the
// residence service 115, not on these fields.
TResidenciaTerapeutica residencia(const QString& email, const QString& telefone)
{
    TResidenciaTerapeutica r;
    r.no_email = email;
    r.Telefone = telefone;
    return r;
}
// The person is one that SetUp stores: a national bond in 350950 under occupation 225142 (row 20)
// and a local bond at another unit under 515105 (row 23). Choosing one of these occupations
// therefore has effects beyond the team. minimo "1" marks a member of the minimum team; "2" keeps
// the member out of the minimum-team rules.
TProfEquipe membro(const QString& cbo, const QString& minimo = "1")
{
    TProfEquipe m;
    m.cod_mun = "355030";
    m.prof_id = "0000099988877766";
    m.cpf_prof = "99988877766";
    m.nm_profissional = "MEMBRO " + cbo;
    m.cod_cbo = cbo;
    m.fl_equipeminima = minimo;
    return m;
}
// vinculos says how many default link rows to add, because the link rules exercised here go by the
// count: team 45 passes with 2 links and fires row 28 with 3.
TEquipe equipe(const QString& tipo, const QList<TProfEquipe>& membros = {}, int vinculos = 0,
               const QString& mun = "355030")
{
    TEquipe t;
    t.cod_mun = mun;
    t.tp_equipe = tipo;
    t.nm_referencia = "EQUIPE " + tipo;
    t.profissionais = membros;
    for (int i = 0; i < vinculos; ++i)
        t.vinculos_wib << TVincWIB_KIRT{};
    return t;
}
// The prof_id is the CPF 77766655544 after five zeros, which SetUp registers in nmorv096 under
// municipality 350950. Only the team's municipality varies: 350950 agrees and fires nothing,
// 355030 fires row 17 and 530010 fires row 18. cpf_prof stays that of the base member.
TEquipe comPrograma(const QString& mun)
{
    TProfEquipe m = membro("225125", "2");
    m.st_programa_b = "1";
    m.co_mun_programa_b = "355030";
    m.prof_id = "0000077766655544";
    return equipe("70", {m}, 0, mun);
}
// Months are taken off first and days after, so a negative diasAtras moves the date forward again.
// (-1, 2) is the day after the date two months ago, one day short of two months, and expects row
// 25 instead of 24.
TEquipe comDesligado(int diasAtras, int mesesAtras)
{
    TProfEquipe m = membro("225125", "2");
    m.dt_desligamento = QDate::currentDate().addMonths(-mesesAtras).addDays(-diasAtras).toString("dd/MM/yyyy");
    return equipe("16", {m});
}
// An empty kuve leaves the list of differentiated hours empty, which gives a plain minimum member
// of a team 01. The case for row 23 uses it that way, so that rows 21 and 22 stay out.
TEquipe comHorasDiferenciadas(const QString& cbo, const QString& kuve)
{
    TProfEquipe m = membro(cbo);
    TKuveCHDiferenciada h;
    h.tp_chdifer = "01";
    h.kuve_chdifer = kuve;
    if (!kuve.isEmpty())
        m.ch_diferenciada = {h};
    return equipe("01", {m});
}
// Only the end date varies, because rows 36 to 38 split on it: today gives 36, tomorrow 37,
// exactly one month ahead 38, and two months ahead nothing.
THistoricoContratos gestaoContrato(const QString& fim)
{
    THistoricoContratos h;
    h.nu_cnpj_adm = "55666777000188";
    h.dt_vigencia_final = fim;
    return h;
}
// The rule's own period starts in 01/2014, so vIni 201401 covers it and 201402 fires row 35. Code
// 7108 also answers the demand that habilitation 0703 makes through row 47.
TRegraContratual regraContratual(const QString& cod, const QString& vIni)
{
    TRegraContratual r;
    r.cod_regra = cod;
    r.nom_regra = "REGRA " + cod;
    r.cmpt_i = "01/2014";
    r.cmpt_f = "12/2015";
    r.vigencia_ini = vIni;
    return r;
}
// Same pattern as the contract rules: vIni 201402 starts after 01/2014 and fires row 39. Code 7003
// is judged for itself and wants contract services (row 93).
TGestaoMetas meta(const QString& cod, const QString& vIni = "201401")
{
    TGestaoMetas g;
    g.cod_gestao = cod;
    g.nom_gestao = "META " + cod;
    g.cmpt_i = "01/2014";
    g.cmpt_f = "12/2015";
    g.vigencia_ini = vIni;
    return g;
}
// The period covers the current competence 201408, so the incentive counts as in force and its
// required services are looked for.
TIncentivos incentivo(const QString& cod)
{
    TIncentivos i;
    i.cod_IntegraPuv = cod;
    i.cmpt_i = "01/2014";
    i.cmpt_f = "12/2015";
    return i;
}

// One row of the case table. nome is printed when an expectation fails, muda is applied to a fresh
// limpo(), and disparam must list side effects too, not just the rule the case is about. A row
// number may repeat when a rule fires more than once, as in {19, 19}.
struct Caso {
    const char* nome;
    Muda muda;
    QList<int> disparam;  // the rule rows, in the order they fire
};

// Several changes at once.
Muda e(std::initializer_list<Muda> mudas)
{
    // The changes are copied into a list that the lambda owns, because the array behind an
    // initializer_list ends with the expression that made it. They run in the order given, so a
    // later change to the same field wins.
    QList<Muda> l(mudas);
    return [l](TEstabelecimento& x) {
        for (const Muda& m : l)
            m(x);
    };
}
// The pointer to member lets one helper set whichever QString field a case names. Both captures
// are by value, since the returned function stays in the static case table long after this call.
Muda campo(QString TEstabelecimento::*c, const QString& v)
{
    return [c, v](TEstabelecimento& x) { x.*c = v; };
}
// The director's CPF goes along by default so that a case about a type is not disturbed by the
// rules on a missing director. At type 05 both sides are tested: with the CPF row 67 fires, as
// that director has no bond, and without it row 68.
Muda tipo(const QString& t, bool comDiretor = true)
{
    return [t, comDiretor](TEstabelecimento& x) {
        x.tp_unid_id = t;
        if (comDiretor)
            x.CpfDiretorClinico = "52998224725";
    };
}
// T is deduced from the member pointer, since a braced list gives the compiler nothing to deduce
// from; that is why the cases can write their rows in plain braces. The whole list is replaced, so
// two changes to one list in a case do not add up.
template <typename T>
Muda lista(QList<T> TEstabelecimento::*l, QList<T> v)
{
    return [l, v](TEstabelecimento& x) { x.*l = v; };
}
// Replaces all specialised services at once; a case with two services has to pass both in one
// call.
Muda servicos(QList<TSrvEspecializado> s)
{
    return lista(&TEstabelecimento::srv_especializados, s);
}
// Replaces the provided care. Combined with puv in the same case, whichever comes later wins,
// because both write this list.
Muda atendimentos(QList<TAtendimentoPrestado> a)
{
    return lista(&TEstabelecimento::atendimentos, a);
}
// Makes the establishment serve the public system: care 02 under agreement 01. As limpo() has no
// bank account, this alone fires row 66, which explains the 66 in many expected lists below.
const Muda puv = atendimentos({atendimento("02", "01")});

// The unidade_id and register codes the cases own in the base.
const QString kComVinculo = "3550302055555";
// SetUp bonds a professional here with tp_puv_nao_puv "N", a bond outside the public system. In
// the public sphere this fires rows 61 and 108.
const QString kComVinculoN = "3550302055556";
// SetUp bonds one professional of occupation 225125 here. That satisfies group 10 of service
// 135/003, so habilitation 2208 keeps row 40 but loses row 127.
const QString kGrupoCompleto = "3550302055557";

// The table is built once, on the first call, so the dates from dias() and meses() are fixed at
// that moment. Cases follow the numbering of the rule rows loosely. A new rule needs a case here,
// or the test that collects the fired codes fails when the rule brings a new code.
const QList<Caso>& casos()
{
    static const QList<Caso> c{
        {"nothing", [](TEstabelecimento&) {}, {}},
        // before the walks
        {"maintainer CNPJ of another root", e({campo(&TEstabelecimento::cnpj_mant, "99888777000100")}), {1}},
        {"maintainer CNPJ of the same root", e({campo(&TEstabelecimento::cnpj_mant, "11222333000999")}), {}},
        {"private without licence", campo(&TEstabelecimento::num_alvara, "  "), {2}},
        // contracts
        {"expired contract of an offered service",
         lista(&TEstabelecimento::contratos, {contrato(dias(-1), servico("131", "001"))}),
         {3}},
        {"contract ending today is not expired",
         e({lista(&TEstabelecimento::contratos, {contrato(dias(0), servico("131", "001"))})}),
         {}},
        {"contract in force of a service not offered",
         lista(&TEstabelecimento::contratos, {contrato(dias(30), servico("131", "002"))}),
         {4}},
        // cooperatives
        {"cooperative of the register without the occupation",
         [](TEstabelecimento& x) {
             // The fixture's own register code is known, so the lookup of the cooperative succeeds
             // and what is missing is the occupation 999999: row 5 and not 6.
             TCooperativa k;
             k.coop_id = fixtures::kKuve;
             k.cbo = "999999";
             x.cooperativas = {k};
         },
         {5}},
        {"cooperative of the register with the occupation",
         [](TEstabelecimento& x) {
             // Same known code, now with an occupation the register holds for it. This shows that
             // row 5 depends on the pair of code and occupation.
             TCooperativa k;
             k.coop_id = fixtures::kKuve;
             k.cbo = "225125";
             x.cooperativas = {k};
         },
         {}},
        {"cooperative outside the register and the national list",
         [](TEstabelecimento& x) {
             // 7777777 is not in the register, so row 6 fires alone; the occupation is not
             // reported as well, although 225125 is in use elsewhere.
             TCooperativa k;
             k.coop_id = "7777777";
             k.cbo = "225125";
             x.cooperativas = {k};
         },
         {6}},
        // residences
        {"residence without e-mail and telephone",
         lista(&TEstabelecimento::res_terapeuticas, {residencia("", "")}),
         {7, 8, 72}},
        {"residence with a residence service",
         e({lista(&TEstabelecimento::res_terapeuticas, {residencia("a@b.c", "11")}),
            servicos({servico("115", "001")})}),
         {}},
        {"residence at a hospital type",
         e({lista(&TEstabelecimento::res_terapeuticas, {residencia("a@b.c", "11")}), tipo("05", false)}),
         {9, 68, 72}},
        // specialised services
        {"service 103/004", servicos({servico("103", "004")}), {10}},
        {"service 103/009", servicos({servico("103", "009")}), {11}},
        {"service 114 without its equipment", servicos({servico("114", "001")}), {12}},
        {"service 114 with its equipment at zero",
         e({servicos({servico("114", "001")}),
            lista(&TEstabelecimento::equipamentos, {equipamento("80", "0", "0", "1")})}),
         {13}},
        {"public service 114 with equipment not for the public system",
         e({servicos({servico("114", "001", "1")}),
            lista(&TEstabelecimento::equipamentos, {equipamento("80", "1", "1", "N")})}),
         {14, 83}},
        {"service 114 characteristic 2 is not checked",
         [](TEstabelecimento& x) {
             // servico() fixes the characteristic at 1, so the row is put in place first and
             // changed afterwards. With characteristic 1 the same service without equipment fires
             // row 12.
             x.srv_especializados = {servico("114", "001")};
             x.srv_especializados[0].cod_caract = "2";
         },
         {}},
        {"service 104/002", servicos({servico("104", "002")}), {15}},
        {"service 104/003", servicos({servico("104", "003")}), {}},
        {"public service outside the contract services",
         e({servicos({servico("131", "003", "1")}), puv,
            lista(&TEstabelecimento::contratos, {contrato(dias(30), servico("131", "001"))})}),
         {16, 66}},
        // teams
        {"programme-B member of another municipality",
         lista(&TEstabelecimento::equipes, {comPrograma("355030")}),
         {17}},
        {"programme-B member of the same municipality", lista(&TEstabelecimento::equipes, {comPrograma("350950")}), {}},
        {"programme-B member outside the federal district",
         lista(&TEstabelecimento::equipes, {comPrograma("530010")}),
         {18}},
        {"third minimum member of an occupation listed twice",
         lista(&TEstabelecimento::equipes,
               {equipe("40", {membro("225125"), membro("225125"), membro("225125"), membro("2251")})}),
         {19, 19}},
        {"member with a national bond elsewhere",
         lista(&TEstabelecimento::equipes, {equipe("04", {membro("225142", "2")})}),
         {20}},
        {"differentiated hours at a code without service 100 nor bond",
         lista(&TEstabelecimento::equipes, {comHorasDiferenciadas("225125", "2088888")}),
         {21, 22}},
        {"family-health member bonded outside every team",
         lista(&TEstabelecimento::equipes, {comHorasDiferenciadas("515105", "")}),
         {23}},
        {"left two months ago", lista(&TEstabelecimento::equipes, {comDesligado(0, 2)}), {24}},
        {"left one month ago", lista(&TEstabelecimento::equipes, {comDesligado(0, 1)}), {25}},
        {"left one day short of two months", lista(&TEstabelecimento::equipes, {comDesligado(-1, 2)}), {25}},
        {"left yesterday", lista(&TEstabelecimento::equipes, {comDesligado(1, 0)}), {}},
        {"agent without nurse", lista(&TEstabelecimento::equipes, {equipe("10", {membro("515105")})}), {26}},
        {"nurse without agents", lista(&TEstabelecimento::equipes, {equipe("11", {membro("223505")})}), {27}},
        {"four agents to one nurse",
         lista(&TEstabelecimento::equipes, {equipe("11", {membro("223505"), membro("515105"), membro("515105"),
                                                          membro("515105"), membro("515105")})}),
         {}},
        {"team 45 with three links", lista(&TEstabelecimento::equipes, {equipe("45", {}, 3)}), {28}},
        {"team 45 with two links", lista(&TEstabelecimento::equipes, {equipe("45", {}, 2)}), {}},
        {"team 06 with ten links", lista(&TEstabelecimento::equipes, {equipe("06", {}, 10)}), {29}},
        {"team 07 with five links", lista(&TEstabelecimento::equipes, {equipe("07", {}, 5)}), {30}},
        // teaching certificate
        {"teaching certificate", campo(&TEstabelecimento::kuve, "2066666"), {31, 32}},
        {"teaching certificate with teaching activity",
         e({campo(&TEstabelecimento::kuve, "2066666"), campo(&TEstabelecimento::cod_ativ, "05"),
            lista(&TEstabelecimento::contratos, {contrato(dias(30), servico("131", "001"))})}),
         {}},
        // coded items
        {"habilitation whose validity starts late",
         lista(&TEstabelecimento::habilitacoes, {habilitacao("1234", "01/2014", "12/2015", "201402")}),
         {33, 40}},
        {"habilitation whose validity ends early",
         lista(&TEstabelecimento::habilitacoes, {habilitacao("1234", "01/2014", "12/2015", "201401", "201410")}),
         {34, 40}},
        {"habilitation ending in the current competence is not in force",
         lista(&TEstabelecimento::habilitacoes, {habilitacao("1234", "01/2014", "08/2014", "201402")}),
         {}},
        {"habilitation starting in the current competence is not in force",
         lista(&TEstabelecimento::habilitacoes, {habilitacao("1234", "08/2014", "12/2015", "201409")}),
         {}},
        {"contract rule whose validity starts late",
         lista(&TEstabelecimento::regras_contratuais, {regraContratual("7100", "201402")}),
         {35}},
        {"management contract ending today",
         lista(&TEstabelecimento::historico_contratos, {gestaoContrato(dias(0))}),
         {36}},
        {"management contract ending within a month",
         lista(&TEstabelecimento::historico_contratos, {gestaoContrato(dias(1))}),
         {37}},
        {"management contract ending in a month",
         lista(&TEstabelecimento::historico_contratos, {gestaoContrato(meses(1))}),
         {38}},
        {"management contract ending in two months",
         lista(&TEstabelecimento::historico_contratos, {gestaoContrato(meses(2))}),
         {}},
        {"goal whose validity starts late", lista(&TEstabelecimento::gestao_metas, {meta("7500", "201402")}), {39}},
        // establishment level
        {"postal code of another municipality", campo(&TEstabelecimento::codmungest, "350950"), {41}},
        {"no postal code", campo(&TEstabelecimento::cod_cep, ""), {42}},
        {"unknown postal code", campo(&TEstabelecimento::cod_cep, "99999999"), {41, 42}},
        {"bank of a dependent establishment without CNPJ",
         e({campo(&TEstabelecimento::cnpj, ""), puv,
            lista(&TEstabelecimento::contas_correntes, {conta("104", "0001", "123")})}),
         {43}},
        {"wrong agency", lista(&TEstabelecimento::contas_correntes, {conta("001", "12340", "")}), {44}},
        {"wrong account", lista(&TEstabelecimento::contas_correntes, {conta("001", "", "123450")}), {45}},
        {"right agency and account", lista(&TEstabelecimento::contas_correntes, {conta("001", "12343", "123455")}), {}},
        {"empty account row of a public level-1 establishment",
         e({campo(&TEstabelecimento::nivel_dep, "1"), puv,
            lista(&TEstabelecimento::contas_correntes, {conta("", "", "")})}),
         {46, 65, 66}},
        {"habilitation 0701 without rule 7108",
         lista(&TEstabelecimento::habilitacoes, {habilitacao("0703")}),
         {40, 47}},
        {"habilitation 0701 with rule 7108",
         e({lista(&TEstabelecimento::habilitacoes, {habilitacao("0703")}),
            lista(&TEstabelecimento::regras_contratuais, {regraContratual("7108", "201401")})}),
         {40}},
        {"public sphere with another agreement",
         e({campo(&TEstabelecimento::cod_esfadm, "01"), atendimentos({atendimento("02", "02")})}),
         {48}},
        {"maintainer's account is the establishment's",
         e({campo(&TEstabelecimento::cnpj_mant, "11222333000181"),
            lista(&TEstabelecimento::mantenedoras, {mantenedora("001", "12343", "123455")}),
            lista(&TEstabelecimento::contas_correntes, {conta("104", "1", "0123455")})}),
         {49}},
        {"maintainer without bank of a public dependent establishment",
         e({campo(&TEstabelecimento::cnpj_mant, "11222333000181"), campo(&TEstabelecimento::cnpj, ""), puv,
            lista(&TEstabelecimento::mantenedoras, {mantenedora("", "12343", "123455")})}),
         {50, 53, 66}},
        {"maintainer's wrong agency",
         e({campo(&TEstabelecimento::cnpj_mant, "11222333000181"),
            lista(&TEstabelecimento::mantenedoras, {mantenedora("001", "12340", "123455")})}),
         {51}},
        {"maintainer's wrong account",
         e({campo(&TEstabelecimento::cnpj_mant, "11222333000181"),
            lista(&TEstabelecimento::mantenedoras, {mantenedora("001", "12343", "123450")})}),
         {52}},
        {"maintainer without bank data serving the public system",
         e({campo(&TEstabelecimento::cnpj_mant, "11222333000181"), campo(&TEstabelecimento::cnpj, ""),
            lista(&TEstabelecimento::mantenedoras, {mantenedora("", "", "")})}),
         {53}},
        {"the same with the establishment's own CNPJ",
         e({campo(&TEstabelecimento::cnpj_mant, "11222333000181"),
            lista(&TEstabelecimento::mantenedoras, {mantenedora("", "", "")})}),
         {}},
        {"maintainer not looked at without cnpj_mant",
         lista(&TEstabelecimento::mantenedoras, {mantenedora("001", "12340", "123450", "")}),
         {}},
        {"maintainer's postal code of another municipality",
         e({campo(&TEstabelecimento::cnpj_mant, "11222333000181"),
            lista(&TEstabelecimento::mantenedoras, {mantenedora("001", "12343", "123455", "01310100", "350950")})}),
         {54}},
        {"maintainer without postal code",
         e({campo(&TEstabelecimento::cnpj_mant, "11222333000181"),
            lista(&TEstabelecimento::mantenedoras, {mantenedora("001", "12343", "123455", "")})}),
         {54, 55}},
        {"bond of kind 010000", e({campo(&TEstabelecimento::unidade_id, kComVinculo)}), {56}},
        {"register code in the TCEP list", campo(&TEstabelecimento::kuve, "2055555"), {57}},
        {"service 125/001 without public care 05", servicos({servico("125", "001")}), {58}},
        {"service 125/004 with public care 05",
         e({servicos({servico("125", "004")}), atendimentos({atendimento("05", "01")}),
            campo(&TEstabelecimento::nivel_dep, "3")}),
         {66}},
        {"service 125/005 without public care 05", servicos({servico("125", "005")}), {59}},
        {"service 125/005 at a type 01", e({servicos({servico("125", "005")}), tipo("01")}), {60, 89}},
        {"public sphere with a bond outside the public system",
         e({campo(&TEstabelecimento::cod_esfadm, "01"), campo(&TEstabelecimento::unidade_id, kComVinculoN)}),
         {61, 108}},
        {"subtype 72003 without team 08 or 09",
         e({tipo("72"), lista(&TEstabelecimento::subtipos, {subtipo("003")})}),
         {62}},
        {"subtype 72003 with team 08",
         e({tipo("72"), lista(&TEstabelecimento::subtipos, {subtipo("003")}),
            lista(&TEstabelecimento::equipes, {equipe("08")}), servicos({servico("152", "001")})}),
         {}},
        {"subtype 70001 with care 01",
         e({tipo("70"), lista(&TEstabelecimento::subtipos, {subtipo("001")}), atendimentos({atendimento("01", "02")})}),
         {63}},
        {"incentive 8104 without its services",
         lista(&TEstabelecimento::incentivos_nao_redes, {incentivo("8104")}),
         {64}},
        {"incentive 8104 with service 152/006",
         e({lista(&TEstabelecimento::incentivos_nao_redes, {incentivo("8104")}), servicos({servico("152", "006")})}),
         {}},
        {"public level-1 establishment without account", e({campo(&TEstabelecimento::nivel_dep, "1"), puv}), {65, 66}},
        {"public establishment without any bank", puv, {66}},
        {"public type 68 without any bank", e({puv, tipo("68")}), {}},
        {"clinical director without bond", tipo("05"), {67}},
        {"no clinical director at a hospital", tipo("05", false), {68}},
        {"no clinical director at a type 15", tipo("15", false), {69}},
        {"register owner's list without contract", campo(&TEstabelecimento::kuve, "2044444"), {70, 71}},
        {"level 03", lista(&TEstabelecimento::gestoes, {gestao("03", "2")}), {73}},
        {"team 08 without service 152/001", lista(&TEstabelecimento::equipes, {equipe("08")}), {74}},
        {"team 09 without service 152/002", lista(&TEstabelecimento::equipes, {equipe("09")}), {75}},
        {"service 152/001 without team 08", servicos({servico("152", "001")}), {76}},
        {"service 152/002 without team 09", servicos({servico("152", "002")}), {77}},
        {"residence in the name", campo(&TEstabelecimento::nome_fanta, "CASA RESIDENCIA TERAPEUTICA"), {78}},
        {"residence in the name in lower case",
         campo(&TEstabelecimento::nome_fanta, "Casa Residencia Terapeutica"),
         {}},
        {"service 102 without team 04", servicos({servico("102", "001")}), {79}},
        {"service 147 alone at a state-managed establishment",
         e({servicos({servico("147", "001")}), lista(&TEstabelecimento::gestoes, {gestao("02", "1")})}),
         {80, 81, 92}},
        {"service 147 at a type 71", e({servicos({servico("147", "001")}), tipo("71")}), {}},
        {"private level without contract services",
         e({puv, lista(&TEstabelecimento::gestoes, {gestao("01", "2")})}),
         {66, 82}},
        {"public service without public agreement", servicos({servico("131", "001", "1")}), {83}},
        {"public service 149/015 without public agreement",
         servicos({servico("131", "001", "1"), servico("149", "015")}),
         {}},
        {"more than 200 beds at a hospital",
         e({tipo("05", false), lista(&TEstabelecimento::leitos, {leito("01", "201", "201")})}),
         {68, 84}},
        {"200 beds at a hospital",
         e({tipo("05", false), lista(&TEstabelecimento::leitos, {leito("01", "200", "200")})}),
         {68}},
        {"subtype 73003 with care 01",
         e({tipo("73"), lista(&TEstabelecimento::subtipos, {subtipo("003")}), atendimentos({atendimento("01", "02")})}),
         {85}},
        {"hospital of another agreement with every bed public",
         e({tipo("07", false), lista(&TEstabelecimento::subtipos, {subtipo("001")}), servicos({servico("131", "001")}),
            atendimentos({atendimento("02", "02")}), lista(&TEstabelecimento::leitos, {leito("01", "2", "2")})}),
         {68, 86}},
        {"the same with a private bed",
         e({tipo("07", false), lista(&TEstabelecimento::subtipos, {subtipo("001")}), servicos({servico("131", "001")}),
            atendimentos({atendimento("02", "02")}), lista(&TEstabelecimento::leitos, {leito("01", "2", "1")})}),
         {68}},
        {"CPF of another establishment", campo(&TEstabelecimento::cpf, "12345678909"), {87}},
        {"type 02 without its three doctors", tipo("02"), {88}},
        {"type 01 without its professionals", tipo("01"), {89}},
        {"type 43 without service 125", tipo("43"), {90}},
        {"state-managed level 01", lista(&TEstabelecimento::gestoes, {gestao("01", "1")}), {91}},
        {"goal 7003 without contract services", lista(&TEstabelecimento::gestao_metas, {meta("7003")}), {93}},
        {"type 07 without subtype", e({tipo("07", false), servicos({servico("131", "001")})}), {68, 94}},
        {"type 22 with a service outside its list", e({tipo("22"), servicos({servico("131", "003")})}), {95}},
        {"type 22 with a service of its list", e({tipo("22"), servicos({servico("131", "002")})}), {}},
        {"type 72 with a level other than 01",
         e({tipo("72"), lista(&TEstabelecimento::gestoes, {gestao("02", "2")})}),
         {96}},
        {"service 140/002 at a type 05", e({tipo("05", false), servicos({servico("140", "002")})}), {68, 97}},
        {"service 140/001 at a type 07",
         e({tipo("07", false), lista(&TEstabelecimento::subtipos, {subtipo("001")}),
            servicos({servico("140", "001")})}),
         {68, 98}},
        {"equipment 75", lista(&TEstabelecimento::equipamentos, {equipamento("75", "1", "1", "0")}), {99}},
        {"equipment 75 of kind 8",
         lista(&TEstabelecimento::equipamentos, {equipamento("75", "1", "1", "0", "8")}),
         {100}},
        {"no infrastructure", lista(&TEstabelecimento::infra_estrutura, QList<TInfraEstrutura>{}), {101}},
        {"public mammograph without processor",
         lista(&TEstabelecimento::equipamentos, {equipamento("02", "1", "1", "1")}),
         {102}},
        {"public processor without mammograph",
         lista(&TEstabelecimento::equipamentos, {equipamento("16", "1", "1", "1")}),
         {103}},
        {"public mammograph with public processor",
         lista(&TEstabelecimento::equipamentos, {equipamento("03", "1", "1", "1"), equipamento("16", "1", "1", "1")}),
         {}},
        {"mammograph not in use", lista(&TEstabelecimento::equipamentos, {equipamento("02", "1", "0", "1")}), {}},
        {"private establishment of public legal nature", campo(&TEstabelecimento::co_natureza_jur, "1023"), {104}},
        {"public establishment of private legal nature",
         e({campo(&TEstabelecimento::co_natureza_jur, "2062"), campo(&TEstabelecimento::cod_esfadm, "01")}),
         {105}},
        {"bed 65", lista(&TEstabelecimento::leitos, {leito("65", "1", "0")}), {106}},
        {"public type 22 of a person", e({campo(&TEstabelecimento::cpf, "52998224725"), puv, tipo("22")}), {66, 107}},
        {"contract services without public contract",
         e({campo(&TEstabelecimento::st_contrato_puv, "N"),
            lista(&TEstabelecimento::contratos, {contrato(dias(30), servico("131", "001"))})}),
         {109}},
        {"public contract without contract services", campo(&TEstabelecimento::st_contrato_puv, "S"), {110}},
        {"type 64", tipo("64"), {111}},
        {"type 71 without service 147", tipo("71"), {112}},
        {"type 36 without subtype or services", tipo("36"), {113, 114}},
        {"type 07 without services",
         e({tipo("07", false), lista(&TEstabelecimento::subtipos, {subtipo("001")})}),
         {68, 115}},
        {"type 73 with beds", e({tipo("73"), lista(&TEstabelecimento::leitos, {leito("01", "1", "1")})}), {116, 122}},
        {"type 67", tipo("67"), {117}},
        {"type 81 with everything wrong",
         e({tipo("81"), lista(&TEstabelecimento::subtipos, {subtipo("001")}), campo(&TEstabelecimento::cod_ativ, "01"),
            campo(&TEstabelecimento::cod_natorg, "02"), campo(&TEstabelecimento::reten_trib, "11")}),
         {118, 119, 120, 121}},
        {"type 81 with everything right",
         e({tipo("81"), campo(&TEstabelecimento::cod_natorg, "01"), campo(&TEstabelecimento::reten_trib, "10")}),
         {}},
        {"service 165/001 outside shift 06", servicos({servico("165", "001")}), {123}},
        {"service 165/002 in shift 06",
         e({servicos({servico("165", "002")}), campo(&TEstabelecimento::cod_turnat, "06")}),
         {124}},
        {"service 165/001 in shift 06",
         e({servicos({servico("165", "001")}), campo(&TEstabelecimento::cod_turnat, "06")}),
         {}},
        {"national status 2 in the current competence", campo(&TEstabelecimento::kuve, "2033333"), {125}},
        {"the same deactivated",
         e({campo(&TEstabelecimento::kuve, "2033333"), campo(&TEstabelecimento::cd_motivo_desab, "01")}),
         {}},
        {"habilitation 2205 with group 2 incomplete",
         lista(&TEstabelecimento::habilitacoes, {habilitacao("2205")}),
         {40, 126}},
        {"habilitation 2208 with every group incomplete",
         lista(&TEstabelecimento::habilitacoes, {habilitacao("2208")}),
         {40, 127}},
        {"habilitation 2208 with group 10 complete",
         e({lista(&TEstabelecimento::habilitacoes, {habilitacao("2208")}),
            campo(&TEstabelecimento::unidade_id, kGrupoCompleto)}),
         {40}},
        {"habilitation 2209 with groups 3 and 4 incomplete",
         lista(&TEstabelecimento::habilitacoes, {habilitacao("2209")}),
         {40, 128}},
        {"habilitation 2211 with groups 2 and 3 incomplete",
         lista(&TEstabelecimento::habilitacoes, {habilitacao("2211")}),
         {40, 129}},
    };
    return c;
}

// Adds to the base fixture the rows that the cases look up in the database, and a helper to run
// the rule set on an establishment built in memory. The establishments under test are mostly not
// stored: the rules read their fields from the object and ask the database for bonds, lists and
// registers.
class AdvertenciasEstab : public Consist
{
protected:
    // Fills the lookup tables. Codes and ids in these rows are tied to the case table by value, so
    // a change on one side has to be made on the other.
    void SetUp() override
    {
        Consist::SetUp();
        // Parameters in order: unit, professional, occupation, public flag S or N, and kind of
        // bond. The last two decide rows 56, 61 and 108.
        const QString ins021 =
            "insert into lmorv021 (unidade_id, prof_id, cod_cbo, tp_puv_nao_puv, ind_vinc, "
            "statusmov, data_atu, usuario) values (?, ?, ?, ?, ?, '1', current_date, 'MORV')";
        // Gives a unit id and its register code a minimal stored row. Each of the three units
        // needs a code of its own.
        const QString ins004 =
            "insert into lmorv004 (unidade_id, kuve, nome_fanta, codmungest, statusmov) "
            "values (?, ?, 'CASO', '355030', '1')";
        // Stores the professional that the bonds below refer to by prof_id, with the CPF
        // alongside.
        const QString ins018 =
            "insert into lmorv018 (prof_id, cpf_prof, nome_prof, statusmov, data_atu, usuario) "
            "values (?, ?, 'MEMBRO', '1', current_date, 'MORV')";
        // Kind 010000 has to exist here for the bond of kComVinculo, which fires row 56. The
        // second statement is an upsert: if the base data already has occupation 515105 it is
        // updated, where a plain insert could clash.
        executa(
            {"insert into nmorv058 (cd_vinculacao, tp_vinculo, tp_subvinculo, ds_subvinculo, ind_vinc) "
             "values ('01', '00', '00', 'CASO', '010000')",
             "update or insert into nmorv026 (cod_cbo, descricao) values ('515105', 'AGENTE') matching (cod_cbo)"});
        // Statements and parameter sets pair up by position: three units, then two professionals.
        // They go in ahead of the next batch, whose bonds refer to them.
        executa({ins004, ins004, ins004, ins018, ins018}, {{kComVinculo, "2055501"},
                                                           {kComVinculoN, "2055502"},
                                                           {kGrupoCompleto, "2055503"},
                                                           {"0000011122233344", "11122233344"},
                                                           {"0000099988877766", "99988877766"}});
        // The parameter sets again pair up by position. The two empty sets stand for the second
        // and third statements, which take none, so that the four bond inserts get theirs; the
        // statements after the seventh need no set. In nmorv093 the third value is the group
        // number, and a habilitation of the 22xx series is complete when its groups are staffed.
        executa(
            {"insert into lmorv032 (unidade_id, codservico, cod_caract, cod_class, cnpjcpf, cod_endcompl, d_ambpuv, "
             "d_hosppuv, "
             "statusmov, data_atu, usuario) values (?, '131', '1', '001', '', '', '0', '0', '1', current_date, 'MORV')",
             "insert into nmorv096 (nu_cpf, co_municipio) values ('77766655544', '350950')",
             "insert into lmorv048 (cod_mun, kuve, cod_cbo, cpf_prof) values ('350950', '2011111', '225142', "
             "'99988877766')",
             ins021,
             ins021,
             ins021,
             ins021,
             "insert into lmorv049 (kuve, cmpt_final) values ('2066666', '999999')",
             "insert into nmorv067 (kuve) values ('2055555')",
             "insert into lmorv050 (kuve) values ('2044444')",
             "insert into lmorv057 (kuve, cod_mun, competencia, status_estab) values ('2033333', '355030', "
             "'201408', '2')",
             "update lmorv004 set cpf = '12345678909' where unidade_id = '3550302077777'",
             "insert into nmorv093 (cd_serv, cd_class, sequencial, cd_ativ) values ('135', '005', '2', '999001')",
             "insert into nmorv093 (cd_serv, cd_class, sequencial, cd_ativ) values ('135', '003', '9', '999002')",
             "insert into nmorv093 (cd_serv, cd_class, sequencial, cd_ativ) values ('135', '003', '10', '2251')",
             "insert into nmorv093 (cd_serv, cd_class, sequencial, cd_ativ) values ('135', '003', '10', '225125')",
             "insert into nmorv093 (cd_serv, cd_class, sequencial, cd_ativ) values ('135', '003', '11', '999003')",
             "insert into nmorv093 (cd_serv, cd_class, sequencial, cd_ativ) values ('135', '003', '12', '999004')",
             "insert into nmorv093 (cd_serv, cd_class, sequencial, cd_ativ) values ('135', '002', '3', '999005')",
             "insert into nmorv093 (cd_serv, cd_class, sequencial, cd_ativ) values ('135', '002', '4', '999006')",
             "insert into nmorv093 (cd_serv, cd_class, sequencial, cd_ativ) values ('135', '001', '2', '999007')",
             "insert into nmorv093 (cd_serv, cd_class, sequencial, cd_ativ) values ('135', '001', '3', '999008')"},
            {{V},
             {},
             {},
             {kComVinculo, "0000011122233344", "225125", "S", "010000"},
             {kComVinculoN, "0000011122233344", "225125", "N", "010101"},
             {kGrupoCompleto, "0000011122233344", "225125", "S", "010101"},
             {"3550302099999", "0000099988877766", "515105", "S", "010101"}});
        // Comes after all the inserts, so the rules run against the finished data. Tests that drop
        // a table do so in their own body, after this point.
        conecta();
    }

    // Runs the rule set as a single check (third argument 1, no gauge) and returns the numbers of
    // the rows that fired, in firing order. The warnings themselves are handed over through saida
    // when a test wants them.
    QList<int> roda(const TEstabelecimento& e, TArraytrmorv05* saida = nullptr)
    {
        TArraytrmorv05 lista;
        QList<int> linhas;
        // The last argument collects the row numbers. Codes would not do for the comparison, since
        // different rows may share a code and the cases need to know which row fired.
        RegrasAdvertenciaEstab(*ctx, e, 1, lista, nullptr, &linhas);
        if (saida)
            *saida = lista;
        return linhas;
    }
};

}  // namespace

// The account and agency cases mean something only if their check digits are what the names say.
// The last figure is the digit: 1234 takes 3 and 12345 takes 5, so the variants ending in 0 are
// wrong. A failure here explains failures of rows 44, 45, 51 and 52.
TEST_F(AdvertenciasEstab, TheBankDigitsOfTheCasesAreWhatTheyClaim)
{
    EXPECT_TRUE(ValidaAgenciaBB("12343"));
    EXPECT_FALSE(ValidaAgenciaBB("12340"));
    EXPECT_TRUE(ValidaContaBB("123455"));
    EXPECT_FALSE(ValidaContaBB("123450"));
}

// This is the ground for all other cases: if limpo() fired something, that row would turn up in
// every expected list.
TEST_F(AdvertenciasEstab, TheCleanEstablishmentIsWarnedOfNothing)
{
    TArraytrmorv05 lista;
    EXPECT_EQ(roda(limpo(), &lista), QList<int>{});
    EXPECT_FALSE(lista.tem_advertencias);
    // With no warning the list is not empty but holds one blank TTRMORV05. Code that goes through
    // advertencias must therefore test ocorrencia or tem_advertencias, not the size of the list.
    EXPECT_EQ(lista.advertencias, QList<TTRMORV05>{TTRMORV05{}});
}

// Checks each case for its exact rows and, across all cases, that the codes fired are the codes
// declared. The second part catches a code without a case as well as a fired code missing from the
// declared list.
TEST_F(AdvertenciasEstab, EveryCaseFiresItsRowsInOrderAndEveryCodeFires)
{
    QSet<QString> disparados;
    const auto& tabela = TabelaAdvertenciasEstab();
    for (const Caso& c : casos()) {
        // A fresh establishment for each case, so the changes of one do not leak into the next.
        TEstabelecimento e = limpo();
        c.muda(e);
        TArraytrmorv05 lista;
        const QList<int> linhas = roda(e, &lista);
        // The lists are compared with their order and repetitions, so moving a rule within the set
        // breaks this even when the same rows fire.
        EXPECT_EQ(linhas, c.disparam) << c.nome;
        EXPECT_EQ(lista.tem_advertencias, !linhas.isEmpty()) << c.nome;
        // The blank row of a case without warnings has no ocorrencia and is skipped; it would fail
        // the checks on module and status.
        for (const TTRMORV05& a : lista.advertencias)
            if (!a.ocorrencia.isEmpty()) {
                disparados << a.ocorrencia;
                EXPECT_EQ(a.nome_mod, "MOD_BAS") << c.nome;
                EXPECT_EQ(a.status, "1") << c.nome;
                // Compared with the case's own establishment and not with V, because some cases
                // switch to another unidade_id.
                EXPECT_EQ(a.unidade_id, e.unidade_id) << c.nome;
                EXPECT_TRUE(a.unidade_no.isEmpty()) << c.nome;
            }
    }
    // Kept in a variable because begin() and end() must come from the same list; two calls of the
    // function would return two separate lists.
    const QStringList codigos = CodigosAdvertenciaEstab();
    EXPECT_EQ(disparados, QSet<QString>(codigos.begin(), codigos.end()));
    // The set drops duplicates, so equal sizes mean that no code is declared twice.
    EXPECT_EQ(codigos.size(), QSet<QString>(codigos.begin(), codigos.end()).size());
    // Goes by the rows of the table and not by what fired: a row with a code absent from the
    // declared list is reported by its number.
    for (const RegraAdvertenciaEstab& r : tabela)
        EXPECT_TRUE(codigos.contains(QString::fromLatin1(r.codigo))) << r.numero;
}

// Checks the text a user sees. Four rows from different stages are fired together: 4 from the
// contracts, 10 from the services, then 42 and 69 at establishment level.
TEST_F(AdvertenciasEstab, LabelsAndIdentificationsFollowTheRow)
{
    TEstabelecimento e = limpo();
    e.cod_cep = "";
    // Type 15 without a clinical director fires row 69; the CPF is left empty here on purpose.
    e.tp_unid_id = "15";
    e.srv_especializados = {servico("103", "004")};
    e.contratos = {contrato(dias(30), servico("131", "002"))};
    TArraytrmorv05 lista;
    roda(e, &lista);
    QStringList r;
    for (const TTRMORV05& a : lista.advertencias)
        r << a.ocorrencia + "|" + a.campo + "|" + a.identifica;
    // The order is that of the walks, contracts before services, although the services are set
    // first above. The second field of 0362 is the postal code itself, hence empty here and
    // 01305000 for the fixture's establishment.
    EXPECT_EQ(r, (QStringList{"0469|Contrato|Contrato:C1Serv:131", "0974|Serviços|SERV:103 CLASS:004",
                              "0362||CONSULTORIO LIMPO", "0584|Estabelecimentos|Estabelecimentos "}));
}

TEST_F(AdvertenciasEstab, ALookupThatCannotRunEndsTheRuleSetWithWhatItFound)
{
    // The contract-services table gone: rule 16's lookup fails, and the
    // rules after it (the postal code here) do not run.
    executa({"drop table lmorv067"});
    TEstabelecimento e = limpo();
    // Row 2 is decided before any walk, so it is already in the result when the lookup fails. It
    // shows that warnings found up to then are kept.
    e.num_alvara = "";
    // Would fire row 42 if the rule set went on; its absence proves the stop.
    e.cod_cep = "";
    // A public service together with public care and a contract leads to rule 16, whose lookup
    // needs the dropped table.
    e.srv_especializados = {servico("131", "001", "1")};
    e.atendimentos = {atendimento("02", "01")};
    e.contratos = {contrato(dias(30), servico("131", "001"))};
    TArraytrmorv05 lista;
    EXPECT_EQ(roda(e, &lista), QList<int>{2});
    EXPECT_TRUE(lista.tem_advertencias);
    // One message and no more: the failure is reported once, and no later lookup adds another. It
    // has to be an assertion that stops, because first() needs an element.
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens.first().contains("lmorv067")) << mensagens.first().toStdString();
}

// Runs the rules on a stored establishment with all its child rows, so it also covers the loading:
// a field the library fills differently changes the warnings. A change in the fixture data has to
// be followed in the list below.
TEST_F(AdvertenciasEstab, TheFixtureEstablishmentAsTheLibraryLoadsIt)
{
    const TEstabelecimento e = ctx->dados().CarregaEstabelecimentoId(fixtures::kUnidadeId);
    // Stops at once if nothing was loaded; the long comparison below would otherwise fail for a
    // reason that is hard to see.
    ASSERT_EQ(e.unidade_id, fixtures::kUnidadeId);
    TArraytrmorv05 lista;
    // Called directly and not through roda(), which also covers the call with the gauge and the
    // row numbers left at their defaults.
    RegrasAdvertenciaEstab(*ctx, e, 1, lista);
    QStringList r;
    for (const TTRMORV05& a : lista.advertencias)
        r << a.ocorrencia + "|" + a.campo + "|" + a.identifica;
    // The name has quotation marks, an apostrophe and accents, and must reach the identification
    // text unchanged.
    const QString n = "Clínica \"São José\" D'Ávila";
    // 0509 comes three times, once for each cooperative, so repeated codes are kept as separate
    // warnings and not merged.
    EXPECT_EQ(r, (QStringList{
                     "0469|Contrato|Contrato:Aditivo EstadualServ:131",
                     "0509|Cooperativa|KUVE Coop:1234567CBO Coop:225125",
                     "0509|Cooperativa|KUVE Coop:7654321CBO Coop:223505",
                     "0509|Cooperativa|KUVE Coop:987654CBO Coop:223505",
                     "0879|Residência|" + n,
                     "0880|Residência|" + n,
                     "0425|Falta Equip. Equipo|114-SAÚDE BUCAL",
                     "1058|Gestão Metas|55666777000188",
                     "0009|Banco|" + n,
                     "0010|Banco|" + n,
                     "0077|Mantenedora|" + n,
                     "0078|Mantenedora|" + n,
                     "0361|Mantenedoras|" + n,
                     "0362|01305000|" + n,
                     "0571|Estabelecimento|" + n,
                     "0303|Estabelecimento|" + n,
                     "0858|Serviço Esp|" + n,
                     "0863|Estabelecimentos|" + n,
                 }))
        << r.join("\n").toStdString();
    for (const TTRMORV05& a : lista.advertencias)
        EXPECT_EQ(a.unidade_id, fixtures::kUnidadeId);
}

// Three questions, two of them the same: the first and the third run a statement, the second is
// answered from the cache. A negative answer counts as executed like a positive one.
TEST_F(AdvertenciasEstab, ALookupAskedAgainInOnePassComesFromTheCache)
{
    // The cache belongs to this object, so a new one starts with both counters at zero.
    ConsultasAdvertencia c(*ctx);
    EXPECT_TRUE(c.EstabelecimentoDoCodigo(fixtures::kKuve));
    EXPECT_TRUE(c.EstabelecimentoDoCodigo(fixtures::kKuve));
    EXPECT_FALSE(c.EstabelecimentoDoCodigo("7777777"));
    EXPECT_EQ(c.executadas(), 2);
    EXPECT_EQ(c.doCache(), 1);
}

TEST_F(AdvertenciasEstab, TheRuleSetWritesNothing)
{
    // Id and status are joined into one string per row, so an added or removed unit shows up as
    // well as a changed status.
    const QStringList antes = consulta("select unidade_id || statusmov from lmorv004 order by 1");
    TEstabelecimento e = limpo();
    // Makes row 69 fire, so the check covers a run that does produce a warning.
    e.tp_unid_id = "15";
    roda(e);
    EXPECT_EQ(consulta("select unidade_id || statusmov from lmorv004 order by 1"), antes);
    // The warnings are returned in the list and not stored: trmorv05 stays empty after the run.
    EXPECT_EQ(coluna("select count(*) from trmorv05"), "0");
}

// The third argument 0 selects the batch pass, in which the rule set moves the gauge it is given.
// The establishment has one level, three services and one account, so each walk leaves a
// recognisable number of steps.
TEST_F(AdvertenciasEstab, InABatchPassTheLoopGaugeFollowsTheWalks)
{
    TEstabelecimento e = limpo();
    e.gestoes = {gestao("02", "2")};
    e.srv_especializados = {servico("131", "001"), servico("131", "002"), servico("131", "004")};
    e.contas_correntes = {conta("104", "1", "2")};
    Medidor m;
    TArraytrmorv05 lista;
    RegrasAdvertenciaEstab(*ctx, e, 0, lista, &m);
    // levels, contracts, cooperatives, equipment, provided care, services (its
    // maximum the last index), bank accounts
    EXPECT_EQ(m.passos,
              (QStringList{"pos0", "+", "pos0", "pos0", "pos0", "pos0", "pos0", "max2", "+", "+", "+", "pos0", "+"}));
    // The same establishment with argument 1: the gauge is passed but must not be touched, so it
    // is the argument and not the pointer that decides.
    Medidor sozinho;
    RegrasAdvertenciaEstab(*ctx, e, 1, lista, &sozinho);
    EXPECT_TRUE(sozinho.passos.isEmpty());
}

TEST_F(AdvertenciasEstab, ALookupThatCountsAsEmptyLetsTheRuleSetGoOn)
{
    // The national TCEP list gone: rule 57 shows its statement, does not
    // warn, and the rules after it still run.
    executa({"drop table nmorv067"});
    TEstabelecimento e = limpo();
    // SetUp lists this code in nmorv067, so with the table in place row 57 would fire.
    e.kuve = "2055555";
    // Row 111 comes after 57 and needs just this type, so it shows that the rule set went on past
    // the lookup that failed.
    e.tp_unid_id = "64";
    e.CpfDiretorClinico = "52998224725";
    // Row 57 is absent because the failed lookup counts as "not in the list". Compare the
    // contract-services lookup, where a failure ends the whole set.
    EXPECT_EQ(roda(e), (QList<int>{111}));
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens.first().contains("nmorv067")) << mensagens.first().toStdString();
}
