// The closing rules from the duplicates to the qualified professional of
// each own service: a table of cases (the establishment in memory, a few
// register and national rows in the base, the closing findings expected in
// order), every code of the list fired by some row, near rows at the
// boundaries; the rules that walk the base (mobile dental unit, qualified
// professionals) with their own small fixtures.
#include "consist_fixture.h"
#include "regras_estab_casos.h"
#include "regras_familia.h"

#include "consistency/funcoes_consist.h"
#include "consistency/rules/codigos_regras.h"
#include "consistency/rules/regras_estabelecimento.h"
#include "foundation/dm_consultas.h"
#include "platform/db/db_error.h"

using namespace consiste;
using namespace regrastest;

namespace {

// These labels are part of the expected findings, which are compared as whole strings, so accents,
// dots and trailing spaces count. The secretariat cases show it: some codes carry "Mód. Básico"
// and others "Mód Básico" without the dot, and the second is written out in place because MB would
// not match.
const QString E = "Estabelecimento";
const QString Es = "Estabelecimentos";
const QString SE = "Serviço Esp";
const QString Sv = "Serviços";
const QString R = "Residência";
const QString MB = "Mód. Básico";

// Builds the text of one expected finding through f, with the establishment label when none is
// given. The code comes first, followed by a bar, which is what the filter on "0080|" in the
// qualified-professional test relies on.
QString e(const QString& codigo, const QString& rotulo = E)
{
    return f(codigo, rotulo, N);
}

// Two active establishments share DUPLO; SIMPLES has one active and one deactivated.
const QString DUPLO = "44555666000177";
const QString SIMPLES = "55666777000188";
// The list's column holds eleven characters: a CNPJ of fourteen is never
// listed, so the case lists a shorter number under the establishment's CNPJ.
const QString IRREGULAR = "33444555000";
// linhasFechamento puts this number in nmorv073, so a case makes its establishment a notifying one
// just by taking it as kuve. The seed number goes through kuveValido because the cases need a
// well-formed code.
const QString NOTIFICA = kuveValido("740000");
// Establishments whose bonds the cases name.
const QString INDIGENA = "3550300000073";
// The two medical establishments differ in their bonds: MEDICO1 has a single professional in
// 225124, while MEDICO2 has two, one of whom also holds 223710. The 168/002 cases depend on
// exactly that difference, so a bond added to MEDICO1 would change their findings.
const QString MEDICO1 = "3550300000074";
const QString MEDICO2 = "3550300000075";
// Must stay without bonds. No row added here names it, and the two cases that use it expect 0284.
const QString VAZIA = fixtures::kUnidadeIdVazia;

// A bond, with the establishment, professional and occupation rows it names.
QStringList vinculo(const QString& u, const QString& prof, const QString& cbo, const QString& horas = "0")
{
    // The named rows are written with "update or insert", so several bonds can share an
    // establishment, a professional or an occupation, and columns not listed, such as a CNPJ set
    // earlier, are left alone. They come before the bond that refers to them. The bond itself is a
    // plain insert. The hours are spliced in without quotes and so must be numeric text.
    return {"update or insert into lmorv004 (unidade_id, nome_fanta) values ('" + u + "', 'X') matching (unidade_id)",
            "update or insert into lmorv018 (prof_id, nome_prof) values ('" + prof + "', 'X') matching (prof_id)",
            "update or insert into nmorv026 (cod_cbo, descricao) values ('" + cbo + "', 'X') matching (cod_cbo)",
            "insert into lmorv021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_puv_nao_puv, cg_horaamb) values ('" + u +
                "', '" + prof + "', '" + cbo + "', '010101', 'S', " + horas + ")"};
}

// Rows laid over the fixture's own base before each test of the class, through its constructor.
// The tables of cases and the dedicated tests share them, so a row added for one case can make a
// rule fire, or fall silent, in another.
QStringList linhasFechamento()
{
    QStringList l = {
        // The manager of this base is the establishment's state; the fixture
        // establishment's code has a final competence after the open one.
        "update morvgest set cod_mun = '355030'",
        "insert into lmorv049 (kuve, cmpt_inicial, cmpt_final) values ('" + K + "', '201201', '201412')",
        "insert into lmorv004 (unidade_id, nome_fanta, cnpj) values ('3550300000071', 'D1', '" + DUPLO + "')",
        "insert into lmorv004 (unidade_id, nome_fanta, cnpj) values ('3550300000072', 'D2', '" + DUPLO + "')",
        "insert into lmorv004 (unidade_id, nome_fanta, cnpj) values ('3550300000081', 'S1', '" + SIMPLES + "')",
        "insert into lmorv004 (unidade_id, nome_fanta, cnpj, cd_motivo_desab) values ('3550300000082', 'S2', '" +
            SIMPLES + "', '01')",
        "insert into nmorv064 (cpf) values ('" + IRREGULAR + "')",
        "insert into nmorv064 (cpf) values ('52998224725')",
        "insert into nmorv073 (kuve) values ('" + NOTIFICA + "')",
        "insert into nmorv072 (cod_mun) values ('350950')",
        // Health funds: two municipal ones in 350950, two state ones in 33.
        "insert into lmorv005 (cnpj_mant, cod_mun, st_fms_fes) values ('01000000000101', '350950', 'M')",
        "insert into lmorv005 (cnpj_mant, cod_mun, st_fms_fes) values ('01000000000102', '350950', 'M')",
        "insert into lmorv005 (cnpj_mant, cod_mun, st_fms_fes) values ('01000000000103', '330455', 'E')",
        "insert into lmorv005 (cnpj_mant, cod_mun, st_fms_fes) values ('01000000000104', '330010', 'E')",
        "insert into lmorv005 (cnpj_mant, cod_mun, st_fms_fes) values ('01000000000105', '351000', 'M')",
    };
    // INDIGENA gets four bonds in three occupations, 225125 being held by two professionals, yet
    // its type 72 case expects two findings. Findings there follow neither the number of bonds nor
    // the number of distinct occupations, so changing these rows means working that case out
    // again.
    l << vinculo(INDIGENA, "0000000000000001", "515105") << vinculo(INDIGENA, "0000000000000001", "322245")
      << vinculo(INDIGENA, "0000000000000002", "225125") << vinculo(INDIGENA, "0000011144477735", "225125")
      << vinculo(MEDICO1, "0000000000000003", "225124") << vinculo(MEDICO2, "0000000000000003", "225124")
      << vinculo(MEDICO2, "0000000000000004", "225124") << vinculo(MEDICO2, "0000000000000004", "223710");
    return l;
}

// A 10-digit team code beginning with the nine digits whose check digit is wrong.
QString comDigitoErrado(const QString& nove)
{
    // Takes the first digit the validator rejects instead of fixing one: if 0 happens to be the
    // right check digit for these nine, the loop goes on to 1. The result therefore stays wrong
    // whatever nine digits are passed.
    for (int d = 0; d <= 9; ++d)
        if (!ValidaDigito10(nove + QString::number(d)))
            return nove + QString::number(d);
    // Reached just when the validator accepts all ten digits, in which case the caller gets an
    // empty code.
    return {};
}

// An establishment no closing rule finds anything in.
TEstabelecimento limpo()
{
    // Starts from the fixture's establishment and removes or fills what these rules look at. The
    // first case, which changes nothing and expects nothing, guards this state: if a rule began to
    // fire here, its finding would turn up in the other cases too.
    TEstabelecimento x = base();
    // Waste, level of care and care provided are set by the cases that need them.
    x.nivel_dep = "2";
    x.rejeitos.clear();
    x.gestoes.clear();
    x.atendimentos.clear();
    // Filled in because a blank legal nature on a legal person raises 0849, as a case further down
    // shows.
    x.co_natureza_jur = "2062";
    // Any value but "05" would do for the teaching rules: with "05" the final competence of the
    // kuve is examined and 0203 or 0239 may follow.
    x.cod_ativ = "04";
    // Kept by no maintainer: the maintainer cases add their own.
    x.cnpj_mant.clear();
    // The CNPJ and the record are cleared together because the rules treat them as a pair. A CNPJ
    // without a record raises 0281, while a record without the CNPJ is not examined at all.
    x.mantenedoras.clear();
    return x;
}

// An in-memory team of the fixture's establishment, active unless told otherwise. It leaves
// co_equipe unset; the one case that needs a team code writes it afterwards.
TEquipe equipe(const QString& tipo, bool ativa = true)
{
    // The counter lives for the whole run, so two teams in one case never share a key: the first
    // call gives "00000001", the next "00000002". The number a case receives depends on what ran
    // before it, so no expectation may rest on it.
    static int seq = 0;
    TEquipe t;
    t.cod_mun = "355030";
    t.cod_area = "0009";
    t.seq_equipe = QString("%1").arg(++seq, 8, 10, QChar('0'));
    t.unidade_id = U;
    t.tp_equipe = tipo;
    t.nm_referencia = "EQUIPE " + tipo;
    t.dt_ativacao = "01/01/2013";
    t.tp_pop_assist_geral = "1";
    // A team counts as deactivated through this text alone. The type 40 case with a deactivated
    // team 02 relies on it to avoid 0569.
    if (!ativa)
        t.ds_tipo_desativ = "DESATIVADA";
    return t;
}

// A maintainer with nothing missing, so that a case blanks or changes just what it tests. Bank 237
// draws no digit finding, while the 001 and 104 cases do check digits. For bank 001 the right
// values agree with the usual modulus 11: branch 1234 weighted 5, 4, 3, 2 gives 30, the remainder
// is 8, and 11 - 8 is the final 3 of "12343"; account 12345 gives 50, remainder 6, hence the 5 of
// "123455".
TMantenedora mantenedora(const QString& banco = "237", const QString& agencia = "1234", const QString& conta = "5678")
{
    TMantenedora m;
    m.cnpj_mant = "11222333000181";
    m.cod_banco = banco;
    m.num_agenc = agencia;
    m.conta_cc = conta;
    m.r_social = "MANTENEDORA";
    m.ir = "1";
    m.logradouro = "RUA A";
    m.bairro = "CENTRO";
    m.cod_cep = "01310100";
    m.cod_Mun = "355030";
    m.co_natureza_jur = "2062";
    return m;
}

// Sets the CNPJ and the record in one step, since a case that set just one would test something
// else. The record is copied into the list, so changes to m must be made before this call.
TEstabelecimento& mantida(TEstabelecimento& x, const TMantenedora& m)
{
    x.cnpj_mant = m.cnpj_mant;
    x.mantenedoras = {m};
    return x;
}

// Bank and branch repeat the defaults of mantenedora, which leaves the account number as the one
// thing that decides whether both accounts are the same.
TContaCorrente conta(const QString& numero)
{
    TContaCorrente c;
    c.cod_banco = "237";
    c.num_agenc = "1234";
    c.conta_cc = numero;
    return c;
}

// One management level. The first argument is "1" for ambulatory and "2" for hospital care; the
// second is "1" for state and "2" for municipal management, as the 76/001 cases use it.
TGestao nivel(const QString& ambHosp, const QString& estmun = "1")
{
    TGestao g = gestao("01", estmun);
    g.tpAmbHosp = ambHosp;
    return g;
}

// Equipment is recognised by code and type together, so both are given. Use defaults to "1"; with
// "0" the item exists but is not in use, and the prison case shows that a rule then treats it as
// missing.
TEquipamento equipTipo(const QString& cod, const QString& tipo, const QString& uso = "1", const QString& puv = "")
{
    TEquipamento q = equipamento(cod, "1", uso);
    q.codTpEquip = tipo;
    q.ind_puv = puv;
    return q;
}

// Takes the service by value, so it can wrap the result of servico directly and hand back the
// altered copy. An ambPuv of "0" means not offered, and a caract of "3" stands for a third party's
// service in the 149/015 cases.
TSrvEspecializado com(TSrvEspecializado s, const QString& ambPuv, const QString& caract = "1")
{
    s.d_ambpuv = ambPuv;
    s.cod_caract = caract;
    return s;
}

TResidenciaTerapeutica residenciaAtiva(const QString& tipo) { return residencia("1", tipo); }

TInstFisAssist inst(const QString& c) { return instalacao(c, "1"); }

// ---- the cases, part by part -----------------------------------------------------------------------

QList<Caso> casosIdentidadeEPessoal()
{
    // Each row gives a name, the change made to a fresh clean establishment, and the findings
    // expected in the order the rules produce them. Rows come in near pairs: one that fires and
    // one, differing in as little as possible, that does not.
    return {
        {"limpo", [](auto&) {}, {}},
        {"CNPJ de dois ativos", [](auto& x) { x.cnpj = DUPLO; }, {e("0018", "Est. Duplos")}},
        {"CNPJ de um ativo e um desativado", [](auto& x) { x.cnpj = SIMPLES; }, {}},
        {"gestor de outro estado", [](auto& x) { x.codmungest = "330455"; }, {e("0074", "Gestor")}},
        {"gestor do mesmo estado", [](auto& x) { x.codmungest = "359999"; }, {}},
        {"dependente sem mantenedora", [](auto& x) { x.nivel_dep = "3"; }, {e("0124")}},
        // A blank shift is also a blank mandatory field of the first closing rules.
        {"secretaria vazia",
         [](auto& x) {
             // With level, care and shift all absent the base-module findings come together. The
             // expected order puts 0288 after 0291, since findings follow the order in which the
             // rules run and not the numbers of their codes.
             x.tp_unid_id = "68";
             x.cod_turnat = "";
         },
         {e("0123", "Turno de Atendimento "), e("0286", MB), e("0289", "Mód Básico"), e("0291", "Mód Básico"),
          e("0288", MB)}},
        {"secretaria de subtipo 003 fora da esfera 03",
         [](auto& x) {
             // Shift, level and care are filled in here, so the findings of the empty secretariat
             // disappear and what is left is 0292, 0295 and 0296.
             x.tp_unid_id = "68";
             x.subtipos = {subtipo("68", "003")};
             x.cod_turnat = "06";
             x.gestoes = {nivel("1")};
             x.atendimentos = {atendimento("02", "02")};
             x.srv_especializados = {servico("104", "001")};
             x.inst_fisicas = {inst("01")};
         },
         {e("0292", "Conjunto"), e("0295"), e("0296")}},
        {"secretaria hospitalar de subtipo 001 com serviço fora do conjunto",
         [](auto& x) {
             // The sphere is now 03, so 0292 is gone, while the hospital level and inpatient care
             // bring back 0287, 0291 and 0288. Service 104/001 appears in this row and in the
             // previous one, and 0296 is expected in both.
             x.tp_unid_id = "68";
             x.cod_esfadm = "03";
             x.subtipos = {subtipo("68", "001")};
             x.cod_turnat = "06";
             x.gestoes = {nivel("2")};
             x.atendimentos = {atendimento("01", "01")};
             x.srv_especializados = {servico("104", "001"), servico("131", "001")};
         },
         {e("0287", "Mód Conjunto"), e("0291", "Mód Básico"), e("0288", MB), e("0296")}},
        {"secretaria com dois subtipos",
         [](auto& x) {
             x.tp_unid_id = "68";
             x.subtipos = {subtipo("68", "003"), subtipo("68", "004")};
             x.cod_turnat = "06";
             x.gestoes = {nivel("1")};
             x.atendimentos = {atendimento("02", "01")};
             // Care under agreement "01" asks for this flag in the fixture's sphere, 04 by the
             // names of the cases; without it 0919 would join the list. Cases in spheres 02 and 03
             // go without the flag and stay quiet.
             x.st_contrato_puv = "S";
         },
         {e("0286", MB)}},
        {"secretaria de subtipo 001 na esfera 02",
         [](auto& x) {
             x.tp_unid_id = "68";
             x.cod_esfadm = "02";
             x.subtipos = {subtipo("68", "001")};
             x.cod_turnat = "06";
             x.gestoes = {nivel("1")};
             x.atendimentos = {atendimento("02", "01")};
         },
         {}},
        {"leitos PUV sem internação PUV", [](auto& x) { x.leitos = {leito("99", "1", "5", "2")}; }, {e("0133")}},
        {"leitos PUV com internação PUV e sem contrato informado",
         [](auto& x) {
             // The last argument is the number of PUV beds, here 2 out of 5. Any such bed calls
             // for inpatient care under agreement "01", or 0133 fires; the care added below
             // answers that and leaves the missing contract flag, 0919.
             x.leitos = {leito("99", "1", "5", "2")};
             x.atendimentos = {atendimento("01", "01")};
         },
         {e("0919", Es)}},
        {"125/002 com retenção 15",
         [](auto& x) {
             x.reten_trib = "15";
             x.srv_especializados = {servico("125", "002")};
         },
         {e("0154")}},
        {"125/001 sem retenção 10",
         [](auto& x) {
             x.reten_trib = "11";
             x.srv_especializados = {servico("125", "001")};
         },
         {e("0156")}},
        {"125/001, 125/002 e 125/004 com retenção 10",
         [](auto& x) {
             // Retention 10 suits all three classifications at once. The neighbouring rows show
             // the failures one by one: 15 is refused for 125/002, 11 for 125/001, and 125/004 and
             // 125/005 complain when nothing suitable is set.
             x.reten_trib = "10";
             x.srv_especializados = {servico("125", "001"), servico("125", "002"), servico("125", "004")};
         },
         {}},
        {"125/004 e 125/005 sem retenção",
         [](auto& x) { x.srv_especializados = {servico("125", "004"), servico("125", "005")}; },
         {e("0337"), e("0339")}},
        {"CPF em tipo 05",
         [](auto& x) {
             // The same CPF is refused in type 05 and accepted in 39/003, which shows that 0470
             // depends on the type and subtype and not on the number.
             x.tp_unid_id = "05";
             x.cpf = "11144477735";
         },
         {e("0470")}},
        {"CPF em tipo 39/003",
         [](auto& x) {
             x.tp_unid_id = "39";
             x.subtipos = {subtipo("39", "003")};
             x.cpf = "11144477735";
         },
         {}},
        {"CPF fora da esfera 04",
         [](auto& x) {
             x.cod_esfadm = "01";
             x.cpf = "11144477735";
         },
         {e("0506", "TP-22")}},
        {"sem conta com convênio PUV no nível 1",
         [](auto& x) {
             // Dependence level 1 with agreement "01" needs a bank account: without one 0014
             // fires. The next row adds the account and the contract flag, which clear 0014 and
             // 0919 in turn.
             x.nivel_dep = "1";
             x.atendimentos = {atendimento("02", "01")};
         },
         {e("0014", "Vínculo"), e("0919", Es)}},
        {"com conta, convênio PUV no nível 1",
         [](auto& x) {
             x.nivel_dep = "1";
             x.st_contrato_puv = "S";
             x.contas_correntes = {conta("123")};
             x.atendimentos = {atendimento("02", "01")};
         },
         {}},
        {"farmácia sem atendimento 05",
         [](auto& x) {
             x.tp_unid_id = "43";
             // Retention 10 keeps the retention rules for 125/002 and 125/005 quiet, so what
             // remains is the pharmacy's missing care.
             x.reten_trib = "10";
             x.srv_especializados = {servico("125", "002"), servico("125", "005")};
         },
         {e("0160", "TP-43"), e("0161", "TP-43")}},
        {"farmácia com atendimentos 05",
         [](auto& x) {
             x.tp_unid_id = "43";
             x.reten_trib = "10";
             x.st_contrato_puv = "S";
             x.srv_especializados = {servico("125", "002"), servico("125", "005")};
             // Care 05 is given under both agreements, because together they clear 0160 and 0161.
             // The "01" among them also makes the contract flag necessary.
             x.atendimentos = {atendimento("05", "02"), atendimento("05", "01")};
         },
         {}},
        {"147/002 na esfera 04", [](auto& x) { x.srv_especializados = {servico("147", "002")}; },
         {e("0429", Es), e("0943", "Equipe")}},
        {"147/002 fora da esfera 04 com regra 7111",
         [](auto& x) {
             // Sphere and contract rule change together here and clear both findings of the
             // previous row. The 147/004 rows further down change just the rule, and show that
             // 7111 by itself is enough to remove 0943.
             x.cod_esfadm = "01";
             x.regras_contratuais = {regra("7111")};
             x.srv_especializados = {servico("147", "002")};
         },
         {}},
        {"serviço sem classificação", [](auto& x) { x.srv_especializados = {servico("131", "000")}; }, {e("0537", Es)}},
        {"142 próprio sem equipamento", [](auto& x) { x.srv_especializados = {servico("142", "001")}; },
         {e("0548", Sv)}},
        {"142 próprio com equipamento 31 em uso",
         [](auto& x) {
             x.srv_especializados = {servico("142", "001")};
             x.equipamentos = {equipTipo("31", "1")};
         },
         {}},
        {"cooperativa com tudo errado",
         [](auto& x) {
             // One assignment for each prohibition on a cooperative, plus the shared CNPJ. No
             // management level is set: limpo cleared them, and that is what raises 0141 here.
             x.tp_unid_id = "60";
             x.reten_trib = "15";
             x.cod_esfadm = "01";
             x.pfpj_ind = "1";
             x.cnpj = DUPLO;
             x.srv_especializados = {servico("131", "001")};
             x.srv_apoio = {apoio("01")};
             // An empty committee is enough, as its presence is what counts and not its contents.
             x.comissoes = {TComissao{}};
         },
         {e("0018", "Est. Duplos"), e("0141"), e("0147"), e("0148"), e("0149"), e("0150"), e("0158", Es), e("0151"),
          e("0152")}},
        {"cooperativa hospitalar de nível único", [](auto& x) {
             x.tp_unid_id = "60";
             x.gestoes = {nivel("2")};
         }, {}},
        {"cooperativa com dois níveis", [](auto& x) {
             x.tp_unid_id = "60";
             // 0141 asks for exactly one level. None fires it in the case with everything wrong,
             // one passes in the row above, and two fire it again even though they are identical.
             x.gestoes = {nivel("2"), nivel("2")};
         }, {e("0141")}},
        {"sem vínculos", [](auto& x) { x.unidade_id = VAZIA; }, {e("0284", Es)}},
        {"sem vínculos de tipo 72",
         [](auto& x) {
             // Without bonds type 72 gives 0284 and nothing else, so the occupation check behind
             // 0560 has nothing to report when there is nobody to look at.
             x.unidade_id = VAZIA;
             x.tp_unid_id = "72";
         },
         {e("0284", Es)}},
        {"tipo 72 com duas ocupações da lista",
         [](auto& x) {
             x.unidade_id = INDIGENA;
             x.tp_unid_id = "72";
         },
         {e("0560", Es), e("0560", Es)}},
        {"diretor com vínculo", [](auto& x) { x.CpfDiretorClinico = fixtures::kCpfA; }, {}},
        {"diretor vinculado só a outro estabelecimento", [](auto& x) { x.CpfDiretorClinico = fixtures::kCpfB; },
         {e("0180")}},
        {"ensino sem competência final",
         [](auto& x) {
             // The three teaching cases take kuve codes whose competence rows come from the
             // fixture: 7100003 has no final competence, 7100001 one already past and 7100002 one
             // still in force. Missing and expired are told apart, 0203 against 0239. Activity
             // "05" switches the check on, since the same 7100003 passes with the "04" of limpo.
             x.kuve = "7100003";
             x.cod_ativ = "05";
         },
         {e("0203")}},
        {"ensino com competência final vencida",
         [](auto& x) {
             x.kuve = "7100001";
             x.cod_ativ = "05";
         },
         {e("0239")}},
        {"ensino com competência final vigente",
         [](auto& x) {
             x.kuve = "7100002";
             x.cod_ativ = "05";
         },
         {}},
        {"fora do ensino sem competência final", [](auto& x) { x.kuve = "7100003"; }, {}},
        {"penitenciário em tipo 22", [](auto& x) { x.srv_especializados = {servico("100", "091")}; },
         {e("0169", "Serviço Especializado"), e("0170", "Serviço especializado"),
          e("0171", "Serviço especializado")}},
        {"penitenciário B em tipo 01",
         [](auto& x) {
             // Read against its neighbours, this row separates the three prison codes. With
             // installations and equipment in place just the type is refused, 0169; the bare case
             // before it adds 0170 for the installations and 0171 for the equipment.
             x.tp_unid_id = "01";
             x.srv_especializados = {servico("100", "003")};
             x.inst_fisicas = {inst("15"), inst("23")};
             x.equipamentos = {equipTipo("70", "7")};
         },
         {e("0169", "Serviço Especializado")}},
        {"penitenciário completo em tipo 05",
         [](auto& x) {
             x.tp_unid_id = "05";
             x.srv_especializados = {servico("100", "003")};
             x.inst_fisicas = {inst("15"), inst("23")};
             // Use "0" in place of the default leaves the equipment registered but idle, and that
             // is enough for 0171 although type and installations are in order.
             x.equipamentos = {equipTipo("70", "7", "0")};
         },
         {e("0171", "Serviço especializado")}},
    };
}

QList<Caso> casosMantenedora()
{
    // Not the label for every maintainer finding: some carry the establishment's, and the
    // blank-field ones end in a space, so those are written out.
    const QString M = "Mantenedora";
    return {
        {"mantenedora completa", [](auto& x) { mantida(x, mantenedora()); }, {}},
        {"mantenedora sem registro",
         [](auto& x) {
             // Level 3 with a CNPJ no longer raises 0124, which is about the CNPJ being absent.
             // The missing record is reported instead.
             x.cnpj_mant = "11222333000181";
             x.nivel_dep = "3";
         },
         {e("0281", M)}},
        {"conta igual à da mantenedora",
         [](auto& x) {
             // "123" and "000123" must count as the same account: leading zeros are ignored in the
             // comparison. The next row changes the last digit to 4 and nothing fires.
             mantida(x, mantenedora("237", "1234", "123"));
             x.contas_correntes = {conta("000123")};
         },
         {e("0076")}},
        {"conta diferente da mantenedora",
         [](auto& x) {
             mantida(x, mantenedora("237", "1234", "124"));
             x.contas_correntes = {conta("000123")};
         },
         {}},
        {"banco 001 com dígitos errados", [](auto& x) { mantida(x, mantenedora("001", "12344", "123456")); },
         {e("0077", M), e("0078", M)}},
        {"banco 001 com dígitos certos", [](auto& x) { mantida(x, mantenedora("001", "12343", "123455")); }, {}},
        {"banco 001 sem conta", [](auto& x) { mantida(x, mantenedora("001", "12343", "")); }, {e("0079", M)}},
        {"banco 104 com conta errada", [](auto& x) { mantida(x, mantenedora("104", "0001", "000012345")); },
         {e("0077", M)}},
        {"banco 104 com conta certa", [](auto& x) { mantida(x, mantenedora("104", "0001", "000012347")); }, {}},
        // The fixture establishment of this maintainer serves under agreement "01".
        {"sem dados bancários, com convênio 01", [](auto& x) { mantida(x, mantenedora("", "", "")); },
         {e("0079", M)}},
        {"sem dados bancários, sem convênio 01",
         [](auto& x) {
             // The bank data are as blank as in the row above. Just the CNPJ differs, so no
             // fixture establishment ties this maintainer to agreement "01" and 0079 is not
             // raised.
             TMantenedora m = mantenedora("", "", "");
             m.cnpj_mant = "99888777000166";
             mantida(x, m);
         },
         {}},
        {"endereço e natureza em branco",
         [](auto& x) {
             TMantenedora m = mantenedora();
             // A single space and not an empty string, to hold the rules to treating both as
             // blank. The chained assignment gives all six fields the same value, and six findings
             // follow, the legal nature having its own code.
             m.bairro = m.cod_cep = m.ir = m.logradouro = m.r_social = m.co_natureza_jur = " ";
             mantida(x, m);
         },
         {e("0123", "Bairro Mantenedora "), e("0123", "CEP Mantenedora "), e("0123", "IR Mantenedora "),
          e("0123", "Logradouro Mantenedora "), e("0123", "Razão Social Mantenedora "), e("0848", "Mantenedora ")}},
        {"fundo municipal fora da esfera 03, sem CNPJ do fundo",
         [](auto& x) {
             TMantenedora m = mantenedora();
             // Marking the maintainer as a municipal fund brings two demands: sphere 03, or 0586,
             // and a fund CNPJ, or 0588. Neither is met here.
             m.st_fms_fes = "M";
             mantida(x, m);
         },
         {e("0586"), e("0588")}},
        {"fundo municipal repetido no município",
         [](auto& x) {
             TMantenedora m = mantenedora();
             m.st_fms_fes = "M";
             m.nu_cnpj_fms_fes = "11222333000181";
             // linhasFechamento registers two municipal funds in this municipality, which makes it
             // a repeated one.
             m.cod_Mun = "350950";
             mantida(x, m);
             x.cod_esfadm = "03";
         },
         {e("0590", M)}},
        {"fundo municipal único no município",
         [](auto& x) {
             TMantenedora m = mantenedora();
             m.st_fms_fes = "M";
             m.nu_cnpj_fms_fes = "11222333000181";
             // The base holds one municipal fund for 351000, and a single row is not a repetition.
             // The limit lies between this case and the two rows of 350950.
             m.cod_Mun = "351000";
             mantida(x, m);
             x.cod_esfadm = "03";
         },
         {}},
        {"fundo estadual repetido no estado, CNPJ inválido",
         [](auto& x) {
             TMantenedora m = mantenedora();
             m.st_fms_fes = "E";
             m.nu_cnpj_fms_fes = "11222333000100";
             // No fund is registered in 330100 itself. The two state funds sit in 330455 and
             // 330010, so the repetition is found through the first two digits, 33. The fund CNPJ
             // ends in 00 where the valid one ends in 81, which adds 0591 after 0592.
             m.cod_Mun = "330100";
             mantida(x, m);
         },
         {e("0586"), e("0592", M), e("0591", M)}},
        {"fundo estadual único no estado",
         [](auto& x) {
             TMantenedora m = mantenedora();
             m.st_fms_fes = "E";
             m.nu_cnpj_fms_fes = "11222333000181";
             // The maintainer stays in 355030, and the rows added for state 35 are municipal
             // funds, which do not count against a state one. Sphere 02 is to a state fund what 03
             // is to a municipal one.
             mantida(x, m);
             x.cod_esfadm = "02";
         },
         {}},
        {"CNPJ de fundo sem marca",
         [](auto& x) {
             TMantenedora m = mantenedora();
             m.nu_cnpj_fms_fes = "11222333000181";
             mantida(x, m);
         },
         {e("0589")}},
        {"mantenedora sem CNPJ no estabelecimento",
         [](auto& x) {
             TMantenedora m = mantenedora();
             m.st_fms_fes = "M";
             // Only the record is given. The same mark would raise 0586 and 0588 if the CNPJ were
             // filled in, so the empty result proves that the CNPJ decides whether the maintainer
             // is examined.
             x.mantenedoras = {m};
         },
         {}},
    };
}

QList<Caso> casosTiposEspeciais()
{
    return {
        {"tipo 73 sem nada", [](auto& x) { x.tp_unid_id = "73"; },
         {e("1137"), e("1138"), e("0564"), e("0856", SE)}},
        {"tipo 73 equipado",
         [](auto& x) {
             x.tp_unid_id = "73";
             x.subtipos = {subtipo("73", "001")};
             // Installation 41 and service 140/004 have to appear together: either one alone
             // raises a finding of its own, 1140 or 1141, as the last table shows.
             x.inst_fisicas = {inst("41"), inst("42")};
             x.equipamentos = {equipTipo("80", "5")};
             x.srv_especializados = {servico("140", "004")};
         },
         {}},
        {"115/001 sem residência ativa", [](auto& x) { x.srv_especializados = {servico("115", "001")}; },
         {e("0238"), e("0882", R)}},
        {"tipo 74 na esfera 04", [](auto& x) { x.tp_unid_id = "74"; }, {e("0640", Sv), e("1053", Sv)}},
        {"tipo 74 de outra esfera com apoio 12",
         [](auto& x) {
             // The bare case has no support service and stays in sphere 04, which gives 0640 and
             // 1053. This one changes both and is clean.
             x.tp_unid_id = "74";
             x.cod_esfadm = "01";
             x.srv_apoio = {apoio("12")};
         },
         {}},
        {"tipo 40 com equipe 02 sem a lista do município",
         [](auto& x) {
             x.tp_unid_id = "40";
             x.equipes = {equipe("02")};
         },
         {e("0569")}},
        {"tipo 40 com equipe 03 no município da lista",
         [](auto& x) {
             x.tp_unid_id = "40";
             // This is the municipality that linhasFechamento puts in nmorv072. The team keeps
             // cod_mun 355030, so the list is consulted for the manager and not for the team. The
             // code also begins with 35, which keeps 0074 away.
             x.codmungest = "350950";
             x.equipes = {equipe("03")};
         },
         {}},
        {"tipo 40 com equipe 02 desativada",
         [](auto& x) {
             x.tp_unid_id = "40";
             x.equipes = {equipe("02", false)};
         },
         {}},
        {"70/006 sem habilitação nem turno nem vagas",
         [](auto& x) {
             x.tp_unid_id = "70";
             // Nothing but type and subtype is set, so the lack of qualification, shift, night
             // places and beds is reported at once. The two 70/007 cases fill these in and leave
             // just the number of places to vary.
             x.subtipos = {subtipo("70", "006")};
         },
         {e("0572"), e("0574"), e("0899", Sv), e("0905", Sv)}},
        {"70/007 com 12 vagas noturnas",
         [](auto& x) {
             x.tp_unid_id = "70";
             x.subtipos = {subtipo("70", "007")};
             x.cod_turnat = "06";
             x.habilitacoes = {habilitacao("0635")};
             x.atendimentos = {atendimento("02", "02")};
             x.gestoes = {nivel("1")};
             x.atencao_psicossocial = {psicossocial("12")};
             x.leitos = {leito("84", "1", "12", "12")};
             // Inpatient care is added because the PUV beds on the line above would otherwise
             // raise 0133, and agreement "01" in turn needs the contract flag below.
             x.atendimentos << atendimento("01", "01");
             x.st_contrato_puv = "S";
         },
         {}},
        {"70/007 com 13 vagas noturnas",
         [](auto& x) {
             x.tp_unid_id = "70";
             x.subtipos = {subtipo("70", "007")};
             x.cod_turnat = "06";
             x.habilitacoes = {habilitacao("0635")};
             x.atendimentos = {atendimento("02", "02"), atendimento("01", "01")};
             x.st_contrato_puv = "S";
             x.gestoes = {nivel("1")};
             // One place over the limit: 12 passes in the row before and 13 gives 0899. The beds
             // are raised to 13 too, so that places and beds still agree and nothing else fires.
             x.atencao_psicossocial = {psicossocial("13")};
             x.leitos = {leito("84", "1", "13", "13")};
         },
         {e("0899", Sv)}},
        {"representante com retenção 13", [](auto& x) {
             // An empty representative is enough, since the rule looks at the retention and the
             // sphere that go with having one. Retention 12 in sphere 04 passes; changing either,
             // as these rows do one at a time, gives 0573.
             x.representantes = {TRepresentanteLegal{}};
             x.reten_trib = "13";
         }, {e("0573")}},
        {"representante com retenção 12", [](auto& x) {
             x.representantes = {TRepresentanteLegal{}};
             x.reten_trib = "12";
         }, {}},
        {"representante fora da esfera 04", [](auto& x) {
             x.representantes = {TRepresentanteLegal{}};
             x.reten_trib = "12";
             x.cod_esfadm = "01";
         }, {e("0573")}},
        {"Distrito Federal com gestão municipal",
         [](auto& x) {
             // Two separate findings meet here. The base's manager belongs to state 35, so a
             // manager code in 53 gives 0074 by itself, and the municipal level set below gives
             // 0528.
             x.codmungest = "530010";
             x.gestoes = {nivel("1", "2")};
         },
         {e("0074", "Gestor"), e("0528")}},
        {"149/015 oferecido em estabelecimento notificador",
         [](auto& x) {
             x.kuve = NOTIFICA;
             x.srv_especializados = {servico("149", "015")};
         },
         {}},
        {"notificador sem o serviço", [](auto& x) { x.kuve = NOTIFICA; }, {e("0577")}},
        {"habilitação 2420 sem o serviço", [](auto& x) { x.habilitacoes = {habilitacao("2420")}; }, {e("0578")}},
        {"149/015 não oferecido fora da lista",
         [](auto& x) { x.srv_especializados = {com(servico("149", "015"), "0")}; }, {e("0576"), e("0579")}},
        {"149/015 de terceiro oferecido, com habilitação 2420",
         [](auto& x) {
             // Qualification 2420 asks for the service, and a third party's service is no answer:
             // 0583 replaces the 0578 that the qualification gets with no service at all.
             x.habilitacoes = {habilitacao("2420")};
             x.srv_especializados = {com(servico("149", "015"), "1", "3")};
         },
         {e("0583")}},
        {"149/015 oferecido e não oferecido",
         [](auto& x) {
             // The offered row meets the notifying establishment's duty, so 0577 stays away, but
             // the second row with "0" is still reported. One good row does not excuse a bad one.
             x.kuve = NOTIFICA;
             x.srv_especializados = {servico("149", "015"), com(servico("149", "015"), "0")};
         },
         {e("0579")}},
    };
}

QList<Caso> casosPares()
{
    return {
        {"equipe 16 em tipo 22", [](auto& x) { x.equipes = {equipe("16")}; }, {e("0644"), e("0649", SE)}},
        {"equipe 16 em tipo 02",
         [](auto& x) {
             // A team usually faces two checks, the type of establishment and the service that
             // must go with it. Type 02 accepts team 16, so 0644 disappears and the missing
             // service, 0649, remains. Most team rows in this table follow the same plan.
             x.tp_unid_id = "02";
             x.equipes = {equipe("16")};
         },
         {e("0649", SE)}},
        {"equipe 22 em tipo 01",
         [](auto& x) {
             // Type 01 refuses team 22 and adds 0690 and 0989 to the missing service. The next row
             // moves the same team to type 05 and keeps 0695 alone.
             x.tp_unid_id = "01";
             x.equipes = {equipe("22")};
         },
         {e("0690", Es), e("0695", SE), e("0989", "Equipe")}},
        {"equipe 22 em tipo 05",
         [](auto& x) {
             x.tp_unid_id = "05";
             x.equipes = {equipe("22")};
         },
         {e("0695", SE)}},
        {"serviços 113 sem equipes",
         [](auto& x) { x.srv_especializados = {servico("113", "003"), servico("113", "004"), servico("113", "005")}; },
         {e("0691", SE), e("0990", SE), e("0692", SE), e("0693", SE), e("0991", SE), e("0694", SE)}},
        {"equipes 23 e 47 sem serviços",
         [](auto& x) {
             x.tp_unid_id = "05";
             // Team 23 comes first in the list, yet the finding of team 47, 0992, comes first in
             // the result. Findings follow the rules and not the position of the teams.
             x.equipes = {equipe("23"), equipe("47")};
         },
         {e("0992", SE), e("0696", SE)}},
        {"serviços 159 sem equipes",
         [](auto& x) { x.srv_especializados = {servico("159", "001"), servico("159", "002")}; },
         {e("0645", SE), e("0646", SE), e("0647", SE), e("0648", SE)}},
        {"equipe 19 em tipo 04",
         [](auto& x) {
             x.tp_unid_id = "04";
             x.equipes = {equipe("19")};
         },
         {e("0650", SE)}},
        {"equipe 24 em tipo 22", [](auto& x) { x.equipes = {equipe("24")}; }, {e("0714"), e("0742", SE)}},
        {"equipe 36 em tipo 15",
         [](auto& x) {
             x.tp_unid_id = "15";
             // Teams 36 and 24 share 0742 for the missing service; the type finding 0714 belongs
             // to the row above and does not appear in type 15.
             x.equipes = {equipe("36")};
         },
         {e("0742", SE)}},
        {"equipe 25 em tipo 22", [](auto& x) { x.equipes = {equipe("25")}; }, {e("0759"), e("0745", SE)}},
        {"equipe 25 em tipo 40",
         [](auto& x) {
             x.tp_unid_id = "40";
             x.equipes = {equipe("25")};
         },
         {e("0745", SE)}},
        {"equipe 26 em tipo 01",
         [](auto& x) {
             x.tp_unid_id = "01";
             x.equipes = {equipe("26")};
         },
         {e("0748", SE)}},
        {"equipe 43 em tipo 22", [](auto& x) { x.equipes = {equipe("43")}; }, {e("0931"), e("0934", "Equipe")}},
        {"equipe 44 em tipo 01",
         [](auto& x) {
             x.tp_unid_id = "01";
             x.equipes = {equipe("44")};
         },
         {e("0937", "Equipe")}},
        {"serviços 101/008 a 101/010 sem equipes",
         [](auto& x) {
             // Three services and six findings: each service is reported both for the type of
             // establishment and for the absent team.
             x.srv_especializados = {servico("101", "008"), servico("101", "009"), servico("101", "010")};
         },
         {e("0740", SE), e("0741", SE), e("0743", SE), e("0744", SE), e("0746", SE), e("0747", SE)}},
        {"tipo 75 de subtipo 75001 sem pontos nem URL",
         [](auto& x) {
             x.tp_unid_id = "75";
             x.subtipos = {subtipo("75", "001")};
             x.srv_especializados = {servico("160", "001")};
         },
         {e("0761"), e("0765")}},
        {"tipo 75 sem serviço 160, com ponto e URL",
         [](auto& x) {
             x.tp_unid_id = "75";
             // Address and point are supplied so that 0761 and 0765 of the row before cannot fire,
             // leaving the missing service 160 as the single finding.
             x.no_url = "www.x.br";
             x.pontos_telessaude = {ponto("7000001")};
         },
         {e("0756", SE)}},
        {"ponto de telessaúde em tipo 22", [](auto& x) { x.pontos_telessaude = {ponto("7000001")}; }, {e("0764")}},
        {"76/001 de gestão municipal sem 104/003 nem central",
         [](auto& x) {
             x.tp_unid_id = "76";
             x.subtipos = {subtipo("76", "001")};
             x.gestoes = {nivel("1", "2")};
         },
         {e("0789"), e("0790"), e("0800")}},
        {"76/001 de gestão estadual completo",
         [](auto& x) {
             x.tp_unid_id = "76";
             x.subtipos = {subtipo("76", "001")};
             // State level, service 104/003 and a regulation centre reverse the three faults of
             // the row above. The centre is an empty object, since its presence is enough.
             x.gestoes = {nivel("1", "1")};
             x.srv_especializados = {servico("104", "003")};
             x.centrais_regulacao = {TCentralRegulacao{}};
         },
         {}},
        {"tipo 42 sem 103", [](auto& x) { x.tp_unid_id = "42"; }, {e("0791")}},
        {"tipo 42 com 103/002 oferecido e unidade incompleta sem central",
         [](auto& x) {
             x.tp_unid_id = "42";
             x.srv_especializados = {servico("103", "002")};
             // The unit is built from an empty argument and counts as incomplete. The next row
             // gives it all three values, and 0804 and 0801 both disappear.
             x.unidades_dolk = {dolk("")};
         },
         {e("0804"), e("0801", Sv)}},
        {"tipo 42 com 103/002 oferecido e unidade completa com central",
         [](auto& x) {
             x.tp_unid_id = "42";
             x.srv_especializados = {servico("103", "002")};
             x.unidades_dolk = {dolk("ABC1234", "3550300000002", "1")};
         },
         {}},
        {"equipamento 02 PUV sem 16", [](auto& x) { x.equipamentos = {equipTipo("02", "1", "1", "1")}; },
         {e("0811", "Equipamento")}},
        {"equipamentos 03 e 16 PUV",
         [](auto& x) { x.equipamentos = {equipTipo("03", "1", "1", "1"), equipTipo("16", "1", "1", "1")}; }, {}},
        {"serviços 161 sem equipes",
         [](auto& x) {
             x.srv_especializados = {servico("161", "001"), servico("161", "002"), servico("161", "003")};
         },
         {e("0812", SE), e("0813", SE), e("0815", SE), e("0816", SE), e("0818", SE), e("0819", SE)}},
        {"equipes 40, 41 e 42 sem serviços",
         [](auto& x) { x.equipes = {equipe("40"), equipe("41"), equipe("42")}; },
         {e("0814", SE), e("0817", SE), e("0820", SE)}},
        // Active, but with a team finding (a wrong check digit): not valid.
        {"serviço 113/003 com equipe 46 ativa com crítica", [](auto& x) {
             x.tp_unid_id = "05";
             x.srv_especializados = {servico("113", "003")};
             x.equipes = {equipe("46")};
             // Written into the copy the list holds, because equipe leaves the code unset. The
             // wrong tenth digit gives the team a finding, so it does not back service 113/003 and
             // 0693 fires as if there were no valid team. Type 05 keeps the type findings out of
             // the way.
             x.equipes[0].co_equipe = comDigitoErrado("000077703");
         }, {e("0693", SE)}},
    };
}

QList<Caso> casosListas()
{
    const QString H = "Hab";
    const QString T = "Tipo";
    return {
        {"CNPJ na lista de irregulares", [](auto& x) { x.cnpj = IRREGULAR; }, {e("0838")}},
        {"CPF na lista de irregulares",
         [](auto& x) {
             // The CNPJ is left on the irregular list on purpose. Once a CPF is present it is the
             // one looked up, so 0839 appears and 0838 does not.
             x.cnpj = IRREGULAR;
             x.cpf = "52998224725";
         },
         {e("0839")}},
        {"CPF fora da lista, CNPJ na lista",
         [](auto& x) {
             // The CNPJ is still listed and still ignored, since the CPF takes its place and is
             // not on the list. Nothing fires.
             x.cnpj = IRREGULAR;
             x.cpf = "11144477735";
         },
         {}},
        {"habilitação 1501 sem diálise pública", [](auto& x) { x.habilitacoes = {habilitacao("1501")}; },
         {e("0840", SE)}},
        {"habilitação 1503 com diálise pública própria",
         [](auto& x) {
             x.habilitacoes = {habilitacao("1503")};
             x.srv_especializados = {servico("130", "001")};
         },
         {}},
        {"sem natureza jurídica", [](auto& x) { x.co_natureza_jur = ""; }, {e("0849", SE)}},
        {"sem natureza jurídica, pessoa física",
         [](auto& x) {
             x.co_natureza_jur = "";
             // The legal nature is demanded of legal persons; marking the establishment as a
             // natural person lifts 0849.
             x.pfpj_ind = "1";
         },
         {}},
        {"140/004 sem instalação 41", [](auto& x) { x.srv_especializados = {servico("140", "004")}; },
         {e("0859", "Inst Fisi"), e("1141", "Incentivo")}},
        {"140/004 com instalação 41",
         [](auto& x) {
             x.srv_especializados = {servico("140", "004")};
             x.inst_fisicas = {inst("41")};
         },
         {}},
        {"instalação 41 sem 140/004", [](auto& x) { x.inst_fisicas = {inst("41")}; }, {e("1140", "Incentivo")}},
        {"instalação 41 sem quantidade com incentivo 8208",
         [](auto& x) {
             x.inst_fisicas = {inst("41")};
             // Quantity 0 makes the installation count as absent: incentive 8208 finds nothing to
             // support it, 1139, and 1140, which a real installation 41 without the service would
             // raise, does not fire.
             x.inst_fisicas[0].qtde_inst = "0";
             x.incentivos_redes = {incentivo("8208", "01/2014", "12/2014")};
         },
         {e("1139", "Incentivo")}},
        {"contrato PUV sem convênio PUV", [](auto& x) { x.st_contrato_puv = "S"; }, {e("0865", Es)}},
        {"contrato PUV com convênio PUV",
         [](auto& x) {
             // Contract flag and agreement "01" check each other: the flag without the agreement
             // is 0865, and the agreement without the flag, in sphere 04, is 0919. Both are set
             // here, so neither fires.
             x.st_contrato_puv = "S";
             x.atendimentos = {atendimento("02", "01")};
         },
         {}},
        {"leito 64", [](auto& x) { x.leitos = {leito("64", "1", "1", "0")}; }, {e("0867", "Leito")}},
        {"115/004 em tipo 22 sem residência", [](auto& x) { x.srv_especializados = {servico("115", "004")}; },
         {e("0876", "Leito"), e("0883", R)}},
        {"115/004 em tipo 70 com residência SRT 0",
         [](auto& x) {
             x.tp_unid_id = "70";
             x.srv_especializados = {servico("115", "004")};
             x.res_terapeuticas = {residenciaAtiva("0")};
             // The caretaker is tied to "1", the same value residenciaAtiva passes to residencia,
             // so the residence is not left without staff and the row stays about the service.
             x.prof_res_terap = {cuidadorDe("1")};
         },
         {}},
        {"115/005 em tipo 02 sem residência",
         [](auto& x) {
             x.tp_unid_id = "02";
             x.srv_especializados = {servico("115", "005")};
         },
         {e("0884", R)}},
        {"residência SRT 0 sem serviço",
         [](auto& x) {
             // The three residence rows share 0877, and the type chooses the second code: "0"
             // gives 0886, blank 0885 and "1" 0887.
             x.res_terapeuticas = {residenciaAtiva("0")};
             x.prof_res_terap = {cuidadorDe("1")};
         },
         {e("0877", R), e("0886", R)}},
        {"residência sem tipo sem serviço",
         [](auto& x) {
             x.res_terapeuticas = {residencia("1", "", "21/08/2012")};
             x.prof_res_terap = {cuidadorDe("1")};
         },
         {e("0877", R), e("0885", R)}},
        {"residência SRT 1 sem serviço",
         [](auto& x) {
             x.res_terapeuticas = {residenciaAtiva("1")};
             x.prof_res_terap = {cuidadorDe("1")};
         },
         {e("0877", R), e("0887", R)}},
        {"incentivos 8226 e 8227 sem residências",
         [](auto& x) {
             // The incentives run past the open competence, which is 08/2014 by the name of a
             // later row. That row ends incentive 8230 in 08/2014 and gets no finding, while the
             // same incentive ending in 12/2014 raises 0868, so one that ends in the open
             // competence no longer counts.
             x.incentivos_redes = {incentivo("8226", "01/2014", "12/2014"), incentivo("8227", "01/2014", "12/2014")};
         },
         {e("0874", R), e("0875", R)}},
        {"unidades de acolhimento sem serviços",
         [](auto& x) { x.unidades_acolhimento = {acolhimento("1", "0", "10"), acolhimento("2", "1", "10")}; },
         {e("0890", R), e("0891", R)}},
        {"serviços de acolhimento sem unidades",
         [](auto& x) { x.srv_especializados = {servico("115", "006"), servico("115", "007")}; },
         {e("0892", R), e("0893", R)}},
        {"140/002", [](auto& x) { x.srv_especializados = {servico("140", "002")}; },
         {e("0859", "Inst Fisi"), e("0855", Es)}},
        {"143", [](auto& x) { x.srv_especializados = {servico("143", "001")}; }, {e("0857", SE)}},
        {"incentivo 8230 fora do tipo 78",
         [](auto& x) { x.incentivos_redes = {incentivo("8230", "01/2014", "12/2014")}; }, {e("0868", "Incentivo")}},
        {"incentivo 8230 que termina na competência",
         [](auto& x) { x.incentivos_redes = {incentivo("8230", "01/2014", "08/2014")}; }, {}},
        {"70/003 sem dados psicossociais",
         [](auto& x) {
             x.tp_unid_id = "70";
             x.subtipos = {subtipo("70", "003")};
             // The psychosocial data are left out while the bed, care and contract flag are in
             // order, which shows that missing data get the same 0899 as too many places.
             x.leitos = {leito("84", "1", "1", "1")};
             x.atendimentos = {atendimento("01", "01")};
             x.st_contrato_puv = "S";
         },
         {e("0899", Sv)}},
        {"70/003 com 8 vagas noturnas",
         [](auto& x) {
             x.tp_unid_id = "70";
             x.subtipos = {subtipo("70", "003")};
             x.atencao_psicossocial = {psicossocial("8")};
             x.leitos = {leito("84", "1", "8", "8")};
             x.atendimentos = {atendimento("01", "01")};
             x.st_contrato_puv = "S";
         },
         {}},
        {"70/003 com 9 vagas noturnas",
         [](auto& x) {
             x.tp_unid_id = "70";
             x.subtipos = {subtipo("70", "003")};
             // The limit for 70/003 is 8 night places, against 12 for 70/007: 8 passes in the row
             // before and 9 fires. Places and beds move together here as well.
             x.atencao_psicossocial = {psicossocial("9")};
             x.leitos = {leito("84", "1", "9", "9")};
             x.atendimentos = {atendimento("01", "01")};
             x.st_contrato_puv = "S";
         },
         {e("0899", Sv)}},
        {"habilitação 0636 em tipo 22 sem leitos", [](auto& x) { x.habilitacoes = {habilitacao("0636")}; },
         {e("0901", H), e("0902", H)}},
        {"habilitação 0636 em tipo 05 com leitos PUV",
         [](auto& x) {
             x.tp_unid_id = "05";
             x.habilitacoes = {habilitacao("0636")};
             x.leitos = {leito("99", "1", "5", "2")};
             x.atendimentos = {atendimento("01", "01")};
             x.st_contrato_puv = "S";
         },
         {}},
        {"tipo 78 sem regime residencial", [](auto& x) { x.tp_unid_id = "78"; }, {e("0906", Sv)}},
        {"115/008 em tipo 22", [](auto& x) { x.srv_especializados = {servico("115", "008")}; }, {e("0911", Sv)}},
        {"135/006 e 135/008 sozinhos",
         [](auto& x) { x.srv_especializados = {servico("135", "006"), servico("135", "008")}; },
         {e("0912", Sv), e("0913", Sv)}},
        {"135/006 e 135/008 com 135/003 e 135/007",
         [](auto& x) {
             // 135/003 and 135/007 are the companions the other two need. 135/008 alone raises
             // 0913, so 0912 in the row above belongs to 135/006.
             x.srv_especializados = {servico("135", "006"), servico("135", "008"), servico("135", "003"),
                                     servico("135", "007")};
         },
         {}},
        {"135/008 sem 135/007", [](auto& x) { x.srv_especializados = {servico("135", "008")}; }, {e("0913", Sv)}},
        {"habilitação 0618 sem ambulatório", [](auto& x) { x.habilitacoes = {habilitacao("0618")}; },
         {e("0917"), e("0918")}},
        {"tipo 81 sem atendimentos", [](auto& x) { x.tp_unid_id = "81"; }, {e("0924", Es), e("0925", Es)}},
        {"tipo 81 com atendimento 07 PUV",
         [](auto& x) {
             x.tp_unid_id = "81";
             x.cod_client = "02";
             x.st_contrato_puv = "S";
             x.atendimentos = {atendimento("07", "01")};
         },
         {}},
        {"tipo 81 com atendimento 05 PUV",
         [](auto& x) {
             // Identical to the previous row except for care 05 in place of 07. That one change
             // brings back 0924 and leaves 0925 silent.
             x.tp_unid_id = "81";
             x.cod_client = "02";
             x.st_contrato_puv = "S";
             x.atendimentos = {atendimento("05", "01")};
         },
         {e("0924", Es)}},
        {"131/004 e 123/012", [](auto& x) { x.srv_especializados = {servico("131", "004"), servico("123", "012")}; },
         {e("0920", Es), e("0921", Es)}},
        {"serviços 101/013 e 101/014 sem equipes",
         [](auto& x) { x.srv_especializados = {servico("101", "013"), servico("101", "014")}; },
         {e("0932", "Mód. Conjunto"), e("0933", SE), e("0935", "Mód. Conjunto"), e("0936", SE)}},
        {"equipe 43 em tipo 01 sem 101/013",
         [](auto& x) {
             x.tp_unid_id = "01";
             x.equipes = {equipe("43")};
         },
         {e("0934", "Equipe")}},
        {"147/004 sem equipe nem regra 7111", [](auto& x) { x.srv_especializados = {servico("147", "004")}; },
         {e("0940", "Mód. Conjunto"), e("0941", SE), e("0943", "Equipe")}},
        {"147/004 com regra 7111",
         [](auto& x) {
             // The one difference from the row above, and it removes 0943. The findings about the
             // type and the missing team stay, since a contract rule does not stand in for a team.
             x.regras_contratuais = {regra("7111")};
             x.srv_especializados = {servico("147", "004")};
         },
         {e("0940", "Mód. Conjunto"), e("0941", SE)}},
        {"equipe 45 sem 147/004",
         [](auto& x) {
             x.equipes = {equipe("45")};
         },
         {e("0942", "Equipe")}},
        {"equipe 47 em tipo 01",
         [](auto& x) {
             // Type 01 adds 0989 here just as it did for team 22, while 0992 for the missing
             // service appeared in type 05 too.
             x.tp_unid_id = "01";
             x.equipes = {equipe("47")};
         },
         {e("0992", SE), e("0989", "Equipe")}},
        {"habilitações 1413 e 1415 sem 122/006",
         [](auto& x) { x.habilitacoes = {habilitacao("1413"), habilitacao("1415")}; }, {e("1023", "Equipe")}},
        {"habilitações 1413 e 1414", [](auto& x) { x.habilitacoes = {habilitacao("1413"), habilitacao("1414")}; }, {}},
        {"80/001 fora da lista de laboratórios",
         [](auto& x) {
             x.tp_unid_id = "80";
             x.subtipos = {subtipo("80", "001")};
         },
         {e("1028", Es)}},
        {"166 fora do tipo 80", [](auto& x) { x.srv_especializados = {servico("166", "001")}; }, {e("1025", Sv)}},
        {"36/005 sem 108/003",
         [](auto& x) {
             x.tp_unid_id = "36";
             x.subtipos = {subtipo("36", "005")};
         },
         {e("1033", Sv)}},
        {"108/003 em tipo 22", [](auto& x) { x.srv_especializados = {servico("108", "003")}; }, {e("1034", Sv)}},
        {"108/003 em tipo 50",
         [](auto& x) {
             x.tp_unid_id = "50";
             x.srv_especializados = {servico("108", "003")};
         },
         {}},
        {"167 fora do 40/002", [](auto& x) { x.srv_especializados = {servico("167", "001")}; }, {e("1054", Sv)}},
        {"168/002 próprio com um só vínculo 225124 e habilitação 3503",
         [](auto& x) {
             // One professional in 225124 and no other occupation: the service lacks staff and its
             // companion, and three findings follow. The next row moves to MEDICO2, with two such
             // professionals and 223710, adds 168/001 and is clean.
             x.unidade_id = MEDICO1;
             x.habilitacoes = {habilitacao("3503")};
             x.srv_especializados = {servico("168", "002")};
         },
         {e("1073", Es), e("1061", SE), e("1072", Es)}},
        {"168/002 próprio com dois vínculos 225124 e nutricionista",
         [](auto& x) {
             x.unidade_id = MEDICO2;
             x.habilitacoes = {habilitacao("3503")};
             x.srv_especializados = {servico("168", "002"), servico("168", "001")};
         },
         {}},
        {"habilitação 3507 sem 168/002", [](auto& x) { x.habilitacoes = {habilitacao("3507")}; }, {e("1062", SE)}},
        {"73/003 da esfera 04 com convênio privado",
         [](auto& x) {
             x.tp_unid_id = "73";
             x.subtipos = {subtipo("73", "003")};
             // The installations, equipment and service of an equipped type 73 are repeated so
             // that its general findings stay out. The four left, 1105 to 1108, belong to subtype
             // 003 alone.
             x.inst_fisicas = {inst("41"), inst("42")};
             x.equipamentos = {equipTipo("80", "5")};
             x.srv_especializados = {servico("140", "004")};
             x.atendimentos = {atendimento("02", "02")};
         },
         {e("1105", T), e("1106", T), e("1107", T), e("1108", T)}},
        {"73/003 público de natureza 1",
         [](auto& x) {
             x.tp_unid_id = "73";
             x.cod_esfadm = "03";
             // Sphere, nature and care are all changed to clear the four findings above; the
             // nature code starts with 1, as the name of the case says. Agreement "01" needs no
             // contract flag here because the sphere is not 04.
             x.co_natureza_jur = "1244";
             x.subtipos = {subtipo("73", "003")};
             x.inst_fisicas = {inst("41"), inst("42")};
             x.equipamentos = {equipTipo("80", "5")};
             x.srv_especializados = {servico("140", "004")};
             x.atendimentos = {atendimento("04", "01")};
         },
         {}},
        {"tipo 82 sem diretor", [](auto& x) { x.tp_unid_id = "82"; }, {e("1110", T)}},
        {"165/001 em tipo 22 sem turno 06", [](auto& x) { x.srv_especializados = {servico("165", "001")}; },
         {e("1134", T), e("1135", T)}},
        {"165/001 em 07/005 com turno 06",
         [](auto& x) {
             // Subtype 07/005 answers 1134 and shift 06 answers 1135, the two findings that the
             // same service gets in type 22 with no such shift.
             x.tp_unid_id = "07";
             x.subtipos = {subtipo("07", "005")};
             x.cod_turnat = "06";
             x.srv_especializados = {servico("165", "001")};
         },
         {}},
        {"165/003", [](auto& x) { x.srv_especializados = {servico("165", "003")}; }, {e("1153", Sv)}},
    };
}

// Binds the shared fixture to this family's rows and codes, so that the tests below need just an
// establishment and a list of findings.
class RegrasFechamentoB : public RegrasFamilia {
protected:
    RegrasFechamentoB() : RegrasFamilia(linhasFechamento()) {}

    // The findings of these closing rules in one pass, in order.
    QStringList roda(const TEstabelecimento& x, Passagem* passagem = nullptr)
    {
        // Hands over the list of codes so that the result concerns this family. Tests that care
        // how the pass ended give a pointer; with the default null the outcome is not reported.
        return daFamilia(x, conjunto(codigos::kFechamentoB), passagem);
    }

    QSet<QString> rodaCasos(const QList<Caso>& casos)
    {
        // limpo is passed as a function and not as a value, so that a changed establishment from
        // one row cannot leak into the next. The set returned holds the codes that fired, for the
        // coverage check in the caller.
        return comparaCasos(casos, limpo, [this](const TEstabelecimento& x) { return roda(x); });
    }
};

// Every code of the list fires in some row; nothing fires that the list lacks.
TEST_F(RegrasFechamentoB, TabelasDeCasos)
{
    QSet<QString> d = rodaCasos(casosIdentidadeEPessoal());
    d += rodaCasos(casosMantenedora());
    d += rodaCasos(casosTiposEspeciais());
    d += rodaCasos(casosPares());
    d += rodaCasos(casosListas());
    // Their own tests below: the manager who sends directly, the special
    // occupations of the run, the mobile dental unit, the qualified professional.
    d += QSet<QString>{"0073", "0518", "1042", "1043", "0568", "0637", "1041", "0080"};
    // A code added to kFechamentoB breaks this test until a row fires it or, when it has a test of
    // its own, until it joins the set written out above. The comparison takes those eight on
    // trust, so removing one of their tests would go unnoticed here.
    EXPECT_EQ(d, conjunto(codigos::kFechamentoB));
}

TEST_F(RegrasFechamentoB, SemCodigoDoGestorQueEnviaDireto)
{
    TEstabelecimento x = limpo();
    x.kuve = "";
    EXPECT_TRUE(roda(x).isEmpty());
    // The context has already read the manager. It is dropped before the row is changed, and
    // conecta then builds a new one that sees the update.
    ctx.reset();
    executa({"update morvgest set indgestor = '1', indcadastr = '1'"});
    conecta();
    // Checks the premise before the rule: both columns at "1" must read back as a manager who
    // sends directly. Should that mapping change, the test stops here instead of blaming rule
    // 0073.
    ASSERT_EQ(ctx->consultas().GetGestor().fl_envia_direto, "S");
    EXPECT_EQ(roda(x), (QStringList{e("0073", "KUVE")}));
    // Same manager, code restored: 0073 needs both the direct sending and the blank kuve.
    x.kuve = K;
    EXPECT_TRUE(roda(x).isEmpty());
}

// The run's text of establishments with special occupations is searched as text.
TEST_F(RegrasFechamentoB, OcupacoesEspeciaisPorTrecho)
{
    // The identifier is buried in a longer number, with a 9 before it and a 1 after, and 0518
    // still fires. A match that respected the dashes would not find it.
    ctx->setEstabsCboEspecial("-9" + U + "1-");
    EXPECT_EQ(roda(limpo()), (QStringList{e("0518")}));
    // The first twelve characters alone do not match, so the whole identifier has to occur in the
    // text. Setting the text again replaces the earlier one, and no new context is needed.
    ctx->setEstabsCboEspecial("-" + U.left(12) + "-");
    EXPECT_TRUE(roda(limpo()).isEmpty());
}

// The mobile dental unit: the oral-health staff of the teams it serves,
// taken in a fixed order, must work 40 hours between the teams'
// establishment and the unit.
TEST_F(RegrasFechamentoB, UnidadeOdontologicaMovel)
{
    const QString T1 = "3550300000080";
    const QString D1 = "0000000000000011", D2 = "0000000000000012", A1 = "0000000000000013";
    // Enrols a professional in a team of area 0001. The establishment is written out in the
    // statement and has to stay equal to T1, since a lambda without captures cannot use it.
    auto membro = [](const QString& seq, const QString& prof, const QString& cbo) {
        return "insert into lmorv038 (cod_mun, cod_area, seq_equipe, prof_id, unidade_id, cod_cbo, ind_vinc, "
               "tp_puv_nao_puv, fl_equipeminima) values ('355030', '0001', '" + seq + "', '" + prof +
               "', '3550300000080', '" + cbo + "', '010101', 'S', '1')";
    };
    TEstabelecimento x = limpo();
    x.tp_unid_id = "40";
    x.subtipos = {subtipo("40", "001")};
    // No team names the unit: only the municipality's lists are checked.
    const QStringList municipio = {e("0568"), e("0637"), e("1041")};
    EXPECT_EQ(roda(x), municipio);

    // The unit's kuve in co_kuve_uom is what ties the team to it. The dentist's hours are split,
    // 20 at the team's establishment and 20 at the unit, while the assistant has 40 in one place,
    // so both ways of reaching the total are tried.
    executa(vinculo(T1, D1, "223208", "20") + vinculo(U, D1, "223208", "20") + vinculo(T1, A1, "322405", "40") +
            QStringList{"insert into nmorv046 (tp_equipe, ds_equipe) values ('02', 'X')",
                        "insert into lmorv037 (cod_mun, cod_area, seq_equipe, unidade_id, tp_equipe, co_kuve_uom) "
                        "values ('355030', '0001', '00000001', '" + T1 + "', '02', '" + K + "')",
                        membro("00000001", D1, "223208"), membro("00000001", A1, "322405")});
    ctx.reset();
    conecta();
    EXPECT_EQ(roda(x), municipio);  // 20 + 20 for the dentist, 40 + 0 for the assistant

    // One case on each side of the total: the dentist goes to 30 + 20 = 50 and the assistant to 39
    // + 0 = 39. Both are reported, so the hours must be exactly 40 and more is no better than
    // less.
    executa({"update lmorv021 set cg_horaamb = 30 where unidade_id = '" + T1 + "' and prof_id = '" + D1 + "'",
             "update lmorv021 set cg_horaamb = 39 where prof_id = '" + A1 + "'"});
    ctx.reset();
    conecta();
    EXPECT_EQ(roda(x), QStringList({e("1042"), e("1043")}) + municipio);

    // A second dentist takes the second slot, a third replaces him there.
    executa(vinculo(T1, D2, "223293", "40") + QStringList{membro("00000001", D2, "223293"),
             "update lmorv021 set cg_horaamb = 20 where unidade_id = '" + T1 + "'",
             "insert into nmorv072 (cod_mun) values ('355030')",
             "insert into nmorv081 (co_municipio, co_incentivo) values ('355030', '8111')",
             "insert into lmorv060 (cod_mun, kuve, tp_equipe, cod_area, seq_equipe) values ('355030', '" + K +
                 "', '39', '0001', '00000009')"});
    // The statement that sets 20 hours runs after the new dentist's bond is inserted with 40, so
    // it lowers his as well. The last three rows supply what the municipality lacked, and the
    // three findings seen so far disappear from the expected list.
    ctx.reset();
    conecta();
    // D1: 20 + 20; A1: 20 + 0; the second slot ends with D2: 20 + 0.
    EXPECT_EQ(roda(x), (QStringList{e("1043"), e("1042")}));
}

// Each own service (101 and 102 aside) must be backed by every occupation
// of one of its catalogue alternatives.
TEST_F(RegrasFechamentoB, ProfissionalHabilitadoPorServico)
{
    const QString P = "3550300000090";
    QStringList l = {
        "insert into lmorv004 (unidade_id, nome_fanta) values ('" + P + "', 'X')",
        "insert into nmorv019 (codservico, descricao) values ('122', 'X')",
        "insert into nmorv019 (codservico, descricao) values ('132', 'X')",
        "insert into nmorv019 (codservico, descricao) values ('101', 'X')",
    };
    // Each row is service, classification, number of the alternative and occupation; rows sharing
    // the first three form one alternative. For 131/001 that means 225125 together with 223505, or
    // else 251510 alone.
    const char* catalogo[][4] = {
        {"131", "001", "1", "225125"}, {"131", "001", "1", "223505"}, {"131", "001", "2", "251510"},
        {"131", "002", "1", "225125"}, {"122", "001", "2", "999998"}, {"132", "001", "1", "515105"},
        {"121", "001", "1", "999998"}, {"101", "001", "1", "999998"},
    };
    for (const auto& c : catalogo)
        l << QString("insert into nmorv041 (cd_serv, cd_class, sequencial, cd_ativ) values ('%1', '%2', %3, '%4')")
                 .arg(c[0], c[1], c[2], c[3]);
    // The third value is the characteristic. 121/001 has "2" and is expected in no case, whereas
    // 131/001 has "3" and is checked like those with "1". 131/002 is inserted before 131/001, yet
    // the findings expected come sorted by service and classification.
    const char* servicos[][3] = {{"131", "002", "1"}, {"131", "001", "3"}, {"122", "001", "1"},
                                 {"132", "001", "1"}, {"121", "001", "2"}, {"101", "001", "1"}};
    // The indices are swapped in the first statement because its columns put the classification
    // before the service; the second statement takes them in the order of the array.
    for (const auto& s : servicos)
        l << QString("update or insert into nmorv018 (codclaserv, codservico, descricao) values ('%1', '%2', 'X') "
                     "matching (codclaserv, codservico)")
                 .arg(s[1], s[0])
          << QString("insert into lmorv032 (unidade_id, codservico, cod_class, cod_caract, cnpjcpf, cod_endcompl) "
                     "values ('%1', '%2', '%3', '%4', 'NAO INFORMADO', '0')")
                 .arg(P, s[0], s[1], s[2]);
    executa(l);

    // The label has no space between the word and the service number, as in "Serviço131/CLASS
    // 001".
    auto falta = [](const char* s, const char* c) { return f("0080", QString("Serviço%1/CLASS %2").arg(s, c), N); };
    // Each case gives the occupations at P, the manager's municipality and the services left
    // uncovered. With 225125 but not 223505, the first alternative for 131/001 is half met and the
    // second not at all, so it is reported, while 131/002, which asks for 225125 alone, is
    // covered. In 330330 the missing 515105 is excused and 132/001 passes.
    const struct {
        const char* nome;
        QStringList cbos;
        QString municipio;
        QStringList esperadas;
    } casos[] = {
        // 122/001 lists only an alternative numbered 2: it is checked all the same.
        {"sem vínculos", {}, "355030",
         {falta("122", "001"), falta("131", "001"), falta("131", "002"), falta("132", "001")}},
        {"primeiras alternativas completas", {"225125", "223505", "515105", "999998"}, "355030", {}},
        {"segunda alternativa", {"251510", "225125", "999998", "515105"}, "355030", {}},
        {"primeira alternativa pela metade", {"225125", "999998", "515105"}, "355030", {falta("131", "001")}},
        {"ocupação do município dispensada", {"225125", "223505", "999998"}, "330330", {}},
    };
    // Never reset, so each bond gets a professional of its own, "0000000000000001" and onwards.
    // Occupations of one alternative are thus held by different people, which shows that the
    // establishment as a whole has to cover them and not one person.
    int n = 0;
    for (const auto& c : casos) {
        // Bonds of the previous case would otherwise add up, and a later case could pass on
        // occupations it does not list.
        executa({"delete from lmorv021 where unidade_id = '" + P + "'"});
        for (const QString& cbo : c.cbos)
            executa(vinculo(P, QString("%1").arg(++n, 16, 10, QChar('0')), cbo));
        ctx.reset();
        conecta();
        TEstabelecimento x = limpo();
        x.unidade_id = P;
        x.codmungest = c.municipio;
        QStringList obtidas;
        // Keeps just the 0080 findings, because this setting raises others: a manager in 330330,
        // for instance, lies outside state 35 and gives 0074.
        for (const QString& o : roda(x))
            if (o.startsWith("0080|"))
                obtidas << o;
        EXPECT_EQ(obtidas, c.esperadas) << c.nome;
    }
}

// A lookup whose failure ends the pass: its statement shown, the findings
// built before kept, nothing after it checked.
TEST_F(RegrasFechamentoB, ListaIrregularIlegivelParaAPassagem)
{
    // The table goes before the context is rebuilt, so that the pass meets a database without it
    // and the lookup for the irregular list fails.
    executa({"drop table nmorv064"});
    conecta();
    TEstabelecimento x = limpo();
    // Gives the pass something to find before the failing lookup; without it an empty result could
    // not tell kept findings from lost ones.
    x.cnpj = DUPLO;
    x.habilitacoes = {habilitacao("0618")};  // 0917 would follow
    Passagem p{};
    EXPECT_EQ(roda(x, &p), (QStringList{e("0018", "Est. Duplos")}));
    EXPECT_EQ(p, Passagem::Interrompida);
    // A single message, as the pass ends at the first failure. The check is an assertion because
    // the next line takes the first element, which must exist.
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens.first().contains("nmorv064")) << mensagens.first().toStdString();
}

}  // namespace
