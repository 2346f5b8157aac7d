// The professional warning rules: every row fired by a case of its own,
// near cases where the boundary matters, and the register fixture's
// professional as the library loads him.
#include "advertencias_teste.h"
#include "consist_fixture.h"

#include "consistency/advertencias.h"
#include "consistency/advertencias_lista.h"
#include "consistency/advertencias_profissional.h"

#include <QDate>
#include <QSet>

#include <functional>

using consisttest::Consist;
using namespace consiste;
using advertenciastest::linhasDe;
using advertenciastest::Medidor;

namespace
{

// The test data hangs on these ids. Moving the same bond from U to V is enough to fire row 4,
// because the public bond then stands at an establishment without the agreement.
const QString U = fixtures::kUnidadeId;       // has a public-system agreement
const QString V = fixtures::kUnidadeIdVazia;  // has none
const QString A = fixtures::kProfA;
// C belongs to these tests: SetUp inserts it in lmorv018 with the CPF and name limpo() uses. A is
// the fixture's own professional, and putting A's id on the clean record fires row 14.
const QString C = "0000022233344405";
// The id is the municipality 355030 followed by the kuve 2066601, the two values SetUp stores for
// this establishment in lmorv004.
const QString kServico100 = "3550302066601";  // offers service 100/001

// A bond that fires nothing by itself, so a case can change one field and know that field caused
// the warning. Changing a default here shifts the expected rows of many cases at once.
TVinculoProf vinculo(const QString& unidade = U)
{
    TVinculoProf b;
    b.unidade_id = unidade;
    b.prof_id = C;
    b.cod_cbo = "225125";
    // "S" makes the bond public. Several rows depend on it: the same empty personal fields fire
    // rows 42 to 51 without a public bond and nothing with one.
    b.tp_puv_nao_puv = "S";
    b.ind_vinc = "010101";
    b.cghoraoutr = "0";
    // These are the bond's only hours. Setting them to "0" leaves it with none and fires row 54,
    // and having them is what lets row 3 fire once the occupation is marked as outside health.
    b.cg_horaamb = "20";
    b.cghorahosp = "0";
    // This council satisfies an occupation that requires one. The registration cases switch to
    // "71", since the doctors' rows 6 and 7 are exercised under that value.
    b.conselhoid = "65";
    b.tp_cbo_saude = "S";
    b.dt_entrada = "01/02/2000";
    return b;
}

// A professional no rule warns about.
TProfissional limpo()
{
    // Fields left out here, such as the PIS, voter number, father's name, bank data and
    // naturalisation date, stay empty and fire nothing. A case therefore has to fill them in to
    // reach their rules.
    TProfissional p;
    p.prof_id = C;
    p.cpf_prof = "22233344405";
    p.nome_prof = "MARIA CONCEICAO";
    p.nome_mae = "JOANA CONCEICAO";
    // The date cases are measured against this day: a document, entry or naturalisation dated
    // 15/05/1975 fires rows 38, 39 or 40, while naturalisation on 16/05/1975 fires nothing.
    p.data_nasc = "15/05/1975";
    p.cod_mun = "355030";
    p.sexo = "F";
    p.num_ident = "123456789";
    p.sigla_est = "SP";
    p.dtemiident = "20/01/1995";
    p.sigestctps = "SP";
    p.logradouro = "RUA VERGUEIRO";
    p.numero = "200";
    p.bairrodist = "LIBERDADE";
    // Postal code and municipality of residence must agree. Changing only the municipality to
    // 350950 fires row 11, while an unknown code fires 10 and 11 together because it matches no
    // municipality either.
    p.cod_cep = "01310100";
    p.cod_mun_res = "355030";
    // "09" is outside the list "10-11" that SetUp stores for occupation 999102, so giving a bond
    // that occupation is enough to fire row 55.
    p.codescolar = "09";
    p.ind_nacio = "1";
    p.vinculos = {vinculo()};
    return p;
}

using Muda = std::function<void(TProfissional&)>;
// Turns a pointer to a member into a change, so one helper serves all the text fields of the
// professional. A bond's fields are out of its reach and go through vinc().
Muda campo(QString TProfissional::*c, const QString& v)
{
    // Both values are captured by copy. The change is stored in a static table and runs long after
    // the arguments of this call are gone.
    return [c, v](TProfissional& p) { p.*c = v; };
}
// Applies the change to the first bond and needs one to exist, which limpo() provides. A case that
// builds its own list of bonds uses a plain lambda instead.
Muda vinc(std::function<void(TVinculoProf&)> f)
{
    return [f](TProfissional& p) { f(p.vinculos[0]); };
}
// Joins several changes into one and applies them in the order written, so a later change sees the
// result of the earlier ones. That is how semPuv and a second vinc() can both edit the same bond.
Muda e(std::initializer_list<Muda> mudas)
{
    // The copy is needed because an initializer_list does not own its elements: they die at the
    // end of the calling expression, and a lambda holding only the list would later read freed
    // objects.
    QList<Muda> l(mudas);
    return [l](TProfissional& p) {
        for (const Muda& m : l)
            m(p);
    };
}
const Muda semPuv = vinc([](TVinculoProf& b) { b.tp_puv_nao_puv = "N"; });

// The rows in disparam are compared as an exact ordered list. A case fails when an extra row fires
// or the order changes, not just when its own row stays silent.
struct Caso {
    const char* nome;
    Muda muda;
    QList<int> disparam;
};

const QList<Caso>& casos()
{
    // Each case starts from a fresh limpo(), so the order of entries does not matter. The PIS pair
    // differs only in the check digit: the weights 3,2,9,8,7,6,5,4,3,2 over 1234567891 give 233,
    // which leaves 2 modulo 11, so the digit is 11 - 2 = 9. Thus 12345678919 is right and
    // 12345678910 wrong.
    static const QList<Caso> c{
        {"nothing", [](TProfissional&) {}, {}},
        {"wrong PIS of an autonomous public bond",
         e({campo(&TProfissional::pispasep, "12345678910"), vinc([](TVinculoProf& b) { b.ind_vinc = "020100"; })}),
         {1}},
        {"right PIS", campo(&TProfissional::pispasep, "12345678919"), {}},
        {"bond to recadastre", vinc([](TVinculoProf& b) { b.ind_vinc = "010200"; }), {2}},
        {"hours in an occupation outside health", vinc([](TVinculoProf& b) { b.tp_cbo_saude = "N"; }), {3}},
        {"the same for an occupation that needs none",
         vinc([](TVinculoProf& b) {
             // This value alone fires row 3 in the case before. The occupation 351605 set next
             // takes the bond out of the rule, so the pair shows that the exemption goes by
             // occupation code.
             b.tp_cbo_saude = "N";
             b.cod_cbo = "351605";
         }),
         {}},
        {"public bond where there is no public agreement", vinc([](TVinculoProf& b) { b.unidade_id = V; }), {4}},
        {"council required and missing",
         vinc([](TVinculoProf& b) {
             // SetUp's nmorv048 row makes 999101 an occupation that requires a council. The next
             // case keeps the default "65" and stays silent, so it is the "99" that counts as no
             // council.
             b.cod_cbo = "999101";
             b.conselhoid = "99";
         }),
         {5}},
        {"council required and given", vinc([](TVinculoProf& b) { b.cod_cbo = "999101"; }), {}},
        {"doctor's registration with letters",
         vinc([](TVinculoProf& b) {
             // Only row 6 is expected: a registration that is not a number is not also reported as
             // absent from the national list.
             b.conselhoid = "71";
             b.n_registro = "12A";
         }),
         {6}},
        {"doctor not in the national list",
         vinc([](TVinculoProf& b) {
             b.conselhoid = "71";
             b.n_registro = "000999";
             b.sg_uf_crm = "SP";
         }),
         {7}},
        {"doctor in the national list",
         vinc([](TVinculoProf& b) {
             // SetUp stores the doctor as '123' in SP. The match with "000123" shows that leading
             // zeros do not count in the lookup, while "000999" above finds nobody.
             b.conselhoid = "71";
             b.n_registro = "000123";
             b.sg_uf_crm = "SP";
         }),
         {}},
        {"programme-B professional outside the establishment's teams",
         campo(&TProfissional::cpf_prof, "55544433322"),
         {8}},
        {"bond without entry date", vinc([](TVinculoProf& b) { b.dt_entrada = ""; }), {9}},
        {"unknown postal code", campo(&TProfissional::cod_cep, "99999999"), {10, 11}},
        {"postal code of another municipality", campo(&TProfissional::cod_mun_res, "350950"), {11}},
        {"work card of no state", campo(&TProfissional::sigestctps, "XX"), {12}},
        {"identity of no state", campo(&TProfissional::sigla_est, "XX"), {13}},
        {"bond of a kind the sphere does not allow", campo(&TProfissional::prof_id, A), {14}},
        {"no name with a public bond", campo(&TProfissional::nome_prof, ""), {15}},
        {"no mother with a public bond", campo(&TProfissional::nome_mae, ""), {16}},
        {"forbidden word in the name", campo(&TProfissional::nome_prof, "MARIA NAO INFORMADO"), {17}},
        {"lower-case name", campo(&TProfissional::nome_prof, "Maria Conceicao"), {18}},
        {"one-word name", campo(&TProfissional::nome_prof, "MARIA"), {19}},
        {"forbidden word in the mother's name", campo(&TProfissional::nome_mae, "JOANA OMITIDA"), {20}},
        {"lower-case mother", campo(&TProfissional::nome_mae, "Joana Conceicao"), {21}},
        {"one-word mother", campo(&TProfissional::nome_mae, "JOANA"), {22}},
        {"mother unknown", campo(&TProfissional::nome_mae, "IGNORADA"), {}},
        {"mother written as a father unknown", campo(&TProfissional::nome_mae, "IGNORADO"), {22}},
        {"street of three equal letters", campo(&TProfissional::logradouro, "AAA RUA"), {23}},
        {"street of roman numerals", campo(&TProfissional::logradouro, "III RUA"), {}},
        {"voter section 0", campo(&TProfissional::secao, "0"), {24}},
        {"wrong voter number", campo(&TProfissional::tit_eleit, "123456789012"), {25}},
        {"voter number 0", campo(&TProfissional::tit_eleit, "0"), {26}},
        {"forbidden word in the father's name", campo(&TProfissional::nome_pai, "JOSE CORRUPTO"), {27}},
        {"lower-case father", campo(&TProfissional::nome_pai, "Jose Conceicao"), {28}},
        {"one-word father", campo(&TProfissional::nome_pai, "JOSE"), {29}},
        {"father unknown", campo(&TProfissional::nome_pai, "IGNORADO"), {}},
        {"wrong agency",
         e({campo(&TProfissional::cod_banco, "001"), campo(&TProfissional::num_agenc, "12340"),
            campo(&TProfissional::conta_cc, "123455")}),
         {30}},
        {"wrong account",
         e({campo(&TProfissional::cod_banco, "001"), campo(&TProfissional::num_agenc, "12343"),
            campo(&TProfissional::conta_cc, "123450")}),
         {31}},
        {"empty agency and right account",
         e({campo(&TProfissional::cod_banco, "001"), campo(&TProfissional::conta_cc, "123455")}),
         {32}},
        {"right bank data",
         e({campo(&TProfissional::cod_banco, "001"), campo(&TProfissional::num_agenc, "12343"),
            campo(&TProfissional::conta_cc, "123455")}),
         {}},
        {"Brazilian without municipality nor ordinance", campo(&TProfissional::cod_mun, ""), {33}},
        {"foreigner with municipality and without entry date", campo(&TProfissional::ind_nacio, "2"), {34, 37}},
        {"foreigner with ordinance and naturalisation",
         e({campo(&TProfissional::ind_nacio, "2"), campo(&TProfissional::portaria, "P1"),
            campo(&TProfissional::dt_natur, "01/01/2000"), campo(&TProfissional::data_entra, "01/01/1999")}),
         {34, 35, 36}},
        {"identity issued on the birth date", campo(&TProfissional::dtemiident, "15/05/1975"), {38}},
        {"entry on the birth date", campo(&TProfissional::data_entra, "15/05/1975"), {39}},
        {"naturalised on the birth date", campo(&TProfissional::dt_natur, "15/05/1975"), {40}},
        {"naturalised the day after birth", campo(&TProfissional::dt_natur, "16/05/1975"), {}},
        {"naturalised tomorrow",
         campo(&TProfissional::dt_natur, QDate::currentDate().addDays(1).toString("dd/MM/yyyy")),
         {41}},
        {"without a public bond and every personal field empty",
         e({semPuv, campo(&TProfissional::ind_nacio, ""), campo(&TProfissional::numero, ""),
            campo(&TProfissional::cod_cep, ""), campo(&TProfissional::logradouro, ""),
            campo(&TProfissional::codescolar, ""), campo(&TProfissional::nome_mae, ""),
            campo(&TProfissional::bairrodist, ""), campo(&TProfissional::data_nasc, ""),
            campo(&TProfissional::sexo, ""), campo(&TProfissional::num_ident, "")}),
         {42, 43, 44, 45, 46, 47, 48, 49, 50, 51}},
        {"with a public bond and the same fields empty",
         e({campo(&TProfissional::ind_nacio, ""), campo(&TProfissional::numero, ""), campo(&TProfissional::cod_cep, ""),
            campo(&TProfissional::bairrodist, ""), campo(&TProfissional::sexo, ""),
            campo(&TProfissional::num_ident, "")}),
         {}},
        {"family-health occupation at a service-100 establishment outside the teams",
         e({semPuv, vinc([](TVinculoProf& b) {
                // SetUp gives this establishment service 100/001 but no public agreement. The
                // semPuv before it keeps the bond from being public, so row 4 stays out of the
                // result.
                b.unidade_id = kServico100;
                b.cod_cbo = "223565";
            })}),
         {52}},
        {"occupation 223119", vinc([](TVinculoProf& b) { b.cod_cbo = "223119"; }), {53}},
        {"last bond without hours", vinc([](TVinculoProf& b) { b.cg_horaamb = "0"; }), {54}},
        {"an earlier bond without hours",
         [](TProfissional& p) {
             // Row 54 looks at the last bond only. This one goes in front, which leaves the clean
             // bond last, and nothing fires; appended instead, it would be the one examined.
             TVinculoProf zero = vinculo();
             zero.cg_horaamb = "0";
             p.vinculos.prepend(zero);
         },
         {}},
        {"schooling outside the occupation's list", vinc([](TVinculoProf& b) { b.cod_cbo = "999102"; }), {55}},
        {"no schooling: a later public bond counts",
         [](TProfissional& p) {
             // Empty schooling fires row 46 only without a public bond, as the next case shows.
             // Here a public bond exists, so 46 stays silent and row 55 fires. The private bond
             // comes first to prove that the search goes on past it to the public one.
             p.codescolar = "";
             TVinculoProf privado = vinculo();
             privado.tp_puv_nao_puv = "N";
             privado.cod_cbo = "999102";
             TVinculoProf publico = vinculo();
             publico.cod_cbo = "999102";
             p.vinculos = {privado, publico};
         },
         {55}},
        {"no schooling without a public bond",
         e({semPuv, campo(&TProfissional::codescolar, ""), vinc([](TVinculoProf& b) { b.cod_cbo = "999102"; })}),
         {46}},
        {"CPF in list 080", campo(&TProfissional::cpf_prof, "77788899900"), {56}},
        {"listed bond without its justification", campo(&TProfissional::cpf_prof, "33344455566"), {57}},
        {"listed bond with its justification",
         e({campo(&TProfissional::cpf_prof, "33344455566"), campo(&TProfissional::prof_id, A)}),
         {14}},
        {"bond of list 077 without its justification", campo(&TProfissional::cpf_prof, "44455566677"), {58}},
        {"bond of list 071", campo(&TProfissional::cpf_prof, "66677788899"), {59}},
        {"CPF in list 068",
         e({campo(&TProfissional::cpf_prof, "88899900011"), campo(&TProfissional::prof_id, A)}),
         {14, 60}},
    };
    return c;
}

// Adds to the common fixture the lookup rows that the cases rely on. A value changed in casos() or
// limpo() often has its counterpart in these inserts, and the two must be kept in step.
class AdvertenciasProf : public Consist
{
protected:
    void SetUp() override
    {
        Consist::SetUp();
        // The second argument runs parallel to the statements: the nth list holds the values for
        // the question marks of the nth statement, and is empty where there are none. A statement
        // added in the middle needs its list at the same position, or the later values bind to the
        // wrong statement.
        executa({"insert into lmorv018 (prof_id, cpf_prof, nome_prof, statusmov, data_atu, usuario) "
                 "values (?, '22233344405', 'MARIA CONCEICAO', '1', current_date, 'MORV')",
                 "insert into lmorv004 (unidade_id, kuve, nome_fanta, codmungest, statusmov) "
                 "values (?, '2066601', 'CASO', '355030', '1')",
                 "update or insert into nmorv019 (codservico, descricao) values ('100', 'X') matching (codservico)",
                 "update or insert into nmorv018 (codclaserv, codservico, descricao) values ('001', '100', 'X') "
                 "matching (codclaserv, codservico)",
                 "insert into lmorv032 (unidade_id, codservico, cod_caract, cod_class, cnpjcpf, cod_endcompl, "
                 "d_ambpuv, d_hosppuv, statusmov, data_atu, usuario) "
                 "values (?, '100', '1', '001', '', '', '0', '0', '1', current_date, 'MORV')",
                 "insert into nmorv048 (cod_crm, cbo, critica_cb) values ('71', '999101', 'S')",
                 "insert into nmorv045 (cod_cbo, codescolar_mv) values ('999102', '10-11')",
                 "insert into nmorv076 (nu_crm, sg_uf_crm, no_medico) values ('123', 'SP', 'DR CASO')",
                 "insert into nmorv096 (nu_cpf, co_municipio) values ('55544433322', '355030')",
                 "insert into nmorv080 (cpf_prof) values ('77788899900')",
                 "insert into nmorv075 (cpf_prof, co_kuve) values ('33344455566', ?)",
                 "insert into nmorv077 (cpf_prof, co_kuve) values ('44455566677', ?)",
                 "insert into nmorv071 (cpf_prof, co_kuve) values ('66677788899', ?)",
                 "insert into nmorv068 (cpf_prof) values ('88899900011')"},
                {{C},
                 {kServico100},
                 {},
                 {},
                 {kServico100},
                 {},
                 {},
                 {},
                 {},
                 {},
                 {fixtures::kKuve},
                 {fixtures::kKuve},
                 {fixtures::kKuve},
                 {}});
        conecta();
    }

    // Runs the rules for a single professional, without a gauge, and returns the numbers of the
    // rows that fired. The warnings themselves are copied out only when the caller passes saida.
    QList<int> roda(const TProfissional& p, TArraytrmorv05* saida = nullptr)
    {
        // A new list for each run keeps the warnings of one case out of the next, even when the
        // caller reuses its own saida.
        TArraytrmorv05 lista;
        QList<int> linhas;
        RegrasAdvertenciaProf(*ctx, p, 1, lista, nullptr, &linhas);
        if (saida)
            *saida = lista;
        return linhas;
    }
};

}  // namespace

TEST_F(AdvertenciasProf, TheCleanProfessionalIsWarnedOfNothing)
{
    TArraytrmorv05 lista;
    EXPECT_EQ(roda(limpo(), &lista), QList<int>{});
    EXPECT_FALSE(lista.tem_advertencias);
    // With nothing to report the list still holds one blank warning. Code that reads it must go by
    // tem_advertencias or skip blank entries, not test for an empty list.
    EXPECT_EQ(lista.advertencias, QList<TTRMORV05>{TTRMORV05{}});
}

TEST_F(AdvertenciasProf, EveryCaseFiresItsRowsInOrderAndEveryCodeFires)
{
    // Gathers the warning codes over all the cases, so that coverage can be judged once the loop
    // ends.
    QSet<QString> disparados;
    for (const Caso& c : casos()) {
        TProfissional p = limpo();
        c.muda(p);
        TArraytrmorv05 lista;
        const QList<int> linhas = roda(p, &lista);
        EXPECT_EQ(linhas, c.disparam) << c.nome;
        EXPECT_EQ(lista.tem_advertencias, !linhas.isEmpty()) << c.nome;
        // The blank entry of a silent run has no ocorrencia and is skipped; its module, id and
        // name would fail the checks below.
        for (const TTRMORV05& a : lista.advertencias)
            if (!a.ocorrencia.isEmpty()) {
                disparados << a.ocorrencia;
                EXPECT_EQ(a.nome_mod, "MOD_PROF") << c.nome;
                EXPECT_EQ(a.unidade_no, p.prof_id) << c.nome;
                EXPECT_EQ(a.identifica, p.nome_prof) << c.nome;
            }
    }
    const QStringList codigos = CodigosAdvertenciaProf();
    // The comparison works both ways: it fails for a declared code that no case fires and for a
    // fired code that is not declared. A new code therefore needs a case in casos().
    EXPECT_EQ(disparados, QSet<QString>(codigos.begin(), codigos.end()));
    // Closes the remaining gap: a table row whose code is not declared is reported by its number,
    // even if no case reached it.
    for (const RegraAdvertenciaProf& r : TabelaAdvertenciasProf())
        EXPECT_TRUE(codigos.contains(QString::fromLatin1(r.codigo))) << r.numero;
}

TEST_F(AdvertenciasProf, EstablishmentsAndLabelsOfTheWarnings)
{
    // Without bonds everything goes under "Sem Vínculo", the PIS under no establishment.
    TProfissional p = limpo();
    p.vinculos.clear();
    p.pispasep = "12345678910";
    p.cod_cep = "99999999";
    TArraytrmorv05 lista;
    roda(p, &lista);
    // The first field is the establishment, so the leading bar of the PIS line means it is empty.
    // The postal code warnings carry the rejected code itself as their field, once for each of the
    // two rows it fires.
    EXPECT_EQ(linhasDe(lista), (QStringList{"|MOD_PROF|Pis/Pasep|1|0017|MARIA CONCEICAO|" + C,
                                            "Sem Vínculo|MOD_PROF|99999999|1|0113|MARIA CONCEICAO|" + C,
                                            "Sem Vínculo|MOD_PROF|99999999|1|0361|MARIA CONCEICAO|" + C}));

    // The collected labels name the bond's occupation; E is the last bond's establishment.
    p = limpo();
    // The second bond is at V, which has no public agreement, so it is made non-public to keep row
    // 4 silent. Its occupation 999101 with an empty council is what brings up 0195.
    TVinculoProf segundo = vinculo(V);
    segundo.tp_puv_nao_puv = "N";
    segundo.cod_cbo = "999101";
    segundo.conselhoid = "";
    p.vinculos << segundo;
    p.sigla_est = "XX";
    roda(p, &lista);
    // The identity warning concerns the person, not a bond, yet it carries V: such warnings take
    // the establishment of the last bond, although the first is at U.
    EXPECT_EQ(linhasDe(lista), (QStringList{V + "|MOD_PROF|CBO:999101|1|0195|MARIA CONCEICAO|" + C,
                                            V + "|MOD_PROF|UF Identidade|1|0364|MARIA CONCEICAO|" + C}));
}

TEST_F(AdvertenciasProf, ALookupOfTheScanThatCannotRunLeavesTheListEmpty)
{
    // Row 55 needs this table for the schooling allowed to an occupation. Dropping it makes the
    // lookup itself fail, which is different from finding no row.
    executa({"drop table nmorv045"});
    TProfissional p = limpo();
    // This would fire row 13 by itself, so the empty result below shows that a failed lookup
    // discards the other findings as well.
    p.sigla_est = "XX";
    TArraytrmorv05 lista;
    EXPECT_EQ(roda(p, &lista), QList<int>{});
    // Empty here means no entry at all, not even the blank one a clean run leaves. That difference
    // separates a run that failed from one that found nothing.
    EXPECT_TRUE(lista.advertencias.isEmpty());
    ASSERT_EQ(mensagens.size(), 1);
    EXPECT_TRUE(mensagens.first().startsWith("Erro na Abertura de Tabela nmorv045 "))
        << mensagens.first().toStdString();
}

TEST_F(AdvertenciasProf, AnUnreadableDateIsAnError)
{
    TProfissional p = limpo();
    // The text has the right shape but names a day that does not exist. The rules throw for it and
    // do not turn it into a warning.
    p.dt_natur = "31/02/2000";
    TArraytrmorv05 lista;
    EXPECT_THROW(RegrasAdvertenciaProf(*ctx, p, 1, lista), std::invalid_argument);
}

TEST_F(AdvertenciasProf, TheFixtureProfessionalAsTheLibraryLoadsHim)
{
    const TProfissional p = ctx->dados().CarregaProfissionalId(A);
    // Stops the test if the load did not find him; the comparison below would otherwise describe
    // some other record.
    ASSERT_EQ(p.prof_id, A);
    TArraytrmorv05 lista;
    RegrasAdvertenciaProf(*ctx, p, 1, lista);
    const QString fim = "|Maria D'Ávila Conceição|" + A;
    const QString u = QString(fixtures::kUnidadeId) + "|MOD_PROF|";
    // The lines follow the order in which the rules raise them, not the order of the codes: 0598
    // comes before 0113, and 0379 before 0373. Labels are compared character by character,
    // including the space before KUVE.
    EXPECT_EQ(linhasDe(lista), (QStringList{
                                   u + "CBO:251510|1|0598" + fim,
                                   u + "01504000|1|0113" + fim,
                                   u + "01504000|1|0361" + fim,
                                   u + " KUVE:2077485 WIB:04 MOD:010101|1|0308" + fim,
                                   u + "Profisisonais|1|0371" + fim,
                                   u + "Profisisonais|1|0372" + fim,
                                   u + "Profisisonais|1|0379" + fim,
                                   u + "Profisisonais|1|0373" + fim,
                                   u + "Dados Bancário Profissional|1|0102" + fim,
                               }))
        << linhasDe(lista).join("\n").toStdString();
}

TEST_F(AdvertenciasProf, InABatchPassTheLoopGaugeStepsOncePerBond)
{
    TProfissional p = limpo();
    // Two bonds are needed to tell a step per bond from a single step per professional.
    p.vinculos << vinculo();
    Medidor m;
    TArraytrmorv05 lista;
    RegrasAdvertenciaProf(*ctx, p, 0, lista, &m);
    // The gauge is set to 0 once and then advanced for each bond; no maximum is set by this call.
    EXPECT_EQ(m.passos, (QStringList{"pos0", "+", "+"}));
    Medidor sozinho;
    // The only change is 1 in place of 0 as the third argument. A run for a single professional
    // leaves the gauge alone even when it is given one.
    RegrasAdvertenciaProf(*ctx, p, 1, lista, &sozinho);
    EXPECT_TRUE(sozinho.passos.isEmpty());
}
