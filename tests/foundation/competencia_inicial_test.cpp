// The first competence of a register: the databases of a new installation
// hold none, and the start of the program opens the month before today,
// once, whoever starts first.
#include "dm_main_fixture.h"

#include "foundation/date_functions.h"
#include "platform/db/query.h"

#include <QDate>
#include <QThread>

#include <thread>

using dmtest::Instalacao;

namespace {

QStringList competencias(const Instalacao& inst)
{
    return Instalacao::consulta(inst.bancos().main,
                                "select competencia || '|' || trim(iif(dt_geracao is null, 'aberta', 'fechada')) || '|' ||"
                                " coalesce(usuario, '') from kuvehist order by competencia");
}

}  // namespace

TEST(CompetenciaInicial, aNewInstallationStartedOnceHasTheMonthBefore)
{
    Instalacao inst;  // the template databases, as installed
    ASSERT_EQ(competencias(inst), QStringList{});
    auto dm = dmtest::conectado();
    EXPECT_EQ(competencias(inst), QStringList{CompetenciaAnterior(QDate::currentDate()) + "|aberta|"});
    // The next start finds it and adds none.
    dm.reset();
    dm = dmtest::conectado();
    EXPECT_EQ(competencias(inst).size(), 1);

    // Started in January: December of the year before.
    Instalacao::executa(inst.bancos().main, {"delete from kuvehist"});
    EXPECT_TRUE(dm->AbreCompetenciaInicial(QDate(2027, 1, 15)));
    EXPECT_EQ(competencias(inst), QStringList{"202612|aberta|"});
    EXPECT_EQ(inst.log(), "");
}

TEST(CompetenciaInicial, aRegisterWithCompetencesAnOlderDatabaseAndTheLibraryAreLeftAlone)
{
    const struct {
        const char* nome;
        QStringList preparo;
        bool biblioteca;
        QStringList depois;
    } casos[] = {
        {"competences there", {"insert into kuvehist (competencia, dt_geracao, usuario) values ('201407', "
                               "'2014-08-01 10:00:00', 'MORV')",
                               "insert into kuvehist (competencia) values ('201408')"},
         false, {"201407|fechada|MORV", "201408|aberta|"}},
        // The upgrade gives it its competence when it brings it to this version.
        {"a database of an earlier version", {"update cmorv000 set versao = '2.9.90'"}, false, {}},
        // The consistency library opens the databases of a running program.
        {"the consistency library's modules", {}, true, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Instalacao inst;
        Instalacao::executa(inst.bancos().main, c.preparo);
        TdmMain dm;
        dm.SetaModuloBiblioteca(c.biblioteca);
        ASSERT_TRUE(dm.DataModuleCreate()) << inst.log().toStdString();
        EXPECT_EQ(competencias(inst), c.depois);
        EXPECT_EQ(inst.log(), "");
    }
}

// Two workstations of a new installation starting at once: the other one is
// writing the first competence (its transaction open, the version row
// locked) when this one starts. This start waits for it, fails nothing and
// adds no second row.
TEST(CompetenciaInicial, twoWorkstationsStartingAtOnceWriteOneCompetence)
{
    Instalacao inst;
    const QString competencia = CompetenciaAnterior(QDate::currentDate());
    db::Database outra;
    db::ConnectParams p;
    p.database = inst.bancos().main;
    outra.attach(p);
    db::Transaction t(outra, db::TransactionOptions::fromParams({"read_committed", "rec_version", "nowait"}));
    t.start();
    db::Query::exec(t, "insert into kuvehist (competencia, dt_geracao, usuario) values (?, null, null)", {competencia});
    db::Query::scalar(t, "select versao from cmorv000 with lock");

    std::unique_ptr<TdmMain> dm;
    std::thread inicio([&dm]() { dm = dmtest::conectado("0000BBBB"); });
    QThread::msleep(300);
    t.commit();
    inicio.join();
    ASSERT_TRUE(dm && dm->ibDbMain().attached());
    EXPECT_EQ(competencias(inst), QStringList{competencia + "|aberta|"});
    EXPECT_EQ(inst.log(), "");
}
