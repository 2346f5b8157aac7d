// The data migrations of the full edition: each as a table of cases (rows
// before -> rows after) on a small database whose keys are dropped, as they
// are while an upgrade runs them; and the sequence by migration index.
#include "foundation/dm_main_fixture.h"
#include "upgrade/driver/migracoes.h"

#include <QRegularExpression>
#include <functional>

using dmtest::Instalacao;
using namespace migracao;

namespace {

// Each row of a select as "a|b|c" ({x} shows a NULL of x as "<null>").
QStringList linhas(const QString& banco, const QString& sql)
{
    QStringList r;
    // {cod_endcompl} turns into coalesce(cod_endcompl, '<null>'), which keeps a NULL apart from an
    // empty text in the expected rows. Braces can serve no other purpose in these queries, since
    // each one is replaced.
    const QString comNulos = QString(sql).replace("{", "coalesce(").replace("}", ", '<null>')");
    // Row order is whatever the query gives, and callers compare lists by position, so a query
    // that can return several rows needs an order by to be stable.
    for (const QStringList& l : testsupport::selectOnFile(banco, comNulos))
        r << l.join('|');
    return r;
}

// Builds the insert of one service row. `ind` must hold at least four characters, going in turn to
// d_amb, d_ambpuv, d_hosp and d_hosppuv: "1222" sets the first to 1 and the others to 2. A null
// `end` stores NULL, while "" stores an empty text, and some migrations are checked on that empty
// text.
QString servico(const char* u, const char* s, const char* c, const char* car, const char* doc, const char* ind,
                const char* end)
{
    // Quoted here and not in the statement, because the word null must reach the SQL without
    // quotes; that is why %10 stands bare.
    const QString e = end ? QString("'%1'").arg(end) : QString("null");
    // The first arg call fills %1 to %5 together; each later one fills the lowest marker still
    // open. The order of the calls therefore ties ind[0] to %6 and so on, with the address last at
    // %10.
    return QString("insert into lmorv032 (unidade_id, codservico, cod_class, cod_caract, cnpjcpf, d_amb, d_ambpuv,"
                   " d_hosp, d_hosppuv, cod_endcompl) values ('%1', '%2', '%3', '%4', '%5', '%6', '%7', '%8', '%9', %10)")
        .arg(u, s, c, car, doc)
        .arg(QChar(ind[0]))
        .arg(QChar(ind[1]))
        .arg(QChar(ind[2]))
        .arg(QChar(ind[3]))
        .arg(e);
}

// Six establishments of type 05, the common ground of the fixtures. They have to exist before a
// fixture runs, since leitosEOutros updates some of these rows, and the type 05 is the starting
// value that the establishment type case expects.
void estabelecimentos(const Instalacao& inst)
{
    QStringList sql;
    for (const char* e : {"E1", "E2", "E3", "E4", "E5", "E6"})
        sql << QString("insert into lmorv004 (unidade_id, tp_unid_id) values ('%1', '05')").arg(e);
    Instalacao::executa(inst.bancos().main, sql);
}

// One set of rows serves the whole group of service cases, so a row added for one migration can
// also show up in the query of another. Establishments differ by situation: typically E1 already
// holds the target of a rewrite, and E2 does not and is simply renamed.
void servicos(const Instalacao& inst)
{
    // The mapping rows include E9, which is not among the establishments, to show that no service
    // is created for it. The pair 999/000 mapped from 300/001 marks a service that is withdrawn
    // instead of moved. Service 510 holds X, NULL and 3 so that the indicator clean-up meets
    // values other than 1 and 2.
    Instalacao::executa(
        inst.bancos().main,
        {
            servico("E1", "100", "001", "1", "NI", "1222", "5"),
            servico("E1", "200", "002", "1", "NI", "2212", "0"),
            servico("E2", "100", "001", "2", "DOC", "2222", "7"),
            servico("E1", "300", "001", "1", "NI", "1111", "0"),
            servico("E1", "700", "001", "1", "NI", "1111", "0"),
            servico("E2", "500", "001", "1", "NI", "1111", "0"),
            servico("E1", "121", "005", "1", "NI", "1222", "0"),
            servico("E1", "151", "001", "1", "NI", "2122", "0"),
            servico("E2", "121", "005", "1", "NI", "2221", "0"),
            servico("E1", "121", "011", "1", "NI", "1111", "0"),
            servico("E2", "121", "012", "1", "NI", "1111", "0"),
            servico("E3", "121", "011", "1", "NI", "1111", "0"),
            servico("E1", "137", "001", "1", "NI", "1111", "0"),
            servico("E1", "122", "007", "1", "NI", "2222", "0"),
            servico("E2", "137", "001", "2", "DOC", "1111", "0"),
            servico("E1", "130", "002", "1", "NI", "1111", "0"),
            servico("E1", "138", "001", "1", "NI", "1111", "0"),
            servico("E3", "400", "001", "2", "DOC", "2222", ""),
            servico("E3", "400", "002", "1", "NI", "2222", ""),
            servico("E3", "400", "003", "1", "NI", "2222", "5"),
            servico("E3", "400", "004", "2", "DOC", "2222", "7"),
            "insert into lmorv032 (unidade_id, codservico, cod_class, cod_caract, cnpjcpf, d_amb, d_ambpuv, d_hosp,"
            " d_hosppuv, cod_endcompl) values ('E3', '510', '001', '1', 'NI', 'X', null, '1', '3', '0')",
            servico("E1", "067", "001", "1", "NI", "1111", "0"),
            servico("E1", "014", "004", "1", "NI", "1111", "0"),
            servico("E2", "014", "001", "1", "NI", "1111", "0"),
            servico("E2", "014", "003", "1", "NI", "1111", "0"),
            servico("E3", "014", "002", "1", "NI", "1111", "0"),
            "insert into lmorv067 (unidade_id, seq_contrato, codservico, cod_class) values ('E1', 1, '138', '001')",
            "insert into lmorv067 (unidade_id, seq_contrato, codservico, cod_class) values ('E1', 1, '130', '002')",
            "insert into lmorv067 (unidade_id, seq_contrato, codservico, cod_class) values ('E1', 2, '130', '002')",
            "insert into lmorv067 (unidade_id, seq_contrato, codservico, cod_class) values ('E1', 2, '169', '002')",
            "insert into lmorv052 (unidade_id, tp_unid_id, cd_subtipo) values ('E1', '10', '001')",
            "insert into lmorv052 (unidade_id, tp_unid_id, cd_subtipo) values ('E2', '10', '002')",
            "insert into lmorv052 (unidade_id, tp_unid_id, cd_subtipo) values ('E4', '73', '004')",
            "insert into lmorv052 (unidade_id, tp_unid_id, cd_subtipo) values ('E4', '73', '005')",
            "insert into lmorv052 (unidade_id, tp_unid_id, cd_subtipo) values ('E5', '73', '005')",
            "insert into lmorv052 (unidade_id, tp_unid_id, cd_subtipo) values ('E6', '73', '003')",
            "insert into lmorv052 (unidade_id, tp_unid_id, cd_subtipo) values ('E6', '73', '004')",
            "insert into depara_2200 (depara, cod_serv, cod_class) values ('100/001', '200', '002')",
            "insert into depara_2200 (depara, cod_serv, cod_class) values ('300/001', '999', '000')",
            "insert into depara_2200 (depara, cod_serv, cod_class) values ('500/001', '600', '001')",
            "insert into depara_2300 (unidade_id, codservico, cod_class) values ('E1', '155', '001')",
            "insert into depara_2300 (unidade_id, codservico, cod_class) values ('E9', '155', '001')",
            "insert into depara_2220 (co_unidade, tp_caracteristica, co_cnpjcpf, co_ambulatorial, co_ambulatorial_puv,"
            " co_hospitalar, co_hospitalar_puv, co_usuario) values ('E2', '1', 'NAO INFORMADO', '1', '1', '2', '2', '')",
            "insert into depara_2220 (co_unidade, tp_caracteristica, co_cnpjcpf, co_ambulatorial, co_ambulatorial_puv,"
            " co_hospitalar, co_hospitalar_puv, co_usuario) values ('E9', '1', 'NAO INFORMADO', '1', '1', '2', '2', '')",
            "insert into depara_2202a (co_unidade, co_servico, serviconovo) values ('E1', '015', '700')",
            "insert into depara_2202a (co_unidade, co_servico, serviconovo) values ('E2', '015', '888')",
            "insert into depara_2202b (co_unidade, tp_caracteristica, co_cnpjcpf, co_ambulatorial, co_ambulatorial_puv,"
            " co_hospitalar, co_hospitalar_puv, co_usuario) values ('E3', '1', 'NAO INFORMADO', '1', '2', '1', '2', 'USR')",
            "insert into depara_2202b (co_unidade, tp_caracteristica, co_cnpjcpf, co_ambulatorial, co_ambulatorial_puv,"
            " co_hospitalar, co_hospitalar_puv, co_usuario) values ('E3', '1', 'NAO INFORMADO', '2', '2', '2', '2', 'OUT')",
        });
}

// Rows for beds, bank accounts, team names, incentives and evaluations. The tables are independent
// of one another here, so each case reads its own part and the rest is ballast. It needs the rows
// of estabelecimentos, because the evaluation data is set by updates that would otherwise match
// nothing.
void leitosEOutros(const Instalacao& inst)
{
    // lmorv011 is emptied first so that the three accounts below are its whole content: E1 can be
    // moved, E2 has no account number and E3 already has a row in lmorv058. The statements run in
    // list order, so the delete has to stay ahead of the inserts.
    Instalacao::executa(
        inst.bancos().main,
        {
            "insert into lmorv002 (unidade_id, cod_leito, codtpleito, qtde_exist, qtde_contr, status)"
            " values ('E1', '61', '1', 5, 9, '0')",
            "insert into lmorv002 (unidade_id, cod_leito, codtpleito, qtde_exist, qtde_contr, status)"
            " values ('E1', '74', '1', 3, 1, '0')",
            "insert into lmorv002 (unidade_id, cod_leito, codtpleito, qtde_exist, qtde_contr, status)"
            " values ('E2', '62', '1', 4, 2, '0')",
            "insert into lmorv002 (unidade_id, cod_leito, codtpleito, qtde_exist, qtde_contr, status)"
            " values ('E2', '63', '2', 1, 1, '0')",
            "insert into lmorv002 (unidade_id, cod_leito, codtpleito, qtde_exist, qtde_contr, status)"
            " values ('E2', '80', '1', 6, 6, '0')",
            "delete from lmorv011",
            "insert into lmorv011 (unidade_id, cod_banco, num_agenc, conta_cc, usuario) values ('E1', '001', '1', '123', 'U1')",
            "insert into lmorv011 (unidade_id, cod_banco, num_agenc, conta_cc, usuario) values ('E2', '001', '1', '', 'U1')",
            "insert into lmorv011 (unidade_id, cod_banco, num_agenc, conta_cc, usuario) values ('E3', '001', '1', '55', 'U1')",
            "insert into lmorv058 (unidade_id, cod_banco, num_agenc, conta_cc, usuario) values ('E3', '999', '9', 'X', 'U3')",
            "insert into lmorv041 (cod_mun, cod_area, ds_area) values ('355030', '0001', 'AREA UM')",
            "insert into lmorv037 (cod_mun, cod_area, seq_equipe, unidade_id, nm_referencia) values ('355030', '0001', '1', 'E1', '')",
            "insert into lmorv037 (cod_mun, cod_area, seq_equipe, unidade_id, nm_referencia) values ('355030', '0002', '1', 'E1', '')",
            "insert into lmorv037 (cod_mun, cod_area, seq_equipe, unidade_id, nm_referencia) values ('355030', '0003', '1', 'E1', null)",
            "insert into lmorv037 (cod_mun, cod_area, seq_equipe, unidade_id, nm_referencia) values ('355030', '0001', '2', 'E1', 'NOME')",
            "insert into lmorv054 (unidade_id, co_zunq, cmpt_inicial, cmpt_final, nu_portaria, usuario)"
            " values ('E1', '1', '201001', '201012', 'P1', 'U5')",
            "insert into lmorv053 (unidade_id, co_integrapuv, cmpt_inicial, cmpt_final) values ('E1', '8106', '201001', '201312')",
            "insert into lmorv053 (unidade_id, co_integrapuv, cmpt_inicial, cmpt_final) values ('E2', '8106', '201001', '201311')",
            "insert into lmorv053 (unidade_id, co_integrapuv, cmpt_inicial, cmpt_final) values ('E3', '8106', '201001', '201205')",
            "insert into lmorv053 (unidade_id, co_integrapuv, cmpt_inicial, cmpt_final) values ('E4', '8100', '201001', '201312')",
            "update lmorv004 set stavaliacaoqelva = '1', dtavaliacaoqelva = '2010-01-01', ind_avalia = '1',"
            " ind_clasav = '2', dtacreditacao = '2011-02-02' where unidade_id = 'E1'",
            "update lmorv004 set ind_avalia = '1', ind_clasav = '9', dtacreditacao = '2012-03-03' where unidade_id = 'E2'",
            "update lmorv004 set stavaliacaoqelva = '0', ind_avalia = '0', ind_clasav = '3' where unidade_id = 'E3'",
        });
}

// Inserts a bond with its three hour counts in the order ambulatory column, hospital column,
// others. The field tp_puv_nao_puv is fixed at 1, so two bonds of one professional at one
// establishment differ by occupation or bond kind alone.
QString vinculo(const char* u, const char* p, const char* cbo, const char* ind, int amb, int hosp, int outr)
{
    return QString("insert into lmorv021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_puv_nao_puv, cg_horaamb,"
                   " cghorahosp, cghoraoutr) values ('%1', '%2', '%3', '%4', '1', %5, %6, %7)")
        .arg(u, p, cbo, ind)
        .arg(amb)
        .arg(hosp)
        .arg(outr);
}

// Inserts an ended bond at E1 with the fixed kind 010101. A null `motivo` is stored as NULL, and
// the distinction matters: the rewrite of 223620 leaves a row that has a reason as it was and
// changes or removes one without.
QString desligamento(const char* p, int seq, const char* cbo, const char* motivo)
{
    // The reason brings its own quotes, or none for null, so %4 is bare. The markers are filled
    // from the lowest up: the professional, the sequence number, then occupation and reason
    // together.
    return QString("insert into lmorv068 (unidade_id, prof_id, seq_profdesvinc, cod_cbo, ind_vinc, tp_puv_nao_puv,"
                   " cd_motivo_deslig) values ('E1', '%1', %2, '%3', '010101', '1', %4)")
        .arg(p)
        .arg(seq)
        .arg(cbo, motivo ? QString("'%1'").arg(motivo) : QString("null"));
}

// Professionals, their bonds and the mapping tables for the occupation migrations. P6 has no
// current bond, just an ended one, and P7 has neither; the removal of professionals without a bond
// must therefore take P7 and spare P6.
void ocupacoes(const Instalacao& inst)
{
    QStringList sql;
    for (const char* p : {"P1", "P2", "P3", "P4", "P5", "P6", "P7"})
        sql << QString("insert into lmorv018 (prof_id) values ('%1')").arg(p);
    // P1 holds 223620 and its successor 223905 at one establishment, so a plain rename would leave
    // a duplicate; P2 holds just the old code and can be renamed. P5 and P4 repeat the pattern
    // with AAAAA1 and AAAAA2. The mappings form a chain, AAAAA2 to BBBBB2 to CCCCC2, which lets
    // each step be checked for rewriting its own source code and nothing further.
    sql << vinculo("E1", "P1", "223620", "010101", 10, 0, 0) << vinculo("E1", "P1", "223905", "010101", 20, 0, 0)
        << vinculo("E1", "P2", "223620", "010101", 5, 0, 0) << vinculo("E1", "P3", "2335C3", "010101", 1, 1, 1)
        << vinculo("E2", "P1", "111111", "040101", 4, 0, 0) << vinculo("E1", "P5", "AAAAA1", "010101", 10, 2, 1)
        << vinculo("E1", "P5", "AAAAA2", "010101", 5, 1, 0) << vinculo("E1", "P4", "AAAAA1", "010101", 7, 0, 0)
        << desligamento("P1", 1, "223620", "01") << desligamento("P1", 2, "223620", nullptr)
        << desligamento("P1", 3, "223905", nullptr) << desligamento("P2", 4, "223620", nullptr)
        << desligamento("P6", 5, "111111", "01")
        << "insert into lmorv034 (unidade_id, coop_id, cbo) values ('E1', 'C1', '223620')"
        << "insert into lmorv034 (unidade_id, coop_id, cbo) values ('E1', 'C1', '223905')"
        << "insert into lmorv034 (unidade_id, coop_id, cbo) values ('E1', 'C2', 'AAAAA2')"
        << "insert into lmorv038 (cod_mun, cod_area, seq_equipe, prof_id, unidade_id, cod_cbo, cod_cbo_ch_compl)"
           " values ('355030', '0001', '1', 'P2', 'E1', '223620', '2335C3')"
        << "insert into lmorv086 (unidade_id, tp_modulo, co_cbo, co_cbo_caps_ref) values ('E1', '1', 'BBBBB2', 'BBBBB2')"
        << "insert into depara_dif_cbo_2530 (de1, de2) values ('AAAAA1', 'AAAAA2')"
        << "insert into depara_cbo_2530 (de, para) values ('AAAAA2', 'BBBBB2')"
        << "insert into depara_cbo_2530 (de, para) values ('AAAAA1', 'BBBBB1')"
        << "insert into depara_cbo_2900 (de, para) values ('BBBBB2', 'CCCCC2')";
    Instalacao::executa(inst.bancos().main, sql);
    // The history bonds carry one code of each step: AAAAA2 in the closed period and BBBBB2 in the
    // open one. A migration of history must change one of them and leave the other.
    Instalacao::executa(inst.bancos().history,
                        {"insert into lmorv021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_puv_nao_puv, cmpt_ini, cmpt_fim)"
                         " values ('E1', 'P5', 'AAAAA2', '010101', '1', '201001', '201012')",
                         "insert into lmorv021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_puv_nao_puv, cmpt_ini, cmpt_fim)"
                         " values ('E1', 'P5', 'BBBBB2', '010101', '1', '201101', '999912')"});
}

// The core module on `inst`, with the keys dropped as the upgrade has them
// while the migrations run, and the establishments every fixture uses.
std::unique_ptr<TdmMain> semChaves(const Instalacao& inst)
{
    // conectado takes no argument and works on the installation already set up, so `inst` has to
    // exist before this call and outlive the module returned.
    auto dm = dmtest::conectado();
    // Foreign keys go first, because a primary key they refer to cannot be dropped before them; &&
    // keeps that order and stops at a failure. The fixtures rely on it too: they hold a team of
    // area 0002 without such an area. EXPECT and not ASSERT, which cannot be used in a function
    // that returns a value.
    EXPECT_TRUE(dm->ExcluiChavesEstrangeiras() && dm->ExcluiChavesPrimarias());
    estabelecimentos(inst);
    return dm;
}

// One migration checked by one query: the rows it gives before the run and those it gives after.
// `antes` pins the fixture, so a case that stops matching its starting rows is told apart from a
// migration that changed its result.
struct Caso {
    const char* nome;
    std::function<bool(TdmMain&)> migracao;
    // The text is not copied, so a query built at run time must stay alive in a variable of the
    // test until executaCasos returns.
    const char* consulta;  // on the main database, or "H:" + a query on the history database
    QStringList antes, depois;
};

// Runs each case on a fresh installation that `fixture` filled, with the
// keys dropped as the upgrade has them while the migrations run.
void executaCasos(const std::vector<Caso>& casos, const std::function<void(const Instalacao&)>& fixture)
{
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new installation per case, because migrations rewrite rows that other cases also start
        // from. Declared before `dm`, it is destroyed after it, while the module may still be
        // using the databases.
        Instalacao inst;
        auto dm = semChaves(inst);
        // Runs after the keys are dropped, as its rows would not satisfy them.
        fixture(inst);
        QString consulta = c.consulta;
        // Must be decided before the next statement strips the prefix. The migration itself
        // receives the same module in both cases; the prefix affects nothing but where the result
        // is read.
        const QString banco = consulta.startsWith("H:") ? inst.bancos().history : inst.bancos().main;
        consulta.remove(QRegularExpression("^H:"));
        EXPECT_EQ(linhas(banco, consulta), c.antes);
        // The returned flag alone does not prove the effect, nor the rows alone the flag, so both
        // are checked; on failure the log of the installation is printed.
        EXPECT_TRUE(c.migracao(*dm)) << inst.log().toStdString();
        EXPECT_EQ(linhas(banco, consulta), c.depois);
        // A migration has to end its own transaction, also when it succeeds; one left active would
        // be inherited by the next step of the upgrade.
        EXPECT_FALSE(dm->ibtUpdates().active());
    }
}

// %1 takes a list of quoted codes. The four indicators are joined into one text such as 1222, and
// in SQL a NULL among them makes the whole text NULL. That is why the case on service 510, which
// holds a NULL, selects the columns one by one.
const char* const kServicos =
    "select unidade_id, codservico, cod_class, cod_caract, d_amb || d_ambpuv || d_hosp || d_hosppuv from lmorv032"
    " where codservico in (%1) order by 1, 2, 3, 4";

// Returns a std::string that the test keeps in a local variable; Caso then points into it through
// c_str().
std::string servicosDe(const char* codigos) { return QString(kServicos).arg(codigos).toStdString(); }

}  // namespace

// Shows what happens when a rewritten service meets one the establishment already has. For E1,
// 100/001 with 1222 is mapped to 200/002, present with 2212: position by position a 1 on either
// side wins, giving 1212 in a single row. E2 has no such twin, so its row just takes the new codes
// and keeps 2222.
TEST(Migracoes, ServicesAndEstablishmentTypes)
{
    // The queries outlive the cases' construction.
    const std::string classif = servicosDe("'100', '200', '300', '500', '600', '700'");
    // Read by two migrations. In the first, E1's 121/005 with 1222 joins 151/001 with 2122 to give
    // 1122. In the second, the rows of class 011 are removed and E2's class 012 becomes 011; the
    // removal has to come first, or the renamed row would be deleted along with them.
    const std::string s121 = servicosDe("'121', '151'");
    // No merging here, unlike 121: E1 already has 122/007 with 2222, which stays as it is while
    // 137/001 with 1111 disappears. E2 has no 122/007, so its 137/001 is renamed and keeps 1111.
    const std::string s137 = servicosDe("'122', '137'");
    // Contract 2 already lists 169/002 beside 130/002, so the rename must leave one row for it,
    // not two. The case has a query of its own that reads services and contracts together; this
    // text covers the services alone.
    const std::string s130 = servicosDe("'130', '169'");
    const std::string s138 = servicosDe("'138'");
    // The two address migrations share rows but differ. The first sets 0 for characteristic 1
    // whatever was there, so 5 becomes 0; the second fills just empty addresses, with 0 for
    // characteristic 1 and 999 for 2, and keeps the 5. For type 70, E3's one class 002 of service
    // 014 becomes subtype 002, while E2, with classes 001 and 003, loses its subtype row. In type
    // 73, subtypes 004 and 005 collapse into a single 003 per establishment.
    const std::vector<Caso> casos = {
        {"DeParaServicoClassificacao", DeParaServicoClassificacao, classif.c_str(),
         {"E1|100|001|1|1222", "E1|200|002|1|2212", "E1|300|001|1|1111", "E1|700|001|1|1111", "E2|100|001|2|2222",
          "E2|500|001|1|1111"},
         // Merged into its twin (indicators "1" where either had one), the
         // withdrawn pair gone, the unmapped pair kept.
         {"E1|200|002|1|1212", "E1|700|001|1|1111", "E2|200|002|2|2222", "E2|600|001|1|1111"}},
        {"DeParaServico121", DeParaServico121, s121.c_str(),
         {"E1|121|005|1|1222", "E1|121|011|1|1111", "E1|151|001|1|2122", "E2|121|005|1|2221", "E2|121|012|1|1111",
          "E3|121|011|1|1111"},
         {"E1|121|011|1|1111", "E1|151|001|1|1122", "E2|121|012|1|1111", "E2|151|001|1|2221", "E3|121|011|1|1111"}},
        {"DeParaServico121Classe012", DeParaServico121Classe012, s121.c_str(),
         {"E1|121|005|1|1222", "E1|121|011|1|1111", "E1|151|001|1|2122", "E2|121|005|1|2221", "E2|121|012|1|1111",
          "E3|121|011|1|1111"},
         {"E1|121|005|1|1222", "E1|151|001|1|2122", "E2|121|005|1|2221", "E2|121|011|1|1111"}},
        {"DeParaServico137", DeParaServico137, s137.c_str(),
         {"E1|122|007|1|2222", "E1|137|001|1|1111", "E2|137|001|2|1111"}, {"E1|122|007|1|2222", "E2|122|007|2|1111"}},
        {"DeParaServico130", DeParaServico130,
         "select 'S', unidade_id, codservico, cod_class from lmorv032 where codservico in ('130', '169')"
         " union all select 'C' || seq_contrato, unidade_id, codservico, cod_class from lmorv067"
         " where codservico in ('130', '169') order by 1, 2, 3",
         {"C1|E1|130|002", "C2|E1|130|002", "C2|E1|169|002", "S|E1|130|002"},
         {"C1|E1|169|002", "C2|E1|169|002", "S|E1|169|002"}},
        {"ExcluiServico138", ExcluiServico138,
         "select 'S', codservico from lmorv032 where codservico = '138'"
         " union all select 'C', codservico from lmorv067 where codservico = '138'",
         {"S|138", "C|138"}, {}},
        {"AtualizaEnderecoComplementar", AtualizaEnderecoComplementar,
         "select cod_class, {cod_endcompl} from lmorv032 where codservico = '400' order by 1",
         {"001|", "002|", "003|5", "004|7"}, {"001|", "002|0", "003|0", "004|7"}},
        {"AtualizaCodEndCompl", AtualizaCodEndCompl,
         "select cod_class, {cod_endcompl} from lmorv032 where codservico = '400' order by 1",
         {"001|", "002|", "003|5", "004|7"}, {"001|999", "002|0", "003|5", "004|7"}},
        {"AtualizaIndicadoresServico", AtualizaIndicadoresServico,
         "select {d_amb}, {d_ambpuv}, {d_hosp}, {d_hosppuv} from lmorv032 where codservico = '510'",
         {"X|<null>|1|3"}, {"2|<null>|1|2"}},
        {"IncluiServico155", IncluiServico155,
         "select unidade_id, codservico, cod_class, cod_caract, cnpjcpf, d_amb || d_ambpuv || d_hosp || d_hosppuv,"
         " usuario, statusmov, cod_endcompl from lmorv032 where codservico = '155'",
         {}, {"E1|155|001|1|NAO INFORMADO|2121|MORV|1|0"}},
        {"DeParaServicoExcluido2200", DeParaServicoExcluido2200,
         "select unidade_id, codservico, cod_class, cod_caract, cnpjcpf, d_amb || d_ambpuv || d_hosp || d_hosppuv,"
         " usuario from lmorv032 where codservico = '151' and cod_class = '002'",
         {}, {"E2|151|002|1|NAO INFORMADO|1122|MORV"}},
        {"DeParaServicosExcluidos", DeParaServicosExcluidos,
         "select unidade_id, codservico, cod_class, d_amb || d_ambpuv || d_hosp || d_hosppuv from lmorv032"
         " where codservico in ('700', '888') order by 1, 2",
         {"E1|700|001|1111"}, {"E1|700|001|1111", "E2|888|000|2222"}},
        {"DeParaServicos015Excluidos", DeParaServicos015Excluidos,
         "select unidade_id, codservico, cod_class, d_amb || d_ambpuv || d_hosp || d_hosppuv, usuario from lmorv032"
         " where codservico = '132'",
         {}, {"E3|132|003|1212|USR"}},
        {"DeParaServicoTipoEstabelecimento", DeParaServicoTipoEstabelecimento,
         "select 'T', unidade_id, tp_unid_id from lmorv004 where unidade_id in ('E1', 'E2', 'E3')"
         " union all select 'S', unidade_id, tp_unid_id || '/' || cd_subtipo from lmorv052"
         " where unidade_id in ('E1', 'E2', 'E3') order by 1, 2",
         {"S|E1|10/001", "S|E2|10/002", "T|E1|05", "T|E2|05", "T|E3|05"},
         // Both services: type 70; two classifications of 014: no subtype.
         {"S|E1|70/004", "S|E3|70/002", "T|E1|70", "T|E2|70", "T|E3|70"}},
        {"DePara_TipoEstab73", DePara_TipoEstab73_SubTipos004e005_TipoEstab73_SubTipo003,
         "select unidade_id, cd_subtipo from lmorv052 where tp_unid_id = '73' order by 1, 2",
         {"E4|004", "E4|005", "E5|005", "E6|003", "E6|004"}, {"E4|003", "E5|003", "E6|003"}},
    };
    executaCasos(casos, servicos);
}

// Mostly about rows that must be left alone: an account already in lmorv058, a team whose name is
// NULL instead of empty, an incentive with another code, and an evaluation flagged 0.
TEST(Migracoes, BedsAccountsTeamsIncentivesAndEvaluations)
{
    // Beds 61 and 74 of E1 share bed type 1, so 5 + 3 gives 8 existing beds, but the contracted
    // quantity stays 74's own 1 and 61's 9 is not added. E2's bed 63 of type 2 becomes a new row
    // of bed 80, since the 80 already there is of type 1. A row that was touched gets status 1.
    // For evaluations, E1 has two filled ones and yields two rows, and the classification 9 of E2
    // becomes 04.
    const std::vector<Caso> casos = {
        {"DeParaLeitos", DeParaLeitos,
         "select unidade_id, cod_leito, codtpleito, qtde_exist, qtde_contr, status from lmorv002 order by 1, 2",
         {"E1|61|1|5|9|0", "E1|74|1|3|1|0", "E2|62|1|4|2|0", "E2|63|2|1|1|0", "E2|80|1|6|6|0"},
         // Added up only for the same bed type, and only beds in place.
         {"E1|74|1|8|1|1", "E2|77|1|4|2|1", "E2|80|1|6|6|0", "E2|80|2|1|1|1"}},
        {"MigraDadosBancarios", MigraDadosBancarios,
         "select unidade_id, cod_banco, conta_cc, usuario from lmorv058 order by 1",
         {"E3|999|X|U3"}, {"E1|001|123|U1", "E3|999|X|U3"}},
        {"AtualizaNomeReferenciaEquipes", AtualizaNomeReferenciaEquipes,
         "select cod_area, seq_equipe, {nm_referencia} from lmorv037 order by 1, 2",
         {"0001|1|", "0001|2|NOME", "0002|1|", "0003|1|<null>"},
         {"0001|1|AREA UM", "0001|2|NOME", "0002|1|Eq", "0003|1|<null>"}},
        {"DeParaIncentivos8104", DeParaIncentivos8104,
         "select 'N', unidade_id, co_integrapuv, cmpt_inicial, cmpt_final, nu_portaria, usuario from lmorv053"
         " where co_integrapuv = '8104' union all select 'V', unidade_id, co_zunq, cmpt_inicial, cmpt_final,"
         " nu_portaria, usuario from lmorv054",
         {"V|E1|1|201001|201012|P1|U5"}, {"N|E1|8104|201001|201012|P1|U5"}},
        {"AjustaCompetenciaIncentivo8106", AjustaCompetenciaIncentivo8106,
         "select unidade_id, co_integrapuv, cmpt_final from lmorv053 order by 1",
         {"E1|8106|201312", "E2|8106|201311", "E3|8106|201205", "E4|8100|201312"},
         {"E1|8106|201311", "E2|8106|201311", "E3|8106|201205", "E4|8100|201312"}},
        {"MigraAvaliacaoEstabelecimento", MigraAvaliacaoEstabelecimento,
         "select 'A', unidade_id, co_avaliacao, co_classificacao, dt_avaliacao, usuario from lmorv091"
         " union all select 'E', unidade_id, {stavaliacaoqelva}, {ind_avalia}, {ind_clasav}, {dtacreditacao} from lmorv004"
         " where unidade_id in ('E1', 'E2', 'E3') order by 1, 2, 3",
         {"E|E1|1|1|2|2011-02-02", "E|E2|<null>|1|9|2012-03-03", "E|E3|0|0|3|<null>"},
         {"A|E1|01|01|2010-01-01|MORV", "A|E1|02|02|2011-02-02|MORV", "A|E2|02|04|2012-03-03|MORV",
          "E|E1|<null>|<null>|<null>|<null>", "E|E2|<null>|<null>|<null>|<null>", "E|E3|0|0|3|<null>"}},
    };
    executaCasos(casos, leitosEOutros);
}

// Covers the current bonds and the other tables that repeat an occupation code: ended bonds,
// cooperatives, teams, lmorv086 and the history bonds. A code changed in one and not in another
// would leave them disagreeing.
TEST(Migracoes, OccupationCodesAndBonds)
{
    // Lists the bonds of all professionals, not just P5's, so the case on summed hours also proves
    // that unrelated bonds keep their figures.
    const char* const bonds =
        "select prof_id, unidade_id, cod_cbo, ind_vinc, cg_horaamb, cghorahosp, cghoraoutr from lmorv021 order by 1, 2, 3";
    // Two ways to treat a collision. With 223620, P1's old bond is dropped and its 10 hours are
    // lost, 223905 staying at 20. With the 2530 sum, P5's hours are added, 10 + 5 = 15, 2 + 1 = 3
    // and 1 + 0 = 1, and AAAAA1 goes; P4 has no AAAAA2 to add to and is unchanged. DeParaCBO2530
    // runs here without that sum before it, so P5 still ends with two bonds, BBBBB1 and BBBBB2.
    const std::vector<Caso> casos = {
        {"AtualizaVinculoProfissional", AtualizaVinculoProfissional,
         "select prof_id, ind_vinc from lmorv021 where unidade_id = 'E2'", {"P1|040101"}, {"P1|040100"}},
        {"ExcluiProfissionaisSemVinculo", ExcluiProfissionaisSemVinculo, "select prof_id from lmorv018 order by 1",
         {"P1", "P2", "P3", "P4", "P5", "P6", "P7"}, {"P1", "P2", "P3", "P4", "P5", "P6"}},
        {"DeParaCBO223620", DeParaCBO223620,
         "select 'B', prof_id, cod_cbo, cg_horaamb from lmorv021 where cod_cbo in ('223620', '223905')"
         " union all select 'D', prof_id, cod_cbo, seq_profdesvinc from lmorv068 where prof_id in ('P1', 'P2')"
         " union all select 'C', coop_id, cbo, 0 from lmorv034"
         " union all select 'T', prof_id, cod_cbo, 0 from lmorv038 order by 1, 2, 4",
         {"B|P1|223620|10", "B|P1|223905|20", "B|P2|223620|5", "C|C1|223620|0", "C|C1|223905|0", "C|C2|AAAAA2|0",
          "D|P1|223620|1", "D|P1|223620|2", "D|P1|223905|3", "D|P2|223620|4", "T|P2|223620|0"},
         {"B|P1|223905|20", "B|P2|223905|5", "C|C1|223905|0", "C|C2|AAAAA2|0", "D|P1|223620|1", "D|P1|223905|3",
          "D|P2|223905|4", "T|P2|223905|0"}},
        {"DeParaCBO2335C3", DeParaCBO2335C3,
         "select 'B', cod_cbo from lmorv021 where prof_id = 'P3' union all select 'T', cod_cbo_ch_compl from lmorv038",
         {"B|2335C3", "T|2335C3"}, {"B|2235C3", "T|2235C3"}},
        {"SomaCargaHorariaCBO2530", SomaCargaHorariaCBO2530, bonds,
         {"P1|E1|223620|010101|10|0|0", "P1|E1|223905|010101|20|0|0", "P1|E2|111111|040101|4|0|0",
          "P2|E1|223620|010101|5|0|0", "P3|E1|2335C3|010101|1|1|1", "P4|E1|AAAAA1|010101|7|0|0",
          "P5|E1|AAAAA1|010101|10|2|1", "P5|E1|AAAAA2|010101|5|1|0"},
         {"P1|E1|223620|010101|10|0|0", "P1|E1|223905|010101|20|0|0", "P1|E2|111111|040101|4|0|0",
          "P2|E1|223620|010101|5|0|0", "P3|E1|2335C3|010101|1|1|1", "P4|E1|AAAAA1|010101|7|0|0",
          "P5|E1|AAAAA2|010101|15|3|1"}},
        {"DeParaCBO2530", DeParaCBO2530,
         "select 'B', prof_id, cod_cbo from lmorv021 where prof_id in ('P4', 'P5')"
         " union all select 'C', coop_id, cbo from lmorv034 where coop_id = 'C2' order by 1, 2, 3",
         {"B|P4|AAAAA1", "B|P5|AAAAA1", "B|P5|AAAAA2", "C|C2|AAAAA2"},
         {"B|P4|BBBBB1", "B|P5|BBBBB1", "B|P5|BBBBB2", "C|C2|BBBBB2"}},
        {"DeParaCBO2530Complementar", DeParaCBO2530Complementar, "H:select cod_cbo, cmpt_ini from lmorv021 order by 2",
         {"AAAAA2|201001", "BBBBB2|201101"}, {"BBBBB2|201001", "BBBBB2|201101"}},
        {"DeParaCBO2900", DeParaCBO2900, "select co_cbo, co_cbo_caps_ref from lmorv086", {"BBBBB2|BBBBB2"},
         {"CCCCC2|CCCCC2"}},
        {"DeParaCBO2900Complementar", DeParaCBO2900Complementar,
         "H:select cod_cbo, cmpt_ini from lmorv021 order by 2", {"AAAAA2|201001", "BBBBB2|201101"},
         {"AAAAA2|201001", "CCCCC2|201101"}},
    };
    executaCasos(casos, ocupacoes);
}

// The migrations that read a mapping table change nothing and succeed when
// it is empty (the template supplies these tables without rows).
TEST(Migracoes, EmptyMappingTablesChangeNothing)
{
    // Both fixtures go into one installation, which gives the migrations plenty of rows they could
    // change by mistake if an empty mapping were taken to match everything.
    Instalacao inst;
    auto dm = semChaves(inst);
    servicos(inst);
    ocupacoes(inst);
    // The fixtures fill these mapping tables, so they have to be emptied after them and before the
    // first reading.
    Instalacao::executa(inst.bancos().main,
                        {"delete from depara_2200", "delete from depara_2220", "delete from depara_2202a",
                         "delete from depara_2202b", "delete from depara_2300", "delete from depara_dif_cbo_2530",
                         "delete from depara_cbo_2530", "delete from depara_cbo_2900"});
    // Reads whole rows, unlike the case queries, so that a change to any column counts, including
    // the user and status columns.
    const QString todos = "select * from lmorv032 order by 1, 2, 3, 4, 5";
    const QString vinculos = "select * from lmorv021 order by 1, 2, 3, 4";
    // Services, current bonds and history bonds in one list. The comparison further down must join
    // the same three queries in the same order.
    const QStringList antes = linhas(inst.bancos().main, todos) + linhas(inst.bancos().main, vinculos) +
                              linhas(inst.bancos().history, vinculos);
    // The routines run one after another on the same database without a reset, which is enough
    // here because none of them may leave a trace.
    for (auto* m : {DeParaServicoClassificacao, DeParaServicoExcluido2200, DeParaServicosExcluidos,
                    DeParaServicos015Excluidos, IncluiServico155, SomaCargaHorariaCBO2530, DeParaCBO2530,
                    DeParaCBO2530Complementar, DeParaCBO2900, DeParaCBO2900Complementar})
        EXPECT_TRUE(m(*dm));
    EXPECT_EQ(linhas(inst.bancos().main, todos) + linhas(inst.bancos().main, vinculos) +
                  linhas(inst.bancos().history, vinculos),
              antes);
    // An empty mapping is a normal state, so it may not be reported in the log either.
    EXPECT_EQ(inst.log(), "");
}

// The rewrite by DeParaCBO2530 spans several tables and must take effect as a whole or not at all.
// A trigger makes it fail midway, after the bonds have been rewritten.
TEST(Migracoes, AFailureLogsItsLabelAndLeavesNoChange)
{
    Instalacao inst;
    auto dm = semChaves(inst);
    // Supplies cooperative C2 with AAAAA2, the row whose change to BBBBB2 sets off the trigger.
    // Without it the migration would succeed and the test would prove nothing.
    ocupacoes(inst);
    // The second table of the rewrite refuses the change.
    Instalacao::executa(inst.bancos().main,
                        {"create exception falha_teste 'falha injetada'",
                         "create trigger falha_lmorv034 for lmorv034 before update as begin"
                         " if (new.cbo = 'BBBBB2') then exception falha_teste; end"});
    // Looks at the bonds and not at lmorv034, because the bonds are what had been changed by the
    // time of the failure; finding them as before shows the rollback.
    const QString sql = "select prof_id, cod_cbo from lmorv021 order by 1, 2";
    const QStringList antes = linhas(inst.bancos().main, sql);
    EXPECT_FALSE(DeParaCBO2530(*dm));
    EXPECT_EQ(linhas(inst.bancos().main, sql), antes);
    // The log entry must carry the routine's label and, checked next, the table that refused, so
    // that a failed upgrade can be placed.
    EXPECT_TRUE(inst.log().contains("uAtualizaBases 10239 ")) << inst.log().toStdString();
    EXPECT_TRUE(inst.log().contains("LMORV034")) << inst.log().toStdString();
}

// Checks names and order without running the migrations. The argument is the index of the version
// being upgraded from, so a low index collects the long list and 111 leaves two routines.
TEST(Migracoes, SequenceByTheOldVersionIndex)
{
    // Order is part of the comparison. The sum of hours has to precede DeParaCBO2530, which
    // renames the codes the sum looks for, and the 2530 rewrite has to precede 2900, whose input
    // it produces: AAAAA2 becomes BBBBB2 and then CCCCC2. AtualizaNomeReferenciaEquipes stands
    // twice on purpose, as the counts at the end confirm.
    const QStringList desde1 = {
        "DeParaServicoTipoEstabelecimento", "DeParaServicoClassificacao", "AtualizaNomeReferenciaEquipes",
        "AtualizaNomeReferenciaEquipes", "DeParaServicosExcluidos", "DeParaServicos015Excluidos", "DeParaServico121",
        "DeParaServicoExcluido2200", "DeParaLeitos", "AtualizaEnderecoComplementar", "MigraDadosBancarios",
        "AtualizaVinculoProfissional", "ExcluiProfissionaisSemVinculo", "ExcluiServico138", "IncluiServico155",
        "CorrigeIndVinc", "CorrigeTipoEquipamento", "DeParaIncentivos8104", "DeParaCBO223620",
        "DeParaServico121Classe012", "DeParaServico137", "AtualizaCodEndCompl", "DeParaCBO2335C3",
        "SomaCargaHorariaCBO2530", "DeParaCBO2530", "DeParaCBO2530Complementar", "AtualizaSubTipoLMORV080",
        "AtualizaNaturezaJuridica_LMORV004", "AtualizaNaturezaJuridica_LMORV005", "AtualizaLeitosHabilitacao",
        "AtualizaLeitosHabilitacaoSoma", "AtualizaLeitosHabilitacao2", "ZeraLeitosSemHabilitacao",
        "ZeraLeitosSemHabilitacaoSoma", "AcertaLeito65", "AtualizaCoEquipe", "DeParaCBO2900",
        "DeParaCBO2900Complementar", "AtualizaSubTipoEquipe", "MigraAvaliacaoEstabelecimento",
        "AjustaCompetenciaIncentivo8106", "DeParaServico130",
        "DePara_TipoEstab73_SubTipos004e005_TipoEstab73_SubTipo003"};
    EXPECT_EQ(RotinasDaVersao(1), desde1);
    // Neither routine is in the list for index 1: these two start at a later index, where most of
    // the others tested below stop at one.
    EXPECT_EQ(RotinasDaVersao(111), (QStringList{"AtualizaIndicadoresServico", "ExcluiJustificativasSemVinculo"}));
    // Each entry holds two neighbouring indexes on either side of a limit. Where `roda` is the
    // larger, as in 16 and 15, the routine starts there; where it is the smaller, as in 29 and 30,
    // it stops after it. Moving a limit by one breaks one of the two checks.
    const struct {
        const char* rotina;
        int roda, naoRoda;
    } limites[] = {
        {"AtualizaIndicadoresServico", 16, 15},       {"ExcluiJustificativasSemVinculo", 49, 48},
        {"DeParaIncentivos8104", 29, 30},             {"AtualizaCoEquipe", 89, 90},
        {"AtualizaNomeReferenciaEquipes", 2, 3},      {"DePara_TipoEstab73_SubTipos004e005_TipoEstab73_SubTipo003", 109, 110},
        {"MigraDadosBancarios", 13, 14},              {"ExcluiServico138", 22, 23},
    };
    for (const auto& l : limites) {
        SCOPED_TRACE(l.rotina);
        EXPECT_TRUE(RotinasDaVersao(l.roda).contains(l.rotina));
        EXPECT_FALSE(RotinasDaVersao(l.naoRoda).contains(l.rotina));
    }
    // Two separate conditions add this routine: both hold at index 1, one at index 2 and, by the
    // limits above, none at 3. contains cannot tell one entry from two, hence the counts.
    EXPECT_EQ(RotinasDaVersao(1).count("AtualizaNomeReferenciaEquipes"), 2);
    EXPECT_EQ(RotinasDaVersao(2).count("AtualizaNomeReferenciaEquipes"), 1);
}
