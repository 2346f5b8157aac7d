// The full passes over a base of 50 establishments and 500 professionals:
// what they store per record, the summary they show, cancel after any
// record, a professional without a name in the middle of the walk, and
// warning passes that never move a statusmov. What a restricted pass leaves
// alone: passagens_escopo_test.cpp.
#include "passagens_fixture.h"

#include "consistency/passagens_progresso.h"
#include "consistency/rules/regras_estabelecimento.h"

#include <QLabel>
#include <QProgressBar>

using namespace consiste;
using namespace passagenstest;

namespace {

// The end time is the fixed start plus each case's seconds, so the expected text depends on the
// elapsed time alone and not on the clock. The cases sit on both sides of one hour: at 2407
// seconds there is no hours part, while at exactly 3600 it appears and the zero minutes and
// seconds are still written out.
TEST(TextoDuracao, TrueHoursBeyondThreeDaysMinutesUnderAnHour)
{
    const QDateTime inicio(QDate(2026, 3, 1), QTime(8, 5, 9));
    // Days fold into the hours instead of getting a part of their own: the last case is 4 * 86400
    // + 3 * 3600 + 59 = 356459 seconds, which must read 99 hours, 0 minutes, 59 seconds. The odd
    // spaces at both ends belong to the text, since the comparison is exact.
    struct Caso {
        qint64 segundos;
        QString duracao;
    } const casos[] = {
        {0, " Duração: 0 Minuto(s) 0 Segundo(s) "},
        {40 * 60 + 7, " Duração: 40 Minuto(s) 7 Segundo(s) "},
        {3600, " Duração: 1 Horas(s) 0 Minuto(s) 0 Segundo(s) "},
        {26 * 3600 + 61, " Duração: 26 Horas(s) 1 Minuto(s) 1 Segundo(s) "},
        {4 * 86400 + 3 * 3600 + 59, " Duração: 99 Horas(s) 0 Minuto(s) 59 Segundo(s) "},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TextoDuracao(inicio, inicio.addSecs(c.segundos)), "Início:01/03/2026 08:05:09" + c.duracao)
            << c.segundos;
}

// The base has 50 active establishments plus a disabled one. Exporting one leaves 49 to check,
// while the registered count stays at 50. The seeded 9999 and 9998 rows then show whose old
// findings the pass removed.
TEST_F(Passagens, EstablishmentPassReplacesTheFindingsOfWhatItChecksAndSetsEachStatus)
{
    semeiaCriticas();
    // Mode 0 takes pending establishments only; an exported one is left as
    // it is, its old findings included.
    const QString exportado = fixtures::idEstabPassagem(5);
    executa({"update lmorv004 set statusmov = '3' where unidade_id = ?"}, {{exportado}});
    Contexto& c = conecta();
    Painel painel;
    FiltroPassagem filtro;
    // The pass measures its duration from the start handed to it, so a start 26 hours back
    // exercises the long format without waiting. The run adds its own time, which is why only the
    // hours are compared further down.
    const ResultadoPassagem r =
        ConsisteTodosEstabelecimentos(c, filtro, ha(26 * 3600 + 5), regras::PassagemDaBiblioteca(), &painel);

    EXPECT_EQ(r.fim, FimPassagem::Completa) << r.erro.toStdString() << mensagens.join("\n").toStdString();
    EXPECT_EQ(r.cadastrados, 50);
    EXPECT_EQ(r.aConsistir, 49);
    EXPECT_EQ(r.consistidos, 49);
    EXPECT_EQ(painel.posicao, 49);
    EXPECT_EQ(painel.maximo, 49);
    // The sink's text starts empty, so any content shows that the pass reported a remaining time
    // at least once.
    EXPECT_FALSE(painel.restante.isEmpty());
    ASSERT_EQ(painel.resumo.size(), 7);
    EXPECT_EQ(painel.resumo.mid(0, 5), (QStringList{" Estabelecimentos Cadastrados             50", " ",
                                                      " Estabelecimentos a Consistir             49", "",
                                                      " Estabelecimentos Consistidos             49"}));
    // 26 hours: the start on one line, the duration on the next.
    EXPECT_TRUE(painel.resumo[5].startsWith(" Início:")) << painel.resumo[5].toStdString();
    // 28 is a leading space, the 7 characters of "Início:", 19 of date and time, and a trailing
    // space. That trailing space is the one that separated start and duration before the text was
    // cut in two.
    EXPECT_EQ(painel.resumo[5].size(), 28);
    EXPECT_TRUE(painel.resumo[6].startsWith(" Duração: 26 Horas(s) ")) << painel.resumo[6].toStdString();
    // Dropping the leading space from each of the two lines must give back the result's duration
    // text exactly.
    EXPECT_EQ(r.duracao, painel.resumo[5].mid(1) + painel.resumo[6].mid(1));

    // Old establishment findings are gone but those of the exported and the
    // disabled establishment, which the pass did not check; professional
    // ones stay.
    EXPECT_EQ(consulta("select unidade_id from trmorv02 where ocorrencia = '9999' order by 1"),
              (QStringList{"3550302099999", exportado}));
    EXPECT_EQ(consulta("select count(*) from trmorv02 where ocorrencia = '9998'"), QStringList{"500"});
    // Each checked establishment: "1" with findings of its own, "2" without.
    const QStringList criticadas = comCriticas();
    // The expected status comes from the findings actually stored, so the loop holds whatever the
    // library rules find. comCriticas leaves out MOD_PROF rows because the seeded 9998 rows all
    // sit under one establishment and would make it look as if it had findings of its own.
    for (const QString& id : estabelecimentos()) {
        const QString s = coluna("select statusmov from lmorv004 where unidade_id = ?", {id});
        if (id == exportado) {
            EXPECT_EQ(s, "3");
            EXPECT_EQ(consulta("select ocorrencia from trmorv02 where unidade_id = ?", {id}), QStringList{"9999"});
        } else {
            EXPECT_EQ(s, criticadas.contains(id) ? "1" : "2") << id.toStdString();
        }
    }
    EXPECT_TRUE(mensagens.isEmpty()) << mensagens.join("\n").toStdString();
}

// The sink asks to stop once the gauge shows 10, and by then the tenth establishment must be
// completely stored: its status moved and its old finding removed. The eleventh must show no trace
// of the pass.
TEST_F(Passagens, CancelAfterTheTenthEstablishmentKeepsWhatWasStoredAndWhatWasNotChecked)
{
    semeiaCriticas();
    // A checked establishment ends "1" or "2", so starting them all at "7" makes an untouched one
    // recognisable.
    executa({"update lmorv004 set statusmov = '7'"});
    Contexto& c = conecta();
    Painel painel;
    painel.pararEm = 10;
    const ResultadoPassagem r =
        ConsisteTodosEstabelecimentos(c, FiltroPassagem{}, ha(40 * 60), regras::PassagemDaBiblioteca(), &painel);

    EXPECT_EQ(r.fim, FimPassagem::Cancelada);
    EXPECT_FALSE(r.completa());
    EXPECT_EQ(r.consistidos, 10);
    // 40 minutes: a blank line, then the start and duration on one line.
    EXPECT_EQ(painel.resumo.value(4), " Estabelecimentos Consistidos             10");
    EXPECT_EQ(painel.resumo.value(5), "");
    // Below one hour the start and duration fit on one line, so index 5 is blank and index 6 holds
    // both. In the long form, index 5 holds the start and index 6 the duration.
    EXPECT_TRUE(painel.resumo.value(6).contains(" Duração: 40 Minuto(s) ")) << painel.resumo.value(6).toStdString();

    const QStringList ids = estabelecimentos();
    const QStringList criticadas = comCriticas();
    // The index stands for the position in the walk, because estabelecimentos() sorts by
    // unidade_id as the pass does. Indexes 0 to 9 are therefore the ten that were checked.
    for (int i = 0; i < ids.size(); ++i) {
        const QString s = coluna("select statusmov from lmorv004 where unidade_id = ?", {ids[i]});
        const QStringList velhas =
            consulta("select ocorrencia from trmorv02 where unidade_id = ? and ocorrencia = '9999'", {ids[i]});
        if (i < 10) {
            EXPECT_EQ(s, criticadas.contains(ids[i]) ? "1" : "2") << i;
            EXPECT_TRUE(velhas.isEmpty()) << i;
        } else {
            // Not checked: as it was.
            EXPECT_EQ(s, "7") << i;
            EXPECT_EQ(velhas, QStringList{"9999"}) << i;
        }
    }
}

// A failure in the third record must not undo the two before it. Nor is the failing record counted
// or its status moved, and the walk does not go on to the fourth.
TEST_F(Passagens, ARecordWhoseCheckBreaksEndsThePassAndKeepsWhatWasStored)
{
    executa({"update lmorv004 set statusmov = '7' where coalesce(cd_motivo_desab, '') = ''"});
    // Read before the pass because the rule below captures the list by reference and uses it to
    // recognise the third establishment of the walk.
    const QStringList ids = estabelecimentos();
    const RegrasEstabelecimento biblioteca = regras::PassagemDaBiblioteca();
    // Wraps the library rules and throws for index 2 only. The first two establishments go through
    // the real rules, so what is stored for them is an ordinary result.
    const RegrasEstabelecimento quebraNoTerceiro = [&](Contexto& c, const TEstabelecimento& e, int modo,
                                                       const TEquipe& equipe, TArraytrmorv02& lista) {
        if (e.unidade_id == ids.value(2))
            throw FalhaConsistencia("regra quebrada");
        biblioteca(c, e, modo, equipe, lista);
    };
    Contexto& c = conecta();
    Painel painel;
    const ResultadoPassagem r = ConsisteTodosEstabelecimentos(c, FiltroPassagem{}, ha(1), quebraNoTerceiro, &painel);
    EXPECT_EQ(r.fim, FimPassagem::Falhou);
    EXPECT_EQ(r.consistidos, 2);
    // The sink keeps the last summary it was given, so this also shows that the failure text
    // replaces the counts and is not appended to them.
    EXPECT_EQ(painel.resumo, QStringList{" Problemas Na Consistencia "});
    // Whether the second establishment has findings does not matter here; leaving "7" is enough to
    // prove that its result was kept.
    EXPECT_NE(coluna("select statusmov from lmorv004 where unidade_id = ?", {ids.value(1)}), "7");
    EXPECT_EQ(coluna("select statusmov from lmorv004 where unidade_id = ?", {ids.value(2)}), "7");
    EXPECT_EQ(coluna("select statusmov from lmorv004 where unidade_id = ?", {ids.value(3)}), "7");
}

// Index 250 lies halfway through the 500, so a walk that stopped at the blank name would leave
// many professionals at "7" and their 9998 rows in place.
TEST_F(Passagens, ProfessionalPassGoesOnPastAProfessionalWithoutName)
{
    semeiaCriticas();
    const QString semNome = fixtures::idProfPassagem(250);
    executa({"update lmorv018 set nome_prof = '' where prof_id = ?"}, {{semNome}});
    Contexto& c = conecta();
    Painel painel;
    const ResultadoPassagem r = ConsisteTodosProfissionais(c, FiltroPassagem{}, ha(5), &painel);

    EXPECT_EQ(r.fim, FimPassagem::Completa) << r.erro.toStdString();
    EXPECT_EQ(r.cadastrados, 500);
    EXPECT_EQ(r.aConsistir, 500);
    EXPECT_EQ(r.consistidos, 500);
    ASSERT_EQ(painel.resumo.size(), 7);
    // The blank lines are compared as they are: both are empty strings here, while the
    // establishment summary has a single space in the first one.
    EXPECT_EQ(painel.resumo.mid(0, 6), (QStringList{" Profissionais Cadastrados            500", "",
                                                      " Profissionais a Consistir            500", "",
                                                      " Profissionais Consistidos            500", ""}));
    EXPECT_TRUE(painel.resumo[6].startsWith(" Início:"));
    // Every professional was checked: none is pending, the nameless one and
    // those after him included; old professional findings are replaced.
    EXPECT_EQ(consulta("select count(*) from lmorv018 where statusmov = '7'"), QStringList{"0"});
    // The nameless professional is checked like the others and gets a new status; he is not merely
    // stepped over.
    EXPECT_NE(coluna("select statusmov from lmorv018 where prof_id = ?", {semNome}), "7");
    EXPECT_EQ(consulta("select count(*) from trmorv02 where ocorrencia = '9998'"), QStringList{"0"});
    // Establishment findings are not this pass's.
    EXPECT_EQ(consulta("select count(*) from trmorv02 where ocorrencia = '9999'"),
              consulta("select count(*) from lmorv004"));
}

// The municipality filter narrows which professionals are checked but not the announced total:
// aConsistir stays at 500 although those without a bond in 355030 are left alone.
TEST_F(Passagens, ProfessionalPassOfAMunicipalityCountsTheModeAndChecksOnlyItsOwn)
{
    // One professional is bonded only inside another municipality.
    const QString fora = fixtures::idProfPassagem(0);
    // Any municipality but 355030 will do. The assertion after it guards against an empty lookup
    // table, which would leave the establishment moved to a blank code.
    const QString outro = coluna("select first 1 cod_mun from nmorv005 where cod_mun <> '355030'");
    ASSERT_FALSE(outro.isEmpty());
    executa({"update lmorv004 set codmungest = ? where unidade_id = ?"}, {{outro, fixtures::idEstabPassagem(0)}});
    // Counts the professionals without a bond to an establishment managed by 355030, including any
    // without a bond at all. The pass must leave exactly this many pending.
    const QString foraDoMunicipio =
        coluna("select count(*) from lmorv018 p where not exists (select 1 from lmorv021 v join lmorv004 e "
               "on e.unidade_id = v.unidade_id where v.prof_id = p.prof_id and e.codmungest = '355030')");
    // 497 professionals dealt over 47 copies give 10 each, with 27 copies getting an eleventh.
    // Moving the first copy to another municipality therefore puts at least its 11 outside.
    EXPECT_GE(foraDoMunicipio.toInt(), 11);
    Contexto& c = conecta();
    FiltroPassagem filtro;
    filtro.municipios = {"355030"};
    const ResultadoPassagem r = ConsisteTodosProfissionais(c, filtro, ha(5), nullptr);
    EXPECT_EQ(r.fim, FimPassagem::Completa);
    EXPECT_EQ(r.aConsistir, 500);
    EXPECT_EQ(coluna("select statusmov from lmorv018 where prof_id = ?", {fora}), "7");
    EXPECT_EQ(consulta("select count(*) from lmorv018 where statusmov = '7'"),
              QStringList{foraDoMunicipio});
}

// Covers the run that joins both passes: success needs something to check, and an empty selection
// ends as Vazia without a summary.
TEST_F(Passagens, FullConsistencyRunEndsSuccessfulAndAnEmptySelectionIsNoSuccess)
{
    Contexto& c = conecta();
    OpcoesConsistencia opcoes;
    opcoes.regras = regras::PassagemDaBiblioteca();
    FiltroPassagem filtro;
    filtro.modo = 3;
    const ResultadoConsistencia r = PassagemConsistencia(c, filtro, opcoes, nullptr);
    EXPECT_TRUE(r.sucesso);
    EXPECT_FALSE(r.cancelada);
    EXPECT_EQ(r.estabelecimentos.consistidos, 50);
    EXPECT_EQ(r.profissionais.consistidos, 500);
    // The professional part runs last, so its text, measured up to the end, serves for the whole
    // run.
    EXPECT_EQ(r.duracao, r.profissionais.duracao);

    // Nothing pending is left: mode 0 selects nothing and is no success.
    executa({"update lmorv004 set statusmov = '2'", "update lmorv018 set statusmov = '2'",
             "update lmorv037 set statusmov = '2'"});
    filtro.modo = 0;
    Painel painel;
    // Every status was just set to "2", so mode 0 finds nothing pending in either part.
    const ResultadoConsistencia vazia = PassagemConsistencia(c, filtro, opcoes, &painel);
    EXPECT_FALSE(vazia.sucesso);
    EXPECT_EQ(vazia.estabelecimentos.fim, FimPassagem::Vazia);
    EXPECT_TRUE(vazia.estabelecimentos.resumo.isEmpty());

    // Without the establishment rules the part refuses before deleting anything.
    const QString antes = coluna("select count(*) from trmorv02");
    // An empty rule function is passed. The filter still selects nothing, yet the result is Falhou
    // and not Vazia, so the missing rules are noticed before the selection counts.
    const ResultadoPassagem sem = ConsisteTodosEstabelecimentos(c, filtro, ha(1), {}, nullptr);
    EXPECT_EQ(sem.fim, FimPassagem::Falhou);
    EXPECT_EQ(coluna("select count(*) from trmorv02"), antes);
}

// Warnings go to trmorv05, apart from the findings in trmorv02. The test compares every status
// before and after, and trmorv02 must stay empty because nothing was seeded there.
TEST_F(Passagens, WarningPassesStoreWarningsAndNeverMoveAStatus)
{
    const QStringList antes = status("lmorv004", "unidade_id") + status("lmorv018", "prof_id") +
                              status("lmorv021", "unidade_id || prof_id || cod_cbo");
    // This old warning belongs to no establishment, so it goes only if a pass over everything
    // clears the table beyond the rows of the establishments it walks.
    executa({"insert into trmorv05 (unidade_id, nome_mod, campo, status, ocorrencia, identifica, unidade_no) "
             "values ('', 'MOD_BAS', 'velho', '1', '9999', 'velho', '')"});
    Contexto& c = conecta();
    Painel painel;
    const ResultadoAdvertencia r = PassagemAdvertencia(c, FiltroPassagem{}, &painel);

    EXPECT_TRUE(r.sucesso) << r.estabelecimentos.erro.toStdString() << r.profissionais.erro.toStdString();
    EXPECT_TRUE(r.marcaGravada);
    EXPECT_EQ(r.estabelecimentos.consistidos, 50);
    EXPECT_EQ(r.estabelecimentos.resumo, (QStringList{" Estabelecimentos a Verificar             50", " ",
                                                       " Estabelecimentos Verificados             50"}));
    EXPECT_EQ(r.profissionais.resumo, (QStringList{" Profissionais  Cadastrados            500", " ",
                                                    " Profissionais  Advertidos            500"}));
    EXPECT_EQ(consulta("select count(*) from trmorv05 where ocorrencia = '9999'"), QStringList{"0"});
    EXPECT_NE(consulta("select count(*) from trmorv05"), QStringList{"0"});
    EXPECT_EQ(status("lmorv004", "unidade_id") + status("lmorv018", "prof_id") +
                  status("lmorv021", "unidade_id || prof_id || cod_cbo"),
              antes);
    EXPECT_TRUE(consulta("select count(*) from trmorv02") == QStringList{"0"});

    // One establishment: it alone, and the professionals bonded to it.
    FiltroPassagem um;
    // Index 3 is one of the copies with an eleventh professional: 497 = 47 * 10 + 27.
    um.estabelecimentos = {fixtures::idEstabPassagem(3)};
    const ResultadoAdvertencia r1 = PassagemAdvertencia(c, um, nullptr);
    EXPECT_TRUE(r1.sucesso);
    EXPECT_FALSE(r1.marcaGravada);  // the marker exists already
    EXPECT_EQ(r1.estabelecimentos.aConsistir, 1);
    EXPECT_EQ(r1.profissionais.aConsistir, 11);  // 497 added professionals bonded in turn to 47 copies

    // A disabled establishment selects nothing: no success, and no warning
    // is touched.
    const QStringList avisos = consulta("select unidade_id || ocorrencia || identifica from trmorv05 order by 1");
    // The rows' contents are compared, not just their number, so replacing warnings with others
    // would also be noticed.
    FiltroPassagem desativado;
    desativado.estabelecimentos = {"3550302099999"};
    const ResultadoPassagem r2 = AdverteEstabelecimentos(c, desativado, nullptr);
    EXPECT_EQ(r2.fim, FimPassagem::Vazia);
    EXPECT_EQ(consulta("select unidade_id || ocorrencia || identifica from trmorv05 order by 1"), avisos);
}

}  // namespace

namespace {

// The calls on the bar depend on one another: an estimate needs progress seen by an earlier call,
// so the steps 0, 1 and 5 must stay in this order.
TEST(TempoRestanteControle, AProgressBarGivesItsEstimateAnyOtherControlNone)
{
    // Qt requires an application object before any widget is built, so this comes ahead of the bar
    // and the label.
    consisttest::garanteAplicacao();
    QProgressBar barra;
    barra.setRange(0, 10);
    barra.setValue(0);
    EXPECT_EQ(TempoRestanteControle(&barra), "Tempo Restante Indefinido");  // first call of a job
    barra.setValue(1);
    EXPECT_EQ(TempoRestanteControle(&barra), "Tempo Restante Indefinido");  // nothing measured yet
    barra.setValue(5);
    // The number of seconds depends on how fast the test runs; only the wording after it is fixed.
    EXPECT_TRUE(TempoRestanteControle(&barra).endsWith(" Segundo(s) Restante(s)"));
    QLabel outro;
    EXPECT_EQ(TempoRestanteControle(&outro), "Tempo Restante Indefinido");
    EXPECT_EQ(TempoRestanteControle(nullptr), "Tempo Restante Indefinido");
}

}  // namespace
