// The totals of the family-health and oral-health teams (01 to 03, 24 to
// 44), the community-agent teams (04, 10, 11), the support teams (06, 07,
// 45), the penitentiary teams (05) and types 08, 09, 12 to 15, 39 and 49.
#include "consistency/rules/regras_totais_equipe.h"
#include "consistency/rules/secoes_regras.h"

namespace consiste {

namespace {

using T = TotaisEquipe;

// The table of the specialised teams has a kMedicos, kEnfermagem and kDentistas of its own with
// other codes. Both sets sit in unnamed namespaces, so a change to one leaves the other as it is.
const QStringList kMedicos = {"225142", "225130", "225170"};
const QStringList kEnfermagem = {"322250", "322245"};
const QStringList kDentistas = {"223293", "223208"};
const QStringList kEquipeBucal = {"322430", "322415", "322425", "322405"};
// Both codes are also in kEquipeBucal, so one such member satisfies the staff row and the
// technician row together. A type 26 team with nobody from kEquipeBucal gets both 0720 and 0721;
// one with just a 322430 gets 0721 alone.
const QStringList kTecnicosBucal = {"322425", "322405"};

// Two or three members naming the same other team: the team code (11
// characters after the CBO) repeats in every 17-character link.
bool vinculosIncompletos(const QString& vinculos, int quantos)
{
    // A team whose members name no other team has nothing to compare and gives no finding.
    if (Vazio(vinculos))
        return false;
    // Two links make 34 characters and three make 51; a shorter or longer text means the wrong
    // number of members carry a link. The test also guarantees that the slices taken below lie
    // inside the text.
    if (vinculos.size() != 17 * quantos)
        return true;
    // Each later link is compared with the first, which is enough to prove them all equal. For
    // three links the codes at positions 23 and 40 are held against the one at position 6; the CBO
    // in front of each may differ.
    for (int i = 1; i < quantos; ++i)
        if (vinculos.mid(6, 11) != vinculos.mid(17 * i + 6, 11))
            return true;
    return false;
}

// A complementary-care establishment that does not serve each of the
// occupations through some member of the team.
bool atendimentoIncompleto(const T& t)
{
    // The occupations looked for grow with the team type: two for 02, and for 03 the 322425 as
    // well. One missing pair of establishment and occupation is enough for the finding.
    QStringList cbos = {"223293", "322430"};
    if (t.t.tp_equipe == "03")
        cbos << "322425";
    // The text is consumed in steps of eight characters, seven of code and one separator. From
    // "1234567-7654321-" the loop takes 1234567, then 7654321, and stops on the empty rest. An
    // empty text skips the loop, so a team without complementary care gives no finding.
    QString resto = t.c.codigosAtendComp;
    while (resto.size() > 1) {
        const QString k = resto.left(7);
        resto = resto.mid(8);
        for (const QString& cbo : cbos)
            if (!t.c.paresAtendComp.contains(k + cbo))
                return true;
    }
    return false;
}

// Adds the hours of all CBOs for the team-wide minimums of 200, 120 and 80 hours, while the rows
// marked true test one CBO at a time through horasCbo. Five CBOs of 40 hours in a type 06 team
// give 200 and pass both kinds of row. With no entries the total is 0, which is below each
// minimum.
int totalApoio(const T& t)
{
    int total = 0;
    for (const auto& entrada : t.c.horasCboApoio)
        total += entrada.second;
    return total;
}

// Types 04, 10 and 11 activated up to 21/10/2011 follow the older limit.
bool ativadaAteLimite(const T& t)
{
    static const QDate kLimite(2011, 10, 21);
    // The limit day itself belongs to the older rule: 21/10/2011 leads to row 0197 with its 30
    // agents, 22/10/2011 to rows 0830 and 0831. Under the newer ones a team with 2 nurses may have
    // 8 to 24 agents. The date must be filled, since DataExigida fails the run on a blank, and the
    // three rows call this first.
    return DataExigida("dt_ativacao", t.t.dt_ativacao) <= kLimite;
}

// Type 05: the occupations each penitentiary service requires.
bool semPenitenciario(const T& t, const QStringList& servicoA, const QStringList& servicoB)
{
    // The lists of the services present are joined and tested in one go. Where both services
    // exist, a member from either list satisfies the row; with neither, the list stays empty and
    // the result is that of presente for an empty list.
    QStringList s;
    if (t.rc.serv.lServ100Cls001ou002)
        s << servicoA;
    if (t.rc.serv.lServ100Cls003ou004)
        s << servicoB;
    return !t.presente(s);
}

// Takes the totals by non-const reference because the table holds this function directly, in the
// place where the other rows have a lambda.
bool academiasSemHoras(T& t)
{
    const int academias = t.rc.equipes.qtAcademias;
    // Without academies the rule does not apply, and leaving here also spares the database lookup.
    if (academias < 1)
        return false;
    // A lookup that fails ends the whole pass through PassagemInterrompida, so the comparison
    // below does not run on an empty answer.
    const auto n = Consulta(t.rc, SeFalhar::Para, {}, [&] {
        return t.rc.consultas.MinimosPorHorasDaEquipe(t.t.cod_mun, t.t.cod_area, t.t.seq_equipe);
    });
    // Both sides are doubled so that a person in the 20 to 39 hour band can count as half an
    // academy without fractions. Two academies need 4 points: one of 40 hours and two of the lower
    // band give 4 and pass, one of each gives 3 and is a finding.
    return 2 * n.de40 + n.de20a39 < 2 * academias;
}

}  // namespace

// Several codes stand in more than one row, each time for other types: 0229, for example, covers
// 12 to 15 and 39 in one row and 01 to 03 in another. A type added to two rows of the same code
// and test could be reported twice. Types 12, 13 and 39 also have their hours rows in the table of
// the specialised teams, so a change to them concerns both tables.
const std::vector<RegraTotalEquipe>& TabelaTotaisFamilia()
{
    // Some tests read the length of a collected text. Rows 0444 and 0445 fire below seven
    // characters, so a single six-digit CBO is a finding. Row 0930 fires at exactly eleven, the
    // length of one CPF; an empty text does not raise it, because the absence of dental staff has
    // rows of its own.
    static const std::vector<RegraTotalEquipe> tabela = {
        // Family-health and oral-health teams 24 to 38, 43 and 44.
        {"24-25-26", "0722", [](T& t) { return t.conta(kMedicos) != 2; }},
        {"24-25-26", "0726", [](T& t) { return t.contaAcs() > 12; }},
        {"27-28-29", "0723", [](T& t) { return t.conta(kMedicos) != 3; }},
        {"27-28-29", "0727", [](T& t) { return t.contaAcs() > 24; }},
        {"27-28-29", "0731", [](T& t) { return t.contaEnfermeiros() != 2; }},
        {"27-28-29", "0733", [](T& t) { return t.conta(kEnfermagem) != 2; }},
        {"28-29", "0735", [](T& t) { return t.conta(kDentistas) != 2; }},
        {"30-31-32", "0724", [](T& t) { return t.conta(kMedicos) != 4; }},
        {"30-31-32", "0728", [](T& t) { return t.contaAcs() > 36; }},
        {"30-31-32", "0732", [](T& t) { return t.contaEnfermeiros() != 3; }},
        {"30-31-32", "0734", [](T& t) { return t.conta(kEnfermagem) != 3; }},
        {"31-32", "0736", [](T& t) { return t.conta(kDentistas) != 3; }},
        {"33-34-35", "0725", [](T& t) { return t.conta(kMedicos) != 2; }},
        {"33-34-35", "0729", [](T& t) { return t.contaAcs() > 12; }},
        {"36-37-38", "0730", [](T& t) { return t.contaAcs() > 12; }},
        {"36-37-38", "0725", [](T& t) { return t.conta(kMedicos) != 1; }},
        {"25-26-28-29-31-32-34-35-37-38-43-44", "0720", [](T& t) { return !t.presente(kEquipeBucal); }},
        {"25-26-28-29-31-32-34-35-37-38-43-44", "0719", [](T& t) { return !t.presente(kDentistas); }},
        {"26-29-32-35-38-44", "0721", [](T& t) { return !t.presente(kTecnicosBucal); }},
        {"24-25-26-27-28-29-30-31-32-33-34-35-36-37-38", "0715", [](T& t) { return !t.presente(kMedicos); }},
        {"24-25-26-27-28-29-30-31-32-33-34-35-36-37-38", "0716", [](T& t) { return !t.presenteEnfermeiros(); }},
        {"24-25-26-27-28-29-30-31-32-33-34-35-36-37-38", "0717", [](T& t) { return !t.presente(kEnfermagem); }},
        {"24-25-26-27-28-29-30-31-32-33-34-35-36-37-38", "0718", [](T& t) { return !t.presenteAcs(); }},
        // Types 08 and 09: more than one counted CBO.
        {"08", "0444", [](T& t) { return t.c.listaCbo.trimmed().size() < 7; }},
        {"09", "0445", [](T& t) { return t.c.listaCbo.trimmed().size() < 7; }},
        // Any type.
        {nullptr, "0466", [](T& t) { return t.minimos.isEmpty(); }},
        // Oral-health links and complementary care.
        {"02", "0218", [](T& t) { return vinculosIncompletos(t.c.vinculosOutraEquipe, 2); }},
        {"02-03", "0314", [](T& t) { return atendimentoIncompleto(t); }},
        {"03", "0218", [](T& t) { return vinculosIncompletos(t.c.vinculosOutraEquipe, 3); }},
        // Support teams: each CBO's hours, then the team's.
        {"06", "0774", [](T& t) { return t.horasCbo < 20; }, true},
        {"06", "0775", [](T& t) { return t.horasCbo > 80; }, true},
        {"06", "0769", [](T& t) { return totalApoio(t) < 200; }},
        {"07", "0777", [](T& t) { return t.horasCbo < 20; }, true},
        {"07", "0778", [](T& t) { return t.horasCbo > 40; }, true},
        {"07", "0776", [](T& t) { return totalApoio(t) < 120; }},
        {"45", "0948", [](T& t) { return t.horasCbo > 40; }, true},
        {"45", "0946", [](T& t) { return totalApoio(t) < 80; }},
        // Community-agent teams 04, 10 and 11.
        {"04-10-11", "0197", [](T& t) { return ativadaAteLimite(t) && t.contaAcs() > 30; }},
        {"04-10-11", "0830", [](T& t) { return !ativadaAteLimite(t) && 12 * t.contaEnfermeiros() < t.contaAcs(); }},
        {"04-10-11", "0831", [](T& t) { return !ativadaAteLimite(t) && t.contaAcs() < 4 * t.contaEnfermeiros(); }},
        {"04-10-11", "0202", [](T& t) { return !t.presenteAcs(); }},
        {"04-10-11", "0250", [](T& t) { return !t.presenteEnfermeiros(); }},
        // Penitentiary teams.
        {"05", "0267", [](T& t) { return semPenitenciario(t, {"223505", "223565"}, {"223505"}); }},
        {"05", "0268", [](T& t) { return semPenitenciario(t, {"251605"}, {"251605"}); }},
        {"05", "0269",
         [](T& t) {
             // The two services accept different doctors: 225142 and 223156 count through the
             // first alone, 225139 through the second alone. With both services present any of the
             // six codes will do.
             return semPenitenciario(t, {"225125", "225142", "225133", "225250", "223156"},
                                     {"225125", "225133", "225250", "225139"});
         }},
        {"05", "0270", [](T& t) { return semPenitenciario(t, {"223208", "223293"}, {"223208"}); }},
        {"05", "0271", [](T& t) { return semPenitenciario(t, {"251510"}, {"251510"}); }},
        {"05", "0272",
         [](T& t) {
             // The codes 322250 and 322245 are accepted through the first service; a team that has
             // just the second needs a 322230 or a 322205.
             return semPenitenciario(t, {"322230", "322250", "322205", "322245"}, {"322230", "322205"});
         }},
        // Type 49.
        {"49", "1066", [](T& t) { return !t.presente({"251605"}); }},
        {"49", "1067", [](T& t) { return !t.presente({"2235"}); }},
        {"49", "1068", [](T& t) { return !t.presente({"2251"}); }},
        {"49", "1069", [](T& t) { return !t.presente({"2515"}); }},
        {"49", "1070",
         [](T& t) {
             // One test covers the whole list, so a single member from any of these occupations
             // meets the rule. The four rows above differ in this: each asks for an occupation of
             // its own.
             return !t.presente({"2410", "2234", "2033", "2035", "239415", "251120", "223905", "251105"});
         }},
        // Oral health of the community-agent teams 10 and 11.
        {"10-11", "0204", [](T& t) { return !t.presente(kDentistas); }},
        {"10-11", "0205", [](T& t) { return !t.presente(kEquipeBucal); }},
        {"11", "0209", [](T& t) { return !t.presente(kTecnicosBucal); }},
        // Support teams with health-academy links: 40 hours per academy.
        {"06-07-45", "1060", academiasSemHoras},
        // Types 12 to 15 and 39.
        {"12-13-14-15-39", "0229", [](T& t) { return t.contaAcs() > 12; }},
        {"12-13-14-15-39", "0200", [](T& t) { return !t.presenteEnfermeiros(); }},
        {"12-13-14-15-39", "0199", [](T& t) { return !t.presente(kMedicos); }},
        {"12-13-14-15-39", "0201", [](T& t) { return !t.presente(kEnfermagem); }},
        {"14-15", "0202", [](T& t) { return !t.presenteAcs(); }},
        {"39-13-15", "0204", [](T& t) { return !t.presente(kDentistas); }},
        {"39-13-15", "0605", [](T& t) { return !t.presente(kEquipeBucal); }},
        {"39", "0787", [](T& t) { return !t.presente(kTecnicosBucal); }},
        // A dental team with one dental-staff person only.
        {"03-11-15-26-29-32-35-38-39-44", "0930", [](T& t) { return t.c.cpfsOdonto.trimmed().size() == 11; }},
        // Family-health teams 01 to 03.
        {"01-02-03", "0229", [](T& t) { return t.contaAcs() > 12; }},
        {"01-02-03", "0200", [](T& t) { return !t.presenteEnfermeiros(); }},
        {"01-02-03", "0199", [](T& t) { return !t.presente(kMedicos); }},
        {"01-02-03", "0201", [](T& t) { return !t.presente(kEnfermagem); }},
        {"01-02-03", "0202", [](T& t) { return !t.presenteAcs(); }},
        {"02-03", "0204", [](T& t) { return !t.presente(kDentistas); }},
        {"02-03", "0205", [](T& t) { return !t.presente(kEquipeBucal); }},
        {"03", "0209", [](T& t) { return !t.presente(kTecnicosBucal); }},
    };
    return tabela;
}

}  // namespace consiste
