// The team reports on the register fixture.
#include "fichas_fixture.h"
#include "reports/rl_equipes.h"

using fichas::Fichas;
using namespace reports;

namespace {

// Checks the team and staff reports by the text they print. Each test adds rows to the fixture's
// database, gives a report its filters through Prepara, runs prepara, and then looks for expected
// strings in the printed pieces, which are joined by '|'. The rows must be in place before the
// report runs, and the strings are built from blocks so that one match also proves order and
// adjacency. Filters that match nothing must end in a message and no preview, and some reports are
// also compared with a golden file. The environment below is registered during static
// initialisation, ahead of the test run, and googletest owns it, so it must not be deleted.
const auto* kApp = ::testing::AddGlobalTestEnvironment(new fichas::Aplicacao);

// The lists in valores pair with the statements by position: list i fills the ? marks of statement
// i. A statement without parameters therefore needs an empty list as soon as a later one has
// values, while a batch with no parameters at all can leave valores out.
void executa(const dmtest::Instalacao& inst, const QStringList& sql, const QList<QList<db::Value>>& valores = {})
{
    dmtest::Instalacao::executa(inst.bancos().main, sql, valores);
}

// Two teams of type 02 in the second area. Members placed also in another
// team's area: one of a counted occupation (223208), one of another
// occupation (225125); a counted occupation (322425) with no such member.
void equipesTipo02(const dmtest::Instalacao& inst)
{
    // Type 05 gets a description but no team here, so it serves as the type without data in one
    // test and receives its own team in another. Occupation 225125 is not inserted because the
    // fixture's own team already prints it.
    executa(inst, {"insert into nmorv046 (tp_equipe, ds_equipe, co_grupo_equipe) values ('02', 'EACS', '1')",
                   "insert into nmorv046 (tp_equipe, ds_equipe, co_grupo_equipe) values ('05', 'ESB', '1')",
                   "insert into nmorv026 (cod_cbo, descricao, indprofiss, tp_cbo_saude) values"
                   " ('223208', 'CIRURGIÃO DENTISTA', '1', 'S')",
                   "insert into nmorv026 (cod_cbo, descricao, indprofiss, tp_cbo_saude) values"
                   " ('322425', 'TÉCNICO EM SAÚDE BUCAL', '1', 'S')"});
    // The ? marks take the sequence, establishment, name, quilombola flag and team code. The other
    // two population flags are fixed at S and N, so both teams count under Assentados and neither
    // under Geral.
    const char* equipe = "insert into lmorv037 (cod_mun, cod_area, seq_equipe, unidade_id, tp_equipe, nm_referencia,"
                         " tp_pop_assist_quilomb, tp_pop_assist_assent, tp_pop_assist_geral, co_equipe, statusmov)"
                         " values ('355030', '0002', ?, ?, '02', ?, ?, 'S', 'N', ?, '2')";
    // One quilombola flag is S and the other N, which gives 1 in the report. The teams belong to
    // different establishments so that deactivating or filtering one of them splits the pair.
    executa(inst, {equipe, equipe},
            {{"00000303", fixtures::kUnidadeId, "Agentes República", "S", "0000777777"},
             {"00000404", fixtures::kUnidadeIdVazia, "Agentes Vazio", "N", "0000888888"}});
    // The last ? is the area of the other team; a blank there means the member is placed in this
    // team only. The fixed entry date is the one printed later as 01/05/2013.
    const char* membro = "insert into lmorv038 (cod_mun, cod_area, seq_equipe, prof_id, unidade_id, cod_cbo,"
                         " ind_vinc, tp_puv_nao_puv, microarea, dt_entrada, cod_area_outraequipe)"
                         " values ('355030', '0002', ?, ?, ?, ?, '010101', 'S', ?, '2013-05-01', ?)";
    // Both professionals are reused under occupations other than those they have in the family
    // team. This matters to the report of professionals by team, which matches members with their
    // bonds.
    executa(inst, {membro, membro, membro},
            {{"00000303", fixtures::kProfA, fixtures::kUnidadeId, "223208", "03", "0001"},
             {"00000303", fixtures::kProfB, fixtures::kUnidadeId, "225125", "04", "0001"},
             {"00000404", fixtures::kProfA, fixtures::kUnidadeIdVazia, "322425", "", ""}});
}

}  // namespace

// This type comes from the fixture alone. It has no column for members of another team, so a
// heading or total leaking in from type 02 would break the match.
const QString kTipo01 = "Tipo Equipe :|01 - ESF - SAÚDE DA FAMÍLIA|Total de Equipes :|1|"
                        "População Assistida - Qtd Equipe Atuam em :|Quilombolas :|0|Assentados :|0|Geral :|1|"
                        "CBO / Especialidade|QTD|223505 - ENFERMEIRO|1|225125 - MÉDICO CLÍNICO|1|Total :|2|";
// Worked from the rows above: two teams, quilombola flags S and N give 1, settlement flags S and S
// give 2, general flags N and N give 0. In the last column 223208 has one member also placed
// elsewhere, 322425 is counted but has none and prints 0, and 225125 is not counted and prints a
// dash although its member has another area. The totals are 1+1+1 = 3 and 1+0 = 1.
const QString kTipo02 = "Tipo Equipe :|02 - EACS|Total de Equipes :|2|"
                        "População Assistida - Qtd Equipe Atuam em :|Quilombolas :|1|Assentados :|2|Geral :|0|"
                        "CBO / Especialidade|QTD|QTD Outra Equipe|223208 - CIRURGIÃO DENTISTA|1|1|"
                        "225125 - MÉDICO CLÍNICO|1|-|322425 - TÉCNICO EM SAÚDE BUCAL|1|0|Total :|3|1|";
// The fixture's NASF team has no members at this point, so the occupation table is only its
// headings and a total of 0. A total carried over from type 02 would show here as 3.
const QString kTipo06 = "Tipo Equipe :|06 - NASF|Total de Equipes :|1|"
                        "População Assistida - Qtd Equipe Atuam em :|Quilombolas :|0|Assentados :|0|Geral :|1|"
                        "CBO / Especialidade|QTD|Total :|0";

// Runs with no filter, so that all the types with teams print in one pass and the reset of totals
// between them can be seen.
TEST_F(Fichas, TotalDeEquipesPorTipo)
{
    equipesTipo02(inst);
    TfrmRlTotEquipesporTipo rl(*consultas);
    rl.Prepara("", "", "", "", "", "");
    ASSERT_TRUE(prepara(rl));
    EXPECT_EQ(rl.qrlInfoAdicional->text, "Seleção: Todos");
    const QString t = textos(rl, 0);
    EXPECT_TRUE(t.contains("Relatório de Totalização de Equipes por Tipo"));
    // Only types 02 and 03 count the members in another team's area, and
    // only for the three listed occupations (0 included); the totals of one
    // type never reach the next.
    EXPECT_TRUE(t.contains(kTipo01 + kTipo02 + kTipo06)) << t.toStdString();
    // The comparison returns a description of the difference, and an empty string means a match.
    // It works on the text of the PDF, so it covers the whole output and not only the blocks
    // checked above.
    const QString falha = reports::testing::compareGolden(pdf(rl).toUtf8(), "equipes_por_tipo.txt");
    EXPECT_TRUE(falha.isEmpty()) << falha.toStdString();
}

// Tries the filters one at a time against data in which one of the two type 02 teams belongs to a
// deactivated establishment.
TEST_F(Fichas, TotalDeEquipesPorTipoFiltrosEEstabDesativado)
{
    equipesTipo02(inst);
    // The team count leaves out the teams of a deactivated establishment;
    // the population and occupation counts do not look at it.
    executa(inst, {"update lmorv004 set cd_motivo_desab = '01' where unidade_id = ?"}, {{fixtures::kUnidadeIdVazia}});
    // The first five fields are filters in the order Prepara takes them. After them come the
    // expected selection line, a text that must be printed and one that must not. In the type 02
    // case the team total is 1 while Assentados stays 2, because only the team count skips the
    // deactivated establishment; filtering by the clinic lowers Assentados to 1 as well.
    struct Caso {
        const char *mun, *seg, *segMun, *estab, *tipo, *info, *contem, *falta;
    } casos[] = {
        {"", "", "", "", "02", "Seleção: Tipo de Equipe : 02 - EACS",
         "02 - EACS|Total de Equipes :|1|População Assistida - Qtd Equipe Atuam em :|Quilombolas :|1|Assentados :|2|",
         "01 - ESF"},
        {"355030", "", "", "", "", "Seleção: Município : 355030 - EACS", "06 - NASF", "Consultório"},
        {"", "01", "355030", "", "", "Seleção: Segmento : 01 - EACS", "06 - NASF", "Consultório"},
        {"", "", "", fixtures::kUnidadeId, "", "Seleção: Estabelecimento : KUVE 2077485 - EACS",
         "02 - EACS|Total de Equipes :|1|População Assistida - Qtd Equipe Atuam em :|Quilombolas :|1|Assentados :|1|",
         "TÉCNICO EM SAÚDE BUCAL"},
    };
    for (const Caso& c : casos) {
        TfrmRlTotEquipesporTipo rl(*consultas);
        // The description is the same in all the cases, which is why the selection lines end in
        // EACS even for a municipality or a segment: the report prints the caption it is handed
        // next to the code.
        rl.Prepara(c.mun, c.seg, c.segMun, c.estab, c.tipo, "EACS");
        // A failed assertion here leaves the whole test, so the cases after it do not run; the
        // caption in the message tells which one stopped it.
        ASSERT_TRUE(prepara(rl)) << c.info;
        EXPECT_EQ(rl.qrlInfoAdicional->text, c.info);
        const QString t = textos(rl, 0);
        EXPECT_TRUE(t.contains(c.contem)) << c.info << "\n" << t.toStdString();
        EXPECT_FALSE(t.contains(c.falta)) << c.info;
    }

    // A type with no team, a segment of another municipality: no data.
    for (const auto& [tipo, seg] : {std::pair{"05", ""}, std::pair{"", "01"}}) {
        TfrmRlTotEquipesporTipo nada(*consultas);
        // The segment's municipality is passed only when there is a segment, that is, when its
        // first character is not the terminator. The first pass thus filters by type alone, the
        // second by segment alone.
        nada.Prepara("", seg, *seg ? "350950" : "", "", tipo, "");
        // Messages pile up in the shared environment, so they are cleared right before the run;
        // the count of 1 below then belongs to this run only.
        env->messages.clear();
        nada.Executa(true, true);
        ASSERT_EQ(env->messages.size(), 1) << tipo;
        EXPECT_TRUE(nada.previews().isEmpty());
    }
}

// Covers the rules on which members are listed, which are counted and where their hours come from,
// using José with his name blanked and Maria with bonds that match only some of her memberships.
TEST_F(Fichas, ProfissionaisPorEquipe)
{
    // Must come before the inserts below, which rely on it for the descriptions of type 05 and
    // occupation 223208.
    equipesTipo02(inst);
    // A team of type 05 carries its smart code; a member without a name is
    // listed and not counted; a member whose professional has bonds but
    // none like his own is not listed, one without any bond is, with 0 hours.
    executa(inst, {"insert into lmorv037 (cod_mun, cod_area, seq_equipe, unidade_id, tp_equipe, nm_referencia,"
                   " co_equipe, statusmov) values ('355030', '0001', '00000505', ?, '05', 'Bucal Sé', '0000555555', '2')",
                   "insert into lmorv038 (cod_mun, cod_area, seq_equipe, prof_id, unidade_id, cod_cbo, ind_vinc,"
                   " tp_puv_nao_puv, microarea, dt_entrada, dt_desligamento) values ('355030', '0001', '00000505',"
                   " ?, ?, '223208', '010101', 'S', '07', '2013-02-01', '2014-03-31')",
                   "update lmorv018 set nome_prof = ' ' where prof_id = ?",
                   "update lmorv004 set cd_motivo_desab = '01' where unidade_id = ?"},
            {{fixtures::kUnidadeIdVazia}, {fixtures::kProfB, fixtures::kUnidadeIdVazia}, {fixtures::kProfB},
             {fixtures::kUnidadeIdVazia}});
    // The clinic stays active and the other establishment is deactivated, so one run shows
    // headings with and without the mark.
    TfrmRlProfporEquipe rl(*consultas);
    rl.Prepara("", "", "", "", "", "");
    ASSERT_TRUE(prepara(rl));
    EXPECT_EQ(rl.qrlInfoAdicional->text, "Seleção: Todos");
    QString t;
    // The groups spread over several pages, so the texts of all of them are joined; the added '|'
    // keeps the last piece of one page apart from the first of the next.
    for (int i = 0; i < paginas(rl).pages.size(); ++i)
        t += textos(rl, i) + '|';
    EXPECT_TRUE(t.contains("Relatório de Profissionais por Equipe"));
    // Starts with a '|' because it follows the municipality directly, and ends with one so that
    // the first member row can be appended. Nothing may stand between the headings and that row.
    const QString titulos = "|Carga Horária no|Estabelecimento|Nome do Profissional|CBO / Especialidade|"
                            "Amb - Hosp - Out|Microárea|Dt Entrada|Dt Deslig|";
    // José's name is blank, so his row has no name piece and begins at the occupation. Two rows
    // are printed but only Maria's is counted, hence the total of 1. Her 20 and 10 hours come from
    // a bond that fits this membership, while José has no bond and shows zeros.
    EXPECT_TRUE(t.contains("Estabelecimento :|KUVE : 2077485 - Clínica \"São José\" D'Ávila|Tipo Equipe :|"
                           "01 - ESF - SAÚDE DA FAMÍLIA|Equipe :|INE : 0000123456    /    0001 - Equipe Sé \"Azul\"|"
                           "Município :|355030 - SÃO PAULO" + titulos +
                           "223505 - ENFERMEIRO|0|0|0|02|01/04/2012|"
                           "Maria D'Ávila Conceição|225125 - MÉDICO CLÍNICO|20|10|0|01|01/03/2012|"
                           "Total de Profissionais :|1|"))
        << t.toStdString();
    // Maria is a member of this team too, under 223208, but none of her bonds fits, so the
    // headings are followed at once by José's row. That row has no name, which leaves the total at
    // 0.
    EXPECT_TRUE(t.contains("INE : 0000777777    /    0002 - Agentes República|Município :|355030 - SÃO PAULO" +
                           titulos + "225125 - MÉDICO CLÍNICO|0|0|0|04|01/05/2013|Total de Profissionais :|0|"))
        << t.toStdString();
    // A deactivated establishment is marked here, not dropped. The smart code 0520888880001 is 05,
    // 2088888 and 0001 run together: the team type, the number printed for the establishment and
    // the area. The member has a dismissal date and is still listed.
    EXPECT_TRUE(t.contains("KUVE : 2088888 - Consultório Vazio       (ESTABELECIMENTO DESATIVADO)|Tipo Equipe :|"
                           "05 - ESB|Equipe :|INE : 0000555555    /    0001 - Bucal Sé|Código Inteligente :|"
                           "0520888880001|Município :|355030 - SÃO PAULO" +
                           titulos + "223208 - CIRURGIÃO DENTISTA|0|0|0|07|01/02/2013|31/03/2014|"
                           "Total de Profissionais :|0"))
        << t.toStdString();
    // The count covers the whole report, so the teams of the other types must not print the label
    // even with an empty value.
    EXPECT_EQ(t.count("Código Inteligente"), 1);
    const QString falha = reports::testing::compareGolden(pdf(rl).toUtf8(), "profissionais_por_equipe.txt");
    EXPECT_TRUE(falha.isEmpty()) << falha.toStdString();

    // A team type with no team: no data.
    TfrmRlProfporEquipe nada(*consultas);
    // The fifth argument is the team type, as in the totals report; here it is the only filter.
    nada.Prepara("", "", "", "", "03", "");
    env->messages.clear();
    nada.Executa(true, true);
    ASSERT_EQ(env->messages.size(), 1);
    EXPECT_TRUE(nada.previews().isEmpty());
}

namespace {

// Deactivated teams beside the fixture's one (São Paulo, temporary): a
// second one in São Paulo with no kind given; one in Campinas; one of a
// Campinas establishment placed in São Paulo and one with an unknown
// reason, neither listed; and a municipality whose only team has an unknown
// reason.
void equipesDesativadas(const dmtest::Instalacao& inst)
{
    // The last ? is the municipality that manages the establishment. A team's own municipality is
    // a separate column, and the tests set the two apart on purpose.
    const char* estab = "insert into lmorv004 (unidade_id, kuve, nome_fanta, codmungest, statusmov)"
                        " values (?, ?, ?, ?, '1')";
    // The activation and deactivation dates are fixed; the last two ? marks are the reason and the
    // kind of deactivation. The kind may be blank.
    const char* equipe = "insert into lmorv037 (cod_mun, cod_area, seq_equipe, unidade_id, tp_equipe, nm_referencia,"
                         " co_equipe, dt_ativacao, dt_desativacao, cd_motivo_desativ, cd_tp_desativ, statusmov)"
                         " values (?, ?, ?, ?, '01', ?, ?, '2010-02-01', '2014-03-31', ?, ?, '2')";
    // The first statement gives 355030 the name the expected texts use; matching on the code makes
    // it overwrite a row that exists instead of failing on a duplicate. It has no parameters,
    // hence the empty list that keeps the values of the others aligned. The establishments go in
    // before the teams that refer to them.
    executa(inst,
            {"update or insert into nmorv005 (cod_mun, nome_mun, uf) values ('355030', 'SÃO PAULO', 'SP')"
             " matching (cod_mun)",
             estab, estab, equipe, equipe, equipe, equipe, equipe},
            {{},
             {"3509502000001", "2000001", "Posto Campinas", "350950"},
             {"3500002000002", "2000002", "Posto Estadual", "350000"},
             {"355030", "0003", "00000303", fixtures::kUnidadeIdVazia, "ESF Vazia", "0000555555", "03", ""},
             {"350950", "0001", "00000111", "3509502000001", "ESF Campinas", "0000111111", "03", "02"},
             {"355030", "0004", "00000404", "3509502000001", "Fora do Município", "0000222222", "03", "01"},
             {"350950", "0002", "00000222", "3509502000001", "Motivo Ignorado", "0000333333", "99", "01"},
             {"350000", "0001", "00000001", "3500002000002", "Estadual", "0000444444", "99", "01"}});
}

}  // namespace

// Checks the grouping by municipality, the totals of each group and the two conditions that keep a
// deactivated team off the list.
TEST_F(Fichas, EquipesDesativadas)
{
    equipesDesativadas(inst);
    const QString titulos = "Estabelecimento|Equipe|Ativação|Desativação|Tipo|Motivo|";
    // The Campinas establishment has three deactivated teams, yet the total is 1: one lies in São
    // Paulo and one has reason 99. The kind 02 prints as DEFINITIVO.
    const QString campinas = "Município : 350950 - CAMPINAS|" + titulos +
                             "2000001 - Posto Campinas|INE : 0000111111 / 0001 - ESF Campinas|01/02/2010|31/03/2014|"
                             "DEFINITIVO|03 - FALTA DE PROFISSIONAL|Total de equipes :  1|";
    // The team inserted with a blank kind also prints as DEFINITIVO, while the fixture's team is
    // the temporary one. Dates are stored year first and printed day first.
    const QString saoPaulo = "Município : 355030 - SÃO PAULO|" + titulos +
                             "2077485 - Clínica \"São José\" D'Ávila|INE : 0000654321 / 0002 - NASF República|"
                             "01/01/2011|30/06/2014|TEMPORÁRIO|03 - FALTA DE PROFISSIONAL|"
                             "2088888 - Consultório Vazio|INE : 0000555555 / 0003 - ESF Vazia|01/02/2010|31/03/2014|"
                             "DEFINITIVO|03 - FALTA DE PROFISSIONAL|Total de equipes :  2|";
    // A municipality whose only team is left out for its reason still gets its band, its headings
    // and a total of 0. It prints last although 350000 is the lowest code, so the bands do not
    // follow the code; the expected order agrees with the names.
    const QString estadual = "Município : 350000 - SÃO PAULO (ESTADO)|" + titulos + "Total de equipes :  0|";
    // The caption handed to Prepara and the selection line expected from it are separate fields,
    // because the report adds the prefix: Vazio becomes "Estab : Vazio", and with no filter the
    // line is empty.
    struct Caso {
        const char *estab, *mun, *info, *selecao;
        QString texto;
    } casos[] = {
        // Each municipality counts its own teams only.
        {"", "", "", "", campinas + saoPaulo + estadual},
        {"", "350950", "CAMPINAS", "Município : CAMPINAS", campinas},
        {fixtures::kUnidadeIdVazia, "", "Vazio", "Estab : Vazio",
         "Município : 355030 - SÃO PAULO|" + titulos +
             "2088888 - Consultório Vazio|INE : 0000555555 / 0003 - ESF Vazia|01/02/2010|31/03/2014|DEFINITIVO|"
             "03 - FALTA DE PROFISSIONAL|Total de equipes :  1|"},
    };
    for (const Caso& c : casos) {
        TfrmRlEquipesDesativadas rl(*consultas);
        rl.Prepara(c.estab, c.mun, c.info);
        ASSERT_TRUE(prepara(rl)) << c.info;
        EXPECT_EQ(rl.qrlInfoAdicional->text, c.selecao);
        const QString t = todas(rl);
        EXPECT_TRUE(t.contains("Relatório de Equipes Desativadas|"));
        // The "#|" that closes the match must follow the last total directly, so an extra
        // municipality printed after the expected ones fails the case.
        EXPECT_TRUE(t.contains(c.texto + "#|")) << c.info << "\n" << t.toStdString();
        // Checked by name in each case, since these two teams must stay out whichever filter is
        // set.
        EXPECT_FALSE(t.contains("Fora do Município") || t.contains("Motivo Ignorado"));
    }
    // A new unfiltered report is built for the golden file, as the ones in the loop end with their
    // case.
    TfrmRlEquipesDesativadas rl(*consultas);
    rl.Prepara("", "", "");
    ASSERT_TRUE(prepara(rl));
    const QString falha = reports::testing::compareGolden(pdf(rl).toUtf8(), "equipes_desativadas.txt");
    EXPECT_TRUE(falha.isEmpty()) << falha.toStdString();

    // No deactivated team left in Campinas's establishments: nothing to print.
    TfrmRlEquipesDesativadas nada(*consultas);
    nada.Prepara("3509509999999", "", "x");
    confirmaSemDados(nada);
}

// Here active and deactivated teams are listed alike, grouped by municipality and then
// establishment, with a total for each establishment.
TEST_F(Fichas, EquipesPorEstabelecimento)
{
    // A Campinas establishment whose only team lies in São Paulo: its band
    // and a total of 0; a second São Paulo establishment with one team.
    executa(inst,
            {"update or insert into nmorv005 (cod_mun, nome_mun, uf) values ('355030', 'SÃO PAULO', 'SP')"
             " matching (cod_mun)",
             "insert into lmorv004 (unidade_id, kuve, nome_fanta, codmungest, statusmov)"
             " values ('3509502000001', '2000001', 'Posto Campinas', '350950', '1')",
             "insert into lmorv037 (cod_mun, cod_area, seq_equipe, unidade_id, tp_equipe, nm_referencia, co_equipe,"
             " dt_ativacao, statusmov) values (?, ?, ?, ?, '01', ?, ?, ?, '2')",
             "insert into lmorv037 (cod_mun, cod_area, seq_equipe, unidade_id, tp_equipe, nm_referencia, co_equipe,"
             " dt_ativacao, statusmov) values (?, ?, ?, ?, '01', ?, ?, ?, '2')"},
            {{}, {},
             {"355030", "0005", "00000505", "3509502000001", "Fora", "0000999999", "2012-01-01"},
             {"355030", "0003", "00000303", fixtures::kUnidadeIdVazia, "ESF Vazia", "0000555555", db::Value()}});
    const QString titulos = "Tipo Equipe|Equipe|Data de Ativação|";
    // The establishment is shown under its own municipality, but its team belongs to another, so
    // the headings are followed directly by the total of 0.
    const QString campinas =
        "Município : 350950 - CAMPINAS|Estabelecimento :|2000001 - Posto Campinas|" + titulos + "Total de equipes :  0|";
    // The total of 2 includes the NASF team, which the report of deactivated teams lists as
    // deactivated; this report does not leave it out.
    const QString clinica = "Município : 355030 - SÃO PAULO|Estabelecimento :|2077485 - Clínica \"São José\" D'Ávila|" +
                            titulos + "01 - ESF - SAÚDE DA FAMÍLIA|INE : 0000123456    /    0001 - Equipe Sé \"Azul\"|"
                            "01/03/2012|06 - NASF|INE : 0000654321    /    0002 - NASF República|01/01/2011|"
                            "Total de equipes :  2|";
    // The municipality line stays blank for the second establishment.
    const QString vazio = "Estabelecimento :|2088888 - Consultório Vazio|" + titulos +
                          "01 - ESF - SAÚDE DA FAMÍLIA|INE : 0000555555    /    0003 - ESF Vazia|Total de equipes :  1|";
    // The block for the second establishment has no municipality line of its own. The last case
    // puts the line in front because, with the filter, that establishment is the first of its
    // municipality. Its team was inserted with a null activation date, which leaves no piece
    // between the name and the total.
    struct Caso {
        const char *estab, *mun, *info;
        QString texto;
    } casos[] = {
        {"", "", "", campinas + clinica + vazio},
        {"", "350950", "CAMPINAS", campinas},
        {fixtures::kUnidadeIdVazia, "", "Vazio", "Município : 355030 - SÃO PAULO|" + vazio},
    };
    for (const Caso& c : casos) {
        TfrmRlEquipesPorEstab rl(*consultas);
        rl.Prepara(c.estab, c.mun, c.info);
        ASSERT_TRUE(prepara(rl)) << c.info;
        // This report prints the caption as it was given, without the prefix that others add.
        EXPECT_EQ(rl.qrlInfoAdicional->text, c.info);
        const QString t = todas(rl);
        EXPECT_TRUE(t.contains("Relatório de Equipes por Estabelecimento|"));
        EXPECT_TRUE(t.contains(c.texto + "#|")) << c.info << "\n" << t.toStdString();
        // This is the code of the team that lies outside its establishment's municipality; it must
        // not turn up under either municipality.
        EXPECT_FALSE(t.contains("0000999999"));
    }
    TfrmRlEquipesPorEstab nada(*consultas);
    nada.Prepara("3550302099999", "", "Desativado");
    confirmaSemDados(nada);
}

// Checks the list of ended bonds, its total for each establishment and the general total at the
// end.
TEST_F(Fichas, ProfissionaisDesligadosNoEstabelecimento)
{
    // Beside the fixture's two ended bonds of Maria: José with no entry date
    // in the clinic, with entry and dismissal on one day in the empty
    // office, and with an unknown reason at a Campinas establishment (its
    // band and a total of 0).
    const char* vinculo = "insert into lmorv068 (unidade_id, prof_id, seq_profdesvinc, cod_cbo, ind_vinc, tp_puv_nao_puv,"
                          " dt_entrada, dt_desligamento, cd_motivo_deslig) values (?, ?, ?, '225125', '010101', 'S', ?, ?, ?)";
    executa(inst,
            {"update or insert into nmorv005 (cod_mun, nome_mun, uf) values ('355030', 'SÃO PAULO', 'SP')"
             " matching (cod_mun)",
             "insert into lmorv004 (unidade_id, kuve, nome_fanta, codmungest, statusmov)"
             " values ('3509502000001', '2000001', 'Posto Campinas', '350950', '1')",
             vinculo, vinculo, vinculo},
            {{}, {},
             {fixtures::kUnidadeId, fixtures::kProfB, "7", db::Value(), "2011-03-31", "21"},
             {fixtures::kUnidadeIdVazia, fixtures::kProfB, "8", "2012-05-01", "2012-05-01", "11"},
             {"3509502000001", fixtures::kProfB, "9", "2012-05-01", "2013-05-01", "99"}});
    const QString titulos = "CPF|Nome|CBO|Entrada|Deslig|Motivo Desligamento|";
    // The bond inserted here has reason 99, which has no description, so it is neither listed nor
    // counted, though the establishment's band still prints.
    const QString campinas = "Município : 350950 - CAMPINAS|KUVE : 2000001 - Posto Campinas|" + titulos +
                             "Total de Profissionais : 0|";
    // A null entry date prints as a dash, so the row keeps its number of columns.
    const QString jose = "11144477735|José Ribeiro|225125|-|31/03/2011|21 - FIM DE CONTRATO|";
    const QString clinica = "Município : 355030 - SÃO PAULO|KUVE : 2077485 - Clínica \"São José\" D'Ávila|" + titulos;
    const QString maria = "52998224725|Maria D'Ávila Conceição|225125|01/02/2000|31/12/2009|21 - FIM DE CONTRATO|"
                          "52998224725|Maria D'Ávila Conceição|251510|01/03/2013|30/06/2014|11 - DEMISSÃO A PEDIDO|";
    // Entry and dismissal are both 2012-05-01 in this bond, and the entry then prints as a dash,
    // just like a missing one. The municipality line is absent because the clinic before it has
    // already printed it.
    const QString vazio = "KUVE : 2088888 - Consultório Vazio|" + titulos +
                          "11144477735|José Ribeiro|225125|-|01/05/2012|11 - DEMISSÃO A PEDIDO|Total de Profissionais : 1|";
    // Unfiltered, the clinic has José's one bond and Maria's two, 3 in all, and the general total
    // is 0+3+1 = 4. With José's CPF it is 0+1+1 = 2. The last case sets both municipality and CPF,
    // and the selection line then names the municipality.
    struct Caso {
        const char *estab, *mun, *cpf, *info, *selecao;
        QString texto;
    } casos[] = {
        // Each establishment counts its own bonds; the summary all of them.
        {"", "", "", "", "",
         campinas + clinica + jose + maria + "Total de Profissionais : 3|" + vazio + "Total Geral de Profissionais : 4|"},
        {"", "", fixtures::kCpfB, "José", "Profissional : José",
         campinas + clinica + jose + "Total de Profissionais : 1|" + vazio + "Total Geral de Profissionais : 2|"},
        {"", "350950", fixtures::kCpfB, "CAMPINAS", "Município : CAMPINAS",
         campinas + "Total Geral de Profissionais : 0|"},
    };
    for (const Caso& c : casos) {
        TfrmRlProfDesligadosEstab rl(*consultas);
        rl.Prepara(c.estab, c.mun, c.cpf, c.info);
        ASSERT_TRUE(prepara(rl)) << c.info;
        EXPECT_EQ(rl.qrlInfoAdicional->text, c.selecao);
        const QString t = todas(rl);
        EXPECT_TRUE(t.contains("Relatório de Profissionais Desligados no Estabelecimento|"));
        EXPECT_TRUE(t.contains(c.texto + "#|")) << c.info << "\n" << t.toStdString();
    }
    TfrmRlProfDesligadosEstab nada(*consultas);
    nada.Prepara("", "", "00000000000", "Ninguém");
    confirmaSemDados(nada);
}

// Checks that only members with a dismissal date are listed, under the team they left, and that
// the team must lie in the establishment's municipality.
TEST_F(Fichas, ProfissionaisDesligadosNasEquipes)
{
    // José leaves the clinic's family team; a Campinas establishment whose
    // team lies in São Paulo has a dismissed member too: its band and a
    // total of 0. Maria stays and is not listed.
    executa(inst,
            {"update or insert into nmorv005 (cod_mun, nome_mun, uf) values ('355030', 'SÃO PAULO', 'SP')"
             " matching (cod_mun)",
             "insert into lmorv004 (unidade_id, kuve, nome_fanta, codmungest, statusmov)"
             " values ('3509502000001', '2000001', 'Posto Campinas', '350950', '1')",
             "insert into lmorv037 (cod_mun, cod_area, seq_equipe, unidade_id, tp_equipe, nm_referencia, co_equipe,"
             " statusmov) values ('355030', '0005', '00000505', '3509502000001', '01', 'Fora', '0000999999', '2')",
             "insert into lmorv038 (cod_mun, cod_area, seq_equipe, prof_id, unidade_id, cod_cbo, ind_vinc,"
             " tp_puv_nao_puv, dt_entrada, dt_desligamento) values ('355030', '0005', '00000505', ?,"
             " '3509502000001', '225125', '010101', 'S', '2012-01-01', '2012-12-31')",
             "update lmorv038 set dt_desligamento = '2013-01-31' where prof_id = ?"},
            {{}, {}, {}, {fixtures::kProfA}, {fixtures::kProfB}});
    // With no member to list, the band goes straight to the total: the team lines are not printed
    // for a team that is left out.
    const QString campinas =
        "Município : 350950 - CAMPINAS|Estabelecimento :|2000001 - Posto Campinas|Total de Profissionais :  0|";
    // José has no JUX number, so only the spaces of the layout stand between that label and the
    // next. Unlike the reports with columns, a member here is two lines of running text.
    const QString clinica = "Município : 355030 - SÃO PAULO|Estabelecimento :|2077485 - Clínica \"São José\" D'Ávila|"
                            "Tipo Equipe :|01 - ESF - SAÚDE DA FAMÍLIA|Equipe :|INE : 0000123456    /    0001 - "
                            "Equipe Sé \"Azul\"|CPF : 11144477735    JUX :     Nome: José Ribeiro    CBO : 223505|"
                            "Dt Entrada : 01/04/2012   Dt Desligamento : 31/01/2013|Total de Profissionais :  1|";
    // The last case filters by the clinic and expects the same block as the unfiltered run, as the
    // clinic is the only establishment of São Paulo with a dismissed member.
    struct Caso {
        const char *estab, *mun, *info, *selecao;
        QString texto;
    } casos[] = {
        {"", "", "", "", campinas + clinica},
        {"", "350950", "CAMPINAS", "Município : CAMPINAS", campinas},
        {fixtures::kUnidadeId, "", "Clínica", "Estab : Clínica", clinica},
    };
    for (const Caso& c : casos) {
        TfrmRlProfDesligadosEquipe rl(*consultas);
        rl.Prepara(c.estab, c.mun, c.info);
        ASSERT_TRUE(prepara(rl)) << c.info;
        EXPECT_EQ(rl.qrlInfoAdicional->text, c.selecao);
        const QString t = todas(rl);
        EXPECT_TRUE(t.contains("Relatório de Profissionais Desligados nas Equipes|"));
        EXPECT_TRUE(t.contains(c.texto + "#|")) << c.info << "\n" << t.toStdString();
        // Maria is also the dismissed member of the team outside Campinas, so this check covers
        // two rules: her current membership in the clinic is not listed, and neither is the one in
        // the misplaced team.
        EXPECT_FALSE(t.contains("Maria D'Ávila"));
    }
    TfrmRlProfDesligadosEquipe nada(*consultas);
    nada.Prepara(fixtures::kUnidadeIdVazia, "", "Vazio");
    confirmaSemDados(nada);
}

// Here the grouping is by professional, and the establishment, team and occupation are repeated
// for each membership.
TEST_F(Fichas, EquipesPorProfissional)
{
    // Maria also left the clinic's NASF team: that membership is listed too.
    executa(inst,
            {"update or insert into nmorv005 (cod_mun, nome_mun, uf) values ('355030', 'SÃO PAULO', 'SP')"
             " matching (cod_mun)",
             "insert into lmorv038 (cod_mun, cod_area, seq_equipe, prof_id, unidade_id, cod_cbo, ind_vinc,"
             " tp_puv_nao_puv, dt_entrada, dt_desligamento) values ('355030', '0002', '00000202', ?, ?, '225125',"
             " '010101', 'S', '2011-01-01', '2012-12-31')"},
            {{}, {fixtures::kProfA, fixtures::kUnidadeId}});
    const QString clinica = "Estabelecimento :|KUVE : 2077485 - Clínica \"São José\" D'Ávila|";
    const QString esf = "Tipo Equipe :|01 - ESF - SAÚDE DA FAMÍLIA|Equipe :|INE : 0000123456    /    0001 - "
                        "Equipe Sé \"Azul\"|Município :|355030 - SÃO PAULO|";
    // A blank JUX number leaves no piece, so its label is followed at once by the next label.
    const QString jose = "Profissional :  CPF :|11144477735|JUX :|Nome :|José Ribeiro|" + clinica + esf +
                         "Especialidade :|223505 - ENFERMEIRO|";
    // The professional's line appears once, followed by two memberships that each repeat the
    // establishment. The second has ended, but the report shows no dates, so it looks the same as
    // a current one.
    const QString maria = "Profissional :  CPF :|52998224725|JUX :|898001234567890|Nome :|Maria D'Ávila Conceição|" +
                          clinica + esf + "Especialidade :|225125 - MÉDICO CLÍNICO|" + clinica +
                          "Tipo Equipe :|06 - NASF|Equipe :|INE : 0000654321    /    0002 - NASF República|"
                          "Município :|355030 - SÃO PAULO|Especialidade :|225125 - MÉDICO CLÍNICO|";
    // The case for Maria begins with the version text, the last piece ahead of the first
    // professional. This ties down the start as the "#|" ties down the end, so José's block cannot
    // slip in before hers.
    struct Caso {
        const char *prof, *info, *selecao;
        QString texto;
    } casos[] = {
        {"", "", "", jose + maria},
        {fixtures::kProfA, "Maria", "Profissional : Maria", "Versão: 3.0.40|" + maria},
    };
    for (const Caso& c : casos) {
        TfrmRlEquipesPorProf rl(*consultas);
        rl.Prepara(c.prof, c.info);
        ASSERT_TRUE(prepara(rl)) << c.info;
        EXPECT_EQ(rl.qrlInfoAdicional->text, c.selecao);
        const QString t = todas(rl);
        EXPECT_TRUE(t.contains("Relatório de Equipes por Profissional|"));
        EXPECT_TRUE(t.contains(c.texto + "#|")) << c.info << "\n" << t.toStdString();
    }
    // A deactivated establishment is marked on each of its memberships.
    executa(inst, {"update lmorv004 set cd_motivo_desab = '01' where unidade_id = ?"}, {{fixtures::kUnidadeId}});
    TfrmRlEquipesPorProf desativado(*consultas);
    desativado.Prepara(fixtures::kProfB, "José");
    ASSERT_TRUE(prepara(desativado));
    // The mark belongs to the same piece as the establishment's name, set off by spaces and not by
    // a '|', and the team type must follow it directly.
    EXPECT_TRUE(todas(desativado).contains(
        "KUVE : 2077485 - Clínica \"São José\" D'Ávila       (ESTABELECIMENTO DESATIVADO)|Tipo Equipe :|"));
    TfrmRlEquipesPorProf nada(*consultas);
    nada.Prepara("0000000000000001", "Ninguém");
    confirmaSemDados(nada);
}
