// The team totals after the member loop: a table of cases (one team each,
// near rows at the boundaries of counts, hours and ratios), the collections
// they read, the valid-team record and the team's statusmov at the end of
// its turn.
#include "equipes_fixture.h"

#include "consistency/armazem_criticas.h"
#include "consistency/moldura.h"
#include "consistency/rules/codigos_regras.h"
#include "consistency/rules/colecoes_equipe.h"
#include "consistency/rules/consultas_regras.h"
#include "consistency/rules/contexto_regras.h"
#include "consistency/rules/regras_totais_equipe.h"
#include "consistency/rules/secoes_regras.h"

#include <QSet>

using namespace consiste;
using namespace equipestest;
using regrastest::conjunto;
using regrastest::servico;
using regrastest::subtipo;

namespace {

const QString GRADUADO = "9999955555555501";  // schooling "10"
const QString MEDIO = "9999955555555502";     // schooling "07"
// Support teams whose stored minimal member has 40 and 30 hours.
const QString SEQ_40H = "00000941", SEQ_30H = "00000942";
const QString ACADEMIA = regrastest::kuveValido("740009");

// A minimal member of the occupation with the ambulatory hours.
TProfEquipe m(const QString& cbo, int horas = 40, int hosp = 0)
{
    static int n = 0;
    TProfEquipe p;
    p.prof_id = QString("88888%1").arg(++n, 11, 10, QChar('0'));
    p.nm_profissional = "Membro " + cbo;
    p.cpf_prof = p.prof_id.mid(5);
    p.cod_cbo = cbo;
    p.cg_horaamb = QString::number(horas);
    p.cghorahosp = QString::number(hosp);
    p.fl_equipeminima = "1";
    p.cod_mun = "355030";
    return p;
}
QList<TProfEquipe> n(int quantos, const QString& cbo, int horas = 40)
{
    QList<TProfEquipe> l;
    for (int i = 0; i < quantos; ++i)
        l << m(cbo, horas);
    return l;
}
TProfEquipe comId(TProfEquipe p, const QString& id)
{
    p.prof_id = id;
    return p;
}
TProfEquipe outraEquipe(TProfEquipe p, const QString& kuve)
{
    p.kuve_outraequipe = kuve;
    p.cod_area_outraequipe = "0001";
    return p;
}
TProfEquipe atende(TProfEquipe p, const QString& kuve)
{
    TKuveAtendCompProf a;
    a.kuve_atendcomp = kuve;
    p.atend_comp << a;
    return p;
}
TProfEquipe cpf(TProfEquipe p, const QString& c)
{
    p.cpf_prof = c;
    return p;
}

QString porCbo(const QString& codigo, const QString& cbo)
{
    return e(codigo, NOME + "CBO:" + cbo);
}

QStringList ordenados(const QSet<QString>& s)
{
    QStringList l(s.begin(), s.end());
    l.sort();
    return l;
}

struct Caso {
    const char* nome;
    std::function<void(TEstabelecimento&, TEquipe&)> muda;
    QStringList esperadas;
};

// A team of the type with the members.
std::function<void(TEstabelecimento&, TEquipe&)> tipo(const QString& tp, const QList<TProfEquipe>& membros = {})
{
    return [=](TEstabelecimento&, TEquipe& t) {
        t.tp_equipe = tp;
        t.profissionais = membros;
    };
}
// The same in municipality 330330.
std::function<void(TEstabelecimento&, TEquipe&)> em330330(const QString& tp, const QList<TProfEquipe>& membros)
{
    return [=](TEstabelecimento& es, TEquipe& t) {
        tipo(tp, membros)(es, t);
        t.cod_mun = "330330";
    };
}

QStringList cods(std::initializer_list<const char*> codigos)
{
    QStringList l;
    for (const char* c : codigos)
        l << e(c);
    return l;
}

// Complete teams of the family-health types 02 and 03.
QList<TProfEquipe> familia02()
{
    return {m("225142"), m("223565"), m("322250"), m("515105"), m("223293"), m("322430")};
}

QList<Caso> casos()
{
    // Types 40 to 42: the occupations of both groups, `k` of each.
    auto deCada = [](int k) {
        QList<TProfEquipe> l;
        for (const char* c : {"223505", "251510", "251605", "515310", "223905", "322405", "223208", "2241E1",
                              "515305"})
            l << n(k, c);
        l << n(k - 1, "322205") << m("322230");
        return l;
    };
    // Type 54 with every occupation at `h` hours and three category members.
    auto tipo54 = [](int h) {
        return QList<TProfEquipe>{m("225125", h), m("225125", h), m("223505", h), m("322205", h), m("223208", h),
                                  m("322430", h), m("251510", h), m("251605", h), m("223905", 20), m("223905", 20),
                                  m("223905", 20)};
    };
    // Type 51, its category filled by one member (first slot only).
    auto tipo51 = [](int horasEnf, bool psicologo) {
        QList<TProfEquipe> l = {m("225125", 20), m("225125", 20), m("223505", horasEnf), m("322205", 20),
                                m("223208", 20), m("322430", 20), m("223710", 10)};
        if (psicologo)
            l << m("251510", 20);
        return l;
    };
    auto tipo04 = [](const QString& ativacao, int enfermeiros, int acs) {
        return [=](TEstabelecimento&, TEquipe& t) {
            t.tp_equipe = "04";
            t.dt_ativacao = ativacao;
            t.profissionais = n(enfermeiros, "223505") + n(acs, "515105");
        };
    };
    auto penitenciaria = [](std::initializer_list<const char*> classes, const QList<TProfEquipe>& membros) {
        return [=](TEstabelecimento& es, TEquipe& t) {
            t.tp_equipe = "05";
            t.profissionais = membros;
            for (const char* c : classes)
                es.srv_especializados << servico("100", c);
        };
    };
    auto apoioComAcademia = [](const QString& seq) {
        return [=](TEstabelecimento&, TEquipe& t) {
            t.tp_equipe = "45";
            t.seq_equipe = seq;
            t.profissionais = {m("223905", 40), m("251605", 40)};
            TVincKIRT_Acad_Saude a;
            a.kuve = ACADEMIA;
            t.academias_saude = {a};
        };
    };
    const QList<TProfEquipe> dental03 = {m("223293"), cpf(m("322430"), "12345678901"), cpf(m("322425"), "12345678902")};
    return {
        // Programme subtypes, preceptorship, type 47.
        {"47 com graduado", tipo("47", {comId(m("225125"), GRADUADO)}), {}},
        {"47 sem graduado", tipo("47", {comId(m("225125"), MEDIO)}), cods({"1026"})},
        {"subtipo 03 sem membro da lista B",
         [](auto& es, TEquipe& t) {
             tipo("47", {comId(m("225125"), GRADUADO)})(es, t);
             t.co_sub_tipo_equipe = "03";
         },
         cods({"1007"})},
        {"subtipo 03 com membro da lista B",
         [](auto& es, TEquipe& t) {
             TProfEquipe b = m("225125");
             b.st_programa_b = "1";
             tipo("47", {comId(m("225125"), GRADUADO), b})(es, t);
             t.co_sub_tipo_equipe = "03";
         },
         {}},
        {"subtipo 02 sem membro da lista A",
         [](auto& es, TEquipe& t) {
             tipo("47", {comId(m("225125"), GRADUADO)})(es, t);
             t.co_sub_tipo_equipe = "02";
         },
         cods({"1011"})},
        {"preceptor sem residente",
         [](auto& es, TEquipe& t) {
             tipo("47", {comId(m("225125"), GRADUADO)})(es, t);
             t.co_prof_puv_preceptor = "9999977777777777";
         },
         cods({"0958"})},
        {"preceptor com residente",
         [](auto& es, TEquipe& t) {
             TProfEquipe r = m("225125");
             r.st_residente = "1";
             tipo("47", {comId(m("225125"), GRADUADO), r})(es, t);
             t.co_prof_puv_preceptor = "9999977777777777";
         },
         {}},
        // Types 40 to 42.
        {"40 três de cada profissão", tipo("40", deCada(3)),
         cods({"1124", "1125", "1126", "1128", "1127", "1129", "1130", "1131", "1132", "1133"})},
        {"40 dois de cada profissão", tipo("40", deCada(2)), {}},
        {"41 quatro de cada profissão", tipo("41", deCada(4)),
         cods({"1142", "1143", "1144", "1146", "1145", "1147", "1148", "1149", "1150", "1151"})},
        {"41 três de cada profissão", tipo("41", deCada(3)), {}},
        {"40 um enfermeiro e um psicólogo", tipo("40", {m("223505"), m("251510")}), cods({"0823"})},
        {"40 um enfermeiro", tipo("40", {m("223505")}), cods({"0822", "0823"})},
        {"42 sem médico, dois do grupo 1 e três do grupo 2",
         tipo("42", {m("223505"), m("251605"), m("515310"), m("322405"), m("515305")}),
         cods({"0829", "0824", "0825"})},
        {"42 com médico de 10 horas, três e três",
         tipo("42", {m("225125", 10), m("223505"), m("251605"), m("223905"), m("515310"), m("322405"), m("515305")}),
         {}},
        // Types 12, 13 and 39: 32 hours per occupation.
        {"13 com 32 horas em cada",
         tipo("13", {m("322425", 16), m("322405", 16), m("223293", 32), m("225142", 32), m("223565", 32),
                     m("322250", 32)}),
         {}},
        // The dental members' UOM hours are added before the totals read them.
        {"13 dentista e auxiliar com 16 horas e 16 na UOM",
         [](auto& es, TEquipe& t) {
             tipo("13", {m("223293", 16), m("322430", 16), m("225142", 32), m("223565", 32), m("322250", 32)})(es, t);
             t.co_kuve_uom = "7000009";
             t.nu_ch_amb_uom = "16";
         },
         {}},
        {"13 dentista e auxiliar com 16 horas sem UOM",
         tipo("13", {m("223293", 16), m("322430", 16), m("225142", 32), m("223565", 32), m("322250", 32)}),
         cods({"0628", "0626"})},
        {"13 dentistas 31 horas",
         tipo("13", {m("322425", 32), m("223293", 31), m("225142", 32), m("223565", 32), m("322250", 32)}),
         cods({"0626"})},
        {"13 dentistas 33 horas",
         tipo("13", {m("322425", 32), m("223208", 33), m("225142", 32), m("223565", 32), m("322250", 32)}),
         cods({"0626"})},
        {"13 auxiliar bucal 32 horas",
         tipo("13", {m("322430", 32), m("223293", 32), m("225142", 32), m("223565", 32), m("322245", 32)}), {}},
        {"13 auxiliar bucal 30 horas",
         tipo("13", {m("322430", 30), m("223293", 32), m("225142", 32), m("223565", 32), m("322250", 16),
                     m("322245", 32)}),
         cods({"0628"})},
        {"39 auxiliar bucal 32 horas sem técnico",
         tipo("39", {m("322430", 32), m("223293", 32), m("225142", 32), m("223565", 32), m("322250", 32)}),
         cods({"0786", "0787", "0930"})},
        {"39 sem membros", tipo("39"),
         cods({"0628", "0626", "0786", "0619", "0621", "0623", "0466", "0200", "0199", "0201", "0204", "0605",
             "0787"})},
        {"12 enfermagem 16 horas", tipo("12", {m("225142", 32), m("223505", 32), m("322250", 16)}), cods({"0623"})},
        // Type 23.
        {"23 três membros, 90 horas", tipo("23", n(3, "225125", 30)), {}},
        {"23 dois membros", tipo("23", n(2, "225125", 45)), cods({"0871"})},
        {"23 três membros, 89 horas", tipo("23", n(2, "225125", 30) << m("223505", 29)), cods({"0872"})},
        // Types 22 and 46.
        {"22 sem membros", tipo("22"),
         cods({"0697", "0698", "0699", "0700", "0869", "0709", "0705", "0706", "0466"})},
        {"22 nos mínimos", tipo("22", {m("225125", 30, 10), m("223505", 40), m("251605", 30), m("322230", 100, 20)}),
         {}},
        {"22 médico com 39 horas",
         tipo("22", {m("225125", 29, 10), m("223505", 40), m("251605", 30), m("322230", 100, 20)}), cods({"0705"})},
        {"46 sem membros", tipo("46"),
         cods({"0697", "0698", "0699", "0700", "0999", "0998", "0996", "0997", "0466"})},
        {"46 nas horas exigidas",
         tipo("46", {m("225125", 20), m("223505", 30), m("223605", 40), m("322205", 100, 20)}), {}},
        {"46 fora das horas exigidas",
         tipo("46", {m("225125", 21), m("223505", 35), m("223605", 40), m("322205", 100, 20)}),
         cods({"0996", "0997"})},
        // Types 50 to 54.
        {"54 sem membros", tipo("54"),
         cods({"1092", "1091", "1101", "1084", "1085", "1086", "1087", "1088", "1089", "1090", "0466"})},
        {"54 completa", tipo("54", tipo54(30)), {}},
        {"54 com 29 horas em cada", tipo("54", tipo54(29)),
         cods({"1095", "1100", "1096", "1096", "1097", "1098", "1099"})},
        {"54 sem auxiliar bucal",
         [=](auto& es, TEquipe& t) {
             tipo("54", tipo54(30))(es, t);
             t.profissionais.removeAt(5);
         },
         cods({"1088"})},
        {"52 com 19 horas em cada",
         tipo("52", {m("225125", 19), m("223505", 19), m("322205", 19), m("223208", 19), m("322430", 19),
                     m("251510", 19), m("251605", 19)}),
         cods({"1095", "1096", "1100", "1096", "1097", "1098", "1099", "1091", "1101"})},
        {"52 com 20 horas, quatro no grupo",
         tipo("52", {m("225125", 20), m("223505", 20), m("223505", 20), m("322205", 20), m("223208", 20),
                     m("322430", 20), m("251510", 20), m("251605", 20)}),
         {}},
        {"53 um médico de 39 horas",
         tipo("53", {m("225125", 39), m("223505", 40), m("322205", 40), m("223208", 40), m("322430", 40),
                     m("251510", 40), m("251510", 40), m("251605", 40), m("223905", 20), m("223905", 20)}),
         cods({"1095", "1092"})},
        {"51 primeira vaga, enfermeiro e psicólogo", tipo("51", tipo51(10, true)), {}},
        {"51 primeira vaga, só enfermeiro", tipo("51", tipo51(10, false)), cods({"1091"})},
        {"51 abaixo de 18 horas no grupo", tipo("51", tipo51(7, true)), cods({"1101"})},
        {"50 sem membros", tipo("50"), cods({"1084", "1085", "1086", "1087", "1088", "0466"})},
        // Type 48.
        {"48 completa",
         [](TEstabelecimento& es, TEquipe& t) {
             tipo("48", {m("225125"), m("515305")})(es, t);
             t.cod_mun = "330455";
             t.cd_tipo_desativ = "08";
             t.tp_pop_assist_escola = "1";
             es.tp_unid_id = "68";
             es.subtipos = {subtipo("68", "003")};
         },
         {}},
        {"48 fora de tudo",
         [](TEstabelecimento& es, TEquipe& t) {
             tipo("48", {m("515305")})(es, t);
             t.cd_tipo_desativ = "01";
         },
         cods({"1079", "1080", "1078", "1077", "1076", "1074"})},
        // Types 16 to 21.
        {"19 médicos 70 horas", tipo("19", {m("225125", 35), m("225124", 35), m("223505", 60), m("223208", 40)}),
         {}},
        {"19 médicos 69 horas, dentista 39",
         tipo("19", {m("225170", 35), m("225124", 34), m("223505", 60), m("223208", 39)}), cods({"0659", "0670"})},
        {"16 sem membros", tipo("16"), cods({"0651", "0652", "0654", "0659", "0669", "0466"})},
        {"20 sem membros", tipo("20"), cods({"0651", "0652", "0654", "0657", "0671", "0672", "0673", "0466"})},
        {"21 sem membros", tipo("21"), cods({"0651", "0652", "0654", "0657", "0674", "0675", "0676", "0466"})},
        {"17 com as horas mínimas", tipo("17", {m("225125", 50), m("225124", 50), m("223505", 80)}), {}},
        // Family-health and oral-health teams 24 to 38, 43, 44.
        {"27 três médicos, dois enfermeiros, dois de enfermagem, 20 ACS",
         tipo("27", n(3, "225142") + n(2, "223505") + n(2, "322250") + n(20, "515105")), {}},
        {"25 em 330330, cinco membros sem ACS",
         em330330("25", {m("225142"), m("225130"), m("223293"), m("322430"), m("322250")}), cods({"0726"})},
        {"24 sem membros", tipo("24"), cods({"0722", "0715", "0716", "0717", "0718", "0466"})},
        {"29 sem membros", tipo("29"),
         cods({"0723", "0731", "0733", "0735", "0720", "0719", "0721", "0715", "0716", "0717", "0718", "0466"})},
        {"32 sem membros", tipo("32"),
         cods({"0724", "0732", "0734", "0736", "0720", "0719", "0721", "0715", "0716", "0717", "0718", "0466"})},
        {"38 sem membros", tipo("38"),
         cods({"0725", "0720", "0719", "0721", "0715", "0716", "0717", "0718", "0466"})},
        {"27 em 330330 com um médico", em330330("27", {m("225142")}), cods({"0723", "0727", "0731", "0733", "0717"})},
        {"31 em 330330 com um médico", em330330("31", {m("225142")}),
         cods({"0724", "0732", "0734", "0736", "0720", "0719", "0717"})},
        {"31 em 330330 com dois médicos", em330330("31", {m("225142"), m("225142")}),
         cods({"0724", "0728", "0732", "0734", "0736", "0720", "0719", "0717"})},
        {"33 em 330330 com um médico", em330330("33", {m("225142")}), cods({"0725", "0729", "0717"})},
        {"36 em 330330 com um médico", em330330("36", {m("225142")}), cods({"0730", "0717"})},
        {"43 só dentista e auxiliar", tipo("43", {m("223293"), m("322430")}), {}},
        {"43 sem dentista", tipo("43", {m("322430")}), cods({"0719"})},
        // Types 08 and 09.
        {"08 um só CBO", tipo("08", {m("225125"), m("225125"), m("223570")}), cods({"0444"})},
        {"08 dois CBO", tipo("08", {m("225125"), m("223505")}), {}},
        {"09 visitador e agente", tipo("09", {m("5152A1"), m("515220")}), {}},
        {"09 sem membros", tipo("09"), cods({"0445", "0466"})},
        // Oral-health links between teams and complementary care.
        {"02 completa", tipo("02", familia02()), {}},
        {"02 um membro nomeia outra equipe",
         tipo("02", familia02() << outraEquipe(m("223293"), "7654321")), cods({"0218"})},
        {"02 dois membros nomeiam a mesma equipe",
         tipo("02", familia02() << outraEquipe(m("223293"), "7654321") << outraEquipe(m("322430"), "7654321")),
         {}},
        {"02 dois membros nomeiam equipes diferentes",
         tipo("02", familia02() << outraEquipe(m("223293"), "7654321") << outraEquipe(m("322430"), "7654322")),
         cods({"0218"})},
        {"02 atendimento complementar sem auxiliar",
         tipo("02", familia02() << atende(m("223293"), "7000001")), cods({"0314"})},
        {"02 atendimento complementar com dentista e auxiliar",
         tipo("02", familia02() << atende(m("223293"), "7000001") << atende(m("322430"), "7000001")), {}},
        {"03 completa", tipo("03", familia02() + dental03), {}},
        {"03 dentista e auxiliar sem técnico no atendimento",
         tipo("03", familia02() + dental03 << atende(m("223293"), "7000001") << atende(m("322430"), "7000001")),
         cods({"0314"})},
        {"03 três membros nomeiam a mesma equipe",
         tipo("03", familia02() + dental03 << outraEquipe(m("223293"), "7654321")
                                           << outraEquipe(m("322430"), "7654321")
                                           << outraEquipe(m("322425"), "7654321")),
         {}},
        {"03 dois membros nomeiam a mesma equipe",
         tipo("03", familia02() + dental03 << outraEquipe(m("223293"), "7654321")
                                           << outraEquipe(m("322430"), "7654321")),
         cods({"0218"})},
        {"03 equipe bucal de uma só pessoa",
         tipo("03", {m("225142"), m("223565"), m("322250"), m("515105"), m("223293"), cpf(m("322430"), "12345678901"),
                     cpf(m("322425"), "12345678901")}),
         cods({"0930"})},
        {"03 sem membros", tipo("03"), cods({"0466", "0200", "0199", "0201", "0202", "0204", "0205", "0209"})},
        // Support teams.
        {"06 dois CBO de 100 horas", tipo("06", {m("223905", 100), m("251605", 60), m("251605", 40)}),
         {porCbo("0775", "223905"), porCbo("0775", "251605")}},
        {"06 um CBO de 19 horas", tipo("06", {m("223905", 19)}), {porCbo("0774", "223905"), e("0769")}},
        {"06 dois CBO de 80 e 120 horas", tipo("06", {m("223905", 80), m("251605", 120)}),
         {porCbo("0775", "251605")}},
        {"07 CBO de 19 e de 41 horas", tipo("07", {m("223905", 19), m("251605", 41)}),
         {porCbo("0777", "223905"), porCbo("0778", "251605"), e("0776")}},
        {"07 CBO de 20 e de 40 horas, 120 no total", tipo("07", {m("223905", 20), m("251605", 40), m("225125", 60)}),
         {porCbo("0778", "225125")}},
        {"45 CBO de 41 horas", tipo("45", {m("223905", 41)}), {porCbo("0948", "223905"), e("0946")}},
        {"45 dois CBO de 40 horas", tipo("45", {m("223905", 40), m("251605", 40)}), {}},
        {"45 com academia e membro de 40 horas no banco", apoioComAcademia(SEQ_40H), {}},
        {"45 com academia e membro de 30 horas no banco", apoioComAcademia(SEQ_30H), cods({"1060"})},
        // Community-agent teams.
        {"04 ativada em 21/10/2011 com 31 ACS", tipo04("21/10/2011", 1, 31), cods({"0197"})},
        {"04 ativada em 21/10/2011 com 30 ACS", tipo04("21/10/2011", 1, 30), {}},
        {"04 ativada em 22/10/2011, dois enfermeiros e 25 ACS", tipo04("22/10/2011", 2, 25), cods({"0830"})},
        {"04 ativada em 22/10/2011, dois enfermeiros e 24 ACS", tipo04("22/10/2011", 2, 24), {}},
        {"04 ativada em 22/10/2011, dois enfermeiros e 7 ACS", tipo04("22/10/2011", 2, 7), cods({"0831"})},
        {"04 sem membros", tipo("04"), cods({"0466", "0202", "0250"})},
        {"11 sem membros", tipo("11"), cods({"0466", "0202", "0250", "0204", "0205", "0209"})},
        // Penitentiary teams.
        {"05 sem serviço penitenciário",
         penitenciaria({}, {m("223505"), m("251605"), m("225125"), m("223208"), m("251510"), m("322230")}),
         cods({"0267", "0268", "0269", "0270", "0271", "0272"})},
        {"05 serviço A com seus CBO",
         penitenciaria({"001"}, {m("223565"), m("251605"), m("223156"), m("223293"), m("251510"), m("322245")}), {}},
        {"05 serviço B com os CBO só do serviço A",
         penitenciaria({"003"}, {m("223565"), m("251605"), m("225142"), m("223293"), m("251510"), m("322250")}),
         cods({"0267", "0269", "0270", "0272"})},
        {"05 serviços A e B", penitenciaria({"002", "004"}, {m("223565"), m("251605"), m("225139"), m("223293"),
                                                            m("251510"), m("322250")}),
         {}},
        // Type 49.
        {"49 sem membros", tipo("49"), cods({"0466", "1066", "1067", "1068", "1069", "1070"})},
        {"49 completa", tipo("49", {m("251605"), m("223510"), m("225125"), m("251510"), m("203305")}), {}},
        // Types 12 to 15 and 39.
        {"14 com 13 ACS", tipo("14", n(13, "515105")), cods({"0229", "0200", "0199", "0201"})},
        {"14 com 12 ACS", tipo("14", n(12, "515105")), cods({"0200", "0199", "0201"})},
        {"15 sem membros", tipo("15"), cods({"0466", "0200", "0199", "0201", "0202", "0204", "0605"})},
        // Family-health teams 01 to 03.
        {"01 completa com 12 ACS", tipo("01", QList<TProfEquipe>{m("225142"), m("223505"), m("322245")} +
                                                n(12, "515105")),
         {}},
        {"01 completa com 13 ACS", tipo("01", QList<TProfEquipe>{m("225142"), m("223505"), m("322245")} +
                                                n(13, "515105")),
         cods({"0229"})},
        {"01 em 330330 com um médico e um de enfermagem", em330330("01", {m("225142"), m("322245")}), {}},
        {"01 sem membros", tipo("01"), cods({"0466", "0200", "0199", "0201", "0202"})},
    };
}

class TotaisDeEquipe : public Equipes {
protected:
    void SetUp() override
    {
        Equipes::SetUp();
        QStringList l = {
            "insert into lmorv018 (prof_id, cpf_prof, nome_prof, codescolar) values ('" + GRADUADO +
                "', '55555555501', 'GRADUADO', '10')",
            "insert into lmorv018 (prof_id, cpf_prof, nome_prof, codescolar) values ('" + MEDIO +
                "', '55555555502', 'MÉDIO', '07')",
            "update or insert into nmorv026 (cod_cbo, tp_cbo_saude) values ('225125', 'S') matching (cod_cbo)",
            "update or insert into nmorv026 (cod_cbo, tp_cbo_saude) values ('515305', 'N') matching (cod_cbo)",
        };
        // The stored minimal members of the two support teams with an academy.
        const QString prof40 = "9999966666666640", prof30 = "9999966666666630";
        l << "update or insert into nmorv026 (cod_cbo) values ('223905') matching (cod_cbo)"
          << "update or insert into nmorv058 (ind_vinc) values ('010101') matching (ind_vinc)"
          << "update or insert into nmorv046 (tp_equipe) values ('45') matching (tp_equipe)";
        for (const auto& [seq, prof, horas] : {std::tuple{SEQ_40H, prof40, 40}, std::tuple{SEQ_30H, prof30, 30}}) {
            l << "insert into lmorv018 (prof_id, cpf_prof, nome_prof) values ('" + prof + "', '" + prof.mid(5) +
                     "', 'APOIO')";
            l << "insert into lmorv037 (cod_mun, cod_area, seq_equipe, unidade_id, tp_equipe, nm_referencia) values "
                 "('355030', '0009', '" + seq + "', '" + U + "', '45', 'APOIO')";
            l << "insert into lmorv021 (unidade_id, prof_id, cod_cbo, tp_puv_nao_puv, ind_vinc, cg_horaamb) values ('" +
                     U + "', '" + prof + "', '223905', '1', '010101', " + QString::number(horas) + ")";
            l << "insert into lmorv038 (cod_mun, cod_area, seq_equipe, prof_id, unidade_id, cod_cbo, ind_vinc, "
                 "tp_puv_nao_puv, fl_equipeminima) values ('355030', '0009', '" + seq + "', '" + prof + "', '" + U +
                     "', '223905', '010101', '1', '1')";
        }
        // A stored member outside the minimal team never counts.
        l << "insert into lmorv038 (cod_mun, cod_area, seq_equipe, prof_id, unidade_id, cod_cbo, ind_vinc, "
             "tp_puv_nao_puv, fl_equipeminima) values ('355030', '0009', '" + SEQ_30H + "', '" + prof40 + "', '" + U +
                 "', '223905', '010101', '1', '2')";
        prepara(l);
        familia = conjunto(codigos::kTotaisEquipe);
    }
};

TEST_F(TotaisDeEquipe, TabelaDeCasos)
{
    QSet<QString> disparados;
    for (const Caso& c : casos()) {
        TEstabelecimento es = regrastest::base();
        TEquipe t = equipeBase();
        c.muda(es, t);
        es.equipes = {t};
        QStringList obtidas;
        try {
            obtidas = roda(es);
        } catch (const std::exception& x) {
            ADD_FAILURE() << c.nome << ": " << x.what();
        }
        EXPECT_EQ(obtidas, c.esperadas) << c.nome;
        for (const QString& o : obtidas)
            disparados << o.section('|', 0, 0);
    }
    EXPECT_EQ(ordenados(disparados), ordenados(conjunto(codigos::kTotaisEquipe)));
}

// The code list is the rule tables' own: no row with a code left out of it.
TEST_F(TotaisDeEquipe, ListaDeCodigosEhADasTabelas)
{
    QSet<QString> nasTabelas;
    for (const auto* tabela : {&TabelaTotaisEspecializadas(), &TabelaTotaisFamilia()})
        for (const RegraTotalEquipe& r : *tabela)
            nasTabelas << QString::fromLatin1(r.codigo);
    EXPECT_EQ(ordenados(nasTabelas), ordenados(conjunto(codigos::kTotaisEquipe)));
}

// The category slots of types 51 to 54 take the members in list order: the
// first category member counts only in the category hours, the second also
// in the second slot's, the third and later in all that apply.
TEST_F(TotaisDeEquipe, VagasDeCategoriaEmOrdem)
{
    TEquipe t = equipeBase();
    t.tp_equipe = "53";
    t.profissionais = {m("223905", 20), m("223605", 10), m("223410", 10), m("223710", 7)};
    TEstabelecimento es = regrastest::base();
    TArraytrmorv02 lista;
    ConsultasRegras consultas(*ctx);
    ContextoRegras rc(*ctx, consultas, es, TEquipe{}, 1, nullptr, lista);
    const ColecoesEquipe c = ColecoesDaEquipe(rc, t);
    EXPECT_TRUE(c.vaga1 && c.vaga2 && c.vaga3);
    EXPECT_EQ(c.horasCategoria, 47);  // category B takes 2237* as well
    EXPECT_EQ(c.horasVaga2, 20);
    EXPECT_EQ(c.horasVaga3, 10);
    EXPECT_EQ(c.horasVaga2Tipo51, 0);
    t.tp_equipe = "51";
    const ColecoesEquipe c51 = ColecoesDaEquipe(rc, t);
    EXPECT_FALSE(c51.vaga3);
    EXPECT_EQ(c51.horasVaga2Tipo51, 27);
    EXPECT_EQ(c51.horasVaga2, 0);

    // The dental CPF list holds a person listed twice once.
    t.tp_equipe = "03";
    t.profissionais = {cpf(m("322430"), " 12345678901"), cpf(m("322425"), "12345678901")};
    EXPECT_EQ(ColecoesDaEquipe(rc, t).cpfsOdonto, "12345678901");
    t.profissionais << cpf(m("322405"), "12345678902");
    EXPECT_EQ(ColecoesDaEquipe(rc, t).cpfsOdonto, "1234567890112345678902");
    // Complementary care: codes newest first, each pair once.
    t.profissionais = {atende(atende(m("223293"), "7000001"), "7000002"), atende(m("223293"), "7000001")};
    const ColecoesEquipe a = ColecoesDaEquipe(rc, t);
    EXPECT_EQ(a.codigosAtendComp, "7000002-7000001-");
    EXPECT_EQ(a.paresAtendComp, "-7000001223293-7000002223293");
}

// A member who left the team still counts, provided he is in the minimal
// team; a member who left recently feeds no complementary care.
TEST_F(TotaisDeEquipe, MembrosDesligadosContam)
{
    const QString antes = QDate::currentDate().addMonths(-6).toString("dd/MM/yyyy");
    const QString recente = QDate::currentDate().addDays(-10).toString("dd/MM/yyyy");
    TEquipe t = equipeBase();
    t.tp_equipe = "40";
    t.profissionais = n(3, "223505");
    t.profissionais[0].dt_desligamento = antes;
    t.profissionais[1].dt_desligamento = recente;
    t.profissionais << m("515310", 40);
    t.profissionais.last().fl_equipeminima = "2";  // outside the minimal team: not counted
    EXPECT_EQ(roda(comEquipe(t)), cods({"1124", "0823"}));

    t.tp_equipe = "02";
    t.profissionais = familia02() << atende(m("223293"), "7000001");
    t.profissionais.last().dt_desligamento = recente;
    EXPECT_TRUE(roda(comEquipe(t)).isEmpty());
}

// A community-agent team whose activation date is no date fails the pass.
TEST_F(TotaisDeEquipe, AtivacaoInvalidaDeEquipe04Falha)
{
    TEquipe t = equipeBase();
    t.tp_equipe = "04";
    t.dt_ativacao.clear();
    EXPECT_THROW(roda(comEquipe(t)), FalhaConsistencia);
}

// The end of each team's turn: the types of the teams without findings
// (deactivated ones included) are valid, the others are not; 48, 49 and
// 50 to 54 have no place in the record.
TEST_F(TotaisDeEquipe, RegistroDeEquipesValidas)
{
    TEstabelecimento es = regrastest::base();
    auto equipe = [](const QString& seq, const QString& tp, const QList<TProfEquipe>& membros) {
        TEquipe t = equipeBase();
        t.seq_equipe = seq;
        t.tp_equipe = tp;
        t.profissionais = membros;
        return t;
    };
    TEquipe desativada = equipe("00000951", "33", {});
    desativada.ds_tipo_desativ = "DESATIVADA";
    es.equipes = {equipe("00000952", "47", {comId(m("225125"), GRADUADO)}), equipe("00000953", "01", {}),
                  desativada, equipe("00000954", "50", {}), equipe("00000955", "08", {m("225125"), m("223505")})};
    ConsultasRegras consultas(*ctx);
    TArraytrmorv02 lista;
    ContextoRegras rc(*ctx, consultas, es, TEquipe{}, 1, nullptr, lista);
    SecaoEquipes(rc);
    EXPECT_EQ(rc.equipes.tiposEquipeValida, (QSet<QString>{"47", "33"}));
}

// The team entry of the library: the establishment of the team re-read and
// checked with that team in focus; the answer is the team's alone.
class EntradaEquipe : public consisttest::Consist {
protected:
    const QString chaveAzul = "355030" "0001" "00000101";
    const QString chaveNasf = "355030" "0002" "00000202";

    TEquipe equipe(const QString& area, const QString& seq)
    {
        TEquipe t;
        t.unidade_id = U;
        t.cod_mun = "355030";
        t.cod_area = area;
        t.seq_equipe = seq;
        return t;
    }
    QStringList statusEquipes() const
    {
        return consulta("select seq_equipe || ':' || statusmov from lmorv037 where unidade_id = ? order by 1", {U});
    }
};

TEST_F(EntradaEquipe, EquipeComCriticasGravaAsSuasComAChaveEAsDasOutrasComUm)
{
    executa({"update lmorv037 set statusmov = null where unidade_id = '" + U + "'"});
    EXPECT_EQ(ConsisteEquipe(equipe("0001", "00000101"), regras::PassagemDaBiblioteca()), Resultado::Criticas)
        << inst.log().toStdString();
    const QStringList daEquipe =
        consulta("select ocorrencia from trmorv02 where nome_mod = 'MOD_EQUIP' and status = ? order by ocorrencia",
                 {chaveAzul});
    EXPECT_TRUE(daEquipe.contains("0972") && daEquipe.contains("0466")) << daEquipe.join(',').toStdString();
    // The other team's findings carry "1", not its key.
    EXPECT_EQ(consulta("select ocorrencia || '|' || status from trmorv02 where identifica = 'NASF República'"),
              QStringList{"0972|1"});
    EXPECT_EQ(statusEquipes(), (QStringList{"00000101:1", "00000202:1"}));
    EXPECT_EQ(coluna("select count(*) from logconsist"), "0");
    EXPECT_EQ(relatorios.size(), 1);
    // A second run stores no second copy of any finding.
    const QStringList antes = criticas();
    EXPECT_EQ(ConsisteEquipe(equipe("0001", "00000101"), regras::PassagemDaBiblioteca()), Resultado::Criticas);
    EXPECT_EQ(criticas(), antes);
}

TEST_F(EntradaEquipe, EquipeSemCriticasEhLimpaMesmoComOutraEquipeCriticada)
{
    // The deactivated team with a valid team code has nothing to find.
    executa({"update lmorv037 set co_equipe = ?, statusmov = '1' where seq_equipe = '00000202'"},
            {{equipestest::codigoEquipe("000065432")}});
    EXPECT_EQ(ConsisteEquipe(equipe("0002", "00000202"), regras::PassagemDaBiblioteca()), Resultado::Limpo)
        << inst.log().toStdString();
    EXPECT_EQ(coluna("select count(*) from trmorv02 where status = ?", {chaveNasf}), "0");
    EXPECT_NE(coluna("select count(*) from trmorv02 where nome_mod = 'MOD_EQUIP' and status = '1'"), "0");
    EXPECT_EQ(statusEquipes(), (QStringList{"00000101:1", "00000202:2"}));
    EXPECT_TRUE(relatorios.isEmpty());
}

TEST_F(EntradaEquipe, SemEstabelecimentoRecusaEEstabelecimentoDesconhecidoFalha)
{
    const QStringList antes = criticas();
    const QStringList status = statusEquipes();
    TEquipe semId = equipe("0001", "00000101");
    semId.unidade_id = "  ";
    EXPECT_EQ(ConsisteEquipe(semId, regras::PassagemDaBiblioteca()), Resultado::Recusado);
    EXPECT_EQ(mensagens, QStringList{"Passagem de Dados Incompleta"});
    TEquipe outra = equipe("0001", "00000101");
    outra.unidade_id = "3550309999999";
    EXPECT_EQ(ConsisteEquipe(outra, regras::PassagemDaBiblioteca()), Resultado::Falhou);
    const QString texto = "Estabelecimento da equipe não encontrado: 3550309999999";
    EXPECT_EQ(mensagens.last(), texto);
    EXPECT_TRUE(inst.log().contains(texto)) << inst.log().toStdString();
    EXPECT_EQ(coluna("select count(*) from logconsist"), "0");
    EXPECT_EQ(criticas(), antes);
    EXPECT_EQ(statusEquipes(), status);
}

}  // namespace
