// The totals of the specialised teams: programme subtypes and preceptorship,
// then types 47, 40 to 42, 12 to 15 and 39, 23, 22 and 46, 50 to 54, 48 and
// 16 to 21.
#include "consistency/rules/regras_totais_equipe.h"
#include "consistency/rules/secoes_regras.h"

namespace consiste {

namespace {

using T = TotaisEquipe;

// Types 40 to 42: the two groups of occupations.
const QStringList kGrupo1 = {"223505", "2515", "251605", "223905"};
// Rows 0823 and 0825 add this group to kGrupo1, so a member of the first group counts towards both
// minimums. For type 40 the rows ask for 2 of kGrupo1 and 4 in all: two of the first group and one
// of this one pass 0822, but 3 < 4 raises 0823. Types 41 and 42 ask for 3 and 6. The two lists
// share no code; a code put in both would enter the sum twice.
const QStringList kGrupo2 = {"515310", "322205", "322230", "322405", "223208", "2241E1", "515305"};

// Types 40 (more than two) and 41, 42 (more than three) of one occupation.
bool excesso(const T& t, const QStringList& s)
{
    // The whole list gives one count, so codes passed together, such as 322205 and 322230, share a
    // single limit. Three members are a finding for type 40 and still allowed for 41 and 42, where
    // the fourth raises it. Each team type other than 40 falls to the limit of 3, so a row that
    // calls this must name its types.
    return t.conta(s) > (t.t.tp_equipe == "40" ? 2 : 3);
}

// Types 50 to 54.
const QStringList kMedicos = {"2251"}, kEnfermeiros = {"2235"}, kEnfermagem = {"3222"}, kDentistas = {"2232"},
                  kAuxBucal = {"3224"}, kPsicologos = {"2515"}, kAssistentes = {"251605"};

// Psychologists' and social workers' hours count for types 52 to 54 only.
int horasPsi(const T& t)
{
    // The 0 for the other types works in two ways: abaixo reads it as nothing to report, and a
    // group sum simply gains nothing. Row 1101 of type 51 calls this too, so psychologists add no
    // hours there, although grupoG counts them as members for row 1091.
    return Ocorre(t.t.tp_equipe, "52-53-54") ? t.horas(kPsicologos) : 0;
}
int horasAssist(const T& t)
{
    // Same gate as horasPsi; the lists of types in both must stay alike, because the group sums of
    // 52 to 54 add the two together.
    return Ocorre(t.t.tp_equipe, "52-53-54") ? t.horas(kAssistentes) : 0;
}
// A sum of 0 gives no hours finding.
bool abaixo(int soma, int limite)
{
    // With a limit of 30, a sum of 20 is a finding, while 30 and 0 are not. The 0 is left out
    // because the presence rows 1084 to 1090 already report an occupation that is missing, and the
    // team would otherwise get two findings for one cause.
    return soma > 0 && soma < limite;
}
int grupoG(const T& t)
{
    // Nurses and psychologists are the members that count for type 51 in row 1091; grupoH builds
    // on the same sum, so a change here also moves the counts of types 52 to 54.
    return t.conta(kEnfermeiros) + t.conta(kPsicologos);
}
int grupoH(const T& t)
{
    // Row 1091 compares this count with a minimum that drops as category slots are filled. Types
    // 53 and 54 need 6 members with no slot, 5 with vaga1 and 4 with vaga2, which is tested first
    // and so decides when both are set; vaga3 lifts the rule. Type 52 needs 4 unless vaga1 is
    // filled.
    return grupoG(t) + t.conta(kAssistentes);
}

// Types 16 to 21.
const QStringList kMedicosAb = {"225125", "225170", "225124", "225250"};

}  // namespace

// Each row joins a list of team types, a finding code and a test that returns true when the
// finding applies. A null list ties the row to no type, so such a test must narrow the case
// itself, as the subtype rows do. The tests capture nothing and take all they need from the totals
// they are given, which must therefore be complete before a row runs. The caller gets a reference
// to the one shared table.
const std::vector<RegraTotalEquipe>& TabelaTotaisEspecializadas()
{
    // Built once, at the first call, and kept until the program ends. The occupation lists named
    // in the tests are read when a test runs and not while the table is built, so the table does
    // not depend on the order in which the constants are initialised.
    static const std::vector<RegraTotalEquipe> tabela = {
        // Programme subtypes and preceptorship.
        {nullptr, "1007", [](T& t) { return t.t.co_sub_tipo_equipe == "03" && !t.rc.equipes.temListaB; }},
        {nullptr, "1011", [](T& t) { return t.t.co_sub_tipo_equipe == "02" && !t.rc.equipes.temListaA; }},
        {nullptr, "0958", [](T& t) { return !Vazio(t.t.co_prof_puv_preceptor) && !t.rc.equipes.temResidente; }},
        {"47", "1026", [](T& t) { return !t.c.membroNivelSuperior; }},
        // Types 40 to 42: each occupation within its limit, then the groups.
        {"40", "1124", [](T& t) { return excesso(t, {"223505"}); }},
        {"41-42", "1142", [](T& t) { return excesso(t, {"223505"}); }},
        {"40", "1125", [](T& t) { return excesso(t, {"2515"}); }},
        {"41-42", "1143", [](T& t) { return excesso(t, {"2515"}); }},
        {"40", "1126", [](T& t) { return excesso(t, {"251605"}); }},
        {"41-42", "1144", [](T& t) { return excesso(t, {"251605"}); }},
        {"40", "1128", [](T& t) { return excesso(t, {"515310"}); }},
        {"41-42", "1146", [](T& t) { return excesso(t, {"515310"}); }},
        {"40", "1127", [](T& t) { return excesso(t, {"223905"}); }},
        {"41-42", "1145", [](T& t) { return excesso(t, {"223905"}); }},
        {"40", "1129", [](T& t) { return excesso(t, {"322205", "322230"}); }},
        {"41-42", "1147", [](T& t) { return excesso(t, {"322205", "322230"}); }},
        {"40", "1130", [](T& t) { return excesso(t, {"322405"}); }},
        {"41-42", "1148", [](T& t) { return excesso(t, {"322405"}); }},
        {"40", "1131", [](T& t) { return excesso(t, {"223208"}); }},
        {"41-42", "1149", [](T& t) { return excesso(t, {"223208"}); }},
        {"40", "1132", [](T& t) { return excesso(t, {"2241E1"}); }},
        {"41-42", "1150", [](T& t) { return excesso(t, {"2241E1"}); }},
        {"40", "1133", [](T& t) { return excesso(t, {"515305"}); }},
        {"41-42", "1151", [](T& t) { return excesso(t, {"515305"}); }},
        {"40", "0822", [](T& t) { return t.conta(kGrupo1) < 2; }},
        {"40", "0823", [](T& t) { return t.conta(kGrupo1) + t.conta(kGrupo2) < 4; }},
        {"42", "0829", [](T& t) { return !t.c.medicoEquipe42; }},
        {"41-42", "0824", [](T& t) { return t.conta(kGrupo1) < 3; }},
        {"41-42", "0825", [](T& t) { return t.conta(kGrupo1) + t.conta(kGrupo2) < 6; }},
        // Types 12, 13 and 39: 32 hours per occupation.
        {"13-39", "0628",
         [](T& t) {
             // Either sum may meet the 32 hours; the finding needs both to miss. With 32 hours in
             // 322425 and 8 in 322430 the first sum is 32 and the second 40, so nothing is
             // reported. With 16 in each, the first is 16 but the second 32, which passes as well.
             // Type 39 has row 0786 besides, which accepts the first sum alone.
             return t.horas({"322425", "322405"}) != 32 && t.horas({"322430", "322415", "322425", "322405"}) != 32;
         }},
        {"13-39", "0626", [](T& t) { return t.horas({"223293", "223208"}) != 32; }},
        {"39", "0786", [](T& t) { return t.horas({"322425", "322405"}) != 32; }},
        {"12-13-39", "0619", [](T& t) { return t.horas({"225142", "225130", "225170"}) != 32; }},
        {"12-13-39", "0621", [](T& t) { return t.horas({"223565", "223505"}) != 32; }},
        {"12-13-39", "0623", [](T& t) { return t.horas({"322250"}) != 32 && t.horas({"322245"}) != 32; }},
        // Type 23.
        {"23", "0871", [](T& t) { return t.minimos.size() < 3; }},
        {"23", "0872", [](T& t) { return t.horasTodos() < 90; }},
        // Types 22 and 46.
        {"22-46", "0697", [](T& t) { return !t.presente({"2251", "2252", "2253"}); }},
        {"22-46", "0698", [](T& t) { return !t.presente({"223505"}); }},
        {"22-46", "0699", [](T& t) { return !t.presente({"223605", "251605"}); }},
        {"22-46", "0700", [](T& t) { return !t.presente({"322230", "322205"}); }},
        {"22", "0869", [](T& t) { return t.horasHosp({"322230", "322205"}) < 120; }},
        {"22", "0709", [](T& t) { return t.horas({"223605", "251605"}) < 30; }},
        {"22", "0705", [](T& t) { return t.horasHosp({"2251", "2252", "2253"}) < 40; }},
        {"22", "0706", [](T& t) { return t.horas({"223505"}) < 40; }},
        {"46", "0999", [](T& t) { return t.horasHosp({"322230", "322205"}) < 120; }},
        {"46", "0998",
         [](T& t) {
             // Type 46 takes exactly 30 or 40 hours, where row 0709 of type 22 takes 30 or more. A
             // sum of 35 is thus a finding here and none there, and a sum of 0 is reported too,
             // next to the presence row 0699.
             const int f = t.horas({"223605", "251605"});
             return f != 40 && f != 30;
         }},
        {"46", "0996", [](T& t) { return t.horasHosp({"2251", "2252", "2253"}) != 20; }},
        {"46", "0997",
         [](T& t) {
             // The sum is held in a local so that both accepted values are tested against one
             // reading. Nurses follow the same pattern of 30 or 40: 60 hours are a finding for
             // type 46, while type 22 asks for at least 40.
             const int e = t.horas({"223505"});
             return e != 40 && e != 30;
         }},
        // Types 50 to 54: hours per occupation.
        {"54", "1095", [](T& t) { return abaixo(t.horas(kMedicos), 60); }},
        {"54", "1100", [](T& t) { return abaixo(t.horas(kEnfermeiros), 30); }},
        {"54", "1096", [](T& t) { return abaixo(t.horas(kEnfermagem), 30); }},
        {"54", "1096", [](T& t) { return abaixo(t.horas(kDentistas), 30); }},
        {"54", "1097", [](T& t) { return abaixo(t.horas(kAuxBucal), 30); }},
        {"54", "1098", [](T& t) { return abaixo(horasPsi(t), 30); }},
        {"54", "1099", [](T& t) { return abaixo(horasAssist(t), 30); }},
        {"52-53", "1095", [](T& t) { return abaixo(t.horas(kMedicos), t.t.tp_equipe == "52" ? 20 : 40); }},
        {"52-53", "1096", [](T& t) { return abaixo(t.horas(kEnfermagem), 20); }},
        {"52-53", "1100", [](T& t) { return abaixo(t.horas(kEnfermeiros), 20); }},
        {"52-53", "1096", [](T& t) { return abaixo(t.horas(kDentistas), 20); }},
        {"52-53", "1097", [](T& t) { return abaixo(t.horas(kAuxBucal), 20); }},
        {"52-53", "1098", [](T& t) { return abaixo(horasPsi(t), 20); }},
        {"52-53", "1099", [](T& t) { return abaixo(horasAssist(t), 20); }},
        {"51-53-54", "1092", [](T& t) { return t.conta(kMedicos) < 2; }},
        // Group completeness: the category slots stand in for members.
        {"51", "1091", [](T& t) { return !t.c.vaga2 && grupoG(t) < (t.c.vaga1 ? 2 : 3); }},
        {"52", "1091", [](T& t) { return !t.c.vaga1 && grupoH(t) < 4; }},
        {"53-54", "1091", [](T& t) { return !t.c.vaga3 && grupoH(t) < (t.c.vaga2 ? 4 : t.c.vaga1 ? 5 : 6); }},
        // Group hours.
        {"51", "1101",
         [](T& t) { return t.c.horasCategoria + t.c.horasVaga2Tipo51 + t.horas(kEnfermeiros) + horasPsi(t) < 18; }},
        {"52", "1101",
         [](T& t) { return t.c.horasCategoria + t.horas(kEnfermeiros) + horasPsi(t) + horasAssist(t) < 80; }},
        {"53-54", "1101",
         [](T& t) {
             // The hours of the category and of its second and third slots join those of nurses,
             // psychologists and social workers. Nursing staff, dentists and dental assistants
             // stay out of the sum; their hours are checked in their own rows above.
             const int soma = t.c.horasCategoria + t.c.horasVaga2 + t.c.horasVaga3 + t.horas(kEnfermeiros) +
                              horasPsi(t) + horasAssist(t);
             // With 60 hours from the category terms, 30 from nurses and 20 each from the other
             // two occupations the sum is 130: enough for type 53, a finding for type 54. A sum
             // equal to the limit passes.
             return soma < (t.t.tp_equipe == "53" ? 120 : 180);
         }},
        // Presence.
        {"50-51-52-53-54", "1084", [](T& t) { return !t.presente(kEnfermeiros); }},
        {"50-51-52-53-54", "1085", [](T& t) { return !t.presente(kMedicos); }},
        {"50-51-52-53-54", "1086", [](T& t) { return !t.presente(kEnfermagem); }},
        {"50-51-52-53-54", "1087", [](T& t) { return !t.presente(kDentistas); }},
        {"50-51-52-53-54", "1088", [](T& t) { return !t.presente(kAuxBucal); }},
        {"52-53-54", "1089", [](T& t) { return !t.presente(kPsicologos); }},
        {"52-53-54", "1090", [](T& t) { return !t.presente(kAssistentes); }},
        // Type 48.
        {"48", "1079",
         [](T& t) { return !Vazio(t.t.cd_tipo_desativ) && !Ocorre(t.t.cd_tipo_desativ.trimmed(), "02-08-09"); }},
        {"48", "1080",
         [](T& t) {
             // The rule works as a list of admitted municipalities: a type 48 team whose
             // municipality code is not among these nine gets the finding, whatever its members
             // are. Admitting another one means adding its six-digit code with a hyphen between.
             return !Ocorre(t.t.cod_mun, "291250-230220-260230-330100-330452-330455-430910-351280-353300");
         }},
        {"48", "1078", [](T& t) { return t.t.tp_pop_assist_escola != "1"; }},
        {"48", "1077", [](T& t) { return t.rc.valores.tipoSubtipo != "68003"; }},
        {"48", "1076", [](T& t) { return t.c.membros48 < 2; }},
        {"48", "1074", [](T& t) { return t.c.membrosSaude48 == 0; }},
        // Types 16 to 21.
        {"16-17-18-19-20-21", "0651", [](T& t) { return !t.presente({"225125", "225170"}); }},
        {"16-17-18-19-20-21", "0652", [](T& t) { return !t.presente({"225124"}); }},
        {"16-17-18-19-20-21", "0654", [](T& t) { return !t.presente({"223505"}); }},
        {"19-20-21", "0657", [](T& t) { return !t.presente({"223208"}); }},
        {"16-19", "0659", [](T& t) { return t.horas(kMedicosAb) < 70; }},
        {"16-19", "0669", [](T& t) { return t.horas({"223505"}) < 60; }},
        {"19", "0670", [](T& t) { return t.horas({"223208"}) < 40; }},
        {"17-20", "0671", [](T& t) { return t.horas(kMedicosAb) < 100; }},
        {"17-20", "0672", [](T& t) { return t.horas({"223505"}) < 80; }},
        {"20", "0673", [](T& t) { return t.horas({"223208"}) < 80; }},
        {"18-21", "0674", [](T& t) { return t.horas(kMedicosAb) < 150; }},
        {"18-21", "0675", [](T& t) { return t.horas({"223505"}) < 120; }},
        {"21", "0676", [](T& t) { return t.horas({"223208"}) < 120; }},
    };
    return tabela;
}

}  // namespace consiste
