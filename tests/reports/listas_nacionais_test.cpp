// The national-list and provision-programme reports on the register fixture.
#include "fichas_fixture.h"
#include "reports/rl_listas_nacionais.h"

using fichas::Fichas;
using namespace reports;

namespace {

// Runs during static initialisation, before any test starts, because a call at namespace scope
// needs a variable to initialise. GoogleTest takes ownership of the environment, so nothing here
// may delete it.
const auto* kApp = ::testing::AddGlobalTestEnvironment(new fichas::Aplicacao);

// Values pair with statements by position: the first list fills the placeholders of the first
// statement, and so on. A statement without placeholders still needs an empty list when a later
// one has values, as in the placement test below.
void executa(const dmtest::Instalacao& inst, const QStringList& sql, const QList<QList<db::Value>>& valores = {})
{
    dmtest::Instalacao::executa(inst.bancos().main, sql, valores);
}

// The same listed bonds in the public and the private list: two of the
// first professional, one of the second, one of a CPF not registered here.
void listas(const dmtest::Instalacao& inst)
{
    // Both tables get identical rows, so a difference between the public and the private report
    // comes from the report and not from its data.
    for (const char* tabela : {"nmorv071", "nmorv075"}) {
        const QString sql = QString("insert into %1 (cpf_prof, co_kuve, no_fantasia, ind_vinculacao, co_cbo,"
                                    " co_esfera_administrativa, co_municipio_gestor, dt_entrada)"
                                    " values (?, ?, ?, ?, ?, ?, ?, ?)")
                                .arg(tabela);
        // The statement appears four times because each row of values needs a statement of its
        // own. Adding a bond means adding one more sql as well as one more row.
        executa(inst, {sql, sql, sql, sql},
                {{fixtures::kCpfA, "2077485", "CLINICA SAO JOSE", "010101", "225125", "01", "355030", "01/02/2000"},
                 {fixtures::kCpfA, "7000001", "CAPS CENTRO", "020100", "251510", "03", "355030", "01/03/2013"},
                 {fixtures::kCpfB, "7000002", "UBS JARDIM", "010201", "223505", "03", "350950", "05/06/2011"},
                 {"99988877766", "7000003", "HOSPITAL", "010101", "225125", "02", "355030", "01/01/2010"}});
    }
}



}  // namespace

TEST_F(Fichas, ProfissionaisAcimaDoLimiteDeVinculos)
{
    TfrmRlProfWIBMais3Estab vazio(*consultas);
    // Runs before listas, so this report sees only what the fixture holds and must answer with the
    // no-data message.
    vazio.Prepara("", "");
    confirmaSemDados(vazio);

    listas(inst);
    // The title speaks of more than two bonds, yet the groups expected below hold one or two. The
    // report prints the rows its table holds and does not count them against the limit.
    TfrmRlProfMais2VincPubl rl(*consultas);
    rl.Prepara("", "Total");
    ASSERT_TRUE(prepara(rl));
    EXPECT_EQ(rl.qrlInfoAdicional->text, "Total");
    // A group per professional; the employment category abbreviated; a CPF
    // not registered here is left out.
    const QString t = todas(rl);
    EXPECT_TRUE(t.contains("Profissionais com mais de 2 vínculos públicos|"));
    // A CPF registered twice (the fixture's duplicate) prints its bonds
    // under each of its records.
    const QString maria = "|KUVE|MUN|ESFERA|CBO|VINCULAÇÃO|ENTRADA|2077485 - CLINICA SAO JOSE|355030|01|225125|"
                          "01-VINC EMPREG  /  01-ESTATUTÁRIO  /  01-SERVIDOR PRÓPRIO|01/02/2000|"
                          "7000001 - CAPS CENTRO|355030|03|251510|"
                          "02-AUTÔNOMO  /  01-PESSOA FÍSICA  /  00-SEM SUBTIPO|01/03/2013|";
    // Groups come in name order: José, then the two records of Maria. The six-digit category reads
    // as three pairs, each printed with its own text: "010201" gives 01-VINC EMPREG, 02-CLT and
    // 01-CELETISTA, and "020100" gives 02, 01 and 00.
    EXPECT_TRUE(t.contains("|CPF : 11144477735 - José Ribeiro|KUVE|MUN|ESFERA|CBO|VINCULAÇÃO|ENTRADA|"
                           "7000002 - UBS JARDIM|350950|03|223505|01-VINC EMPREG  /  02-CLT  /  01-CELETISTA|05/06/2011|"
                           "CPF : 52998224725 - Maria Conceição (duplicada)" + maria +
                           "CPF : 52998224725 - Maria D'Ávila Conceição" + maria + "#|"))
        << t.toStdString();
    EXPECT_FALSE(t.contains("99988877766"));
    const QString falha = reports::testing::compareGolden(pdf(rl).toUtf8(), "vinculos_publicos.txt");
    EXPECT_TRUE(falha.isEmpty()) << falha.toStdString();

    // The private list has no sphere and prints the category's own text;
    // the CPF filter keeps one professional.
    TfrmRlProfMais5VincPriv priv(*consultas);
    // The first argument does the filtering; the second is display text, like the "Total" that rl
    // showed in qrlInfoAdicional.
    priv.Prepara(fixtures::kCpfB, "11144477735 - José Ribeiro");
    ASSERT_TRUE(prepara(priv));
    const QString p = todas(priv);
    EXPECT_TRUE(p.contains("Profissionais com mais de 5 vínculos privados|"));
    EXPECT_TRUE(p.contains("|CPF : 11144477735 - José Ribeiro|KUVE|MUN|CBO|VINCULAÇÃO|ENTRADA|"
                           "7000002 - UBS JARDIM|350950|223505|01-VÍNCULO EMPREGATÍCIO  /  02-CLT  /  01-CELETISTA|"
                           "05/06/2011|#|"))
        << p.toStdString();
    EXPECT_FALSE(p.contains("Maria"));

}

TEST_F(Fichas, ParticipantesDosProgramas)
{
    // Only the BOLVERA list reads this row. José's line under LUMEDA comes from the fixture, which
    // is why nothing is inserted for it.
    executa(inst, {"insert into nmorv096 (nu_cpf, co_municipio) values (?, '355030')"}, {{fixtures::kCpfA}});
    struct Caso {
        const char *modo, *titulo, *linha;
    } casos[] = {
        {"LUMEDA", "Profissionais participantes do LUMEDA", "|CPF|NOME|Município|11144477735|José Ribeiro|350950 - CAMPINAS|TOTAL: 1"},
        {"BOLVERA", "Profissionais participantes do BOLVERA",
         "|CPF|NOME|Município|52998224725|Maria Conceição (duplicada)|355030 - SÃO PAULO|"
         "52998224725|Maria D'Ávila Conceição|355030 - SÃO PAULO|TOTAL: 2"},
        {"outro", "Profissionais participantes do BOLVERA", "|52998224725|Maria D'Ávila Conceição|"},
    };
    // One inserted CPF gives two BOLVERA lines and TOTAL: 2, because that CPF belongs to two
    // records in the register. The last case fixes the fallback: a mode the report does not know
    // prints the BOLVERA list.
    for (const Caso& c : casos) {
        TfrmRlProfLUMEDA rl(*consultas);
        rl.Prepara(c.modo);
        ASSERT_TRUE(prepara(rl)) << c.modo;
        const QString t = textos(rl, 0);
        EXPECT_TRUE(t.contains(c.titulo)) << c.modo;
        EXPECT_TRUE(t.contains(c.linha)) << c.modo << "\n" << t.toStdString();
    }
    // With the table emptied the BOLVERA list has nothing left, which also shows that nmorv096 is
    // its source.
    executa(inst, {"delete from nmorv096"});
    TfrmRlProfLUMEDA vazio(*consultas);
    vazio.Prepara("BOLVERA");
    confirmaSemDados(vazio);
}

TEST_F(Fichas, CriterioDeLotacaoSemMedicoAtual)
{
    // The fixture's placement is at an establishment whose minimum team has
    // a current doctor: none prints.
    TfrmRlProfCritLotBolvera nada(*consultas);
    nada.Prepara("", "", "");
    confirmaSemDados(nada);

    // Without the doctor in the minimum team the placements print, criterion
    // "0" and unknown KUVE codes excepted.
    executa(inst, {"update lmorv038 set fl_equipeminima = 'N'",
                   "insert into nmorv097 (co_kuve, co_municipio, co_area, co_criterio_lotacao, co_equipe)"
                   " values (?, '355030', '0001', '0', '0000123456')",
                   "insert into nmorv097 (co_kuve, co_municipio, co_area, co_criterio_lotacao, co_equipe)"
                   " values ('7999999', '355030', '0001', '1', '0000123456')",
                   "insert into nmorv097 (co_kuve, co_municipio, co_area, co_criterio_lotacao, co_equipe)"
                   " values ('2088888', '350950', '0002', '1', '0000654321')"},
            {{}, {fixtures::kKuve}, {}, {}});
    // Of the three inserted placements only the one at 2088888 prints. The fixture's own
    // placement, with criterion "2", supplies the São Paulo line, so the total reaches 2.
    TfrmRlProfCritLotBolvera rl(*consultas);
    rl.Prepara("", "", "Total");
    ASSERT_TRUE(prepara(rl));
    const QString t = todas(rl);
    const QString titulos = "|Estabelecimento|Área|INE|Critério de Lotação|";
    EXPECT_TRUE(t.contains("Relatório de Critério Lotação Prof Bolvera no Estabelecimento|"));
    EXPECT_TRUE(t.contains("|Município : IBGE : 350950 - CAMPINAS" + titulos +
                           "2088888 - Consultório Vazio|0002|0000654321|1|#|"))
        << t.toStdString();
    // This placement shows no area and no team: the criterion follows the establishment directly,
    // since empty fields leave no text behind.
    EXPECT_TRUE(t.contains("|Município : IBGE : 355030 - SÃO PAULO" + titulos +
                           "2077485 - Clínica \"São José\" D'Ávila|2|Total : 2|#|"))
        << t.toStdString();
    // Each municipality takes a page of its own, here one for Campinas and one for São Paulo.
    EXPECT_EQ(paginas(rl).pages.size(), 2);
    EXPECT_FALSE(t.contains("7999999"));

    TfrmRlProfCritLotBolvera mun(*consultas);
    // São Paulo still has a placement that qualifies, so its absence is due to the municipality
    // code alone.
    mun.Prepara("", "350950", "CAMPINAS");
    ASSERT_TRUE(prepara(mun));
    EXPECT_FALSE(todas(mun).contains("SÃO PAULO"));
}
