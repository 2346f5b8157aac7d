// The member loop of the team section: a table of cases, one member of one
// team each, with the rows of the base the case needs (the member's own
// membership, memberships in other teams, bonds, national lists) and near
// rows where a boundary matters; and the hours a member rule raises, which
// change the working copy only.
#include "equipes_fixture.h"

#include "consistency/funcoes_consist.h"
#include "consistency/rules/codigos_regras.h"
#include "consistency/rules/consultas_regras.h"
#include "consistency/rules/contexto_regras.h"
#include "consistency/rules/secoes_regras.h"

#include "schema/catalogue.h"

#include <QDate>
#include <QMap>
#include <QSet>

using namespace consiste;
using namespace regrastest;
using namespace equipestest;

namespace {

// Establishments of the base the members name (register code, id).
struct Estab {
    // The row id is the six-digit municipality code followed by kuve, so the municipality can be
    // read back with id.left(6).
    QString kuve, id;
};
// Completes a six-digit seed to a full kuve and builds the row id from it. With mun "330455" the
// id starts with 330455, and from that prefix est() fills codmungest and outra() picks the
// municipality of the other team.
Estab estab(const QString& seis, const QString& mun = "355030")
{
    const QString k = kuveValido(seis);
    return {k, mun + k};
}
// O1 and O2 lie in the municipality of the tested team and O3 in another one, so a case chooses
// between "another team" and "another team of another municipality" just by naming the
// establishment.
const Estab O1 = estab("780001"), O2 = estab("780002"), O3 = estab("780003", "330455");
const Estab DENT = estab("780004");  // dental equipment in use
const Estab E22 = estab("780005");   // type 22
const Estab UOM = estab("780006"), UOMX = estab("780007");  // with and without the UOM subtype
const Estab HPP = estab("780008"), HPPX = estab("780009");  // with and without management 7002
const Estab PEN = estab("780010");                          // service 100/001
// The L establishments feed the allocation list written in linhasMembros(): L3, L5 and L6 stay
// without a doctor and are the gaps expected under criterion 7, while L3OK gets a team with one
// and must not be reported.
const Estab L3 = estab("780011"), L3OK = estab("780012"), L5 = estab("780013"), L6 = estab("780014");
// Team codes for the allocation rows of criterion 4, which name a team and not an establishment.
// The first belongs to a team with no members, the second to a team with a minimal doctor.
const QString INE_LACUNA = codigoEquipe("000088801"), INE_OK = codigoEquipe("000088802");

// Dates are held as dd/MM/yyyy text in the records and in Participa; sqlData() turns the same text
// into a literal for the base.
QString data(const QDate& d)
{
    return d.toString("dd/MM/yyyy");
}
// An empty date becomes the bare word null, not a quoted empty text, so the column really is null.
// Example: "01/01/2012" gives '2012-01-01' with its quotes.
QString sqlData(const QString& ddmmyyyy)
{
    if (ddmmyyyy.isEmpty())
        return "null";
    return "'" + QDate::fromString(ddmmyyyy, "dd/MM/yyyy").toString("yyyy-MM-dd") + "'";
}
// The text goes between the quotes unchanged, so a value passed here must hold no apostrophe of
// its own.
QString q(const QString& s)
{
    return "'" + s + "'";
}

// The professional of case n.
struct Pessoa {
    // Cases count from 1 in table order; colleagues use the case number times 100 plus m, and the
    // doctor of the allocation rows uses 9999.
    int n;
    QString cpf, id;
};
// The CPF is "8" and the number padded to ten digits, and the id puts five zeros before it. For n
// = 1 they are 80000000001 and 0000080000000001. Cases that name a colleague undo this with
// mid(6), so both lengths must stay as they are.
Pessoa pessoa(int n)
{
    const QString cpf = QString("8%1").arg(n, 10, 10, QChar('0'));
    return {n, cpf, "00000" + cpf};
}
// The name goes into the record handed to the rules, while the stored row says 'PROF' for
// everybody. doMembro() recognises the member's findings by this name, so it has to differ from
// case to case.
QString nomeDe(const Pessoa& p)
{
    return "Prof " + QString::number(p.n);
}
// The team of case n (its own team, in the base as well).
QString seqPropria(int n)
{
    // Eight digits starting with 7, for example 70000001 for case 1. The teams made by outra()
    // start with 6 and those of the allocation rows with 0, so the sequences cannot meet.
    return QString("7%1").arg(n, 7, 10, QChar('0'));
}

// Matching on municipality, area and sequence makes a second call for the same team an update
// instead of a duplicate. An empty subtype or team code is stored as null.
QString sqlEquipe(const QString& mun, const QString& area, const QString& seq, const QString& unidade,
                  const QString& tipo, const QString& subtipo = {}, const QString& coEquipe = {})
{
    return "update or insert into lmorv037 (cod_mun, cod_area, seq_equipe, unidade_id, tp_equipe, co_sub_tipo_equipe, "
           "nm_referencia, co_equipe) values (" + q(mun) + ", " + q(area) + ", " + q(seq) + ", " + q(unidade) + ", " +
           q(tipo) + ", " + (subtipo.isEmpty() ? "null" : q(subtipo)) + ", 'OUTRA', " +
           (coEquipe.isEmpty() ? "null" : q(coEquipe)) + ") matching (cod_mun, cod_area, seq_equipe)";
}
// Writes or rewrites the professional's row. Without the third argument codescolar is set to null,
// so a case that needs a schooling code sets it afterwards through escolar().
QString sqlProfissional(const QString& id, const QString& cpf, const QString& escolar = {})
{
    return "update or insert into lmorv018 (prof_id, cpf_prof, nome_prof, codescolar) values (" + q(id) + ", " + q(cpf) +
           ", 'PROF', " + (escolar.isEmpty() ? "null" : q(escolar)) + ") matching (prof_id)";
}
struct Participa {
    // The same occupation that monta() gives the record, so propria(p, {}) describes the unchanged
    // member. A case that changes the record's occupation and adds its own row must change this
    // one as well.
    QString cbo = "223505";
    // "1" puts the membership in the minimal team and "2" outside it.
    QString fl = "1";
    int amb = -1, hosp = 0, outr = 0;  // the bond's hours; no bond when amb < 0
    // The dismissal date is dd/MM/yyyy text, and both fields are stored as null when empty.
    QString desligamento{}, microarea{};
};
// Gives the membership first and, when x.amb is not negative, the bond second. Callers rely on
// this order: last() or mid(1) takes the bond alone, in which case the empty team keys passed for
// the membership are thrown away with it.
QStringList sqlMembro(const QString& mun, const QString& area, const QString& seq, const QString& prof,
                      const QString& unidade, const Participa& x)
{
    QStringList l;
    l << "insert into lmorv038 (cod_mun, cod_area, seq_equipe, prof_id, unidade_id, cod_cbo, ind_vinc, "
         "tp_puv_nao_puv, fl_equipeminima, microarea, dt_desligamento) values (" +
             q(mun) + ", " + q(area) + ", " + q(seq) + ", " + q(prof) + ", " + q(unidade) + ", " + q(x.cbo) +
             ", '010101', '1', " + q(x.fl) + ", " + (x.microarea.isEmpty() ? "null" : q(x.microarea)) + ", " +
             sqlData(x.desligamento) + ")";
    // Zero hours still make a bond row; a negative value makes none. The bond is matched on its
    // whole key, so two memberships of one professional with the same establishment and occupation
    // share one row, holding the hours written last.
    if (x.amb >= 0)
        l << "update or insert into lmorv021 (unidade_id, prof_id, cod_cbo, tp_puv_nao_puv, ind_vinc, cg_horaamb, "
             "cghorahosp, cghoraoutr) values (" + q(unidade) + ", " + q(prof) + ", " + q(x.cbo) + ", '1', '010101', " +
                 QString::number(x.amb) + ", " + QString::number(x.hosp) + ", " + QString::number(x.outr) +
                 ") matching (unidade_id, prof_id, cod_cbo, ind_vinc, tp_puv_nao_puv)";
    return l;
}
// The member's own row in its team.
QStringList propria(const Pessoa& p, const Participa& x)
{
    // monta() stores the team and the professional but not the membership, so a case whose rule
    // must find the member's own membership or bond adds it here. The municipality and area are
    // the ones tabelas() rows are later searched by.
    return sqlMembro("355030", "0009", seqPropria(p.n), p.id, U, x);
}
// The professional in another team (k-th of the case) of the establishment.
QStringList outra(const Pessoa& p, int k, const QString& tipo, const Estab& e, Participa x = {},
                  const QString& subtipo = {})
{
    // The municipality is the prefix of the establishment's id. The sequence is "6", the case in
    // four digits and k in three: case 12 with k = 2 gives 60012002. A different k is what keeps
    // two other teams of one case apart.
    const QString mun = e.id.left(6), seq = QString("6%1%2").arg(p.n, 4, 10, QChar('0')).arg(k, 3, 10, QChar('0'));
    return QStringList{sqlEquipe(mun, "0100", seq, e.id, tipo, subtipo)} + sqlMembro(mun, "0100", seq, p.id, e.id, x);
}
// Another professional (number m) in the case's own team.
QStringList colega(const Pessoa& p, int m, const Participa& x)
{
    // The colleague's number is case * 100 + m, so colleague 1 of case 26 is person 2601. His
    // professional row comes before his membership, and he works in the same team and
    // establishment as the member.
    const Pessoa c = pessoa(p.n * 100 + m);
    return QStringList{sqlProfissional(c.id, c.cpf)} + sqlMembro("355030", "0009", seqPropria(p.n), c.id, U, x);
}
// The CPF in the national list of team professionals.
QString nacional(const Pessoa& p, const QString& mun = "330455", const QString& cbo = "225125")
{
    // The row is tied to the member by CPF, not by professional id. By default its municipality
    // and occupation both differ from the 355030 and 223505 of the unchanged member.
    return "insert into lmorv048 (cod_mun, kuve, cod_cbo, cod_area, seq_equipe, cpf_prof) values (" + q(mun) +
           ", '0000001', " + q(cbo) + ", '0001', '00000001', " + q(p.cpf) + ")";
}
QString escolar(const Pessoa& p, const QString& codigo)
{
    // An update is enough because monta() runs the case's rows after it has stored the
    // professional. Run before that, it would find no row and the code would be lost.
    return "update lmorv018 set codescolar = " + q(codigo) + " where prof_id = " + q(p.id);
}

// The hours go to cghoraoutr and stay empty when the case gives only the type.
TKuveCHDiferenciada carga(const QString& tipo, const QString& horas = {})
{
    TKuveCHDiferenciada c;
    c.tp_chdifer = tipo;
    c.cghoraoutr = horas;
    return c;
}
// An attendance is identified here by the establishment's kuve alone; the other fields keep their
// defaults.
TKuveAtendCompProf complementar(const QString& kuve)
{
    TKuveAtendCompProf a;
    a.kuve_atendcomp = kuve;
    return a;
}
TAdesao adesao0913()
{
    TAdesao a;
    a.cod_Adesao = "0913";
    a.cmpt_i = "01/2014";
    a.cmpt_f = "12/2014";
    return a;
}

// Expected findings of the member: "code" (label "Equipe") or "code|label".
QString k(const QString& codigo, const Estab& e)
{
    // Builds the form with the colon, "KUVE:" and the code. The allocation findings (1019, 1030,
    // 1031) carry "KUVE" without a colon and are spelled out in their cases, so this helper does
    // not fit them.
    return codigo + "|KUVE:" + e.kuve;
}

using Muda = std::function<void(TEstabelecimento&, TEquipe&, TProfEquipe&)>;
using Linhas = std::function<QStringList(const Pessoa&)>;

// One row of the table. monta() builds a plain member, applies muda to the records, stores the
// rows of linhas and hands the result to the rules; what comes back is compared with esperadas.
struct CasoMembro {
    QString nome;
    // Replaces the type of the base team before muda runs, so muda may still change it.
    QString tipo;
    // Receives the establishment, the team and the member as separate objects. monta() joins them
    // afterwards, so members put into t.profissionais or teams put into es.equipes here would be
    // overwritten.
    Muda muda;
    // Receives the professional of the case, since the rows depend on its number and are built
    // only when the case is run.
    Linhas linhas;
    // The comparison is by position: the codes stand in the order in which the rules raise them,
    // and a code raised twice is listed twice, as 0213 is for type 17.
    QStringList esperadas;
};

// No rows beyond the team and the professional that monta() stores for each case.
const Linhas nenhuma = [](const Pessoa&) { return QStringList{}; };
// Leaves the member as monta() makes it: occupation 223505, 40 ambulatory hours, minimal team, no
// programme and no residency.
const Muda nada = [](auto&, auto&, auto&) {};

// A programme-A member listed in the team's municipality, in order.
void listadoA(TProfEquipe& m)
{
    // Copies m.cod_mun, so a case that moves the member to another municipality must do it before
    // calling this. The bond 040100 and the 8 hours of load 07 are part of being in order: without
    // the load the expected finding is 0967, with 6 hours 0968.
    m.st_programa_a = "1";
    m.co_mun_programa_a = m.cod_mun;
    m.ind_vinc = "040100";
    m.ch_diferenciada = {carga("07", "8")};
}
// Puts the CPF in the programme's list under a municipality. The list of 350950 gives 0963 for a
// team of 355030, whereas a team of 530010 accepts an entry under 530020.
QStringList linhasA(const Pessoa& p, const QString& mun = "355030")
{
    return {"insert into nmorv089 (nu_cpf, co_municipio) values (" + q(p.cpf) + ", " + q(mun) + ")"};
}
// A programme-B member in a team of subtype 03 of an establishment with
// the adhesion and an allocation criterion.
void listadoB(TEstabelecimento& es, TEquipe& t, TProfEquipe& m, const QString& criterio = "3")
{
    // The criterion decides how much of the allocation list is expected: none of it with 3, the
    // gap of criterion 3 with 4, and the gaps of criteria 3, 4, 5 and 6 with 7. Cases that want
    // something missing call this first and then take it away.
    m.st_programa_b = "1";
    m.co_mun_programa_b = m.cod_mun;
    t.co_sub_tipo_equipe = "03";
    es.adesoes = {adesao0913()};
    es.Co_Criterio_Lotacao = criterio;
}

// Builds the whole table. The helpers at the top each return a change or a row builder, so that a
// case shows just what sets it apart; neighbouring cases often differ in one value on either side
// of a limit.
QList<CasoMembro> casosMembros()
{
    // Read once, so that all the dates of the table are counted from the same day.
    const QDate hoje = QDate::currentDate();
    // Dismissal dates around the limits. The day two months back and the day before it form a
    // pair: type 08 expects nothing for the first and 0245 for the second. addMonths() falls back
    // to the last day of a shorter month, so two months before 30 April is the end of February.
    const QString amanha = data(hoje.addDays(1)), haUmMes = data(hoje.addMonths(-1)),
                  haTresMeses = data(hoje.addMonths(-3).addDays(-1)),
                  haDoisMesesEMeio = data(hoje.addMonths(-2).addDays(-15)), noCorte = data(hoje.addMonths(-2)),
                  antesDoCorte = data(hoje.addMonths(-2).addDays(-1));
    // Sets the occupation and the ambulatory hours and leaves the other hours alone. The inner
    // function captures by copy, here and in the helpers below, because it outlives the arguments
    // it was made from.
    auto cbo = [](const QString& c, const QString& horas) {
        return [=](auto&, auto&, TProfEquipe& m) {
            m.cod_cbo = c;
            m.cg_horaamb = horas;
        };
    };
    // Touches the dismissal date alone, so it can be joined through seq() to a change of
    // occupation or hours.
    auto desligado = [](const QString& d) { return [=](auto&, auto&, TProfEquipe& m) { m.dt_desligamento = d; }; };
    // A member of occupation 515120 outside the minimal team. Both parts matter: with the usual
    // 223505 and 30 hours outside the minimal team nothing is expected, while this one with 30
    // hours expects 0553.
    auto visitante = [](const QString& horas) {
        return [=](auto&, auto&, TProfEquipe& m) {
            m.cod_cbo = "515120";
            m.fl_equipeminima = "2";
            m.cg_horaamb = horas;
        };
    };
    // The team names the unit and the hours given there, as text; the member is of occupation
    // 223208 with 20 hours of his own. With 20 hours at the unit he reaches 40 and expects
    // nothing, with 10 he reaches 30 and expects 0846.
    auto uom = [](const Estab& e, const QString& nu) {
        return [=](auto&, TEquipe& t, TProfEquipe& m) {
            t.co_kuve_uom = e.kuve;
            t.nu_ch_amb_uom = nu;
            m.cod_cbo = "223208";
            m.cg_horaamb = "20";
        };
    };
    // Stores a bond at the unit without any team membership there. Occupation, bond type and
    // tp_puv_nao_puv repeat the values of the member that uom() leaves, so the row belongs to the
    // same function.
    auto vinculoUom = [](const Estab& e, int horas) {
        return [=](const Pessoa& p) {
            return QStringList{"insert into lmorv021 (unidade_id, prof_id, cod_cbo, tp_puv_nao_puv, ind_vinc, "
                               "cg_horaamb) values (" + q(e.id) + ", " + q(p.id) + ", '223208', '1', '010101', " +
                               QString::number(horas) + ")"};
        };
    };
    // Other minimal memberships in primary-care teams, with the same occupation.
    auto outrasEab = [](const QString& c, int quantas) {
        // Takes types 16 to 21 in turn, at O1 for odd numbers and O2 for even ones: three teams
        // are 16 at O1, 17 at O2 and 18 at O1. The count leaves out the member's own team, and no
        // bond hours are stored.
        return [=](const Pessoa& p) {
            QStringList l;
            const QStringList tipos = {"16", "17", "18", "19", "20", "21"};
            for (int i = 1; i <= quantas; ++i)
                l << outra(p, i, tipos[(i - 1) % tipos.size()], i % 2 ? O1 : O2, Participa{.cbo = c});
            return l;
        };
    };
    // Gives the establishment service 100 with one class, replacing the services it had; the class
    // decides which penitentiary limits the cases expect.
    auto penitenciaria = [](const QString& cls) {
        return [=](TEstabelecimento& es, auto&, auto&) { es.srv_especializados = {servico("100", cls)}; };
    };
    // Three support-team memberships of a doctor whose bonds add up to the hours.
    auto apoioTres = [](int a, int b, int c) {
        // The hours are those of the own team, of a type 07 team and of a type 45 team. 20 + 10 +
        // 9 = 39 expects 0772 and 20 + 10 + 10 = 40 expects nothing. A negative c leaves the third
        // team out, so 30 hours in two teams also pass.
        return [=](const Pessoa& p) {
            QStringList l = propria(p, {.cbo = "225125", .amb = a});
            l << outra(p, 1, "07", O1, {.cbo = "225125", .amb = b});
            if (c >= 0)
                l << outra(p, 2, "45", O2, {.cbo = "225125", .amb = c});
            return l;
        };
    };
    // A dental member of a type-44 team who names another team (of O1,
    // area 0100, where he has a bond of `fora` hours).
    auto bucal = [](const QString& c, const QString& horas, bool ch01) {
        // The attendance at DENT supplies an establishment with dental equipment in use, so the
        // cases can look at the named team and the hours. The kuve and area set here have to agree
        // with the team that foraBucal() stores.
        return [=](auto&, auto&, TProfEquipe& m) {
            m.cod_cbo = c;
            m.cg_horaamb = horas;
            m.atend_comp = {complementar(DENT.kuve)};
            m.kuve_outraequipe = O1.kuve;
            m.cod_area_outraequipe = "0100";
            // Load 01 moves the dentist to other codes for the same hours: 30 hours expect 0329
            // instead of 0257, and 40 + 10 expect 0332 instead of 0258.
            if (ch01)
                m.ch_diferenciada = {carga("01")};
        };
    };
    // The named team is stored with type 43 at O1, in area 0100 as outra() does. With fora = 0 a
    // bond of zero hours is still written, so the team counts as linked while adding no hours.
    auto foraBucal = [](const QString& c, int fora) {
        return [=](const Pessoa& p) { return outra(p, 1, "43", O1, {.cbo = c, .amb = fora}); };
    };
    // Applies the changes from left to right to the same three objects, so a later one overrides
    // an earlier one. The case of the team that is named but not linked depends on it: bucal()
    // names O1 and the next change puts O2 in its place.
    auto seq = [](auto... fs) {
        return [=](TEstabelecimento& es, TEquipe& t, TProfEquipe& m) { (fs(es, t, m), ...); };
    };

    // A new case needs no numbers of its own, as its professional and team come from its position.
    // Each code of codigos::kMembros has to be raised by at least one case, and a code outside
    // that list makes the test fail.
    return {
        // ---- programme list A ----
        {"programa A em ordem", "01", [](auto&, auto&, TProfEquipe& m) { listadoA(m); },
         [](const Pessoa& p) { return linhasA(p); }, {}},
        {"programa A noutra equipe mínima de outro subtipo", "01", [](auto&, auto&, TProfEquipe& m) { listadoA(m); },
         [](const Pessoa& p) { return linhasA(p) + outra(p, 1, "01", O1, {}, "01"); }, {k("1012", O1)}},
        {"programa A noutra equipe mínima de subtipo 02", "01", [](auto&, auto&, TProfEquipe& m) { listadoA(m); },
         [](const Pessoa& p) { return linhasA(p) + outra(p, 1, "01", O1, {}, "02"); }, {}},
        {"programa A, tipo que admite o subtipo 02, equipe sem subtipo", "24",
         [](auto&, auto&, TProfEquipe& m) { listadoA(m); }, [](const Pessoa& p) { return linhasA(p); }, {"1009"}},
        {"programa A, tipo que admite o subtipo 02, equipe de subtipo 02", "24",
         [](auto&, TEquipe& t, TProfEquipe& m) {
             // linhasMembros() allows subtype 02 for type 24. The same member in a team without a
             // subtype, in the case before, expects 1009.
             listadoA(m);
             t.co_sub_tipo_equipe = "02";
         },
         [](const Pessoa& p) { return linhasA(p); }, {}},
        {"programa A fora da equipe mínima, outro vínculo, tipo 04, fora da lista", "04",
         [](auto&, auto&, TProfEquipe& m) {
             // Set by hand rather than with listadoA(), so that the ordinary bond 010101, the
             // missing list entry and the place outside the minimal team all remain, in a team of
             // type 04. Four findings come out together.
             m.st_programa_a = "1";
             m.co_mun_programa_a = m.cod_mun;
             m.fl_equipeminima = "2";
         },
         nenhuma, {"0986", "0965", "0964", "0963"}},
        {"programa A desligado noutro município não é listado", "01",
         [=](auto&, auto&, TProfEquipe& m) {
             // There is no list entry, yet 0963 is not expected, because the member is dismissed
             // and his programme municipality is not his own. 0967 remains since he has no load
             // 07.
             m.st_programa_a = "1";
             m.co_mun_programa_a = "330455";
             m.dt_desligamento = haUmMes;
         },
         nenhuma, {"0967"}},
        {"programa A em equipe do DF, listado noutro município do DF", "01",
         [](auto&, TEquipe& t, TProfEquipe& m) {
             // Team and member move to 530010 before listadoA() copies the member's municipality;
             // in the opposite order the programme would still point to 355030.
             t.cod_mun = m.cod_mun = "530010";
             listadoA(m);
         },
         [](const Pessoa& p) { return linhasA(p, "530020"); }, {}},
        {"programa A listado noutro município", "01", [](auto&, auto&, TProfEquipe& m) { listadoA(m); },
         [](const Pessoa& p) { return linhasA(p, "350950"); }, {"0963"}},
        // ---- programme list B ----
        {"programa B em ordem", "01", [](auto& es, auto& t, auto& m) { listadoB(es, t, m); }, nenhuma, {}},
        {"programa B sem adesão, sem critério, subtipo 01", "01",
         [](TEstabelecimento& es, TEquipe& t, TProfEquipe& m) {
             // Starts from the member in order and then removes the adhesion and the criterion and
             // changes the subtype, so each of the three findings comes from one thing taken away.
             listadoB(es, t, m, "");
             es.adesoes.clear();
             t.co_sub_tipo_equipe = "01";
         },
         nenhuma, {"1022", "1020", "1004"}},
        {"programa B com critério 7", "01", [](auto& es, auto& t, auto& m) { listadoB(es, t, m, "7"); }, nenhuma,
         {"1019|KUVE" + L3.kuve, "1029|INE" + INE_LACUNA, "1030|KUVE" + L5.kuve, "1031|KUVE" + L6.kuve}},
        {"programa B com critério 4", "01", [](auto& es, auto& t, auto& m) { listadoB(es, t, m, "4"); }, nenhuma,
         {"1019|KUVE" + L3.kuve}},
        {"programa B noutra equipe mínima de outro subtipo", "01",
         [](auto& es, auto& t, auto& m) { listadoB(es, t, m); },
         [](const Pessoa& p) { return outra(p, 1, "01", O1, {}, "01"); }, {k("1008", O1)}},
        {"programa B fora da equipe mínima em tipo que admite o subtipo 03", "25",
         [](auto& es, auto& t, TProfEquipe& m) {
             // Type 25 is the one for which linhasMembros() allows subtype 03, which keeps the
             // subtype out of the result and leaves 1005 alone.
             listadoB(es, t, m);
             m.fl_equipeminima = "2";
         },
         nenhuma, {"1005"}},
        {"programa B em equipe com membro mínimo desligado", "01",
         [](auto& es, auto& t, auto& m) { listadoB(es, t, m); },
         [=](const Pessoa& p) { return colega(p, 1, {.desligamento = haUmMes}); }, {"1006"}},
        // ---- residents and invalid CPFs ----
        {"residente nos dois programas, desligado há muito, sem preceptor", "01",
         [=](auto&, auto&, TProfEquipe& m) {
             // Both programmes point to a municipality that is not the member's, the dismissal is
             // more than three months old and the team names no preceptor. The five codes also fix
             // the order of the residency, programme and dismissal checks.
             m.st_residente = "1";
             m.st_programa_a = m.st_programa_b = "1";
             m.co_mun_programa_a = m.co_mun_programa_b = "330455";
             m.dt_desligamento = haTresMeses;
         },
         nenhuma, {"0962", "1015", "0967", "0955", "0245"}},
        {"residente em equipe tipo 04 com preceptor", "04",
         [](auto&, TEquipe& t, TProfEquipe& m) {
             // Only the preceptor field of the team is filled; the case stores no professional
             // with that id.
             m.st_residente = "1";
             t.co_prof_puv_preceptor = "0000099999999999";
         },
         nenhuma, {"0956"}},
        {"CPF inválido", "01", nada,
         [](const Pessoa& p) { return QStringList{"insert into nmorv064 (cpf) values (" + q(p.cpf) + ")"}; },
         {"0510"}},
        // ---- visitors outside the minimal team ----
        {"agente em equipe tipo 04", "04", visitante("40"), nenhuma, {"0565"}},
        {"agente fora da equipe mínima, não agente", "01",
         [](auto&, auto&, TProfEquipe& m) {
             // The occupation stays 223505, which shows that the 30 hours count against visitors
             // and not against every member outside the minimal team.
             m.fl_equipeminima = "2";
             m.cg_horaamb = "30";
         },
         nenhuma, {}},
        {"agente com 30 horas", "01", visitante("30"), nenhuma, {"0553"}},
        {"agente com 20 horas sem complementar", "01", visitante("20"), nenhuma, {"0557"}},
        {"agente com 30 horas desligado há um mês", "01", seq(visitante("30"), desligado(haUmMes)), nenhuma, {}},
        {"agente desligado antes da ativação da equipe", "01", seq(visitante("40"), desligado("01/01/2012")), nenhuma,
         {"0215", "0245"}},
        {"agente com entrada amanhã", "01",
         seq(visitante("40"), [=](auto&, auto&, TProfEquipe& m) { m.dt_entrada = amanha; }), nenhuma, {"0215"}},
        {"agente desligado amanhã", "01", seq(visitante("40"), desligado(amanha)), nenhuma, {"0215"}},
        {"agente complementado por si mesmo", "01",
         seq(visitante("20"),
             [](auto&, auto&, TProfEquipe& m) {
                 // The member names himself, under an occupation that is not 515120, and so breaks
                 // several conditions on the complementing person at once.
                 m.prof_id_ch_compl = m.prof_id;
                 m.cod_cbo_ch_compl = "225125";
             }),
         nenhuma, {"0558", "0555", "0556", "0562"}},
        {"agente complementado por agente de 20 horas da unidade", "01",
         seq(visitante("20"),
             [](auto&, auto&, TProfEquipe& m) {
                 // mid(6) drops the five zeros and the "8" of the id and leaves the case number.
                 // Times 100 plus 1, it is the person that colega(p, 1) stores: id
                 // 0000080000000026 gives 26 and then person 2601.
                 m.prof_id_ch_compl = pessoa(m.prof_id.mid(6).toInt() * 100 + 1).id;
                 m.cod_cbo_ch_compl = "515120";
             }),
         [](const Pessoa& p) { return colega(p, 1, {.cbo = "515120", .fl = "2", .amb = 20}); }, {}},
        {"agente complementado por agente de 10 horas da unidade", "01",
         seq(visitante("20"),
             [](auto&, auto&, TProfEquipe& m) {
                 // Names the same colleague as the case before; the difference lies in his bond,
                 // which has 10 hours instead of 20 and so brings 0556.
                 m.prof_id_ch_compl = pessoa(m.prof_id.mid(6).toInt() * 100 + 1).id;
                 m.cod_cbo_ch_compl = "515120";
             }),
         [](const Pessoa& p) { return colega(p, 1, {.cbo = "515120", .fl = "2", .amb = 10}); }, {"0556"}},
        {"agente noutra equipe", "01", visitante("40"),
         [](const Pessoa& p) { return outra(p, 1, "01", O1, {.cbo = "515120", .fl = "2"}); }, {k("0561", O1)}},
        // ---- common checks of a minimal member ----
        {"mínimo desligado antes da ativação", "01", desligado("01/01/2012"), nenhuma, {"0215", "0245"}},
        {"mínimo com entrada amanhã", "01", [=](auto&, auto&, TProfEquipe& m) { m.dt_entrada = amanha; }, nenhuma,
         {"0215"}},
        {"microárea repetida na equipe", "01", [](auto&, auto&, TProfEquipe& m) { m.microarea = "07"; },
         [](const Pessoa& p) { return colega(p, 1, {.microarea = "07"}); }, {"0213"}},
        {"programa A sem carga diferenciada 07", "01",
         [](auto&, auto&, TProfEquipe& m) {
             // The load is removed after listadoA() has set it, and everything else about the
             // programme stays in order.
             listadoA(m);
             m.ch_diferenciada.clear();
         },
         [](const Pessoa& p) { return linhasA(p); }, {"0967"}},
        {"programa A com 6 horas de carga 07", "01",
         [](auto&, auto&, TProfEquipe& m) {
             // Two hours below the 8 that listadoA() gives. The load is present, so 0968 is
             // expected and not 0967.
             listadoA(m);
             m.ch_diferenciada = {carga("07", "6")};
         },
         [](const Pessoa& p) { return linhasA(p); }, {"0968"}},
        {"carga de residência sem curso superior", "12",
         [](auto&, auto&, TProfEquipe& m) { m.ch_diferenciada = {carga("03", "10")}; },
         [](const Pessoa& p) { return QStringList{escolar(p, "05")}; }, {"0226"}},
        {"carga de residência com curso superior", "12",
         [](auto&, auto&, TProfEquipe& m) { m.ch_diferenciada = {carga("03", "10")}; },
         [](const Pessoa& p) { return QStringList{escolar(p, "09")}; }, {}},
        {"cargas diferenciadas 02 e 03", "12",
         [](auto&, auto&, TProfEquipe& m) { m.ch_diferenciada = {carga("02"), carga("03")}; },
         [](const Pessoa& p) { return QStringList{escolar(p, "09")}; }, {"0216"}},
        {"dentista com 20 horas na UOM de 20 horas", "12", uom(UOM, "20"), vinculoUom(UOM, 20), {}},
        {"dentista com 10 horas na UOM de 10 horas", "12", uom(UOM, "10"), vinculoUom(UOM, 10), {"0846"}},
        {"dentista sem vínculo na UOM sem subtipo", "12", uom(UOMX, "20"), nenhuma, {"0844", "0845", "0847"}},
        // ---- family health and oral health (24 to 38, 43, 44) ----
        {"tipo 24 com carga de residência de 10 horas e 30 horas", "24",
         [](auto&, auto&, TProfEquipe& m) {
             // The 10 hours of residency load do not make up for the 30 ambulatory hours: both
             // findings are still expected. Schooling code 09 is the one accepted for load 03 in
             // the type 12 cases.
             m.cg_horaamb = "30";
             m.ch_diferenciada = {carga("03", "10")};
         },
         [](const Pessoa& p) { return QStringList{escolar(p, "09")}; }, {"0760", "0737"}},
        {"tipo 25 sem equipamento odontológico", "25", nada, nenhuma, {"0755"}},
        {"tipo 24 sem equipamento odontológico", "24", nada, nenhuma, {}},
        {"tipo 25 com atendimento onde há equipamento", "25",
         [](auto&, auto&, TProfEquipe& m) { m.atend_comp = {complementar(DENT.kuve)}; }, nenhuma, {}},
        {"médico de família de 20 horas em equipe tipo 24", "24", cbo("225142", "20"),
         [](const Pessoa& p) { return propria(p, {.cbo = "225142"}); }, {"0738", k("0662", {regrastest::K, U})}},
        {"médico de família de 20 horas em equipe tipo 33", "33", cbo("225142", "20"),
         [](const Pessoa& p) { return propria(p, {.cbo = "225142"}); }, {}},
        {"médico de família de 30 horas em equipe tipo 33", "33", cbo("225142", "30"),
         [](const Pessoa& p) { return propria(p, {.cbo = "225142"}); }, {"0739"}},
        {"médico de família de 20 horas em três equipes da lista", "33", cbo("225142", "20"),
         [](const Pessoa& p) {
             // Three memberships with one occupation, counting the own row, in teams of types 33,
             // 34 and 35. The next case repeats them with 223505 and expects 0753 instead.
             return propria(p, {.cbo = "225142"}) + outra(p, 1, "34", O1, {.cbo = "225142"}) +
                    outra(p, 2, "35", O2, {.cbo = "225142"});
         },
         {"0752"}},
        {"enfermeiro nas mesmas três equipes", "33", nada,
         [](const Pessoa& p) { return propria(p, {}) + outra(p, 1, "34", O1) + outra(p, 2, "35", O2); },
         {k("0753", O1)}},
        // ---- type 23 ----
        {"tipo 23 desligado há muito", "23", desligado(haTresMeses), nenhuma, {"0712"}},
        {"tipo 23 com 10 horas noutro município e na lista nacional", "23", cbo("223605", "10"),
         [](const Pessoa& p) {
             // The bonds add up to 10 + 55 = 65 hours, the other team lies in another municipality
             // and the CPF is also in the national list. One case thus covers six findings and
             // their order.
             return propria(p, {.cbo = "223605", .amb = 10}) + outra(p, 1, "01", O3, {.cbo = "223605", .amb = 55}) +
                    QStringList{nacional(p)};
         },
         {"0873", k("0661", O3), k("0662", O3), k("1002", O3), "0678", "1001"}},
        {"tipo 23 médico com 40 horas ambulatoriais e 30 hospitalares", "23", cbo("225125", "40"),
         [](const Pessoa& p) { return propria(p, {.cbo = "225125", .amb = 40, .hosp = 30}); }, {}},
        // ---- types 22 and 46 ----
        {"tipo 22 médico com 40 horas ambulatoriais e 30 hospitalares", "22", cbo("225125", "40"),
         [](const Pessoa& p) { return propria(p, {.cbo = "225125", .amb = 40, .hosp = 30}); }, {"1001"}},
        {"tipo 46 médico com 10 + 5 horas em três equipes", "46",
         seq(cbo("225125", "10"), [](auto&, auto&, TProfEquipe& m) { m.cghorahosp = "5"; }),
         [](const Pessoa& p) {
             // The own team of type 46 and teams of types 22 and 46 make three memberships, while
             // the record has 10 + 5 = 15 hours. For 223505 with 40 hours in the same kinds of
             // team the expected code is 0995.
             return propria(p, {.cbo = "225125", .amb = 10}) + outra(p, 1, "22", O1, {.cbo = "225125"}) +
                    outra(p, 2, "46", O2, {.cbo = "225125"});
         },
         {"0870", "0994"}},
        {"tipo 22 enfermeiro em três equipes", "22", nada,
         [](const Pessoa& p) { return propria(p, {}) + outra(p, 1, "22", O1) + outra(p, 2, "46", O2); }, {"0995"}},
        {"tipo 22 assistente social noutra equipe e na lista nacional", "22", cbo("251605", "40"),
         [](const Pessoa& p) { return outra(p, 1, "01", O1, {.cbo = "251605"}) + QStringList{nacional(p)}; },
         {k("0662", O1), k("1003", O1), "0678"}},
        // ---- dismissal (24 to 44) ----
        {"tipo 39 desligado há muito", "39", desligado(haTresMeses), nenhuma, {"0938"}},
        // ---- primary care (16 to 21) ----
        {"tipo 16 desligado há muito", "16", desligado(haTresMeses), nenhuma, {"0684"}},
        {"tipo 17 microárea repetida", "17", [](auto&, auto&, TProfEquipe& m) { m.microarea = "03"; },
         [](const Pessoa& p) { return colega(p, 1, {.microarea = "03"}); }, {"0213", "0213"}},
        {"tipo 16 auxiliar com 30 horas na lista nacional noutro município e CBO", "16", cbo("515105", "30"),
         [](const Pessoa& p) { return QStringList{nacional(p)}; }, {"0660", "0663", "0679", "0678"}},
        {"tipo 16 noutra equipe de outro município, tipo e CBO", "16", cbo("515105", "40"),
         [](const Pessoa& p) { return outra(p, 1, "01", O3, {.cbo = "225125"}); },
         {k("0661", O3), k("0662", O3), k("0664", O3), k("0677", O3)}},
        {"tipo 19 sem equipamento odontológico", "19", nada, nenhuma, {"0688"}},
        {"tipo 19 dentista de 10 horas em duas outras equipes", "19",
         seq(cbo("223208", "10"), [](auto&, auto&, TProfEquipe& m) { m.atend_comp = {complementar(DENT.kuve)}; }),
         outrasEab("223208", 2), {"0682", "0683"}},
        {"tipo 19 dentista de 10 horas em uma outra equipe", "19",
         seq(cbo("223208", "10"), [](auto&, auto&, TProfEquipe& m) { m.atend_comp = {complementar(DENT.kuve)}; }),
         outrasEab("223208", 1), {"0682"}},
        {"tipo 16 médico de 10 horas em três outras equipes", "16", cbo("225125", "10"), outrasEab("225125", 3),
         {"0665", "0666"}},
        {"tipo 16 médico de 10 horas em duas outras equipes", "16", cbo("225125", "10"), outrasEab("225125", 2),
         {"0665"}},
        {"tipo 16 médico 225250 de 5 horas em seis outras equipes", "16", cbo("225250", "5"), outrasEab("225250", 6),
         {"0667", "0668"}},
        {"tipo 16 enfermeiro de 10 horas em três outras equipes", "16", cbo("223505", "10"), outrasEab("223505", 3),
         {"0680", "0681"}},
        // ---- types 12 to 15 and 39 ----
        {"tipo 12 agente 5152A1 com 30 horas", "12", cbo("5152A1", "30"), nenhuma, {"0788"}},
        {"tipo 13 auxiliar de 30 horas noutra equipe e na lista nacional", "13", cbo("515105", "30"),
         [](const Pessoa& p) { return outra(p, 1, "01", O1, {.cbo = "515105"}) + QStringList{nacional(p)}; },
         {"0633", k("0632", O1), "0625"}},
        // ---- types 08, 09, 49, 50 to 54, 48 ----
        {"tipo 08 desligado um dia antes do corte", "08", desligado(antesDoCorte), nenhuma, {"0245"}},
        {"tipo 08 desligado no corte", "08", desligado(noCorte), nenhuma, {}},
        {"tipo 09 desligado há muito", "09", desligado(haTresMeses), nenhuma, {"0245"}},
        {"tipo 49 profissional de saúde com 20 horas", "49", cbo("223505", "20"), nenhuma, {"1071"}},
        {"tipo 49 não de saúde com 30 outras horas", "49",
         seq(cbo("999999", "0"), [](auto&, auto&, TProfEquipe& m) { m.cghoraoutr = "30"; }), nenhuma, {}},
        {"tipo 49 desligado há dois meses e meio", "49", desligado(haDoisMesesEMeio), nenhuma, {"0245"}},
        {"tipo 51 desligado há dois meses e meio", "51", desligado(haDoisMesesEMeio), nenhuma, {}},
        {"tipo 52 com 8 horas", "52", cbo("223505", "8"), nenhuma, {"1094"}},
        {"tipo 51 com 8 horas", "51", cbo("223505", "8"), nenhuma, {}},
        {"tipo 51 com 5 horas", "51", cbo("223505", "5"), nenhuma, {"1093"}},
        {"tipo 50 com 70 horas somadas", "50", nada,
         [](const Pessoa& p) { return propria(p, {.amb = 40}) + outra(p, 1, "01", O1, {.amb = 30}); }, {"1001"}},
        {"tipo 48 com 5 + 2 horas", "48",
         seq(cbo("223505", "5"), [](auto&, auto&, TProfEquipe& m) { m.cghoraoutr = "2"; }), nenhuma, {"1075"}},
        // ---- types 40 to 42 ----
        {"tipo 42 médico com 20 horas", "42", cbo("225125", "20"), nenhuma, {"0842", "1036"}},
        {"tipo 40 desligado há muito, noutra equipe, microárea repetida", "40",
         seq(desligado(haTresMeses), [](auto&, auto&, TProfEquipe& m) { m.microarea = "05"; }),
         [](const Pessoa& p) { return outra(p, 1, "01", O1) + colega(p, 1, {.microarea = "05"}); },
         {"0213", "0245", "0182", "0828"}},
        // ---- support teams (06, 07, 45) ----
        {"apoio com CBO fora da lista", "06", cbo("999999", "40"), nenhuma, {"0949"}},
        {"apoio educador físico com academia", "06",
         seq(cbo("262805", "40"),
             [](auto&, TEquipe& t, auto&) {
                 // The link to an academy is what admits occupation 262805; the next case has no
                 // academy and expects 0949. The kuve is that of an existing establishment.
                 TVincKIRT_Acad_Saude academia;
                 academia.kuve = DENT.kuve;
                 t.academias_saude = {academia};
             }),
         nenhuma, {}},
        {"apoio educador físico sem academia", "06", cbo("262805", "40"), nenhuma, {"0949"}},
        {"apoio com 10 horas", "07", cbo("225125", "10"), nenhuma, {"0770"}},
        {"apoio com 40 horas na lista nacional", "45", cbo("225125", "40"),
         [](const Pessoa& p) { return QStringList{nacional(p)}; }, {"0551"}},
        {"médico de apoio em três equipes de apoio com 39 horas", "06", cbo("225125", "20"), apoioTres(20, 10, 9),
         {"0772"}},
        {"médico de apoio em três equipes de apoio com 40 horas", "06", cbo("225125", "20"), apoioTres(20, 10, 10), {}},
        {"médico de apoio em duas equipes de apoio", "06", cbo("225125", "20"), apoioTres(20, 10, -1), {}},
        // ---- penitentiary teams (05) ----
        {"penitenciária A, dentista sem carga 01 com 2 horas", "05",
         seq(penitenciaria("001"), cbo("223293", "2")), nenhuma, {"0322", "0340"}},
        {"penitenciária B com 10 horas", "05", seq(penitenciaria("003"), cbo("223505", "10")), nenhuma, {"0273"}},
        {"penitenciária B dispensado", "05", seq(penitenciaria("003"), cbo("223505", "10")),
         [](const Pessoa& p) { return propria(p, {.amb = 10, .outr = 30}) + outra(p, 1, "05", {regrastest::K, U}); },
         {}},
        {"sem serviço penitenciário, sem horas", "05", cbo("223505", "0"), nenhuma, {}},
        // ---- types 04, 10, 11 ----
        {"tipo 04 auxiliar com 30 horas", "04", cbo("515105", "30"), nenhuma, {"0265"}},
        {"tipo 04 auxiliar com 44 horas", "04", cbo("515105", "44"), nenhuma, {"0248"}},
        {"tipo 04 dentista 223565 com 30 horas", "04", cbo("223565", "30"), nenhuma, {"0246"}},
        {"tipo 04 enfermeiro com 44 horas", "04", cbo("223505", "44"), nenhuma, {"0247"}},
        {"tipo 04 médico com 30 horas", "04", cbo("225125", "30"), nenhuma, {"0781"}},
        {"tipo 04 desligado há muito, noutra equipe", "04", desligado(haTresMeses),
         [](const Pessoa& p) { return outra(p, 1, "01", O1); }, {"0245", "0182"}},
        // ---- family health (01, 02, 03) ----
        {"carga penitenciária sem serviço nem lotação", "01",
         [](auto&, auto&, TProfEquipe& m) { m.kuve1chdifer_sistpenit = O1.kuve; }, nenhuma, {"0317", "0318"}},
        {"carga penitenciária de 10 horas com 30 horas", "01",
         seq(cbo("223505", "30"),
             [](auto&, auto&, TProfEquipe& m) {
                 // PEN has service 100/001, and the type 05 team there has a bond of 10 hours.
                 // Together with the member's 30 they make 40, and nothing is expected.
                 m.kuve1chdifer_sistpenit = PEN.kuve;
                 m.ch_diferenciada = {carga("01")};
             }),
         [](const Pessoa& p) { return outra(p, 1, "05", PEN, {.amb = 10}); }, {}},
        {"carga penitenciária de 10 horas com 20 horas", "01",
         seq(cbo("223505", "20"),
             [](auto&, auto&, TProfEquipe& m) {
                 // The same place and load as the case before, but 20 + 10 = 30 hours, which
                 // brings 0766.
                 m.kuve1chdifer_sistpenit = PEN.kuve;
                 m.ch_diferenciada = {carga("01")};
             }),
         [](const Pessoa& p) { return outra(p, 1, "05", PEN, {.amb = 10}); }, {"0766"}},
        {"HPP de 8 horas com 32 horas", "01",
         seq(cbo("223505", "32"),
             [](auto&, auto&, TProfEquipe& m) {
                 // The rows hold just the bond at HPP: last() leaves out the membership built with
                 // empty team keys. 32 + 8 hours make 40, and the case passes.
                 m.kuve1chdifer_hpp = HPP.kuve;
                 m.ch_diferenciada = {carga("02")};
             }),
         [](const Pessoa& p) { return QStringList{sqlMembro("", "", "", p.id, HPP.id, {.amb = 8}).last()}; }, {}},
        {"HPP de 10 horas com 32 horas", "01",
         seq(cbo("223505", "32"),
             [](auto&, auto&, TProfEquipe& m) {
                 // Two hours more at HPP than in the case before, 32 + 10 = 42, bring both 0039
                 // and 0093.
                 m.kuve1chdifer_hpp = HPP.kuve;
                 m.ch_diferenciada = {carga("02")};
             }),
         [](const Pessoa& p) { return QStringList{sqlMembro("", "", "", p.id, HPP.id, {.amb = 10}).last()}; },
         {"0039", "0093"}},
        {"HPP sem gestão 7002 e sem vínculo", "01",
         [](auto&, auto&, TProfEquipe& m) {
             // HPPX lacks management 7002 in the base and the case stores no bond there, so the
             // two causes are reported side by side.
             m.kuve1chdifer_hpp = HPPX.kuve;
             m.ch_diferenciada = {carga("02")};
         },
         nenhuma, {"0157", "0220"}},
        {"30 horas sem carga diferenciada nem outra equipe", "01", cbo("223505", "30"), nenhuma, {"0768", "0766"}},
        {"noutra equipe mínima com vínculo", "02",
         [](auto&, auto&, TProfEquipe& m) { m.atend_comp = {complementar(DENT.kuve)}; },
         [](const Pessoa& p) { return outra(p, 1, "01", O1, {.amb = 10}); }, {"0182"}},
        {"atendimento complementar em estabelecimento tipo 22, equipe tipo 01", "01",
         [](auto&, auto&, TProfEquipe& m) { m.atend_comp = {complementar(E22.kuve)}; }, nenhuma, {"0307"}},
        {"atendimento complementar em estabelecimento tipo 22, equipe tipo 02", "02",
         [](auto&, auto&, TProfEquipe& m) { m.atend_comp = {complementar(E22.kuve), complementar(DENT.kuve)}; },
         nenhuma, {}},
        // ---- oral health (02, 03, 10, 11, 43, 44) ----
        {"tipo 43 sem equipamento odontológico", "43", nada, nenhuma, {"0207"}},
        {"outra equipe nomeada, equipe com UOM", "02",
         [](auto&, TEquipe& t, TProfEquipe& m) {
             // The member names a team at O2 in which no row links him, and the team names a UOM.
             // The attendance at DENT keeps the dental equipment out of the result.
             t.co_kuve_uom = UOM.kuve;
             m.atend_comp = {complementar(DENT.kuve)};
             m.kuve_outraequipe = O2.kuve;
             m.cod_area_outraequipe = "0100";
         },
         nenhuma, {"0843", "0196"}},
        {"tipo 44 dentista de 40 horas, outra equipe nomeada sem horas", "44", bucal("223293", "40", false),
         foraBucal("223293", 0), {k("0753", O1)}},
        {"tipo 44 dentista de 40 horas, outra equipe nomeada e não ligada", "44",
         seq(bucal("223293", "40", false), [](auto&, auto&, TProfEquipe& m) { m.kuve_outraequipe = O2.kuve; }),
         nenhuma, {"0196"}},
        {"tipo 44 dentista de 30 horas", "44", bucal("223293", "30", false), foraBucal("223293", 0),
         {"0737", k("0753", O1), "0257"}},
        {"tipo 44 dentista de 40 + 10 horas", "44", bucal("223293", "40", false), foraBucal("223293", 10),
         {k("0753", O1), "0258"}},
        {"tipo 44 técnico 322430 de 30 horas", "44", bucal("322430", "30", false), foraBucal("322430", 0),
         {"0737", k("0753", O1), "0259"}},
        {"tipo 44 técnico 322430 de 40 + 10 horas", "44", bucal("322430", "40", false), foraBucal("322430", 10),
         {k("0753", O1), "0260"}},
        {"tipo 44 auxiliar 322425 de 30 horas", "44", bucal("322425", "30", false), foraBucal("322425", 0),
         {"0737", k("0753", O1), "0261"}},
        {"tipo 44 auxiliar 322425 de 40 + 10 horas", "44", bucal("322425", "40", false), foraBucal("322425", 10),
         {k("0753", O1), "0262"}},
        {"tipo 44 dentista com carga 01 de 30 horas", "44", bucal("223293", "30", true), foraBucal("223293", 0),
         {"0737", k("0753", O1), "0329"}},
        {"tipo 44 dentista com carga 01 de 40 + 10 horas", "44", bucal("223293", "40", true), foraBucal("223293", 10),
         {k("0753", O1), "0332"}},
    };
}

// The rows every case reads: the occupations, the establishments the
// members name, their services, equipment and management, the allocation
// list of the municipality and the subtypes the team types allow.
QStringList linhasMembros()
{
    // Reference codes are added before the rows that name them. Those that the fixture's base may
    // already hold use update or insert, so that repeating one does no harm.
    QStringList l;
    // All of these are marked 'S', as health occupations; an occupation used by a new case has to
    // be added here.
    for (const char* c : {"225125", "225142", "223505", "223605", "515120", "515105", "223208", "223293", "322405",
                          "322425", "322430", "223565", "225250", "225124", "5152A1", "262805", "251605"})
        l << QString("update or insert into nmorv026 (cod_cbo, tp_cbo_saude) values ('%1', 'S') matching (cod_cbo)")
                 .arg(c);
    // The one occupation marked 'N'. The type 49 case for members outside health and the support
    // case with an occupation off the list both use it.
    l << "update or insert into nmorv026 (cod_cbo, tp_cbo_saude) values ('999999', 'N') matching (cod_cbo)"
      << "update or insert into nmorv058 (ind_vinc) values ('010101') matching (ind_vinc)";
    for (const char* tp : {"01", "02", "05", "22", "40"})
        l << QString("update or insert into nmorv010 (tp_unid_id) values ('%1') matching (tp_unid_id)").arg(tp);
    // 350950 and 530020 are not added: the cases use them only as text in the programme list.
    for (const char* mun : {"355030", "330455", "530010"})
        l << QString("update or insert into nmorv005 (cod_mun) values ('%1') matching (cod_mun)").arg(mun);
    // Types are stored with two digits, "01" to "54", the way the cases write them.
    for (int tp = 1; tp <= 54; ++tp)
        l << QString("update or insert into nmorv046 (tp_equipe) values ('%1') matching (tp_equipe)")
                 .arg(tp, 2, 10, QChar('0'));
    // The managing municipality comes from the id, so O3 is stored under 330455 and the rest under
    // 355030.
    auto est = [](const Estab& e, const QString& tipo) {
        return "insert into lmorv004 (unidade_id, kuve, nome_fanta, codmungest, statusmov, tp_unid_id) values (" +
               q(e.id) + ", " + q(e.kuve) + ", 'OUTRO', " + q(e.id.left(6)) + ", '2', " + q(tipo) + ")";
    };
    l << est(O1, "01") << est(O2, "02") << est(O3, "01") << est(DENT, "02") << est(E22, "22") << est(UOM, "40")
      << est(UOMX, "40") << est(HPP, "05") << est(HPPX, "05") << est(PEN, "01") << est(L3, "01") << est(L3OK, "01")
      << est(L5, "01") << est(L6, "01");
    // Each feature goes to one establishment of a pair and not to its twin: UOM gets the subtype
    // and UOMX does not, HPP gets management 7002 and HPPX does not. The cases on the twins expect
    // the findings.
    l << "insert into lmorv020 (unidade_id, cod_equip, qtde_exist, qtde_uso) values (" + q(DENT.id) + ", '80', 1, 1)"
      << "update or insert into nmorv055 (tp_unid_id, cd_subtipo) values ('40', '001') matching (tp_unid_id, cd_subtipo)"
      << "insert into lmorv052 (unidade_id, tp_unid_id, cd_subtipo) values (" + q(UOM.id) + ", '40', '001')"
      << "update or insert into nmorv054 (cd_gestao) values ('7002') matching (cd_gestao)"
      << "insert into lmorv051 (unidade_id, co_gestao) values (" + q(HPP.id) + ", '7002')"
      << "update or insert into nmorv018 (codclaserv, codservico, descricao) values ('001', '100', 'X') "
         "matching (codclaserv, codservico)"
      << "insert into lmorv032 (unidade_id, codservico, cod_caract, cod_class, cnpjcpf, cod_endcompl) values (" +
             q(PEN.id) + ", '100', '1', '001', 'NAO INFORMADO', '0')";
    // Allocation: a gap of each criterion, and a place of criteria 3 and 4
    // with a minimal doctor.
    const Pessoa medico = pessoa(9999);
    // Number 9999 is far from those of the cases and their colleagues, so no case changes this
    // doctor's rows by accident.
    l << sqlProfissional(medico.id, medico.cpf);
    // L3OK has a team with the doctor, and so does the team with code INE_OK. The team with code
    // INE_LACUNA is stored without members, which makes it the gap of criterion 4.
    l << sqlEquipe("355030", "0200", "00000201", L3OK.id, "01")
      << sqlMembro("355030", "0200", "00000201", medico.id, L3OK.id, {.cbo = "225125"})
      << sqlEquipe("355030", "0200", "00000202", O1.id, "01", {}, INE_OK)
      << sqlMembro("355030", "0200", "00000202", medico.id, O1.id, {.cbo = "225125"})
      << sqlEquipe("355030", "0200", "00000203", O1.id, "01", {}, INE_LACUNA);
    // An allocation row names an establishment or a team; whichever is empty is stored as null.
    auto lotacao = [](const QString& kuve, const QString& criterio, const QString& equipe) {
        return "insert into nmorv097 (co_kuve, co_municipio, co_criterio_lotacao, co_equipe) values (" +
               (kuve.isEmpty() ? "null" : q(kuve)) + ", '355030', " + q(criterio) + ", " +
               (equipe.isEmpty() ? "null" : q(equipe)) + ")";
    };
    // Criteria 3 and 4 each get a gap and a filled place, so a rule that reported every row would
    // be noticed; criteria 5 and 6 get one gap each.
    l << lotacao(L3.kuve, "3", {}) << lotacao(L3OK.kuve, "3", {}) << lotacao({}, "4", INE_LACUNA)
      << lotacao({}, "4", INE_OK) << lotacao(L5.kuve, "5", {}) << lotacao(L6.kuve, "6", {});
    // Type 24 allows subtype 02 and type 25 allows 03. The cases for 1009 and 1005 depend on these
    // pairs.
    l << "insert into nmorv094 (tp_equipe, co_sub_tipo_equipe) values ('24', '02')"
      << "insert into nmorv094 (tp_equipe, co_sub_tipo_equipe) values ('25', '03')";
    return l;
}

// Runs one member at a time through the team section. SetUp() stores the shared rows once per
// test, monta() adds the rows of a case and returns its records, and doMembro() runs the rules and
// picks out that member's findings. The cases of one test share the base and their rows pile up,
// which is why ids, names and sequences all come from the case number.
class RegrasMembros : public Equipes {
protected:
    void SetUp() override
    {
        Equipes::SetUp();
        prepara(linhasMembros());
    }

    // The team and member of case n, as the case changes them; the base
    // gets the team's row, the professional and the case's rows.
    std::pair<TEstabelecimento, TProfEquipe> monta(int n, const CasoMembro& c)
    {
        // The number must be new within the test, since the membership rows of a repeated case
        // would be added to those of the first.
        const Pessoa p = pessoa(n);
        TEstabelecimento es = base();
        TEquipe t = equipeBase();
        t.tp_equipe = c.tipo;
        t.seq_equipe = seqPropria(n);
        TProfEquipe m;
        m.cod_mun = t.cod_mun;
        m.cod_area = t.cod_area;
        m.seq_equipe = t.seq_equipe;
        m.unidade_id = U;
        m.prof_id = p.id;
        m.nm_profissional = nomeDe(p);
        m.cpf_prof = p.cpf;
        // These defaults have to agree with Participa and sqlMembro(): occupation 223505, bond
        // 010101 and tp_puv_nao_puv "1". Otherwise propria() would describe a different function
        // from the one in the record.
        m.cod_cbo = "223505";
        m.ind_vinc = "010101";
        m.tp_puv_nao_puv = "1";
        m.cg_horaamb = "40";
        m.fl_equipeminima = "1";
        m.st_residente = m.st_programa_a = m.st_programa_b = "2";
        // Runs before the rows are written, so that a changed municipality or subtype also reaches
        // the stored team. The professional and the team come before the rows of the case, some of
        // which update them or refer to them.
        c.muda(es, t, m);
        executa(QStringList{sqlEquipe(t.cod_mun, t.cod_area, t.seq_equipe, U, t.tp_equipe, t.co_sub_tipo_equipe),
                            sqlProfissional(p.id, p.cpf)} +
                c.linhas(p));
        // The member is placed in the team, and the team in the establishment, after all changes.
        // The m returned is therefore an equal copy of the one in es, and the establishment has
        // this one team.
        t.profissionais = {m};
        es.equipes = {t};
        return {es, m};
    }

    // Every table of the main database but the findings, as sorted rows.
    QMap<QString, QStringList> tabelas() const
    {
        // Taken before and after a run, this shows any stored value that the rules changed, in
        // whatever table it is.
        QMap<QString, QStringList> todas;
        for (const schema::Table& tab : schema::tables(schema::DatabaseId::Main)) {
            // The findings table is left out because a run is expected to write there.
            if (tab.name.compare("TRMORV02", Qt::CaseInsensitive) == 0)
                continue;
            QStringList colunas;
            // In SQL, joining text with a null gives null, so one empty column would blank out the
            // whole row. The marker avoids that and keeps a null distinct from an empty text.
            for (const QString& c : tab.columnNames())
                colunas << "coalesce(cast(" + c + " as varchar(2000)), '<null>')";
            QStringList l = consulta("select " + colunas.join(" || '|' || ") + " from " + tab.name);
            // The query gives no order, so the rows are sorted to make two snapshots comparable
            // position by position.
            l.sort();
            todas.insert(tab.name, l);
        }
        return todas;
    }

    // The findings of the member: "code" when labelled "Equipe" or with the
    // code's own section (which takes the label's place), else "code|label".
    QStringList doMembro(const TEstabelecimento& es, const TProfEquipe& m)
    {
        // Runs the whole check and keeps the findings of module MOD_EQUIP whose identification is
        // the establishment's name, a hyphen and the member's name. Findings about the team itself
        // or about other people drop out, and the order of the rest is kept.
        TArraytrmorv02 lista;
        roda(es, TEquipe{}, &lista);
        QStringList r;
        for (const TTRMORV02& x : lista.criticas)
            if (x.nome_mod == "MOD_EQUIP" && x.identifica == NOME + "-" + m.nm_profissional)
                r << (x.campo == "Equipe" || x.campo == SecaoDaOcorrencia(x.ocorrencia) ? x.ocorrencia
                                                                                       : x.ocorrencia + "|" + x.campo);
        return r;
    }
};

// Runs every case and then compares the codes raised with the published list in both directions. A
// rule without a case fails the first comparison, and a code missing from the list fails the
// second.
TEST_F(RegrasMembros, RegrasDosMembros)
{
    QSet<QString> disparados;
    int n = 0;
    for (const CasoMembro& c : casosMembros()) {
        // Numbers start at 1 and follow the table, so each case works with its own professional
        // and team in the shared base.
        const auto [es, m] = monta(++n, c);
        const QStringList obtidas = doMembro(es, m);
        // A case that differs is reported by name and the loop goes on, so one run shows all the
        // cases that fail.
        EXPECT_EQ(obtidas, c.esperadas) << c.nome.toStdString();
        // The label after the bar is cut off: "0662|KUVE:..." counts as 0662.
        for (const QString& o : obtidas)
            disparados << o.section('|', 0, 0);
    }
    const QSet<QString> lista = conjunto(codigos::kMembros);
    // subtract() changes the set it is called on, so each comparison works on a copy and the
    // failure message shows the codes left over.
    EXPECT_EQ(QSet<QString>(lista).subtract(disparados), QSet<QString>{}) << "na lista, nunca disparados";
    EXPECT_EQ(QSet<QString>(disparados).subtract(lista), QSet<QString>{}) << "disparados, fora da lista";
}

// The UOM hours a dental member gets are added on the pass's working copy:
// the later rules and the team totals read them, the caller's record and
// the stored rows keep the member's own hours.
TEST_F(RegrasMembros, HorasDaUomSoNaCopiaDeTrabalho)
{
    // The base gets the own membership with a bond of 20 hours, and then the bond of 10 hours at
    // the unit, where mid(1) drops the membership. The expected list stays empty because the test
    // checks the finding itself.
    const CasoMembro caso{"dentista com 10 horas na UOM de 10 horas", "12",
                          [](auto&, TEquipe& t, TProfEquipe& m) {
                              t.co_kuve_uom = UOM.kuve;
                              t.nu_ch_amb_uom = "10";
                              m.cod_cbo = "223208";
                              m.cg_horaamb = "20";
                          },
                          [](const Pessoa& p) {
                              return propria(p, {.cbo = "223208", .amb = 20}) +
                                     sqlMembro("", "", "", p.id, UOM.id, {.cbo = "223208", .amb = 10}).mid(1);
                          },
                          {}};
    const auto [es, m] = monta(1, caso);
    // Taken after monta() has stored its rows, so whatever differs later comes from the runs.
    QMap<QString, QStringList> antes = tabelas();

    ConsultasRegras consultas(*ctx);
    TArraytrmorv02 lista;
    // The section is called directly, which leaves the context available afterwards; through
    // doMembro() only the findings could be seen.
    ContextoRegras rc(*ctx, consultas, es, TEquipe{}, 1, nullptr, lista);
    SecaoEquipes(rc);
    // 20 own hours plus 10 at the unit make 30, both in the team being worked on and in the
    // establishment held by the context. The caller's record must still say 20.
    EXPECT_EQ(rc.equipeTrabalho.profissionais.at(0).cg_horaamb, "30");
    EXPECT_EQ(rc.estab.equipes.at(0).profissionais.at(0).cg_horaamb, "30");
    EXPECT_EQ(es.equipes.at(0).profissionais.at(0).cg_horaamb, "20");
    // A second run from the same record gives the same single finding. Had the first run raised
    // the caller's hours, this one would start from 30.
    EXPECT_EQ(doMembro(es, m), QStringList{"0846"});
    EXPECT_EQ(es.equipes.at(0).profissionais.at(0).cg_horaamb, "20");

    // Taken after both runs, so the comparison covers the section called directly as well as the
    // full check.
    QMap<QString, QStringList> depois = tabelas();
    // The pass marks the team as having findings; nothing else changes.
    const QString chave = QString("355030|0009|") + seqPropria(1) + "|";
    // Copies the row as it is now over the older one, which accepts the change of flag for this
    // team alone; another team's row that changed would still fail the comparison. The prefix is
    // unchanged, so the row keeps its place in the sorted list.
    for (QString& linha : depois["LMORV037"])
        if (linha.startsWith(chave))
            for (QString& a : antes["LMORV037"])
                if (a.startsWith(chave))
                    a = linha;
    for (auto it = antes.cbegin(); it != antes.cend(); ++it)
        EXPECT_EQ(depois.value(it.key()), it.value()) << it.key().toStdString();
    // Asks for the bond directly, with its value: the snapshots show that nothing changed, this
    // shows that the stored hours are the member's own 20.
    EXPECT_EQ(coluna("select cg_horaamb from lmorv021 where prof_id = ? and unidade_id = ?", {pessoa(1).id, U}),
              "20");
}

// A lookup under the stop handler that cannot run ends the pass with its
// own message, keeping the findings made; an unguarded one (the dental
// equipment) fails the run.
TEST_F(RegrasMembros, ConsultaQueFalha)
{
    // An entry date of tomorrow raises 0215 before the residency lookup is reached, which gives
    // the pass a finding to keep when it stops.
    const QString amanha = data(QDate::currentDate().addDays(1));
    const CasoMembro residencia{"carga de residência", "12",
                                [=](auto&, auto&, TProfEquipe& m) {
                                    m.dt_entrada = amanha;
                                    m.ch_diferenciada = {carga("03", "10")};
                                },
                                nenhuma, {}};
    // A type 43 member needs the dental equipment to be looked up, and that query reads lmorv020.
    const CasoMembro bucal{"tipo 43", "43", nada, nenhuma, {}};
    // Both cases are stored while the tables are whole: the professional's row writes codescolar,
    // a column that is dropped further down.
    const auto [es, m] = monta(1, residencia);
    const auto [es43, m43] = monta(2, bucal);
    ctx.reset();  // the connection holds the tables
    // One change for each kind of lookup: without codescolar the residency query cannot run, and
    // without lmorv020 the equipment query cannot.
    executa({"alter table lmorv018 drop codescolar", "drop table lmorv020"});
    conecta();
    // The finding made before the stop is still there, and the message names the lookup that
    // failed. No 0226 appears, as the schooling was not read.
    EXPECT_EQ(doMembro(es, m), QStringList{"0215"});
    EXPECT_EQ(mensagens, QStringList{"Não Abriu Tabela de Profissionais Com Residência"});
    // Here no message takes the place of the error: it leaves the run as an exception and reaches
    // the caller.
    EXPECT_THROW(doMembro(es43, m43), db::DbError);
}

// An excused penitentiary member makes no finding and leaves the team's
// has-findings flag as it was; the same member not excused sets it.
TEST_F(RegrasMembros, DispensadoNaoMarcaAEquipe)
{
    // Both variants have the same bond, 10 ambulatory and 30 other hours. What excuses the member
    // is a second type 05 team in the same establishment, which is the one row added.
    auto caso = [](bool dispensado) {
        return CasoMembro{"penitenciária B", "05",
                          [](TEstabelecimento& es, auto&, TProfEquipe& m) {
                              es.srv_especializados = {servico("100", "003")};
                              m.cg_horaamb = "10";
                          },
                          [=](const Pessoa& p) {
                              QStringList l = propria(p, {.amb = 10, .outr = 30});
                              if (dispensado)
                                  l << outra(p, 1, "05", {regrastest::K, U});
                              return l;
                          },
                          {}};
    };
    for (const bool dispensado : {true, false}) {
        // The two variants take different numbers, so the second team stored for the first is not
        // found for the other.
        const auto [es, m] = monta(dispensado ? 1 : 2, caso(dispensado));
        ConsultasRegras consultas(*ctx);
        TArraytrmorv02 lista;
        ContextoRegras rc(*ctx, consultas, es, TEquipe{}, 1, nullptr, lista);
        // The member loop is called by itself, so the test fills in what it reads: the service
        // flag that matches class 003, the team to work on and the findings flag.
        rc.serv.lServ100Cls003ou004 = true;
        rc.equipeTrabalho = es.equipes.at(0);
        // Starts from false, so that a true value after the loop can only have been set by it.
        rc.equipes.temCriticas = false;
        LacoMembros(rc);
        // Flag and count are checked together: one finding with the flag set, or none with the
        // flag still false.
        EXPECT_EQ(rc.equipes.temCriticas, !dispensado);
        EXPECT_EQ(rc.quantidadeCriticas(), dispensado ? 0 : 1);
    }
}

}  // namespace
