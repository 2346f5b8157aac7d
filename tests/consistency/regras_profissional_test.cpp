// The professional rule table: every row fired by a case of its own, and
// near cases where the boundary matters.
#include "consist_fixture.h"

#include "consistency/regras_profissional.h"

#include <QDate>
#include <QSet>

#include <functional>

using consisttest::Consist;
using namespace consiste;

namespace {

const QString U = fixtures::kUnidadeId;           // type 22, managed by 355030, statusmov "2"
const QString V = fixtures::kUnidadeIdVazia;      // the other active establishment
const QString kDesativado = "3550302099999";
const QString C = "0000022233344405";             // a professional of these tests
const QString kCpfC = "22233344405";

QString anosAtras(int anos, int dias = 0)
{
    return QDate::currentDate().addYears(-anos).addDays(dias).toString("dd/MM/yyyy");
}

TVinculoProf vinculo(const QString& unidade = U)
{
    TVinculoProf b;
    b.unidade_id = unidade;
    b.prof_id = C;
    b.cod_cbo = "225125";
    b.tp_puv_nao_puv = "S";
    b.ind_vinc = "010101";
    b.cghoraoutr = "0";
    b.cg_horaamb = "20";
    b.cghorahosp = "0";
    b.conselhoid = "65";
    b.StatusMovEstab = "2";
    b.tp_preceptor = "2";
    b.tp_residente = "2";
    return b;
}

// A professional no rule finds anything in.
TProfissional limpo()
{
    TProfissional p;
    p.prof_id = C;
    p.cpf_prof = kCpfC;
    p.nome_prof = "MARIA CONCEICAO";
    p.nome_mae = "JOANA CONCEICAO";
    p.data_nasc = "15/05/1975";
    p.cod_mun = "355030";
    p.sexo = "F";
    p.codorgemis = "10";
    p.num_ident = "123456789";
    p.sigla_est = "SP";
    p.dtemiident = "20/01/1995";
    p.ctps_numer = "1234567";
    p.serie = "001";
    p.sigestctps = "SP";
    p.dtemisctps = "01/02/2000";
    p.logradouro = "RUA VERGUEIRO";
    p.numero = "200";
    p.complement = "APTO 31";
    p.bairrodist = "LIBERDADE";
    p.cod_cep = "01504000";
    p.codescolar = "09";
    p.ind_nacio = "1";
    p.vinculos = {vinculo()};
    return p;
}

struct Caso {
    const char* nome;
    std::function<void(TProfissional&, ListasCpf&)> muda;
    QList<int> disparam;
    QList<int> naoDisparam = {};
    int modo = 1;
    QString unidadeId = {};
};

using Muda = std::function<void(TProfissional&, ListasCpf&)>;
Muda campo(QString TProfissional::*c, const QString& v)
{
    return [c, v](TProfissional& p, ListasCpf&) { p.*c = v; };
}
Muda vinc(std::function<void(TVinculoProf&)> f)
{
    return [f](TProfissional& p, ListasCpf&) { f(p.vinculos[0]); };
}
Muda semPuv(Muda m)
{
    return [m](TProfissional& p, ListasCpf& l) {
        p.vinculos[0].tp_puv_nao_puv = "N";
        m(p, l);
    };
}

class RegrasProf : public Consist {
protected:
    void SetUp() override
    {
        Consist::SetUp();
        executa({"update morvgest set cod_mun = '355030'",
                 "insert into lmorv018 (prof_id, cpf_prof, nome_prof, statusmov, data_atu, usuario) "
                 "values (?, ?, 'MARIA CONCEICAO', '1', current_date, 'MORV')",
                 "insert into nmorv026 (cod_cbo, descricao, indprofiss, tp_cbo_saude) values ('999991', 'X', '1', 'S')",
                 "insert into nmorv026 (cod_cbo, descricao, indprofiss, tp_cbo_saude) values ('999993', 'X', '3', 'S')",
                 "update or insert into nmorv010 (tp_unid_id, descricao) values ('01', 'POSTO') matching (tp_unid_id)",
                 "update or insert into nmorv010 (tp_unid_id, descricao) values ('68', 'CENTRAL') matching (tp_unid_id)"},
                {{}, {C, kCpfC}, {}, {}, {}, {}});
        conecta();
    }

    QList<int> roda(const TProfissional& p, const ListasCpf& l, int modo = 1, const QString& unidadeId = {},
                    TArraytrmorv02* saida = nullptr)
    {
        TArraytrmorv02 lista;
        QList<int> linhas;
        RegrasProfissional(*ctx, p, modo, unidadeId, lista, l, &linhas);
        if (saida)
            *saida = lista;
        return linhas;
    }
};

}  // namespace

TEST_F(RegrasProf, TheCleanProfessionalFiresNothing)
{
    TArraytrmorv02 lista;
    EXPECT_EQ(roda(limpo(), {}, 1, {}, &lista), QList<int>{});
    EXPECT_FALSE(lista.tem_criticas);
    EXPECT_EQ(lista.criticas, QList<TTRMORV02>{TTRMORV02{}});
}

TEST_F(RegrasProf, EveryRowOfTheTableHasItsCase)
{
    // Rows that need rows of their own in the base.
    executa({"update lmorv004 set tp_unid_id = '01' where unidade_id = ?",
             "insert into nmorv064 (cpf) values (?)"},
            {{V}, {"55566677720"}});
    // Three more residents in the team whose preceptor is the fixture's first
    // professional (who is a resident there himself).
    for (const QString id : {"0000033344455508", "0000044455566619", "0000055566677720"}) {
        executa({"insert into lmorv018 (prof_id, cpf_prof, nome_prof, statusmov, data_atu, usuario) "
                 "values (?, ?, 'RESIDENTE', '2', current_date, 'MORV')",
                 "insert into lmorv021 (unidade_id, prof_id, cod_cbo, tp_puv_nao_puv, ind_vinc, statusmov, "
                 "data_atu, usuario, tp_preceptor, tp_residente) "
                 "values (?, ?, '225125', 'S', '010101', '2', current_date, 'MORV', '2', '1')",
                 "insert into lmorv038 (cod_mun, cod_area, seq_equipe, prof_id, unidade_id, cod_cbo, ind_vinc, "
                 "tp_puv_nao_puv, fl_equipeminima, data_atu, usuario) "
                 "values ('355030', '0001', '00000101', ?, ?, '225125', '010101', 'S', 'N', current_date, 'MORV')"},
                {{id, id.mid(5)}, {U, id}, {id, U}});
    }

    const QList<Caso> casos = {
        {"zero-hour PUV bond", vinc([](TVinculoProf& b) { b.cod_cbo = "999991"; b.cg_horaamb = "0"; }), {1}},
        {"zero hours, not a professional occupation", vinc([](TVinculoProf& b) { b.cod_cbo = "999993"; b.cg_horaamb = "0"; }), {}, {1}},
        {"only unconsisted establishments", vinc([](TVinculoProf& b) { b.StatusMovEstab = "1"; }), {2}},
        {"the same inside an establishment's run", vinc([](TVinculoProf& b) { b.StatusMovEstab = "1"; }), {}, {2}, 1, U},
        {"the same in a full pass", vinc([](TVinculoProf& b) { b.StatusMovEstab = "1"; }), {}, {2}, 0},
        {"non-PUV community agent", vinc([](TVinculoProf& b) { b.cod_cbo = "515105"; b.tp_puv_nao_puv = "N"; }), {3}},
        {"book of zeros", campo(&TProfissional::num_livro, "000"), {4, 29}},
        {"book and page that pass", [](TProfissional& p, ListasCpf&) { p.num_livro = "12"; p.num_folha = "A"; }, {29}, {4}},
        {"13 years old", campo(&TProfissional::data_nasc, anosAtras(13)), {5}},
        {"14 years old", campo(&TProfissional::data_nasc, anosAtras(14)), {}, {5}},
        {"101 years old", campo(&TProfissional::data_nasc, anosAtras(101)), {5}},
        {"preceptor outside medicine", vinc([](TVinculoProf& b) { b.tp_preceptor = "1"; b.cod_cbo = "322245"; }), {6}},
        {"council 83 at a type-22 establishment", vinc([](TVinculoProf& b) { b.conselhoid = "83"; b.cod_cbo = "225142"; }), {7}, {17}},
        {"council 83 at a type-01 establishment", vinc([](TVinculoProf& b) { b.unidade_id = V; b.conselhoid = "83"; b.cod_cbo = "225142"; }), {}, {7, 17}},
        {"public-bond CPF", [](TProfissional& p, ListasCpf& l) { p.vinculos[0].ind_vinc = "010100"; l.vinculoPublico = {kCpfC}; }, {8}},
        {"public-bond kind, CPF not listed", vinc([](TVinculoProf& b) { b.ind_vinc = "010100"; }), {}, {8}},
        {"preceptor and resident",
         [](TProfissional& p, ListasCpf&) {
             p.vinculos[0].tp_residente = "1";
             p.vinculos[0].cg_horaamb = "30";
             TVinculoProf b = vinculo();
             b.cod_cbo = "225170";
             b.tp_preceptor = "1";
             b.cg_horaamb = "20";
             p.vinculos << b;
         },
         {9, 10}, {11, 12}},
        {"preceptor under 20 hours", vinc([](TVinculoProf& b) { b.tp_preceptor = "1"; b.cg_horaamb = "19"; }), {11}},
        {"resident under 30 hours", vinc([](TVinculoProf& b) { b.tp_residente = "1"; b.cg_horaamb = "29"; }), {12, 13}},
        {"preceptor with four residents", vinc([](TVinculoProf& b) { b.prof_id = fixtures::kProfA; b.tp_preceptor = "1"; }), {14}, {15}},
        {"preceptor without his team", vinc([](TVinculoProf& b) { b.tp_preceptor = "1"; }), {15}, {14}},
        {"family-health nurse with hours elsewhere", vinc([](TVinculoProf& b) { b.cod_cbo = "223565"; b.cghoraoutr = "10"; }), {16}},
        {"council 83 outside the medical occupations", vinc([](TVinculoProf& b) { b.conselhoid = "83"; }), {7, 17}},
        {"bond kind 000000 at an active establishment", vinc([](TVinculoProf& b) { b.ind_vinc = "000000"; }), {18}},
        {"bond kind 000000 at a disabled one", vinc([](TVinculoProf& b) { b.ind_vinc = "000000"; b.unidade_id = kDesativado; }), {}, {18}},
        {"occupation 991410", vinc([](TVinculoProf& b) { b.cod_cbo = "991410"; }), {19}},
        {"PUV mother's name with a digit", campo(&TProfissional::nome_mae, "JOANA 2"), {20, 54}},
        {"mother's name with a digit, no PUV", semPuv(campo(&TProfissional::nome_mae, "JOANA 2")), {21, 54}, {20}},
        {"one-letter name, no PUV", semPuv(campo(&TProfissional::nome_prof, "M")), {22, 53}, {20}},
        {"work card issued before birth", campo(&TProfissional::dtemisctps, "14/05/1975"), {23}},
        {"work card issued on the day after birth", campo(&TProfissional::dtemisctps, "16/05/1975"), {}, {23}},
        {"no CPF", campo(&TProfissional::cpf_prof, ""), {24}, {61}},
        {"certificate 92 issued at birth",
         [](TProfissional& p, ListasCpf&) { p.cod_certid = "92"; p.data_emiss = "15/05/1975"; }, {25, 29}},
        {"certificate 92 issued the day after",
         [](TProfissional& p, ListasCpf&) { p.cod_certid = "92"; p.data_emiss = "16/05/1975"; }, {29}, {25}},
        {"certificate 91 issued before birth",
         [](TProfissional& p, ListasCpf&) { p.cod_certid = "91"; p.data_emiss = "14/05/1975"; }, {26, 29}},
        {"certificate 91 issued at birth",
         [](TProfissional& p, ListasCpf&) { p.cod_certid = "91"; p.data_emiss = "15/05/1975"; }, {29}, {26}},
        {"identity issued tomorrow",
         campo(&TProfissional::dtemiident, QDate::currentDate().addDays(1).toString("dd/MM/yyyy")), {27}},
        {"identity issued today", campo(&TProfissional::dtemiident, QDate::currentDate().toString("dd/MM/yyyy")), {}, {27}},
        {"entry before birth", campo(&TProfissional::data_entra, "01/01/1970"), {28}},
        {"registry office name alone", campo(&TProfissional::nome_carto, "CARTORIO"), {29}},
        {"bank 001, bad agency",
         [](TProfissional& p, ListasCpf&) { p.cod_banco = "001"; p.num_agenc = "2"; p.conta_cc = "1"; }, {30}, {31, 33}},
        {"bank 001, bad account",
         [](TProfissional& p, ListasCpf&) { p.cod_banco = "001"; p.num_agenc = "1"; p.conta_cc = "2"; }, {31}, {30}},
        {"bank 104, bad account",
         [](TProfissional& p, ListasCpf&) { p.cod_banco = "104"; p.num_agenc = "1"; p.conta_cc = "2"; }, {32}},
        {"bank code alone", campo(&TProfissional::cod_banco, "237"), {33}},
        {"work card without series", campo(&TProfissional::serie, ""), {34}},
        {"identity without digits", campo(&TProfissional::num_ident, "ABC"), {35}},
        {"term 0", [](TProfissional& p, ListasCpf&) { p.num_termo = "0"; }, {36, 29}},
        {"term without digits, no PUV", semPuv(campo(&TProfissional::num_termo, "ABC")), {37}, {38}},
        {"term without digits, PUV", campo(&TProfissional::num_termo, "ABC"), {38}, {37}},
        {"street of signs, no PUV", semPuv(campo(&TProfissional::logradouro, "...")), {39}, {40}},
        {"street of signs, PUV", campo(&TProfissional::logradouro, "..."), {40}, {39}},
        {"number 0, no PUV", semPuv(campo(&TProfissional::numero, "0")), {41}},
        {"number 0, PUV", campo(&TProfissional::numero, "0"), {42}},
        {"number S/N", campo(&TProfissional::numero, "S/N"), {}, {41, 42}},
        {"complement of signs, no PUV", semPuv(campo(&TProfissional::complement, "--")), {43}},
        {"complement of signs, PUV", campo(&TProfissional::complement, "--"), {44}},
        {"district of signs, no PUV", semPuv(campo(&TProfissional::bairrodist, "//")), {45}},
        {"district of signs, PUV", campo(&TProfissional::bairrodist, "//"), {46}},
        {"work card 1111, no PUV", semPuv(campo(&TProfissional::ctps_numer, "1111")), {47}},
        {"work card 1111, PUV", campo(&TProfissional::ctps_numer, "1111"), {48}},
        {"work card 0000", campo(&TProfissional::ctps_numer, "0000"), {}, {47, 48}},
        {"series 111, no PUV", semPuv(campo(&TProfissional::serie, "111")), {49}},
        {"series 111, PUV", campo(&TProfissional::serie, "111"), {50}},
        {"unknown municipality", campo(&TProfissional::cod_mun, "999998"), {51}},
        {"CPF in the national list", [](TProfissional& p, ListasCpf&) { p.cpf_prof = "55566677720"; }, {52}},
        {"name with a digit", campo(&TProfissional::nome_prof, "MARIA 2"), {20, 53}},
        {"one-letter mother's name", campo(&TProfissional::nome_mae, "M"), {20, 54}},
        {"registry office of digits", campo(&TProfissional::nome_carto, "123"), {29, 55}},
        {"certificate kind 95", campo(&TProfissional::cod_certid, "95"), {29, 56}},
        {"mother not stated", campo(&TProfissional::nome_mae, "NAO CONSTA"), {57}},
        {"postal code of letters", campo(&TProfissional::cod_cep, "ABC"), {58}},
        {"postal code of zeros", campo(&TProfissional::cod_cep, "00000000"), {58}},
        {"name not stated", campo(&TProfissional::nome_prof, "NAO INFORMADO"), {59}},
        {"sex X", campo(&TProfissional::sexo, "X"), {60}},
        {"wrong CPF", campo(&TProfissional::cpf_prof, "22233344404"), {61}},
        {"no name", campo(&TProfissional::nome_prof, ""), {20, 62}},
        {"no nationality", campo(&TProfissional::ind_nacio, ""), {63}},
        {"no number", campo(&TProfissional::numero, ""), {64}},
        {"no postal code", campo(&TProfissional::cod_cep, ""), {65}},
        {"no street", campo(&TProfissional::logradouro, ""), {66}},
        {"no schooling", campo(&TProfissional::codescolar, ""), {67}},
        {"no mother's name", campo(&TProfissional::nome_mae, ""), {20, 68}},
        {"no mother's name, no PUV", semPuv(campo(&TProfissional::nome_mae, "")), {}, {20, 21, 68}},
        {"no district", campo(&TProfissional::bairrodist, ""), {69}},
        {"no birth date", campo(&TProfissional::data_nasc, ""), {70}},
        {"no sex", campo(&TProfissional::sexo, ""), {71}},
        {"no identity nor certificate",
         [](TProfissional& p, ListasCpf&) { p.num_ident = ""; }, {72, 73}},
        {"identity without state", campo(&TProfissional::sigla_est, ""), {73}},
        {"Brazilian without birthplace", campo(&TProfissional::cod_mun, ""), {74}},
        {"naturalised without entry date", campo(&TProfissional::ind_nacio, "3"), {75}},
        {"CPF barred from PUV bonds", [](TProfissional&, ListasCpf& l) { l.semPuv = {kCpfC}; }, {76}},
        {"CPF barred, no PUV", semPuv([](TProfissional&, ListasCpf& l) { l.semPuv = {kCpfC}; }), {}, {76}},
    };
    QSet<int> cobertas;
    for (const Caso& c : casos) {
        TProfissional p = limpo();
        ListasCpf l;
        c.muda(p, l);
        const QList<int> linhas = roda(p, l, c.modo, c.unidadeId);
        for (int n : c.disparam) {
            EXPECT_TRUE(linhas.contains(n)) << c.nome << ": row " << n << " did not fire";
            cobertas << n;
        }
        for (int n : c.naoDisparam)
            EXPECT_FALSE(linhas.contains(n)) << c.nome << ": row " << n << " fired";
    }
    // The programme rows (77 to 88) have their own test below.
    for (const RegraProfissional& r : TabelaRegrasProfissional()) {
        if (r.numero < 77) {
            EXPECT_TRUE(cobertas.contains(r.numero)) << "row " << r.numero << " has no case";
        }
    }
}

TEST_F(RegrasProf, ProgrammeRowsOfNursesAndDentists)
{
    // The professional's CPF is listed in the programme with the manager's
    // municipality; his bonds in the base are those each case writes.
    executa({"insert into nmorv089 (nu_cpf, co_municipio) values (?, '355030')",
             "insert into nmorv058 (cd_vinculacao, tp_vinculo, tp_subvinculo, ds_subvinculo, ind_vinc) "
             "values ('04', '01', '00', 'PROGRAMA', '040100')"},
            {{kCpfC}, {}});
    for (const char* cbo : {"223565", "223208", "223293"})
        executa({"insert into nmorv026 (cod_cbo, descricao, indprofiss, tp_cbo_saude) values (?, 'X', '1', 'S')"},
                {{QString(cbo)}});
    auto vinculoNaBase = [&](const QString& unidade, const QString& cbo, const QString& indVinc, const QString& amb,
                             const QString& outr) {
        executa({"delete from lmorv021 where prof_id = ?",
                 "insert into lmorv021 (unidade_id, prof_id, cod_cbo, tp_puv_nao_puv, ind_vinc, cghoraoutr, cg_horaamb, "
                 "statusmov, data_atu, usuario, tp_preceptor, tp_residente) "
                 "values (?, ?, ?, 'S', ?, ?, ?, '2', current_date, 'MORV', '2', '2')"},
                {{C}, {unidade, C, cbo, indVinc, outr, amb}});
    };
    auto enfermeira = [&]() {
        TProfissional p = limpo();
        p.vinculos[0].cod_cbo = "223505";
        return p;
    };
    auto dentista = [&]() {
        TProfissional p = limpo();
        p.vinculos[0].cod_cbo = "223208";
        return p;
    };

    // A listed nurse without any type-68 bond.
    EXPECT_EQ(roda(enfermeira(), {}), (QList<int>{77, 78, 79, 82}));
    // With a full bond at a type-68 establishment: nothing.
    executa({"update lmorv004 set tp_unid_id = '68' where unidade_id = ?"}, {{V}});
    vinculoNaBase(V, "223505", "040100", "0", "40");
    EXPECT_EQ(roda(enfermeira(), {}), QList<int>{});
    // Other kind, hours and occupation there: each its own row, at that establishment.
    vinculoNaBase(V, "223565", "010101", "0", "20");
    TArraytrmorv02 lista;
    EXPECT_EQ(roda(enfermeira(), {}, 1, {}, &lista), (QList<int>{78, 79, 82}));
    for (const TTRMORV02& c : lista.criticas)
        EXPECT_EQ(c.unidade_id, V) << c.ocorrencia.toStdString();
    // A national bond and a team membership.
    executa({"insert into lmorv048 (cod_mun, kuve, cpf_prof) values ('355030', '2077485', ?)",
             "insert into lmorv038 (cod_mun, cod_area, seq_equipe, prof_id, unidade_id, cod_cbo, ind_vinc, "
             "tp_puv_nao_puv, fl_equipeminima, data_atu, usuario) "
             "values ('355030', '0001', '00000101', ?, ?, '225125', '010101', 'S', 'N', current_date, 'MORV')"},
            {{kCpfC}, {C, U}});
    vinculoNaBase(V, "223505", "040100", "0", "40");
    EXPECT_EQ(roda(enfermeira(), {}), (QList<int>{80, 81}));

    // A listed dentist of another programme municipality (the manager's too):
    // his team membership and national bond lie outside it, and he has no
    // bond there.
    executa({"update nmorv089 set co_municipio = '350950'", "update morvgest set cod_mun = '350950'"});
    conecta();
    EXPECT_EQ(roda(dentista(), {}), (QList<int>{83, 84, 86}));
    executa({"update nmorv089 set co_municipio = '355030'", "update morvgest set cod_mun = '355030'",
             "delete from lmorv038 where prof_id = ?", "delete from lmorv048 where cpf_prof = ?"},
            {{}, {}, {C}, {kCpfC}});
    conecta();
    // Bonds in the programme municipality: the kind, then the hours, then the occupation.
    vinculoNaBase(U, "223293", "010101", "40", "0");
    EXPECT_EQ(roda(dentista(), {}), QList<int>{85});
    vinculoNaBase(U, "223293", "040100", "20", "0");
    EXPECT_EQ(roda(dentista(), {}), QList<int>{87});
    vinculoNaBase(U, "223293", "040100", "40", "0");
    EXPECT_EQ(roda(dentista(), {}, 1, {}, &lista), QList<int>{88});
    EXPECT_EQ(lista.criticas.first().unidade_id, U);
    vinculoNaBase(U, "223208", "040100", "40", "0");
    EXPECT_EQ(roda(dentista(), {}), QList<int>{});
}

TEST_F(RegrasProf, FindingsCarryTheProfessionalAndTheirEstablishment)
{
    TProfissional p;
    p.prof_id = C;
    p.nome_prof = "MARIA 2";
    p.cpf_prof = kCpfC;
    TArraytrmorv02 lista;
    // Without bonds every finding carries "Sem Vínculo" and no bond rule fires.
    EXPECT_EQ(roda(p, {}, 1, {}, &lista), (QList<int>{22, 53}));
    ASSERT_EQ(lista.criticas.size(), 2);
    EXPECT_EQ(lista.criticas.at(0),
              (TTRMORV02{"Sem Vínculo", "MOD_PROF", "Nome Profissional/Mãe", "1", "0092", "MARIA 2", C}));
    EXPECT_EQ(lista.criticas.at(1).campo, "Nome Profissional");
    EXPECT_TRUE(lista.tem_criticas);

    // All bonds at unconsisted establishments: 0176 with the last one's trade name.
    p = limpo();
    p.vinculos[0].StatusMovEstab = "1";
    EXPECT_EQ(roda(p, {}, 1, {}, &lista), QList<int>{2});
    EXPECT_EQ(lista.criticas.first().unidade_id, U);
    EXPECT_EQ(lista.criticas.first().campo, coluna("select nome_fanta from lmorv004 where unidade_id = ?", {U}));
    // Inside an establishment's run the flag is set with no finding: one empty entry.
    EXPECT_EQ(roda(p, {}, 1, U, &lista), QList<int>{});
    EXPECT_TRUE(lista.tem_criticas);
    EXPECT_EQ(lista.criticas, QList<TTRMORV02>{TTRMORV02{}});
}

TEST_F(RegrasProf, AFilledFieldThatIsNoDateMakesTheRuleSetFail)
{
    TProfissional p = limpo();
    p.dtemiident = "31/02/1995";
    TArraytrmorv02 lista;
    EXPECT_THROW(RegrasProfissional(*ctx, p, 1, {}, lista, {}), std::invalid_argument);
}
