// The competence close over a small register: two closes in a row, and a
// failure in the middle that brings the backup back.
#include "foundation/dm_main_fixture.h"
#include "history/dm_historico.h"
#include "movement/dm_mov.h"

using dmtest::Instalacao;

namespace {

// A register of three establishments: U1 and U2 validated, U3 not.
void carregaRegistro(const Instalacao& inst)
{
    Instalacao::executa(
        inst.bancos().main,
        {"delete from kuvehist", "delete from lmorv024", "delete from lmorv023",
         "insert into kuvehist (competencia) values ('202401')",
         "insert into lmorv004 (unidade_id, kuve, r_social, statusmov, dt_validacao) values"
         " ('U1', '1111111', 'UM', '2', '2023-06-01 10:00:00')",
         "insert into lmorv004 (unidade_id, kuve, r_social, statusmov, dt_validacao) values"
         " ('U2', '2222222', 'DOIS', '3', '2023-06-01 10:00:00')",
         "insert into lmorv004 (unidade_id, kuve, r_social, statusmov) values ('U3', '3333333', 'TRES', '2')",
         "insert into lmorv020 (unidade_id, cod_equip, qtde_exist) values ('U1', 'A', 1)",
         "insert into lmorv020 (unidade_id, cod_equip, qtde_exist) values ('U1', 'B', 2)",
         "insert into lmorv020 (unidade_id, cod_equip, qtde_exist) values ('U2', 'C', 3)",
         "insert into lmorv020 (unidade_id, cod_equip, qtde_exist) values ('U3', 'D', 4)",
         "insert into lmorv023 (cod_banco, descricao) values ('001', 'BANCO UM')",
         "insert into lmorv023 (cod_banco, descricao) values ('002', 'BANCO DOIS')"});
    // A mobile unit deleted before the first close: its open version and
    // the journal row that names it (the date key as the journal holds it).
    Instalacao::executa(inst.bancos().history,
                        {"insert into lmorv081 (unidade_id, data_ativ, cmpt_ini, cmpt_fim, dt_hist)"
                         " values ('U9', '2020-05-01', '202301', '999912', '2023-01-31')",
                         "insert into lmorv042 (no_tabela, comp_chv1, comp_chv2) values ('lmorv081', 'U9', '01/05/2020')"});
}

QStringList versoesDe(const Instalacao& inst, const QString& tabela, const QString& chave)
{
    return Instalacao::consulta(inst.bancos().history,
                                QStringLiteral("select %1 || '|' || cmpt_ini || '|' || cmpt_fim || '|' ||"
                                               " coalesce(status, '-') from %2 order by %1, cmpt_ini")
                                    .arg(chave, tabela));
}

QStringList kuvehist(const Instalacao& inst)
{
    return Instalacao::consulta(inst.bancos().main,
                                "select competencia || '|' || iif(dt_geracao is null, 'aberta', 'fechada')"
                                " from kuvehist order by competencia");
}

bool fecha(TdmMain& dm, const QString& c, const QString& r)
{
    TdmHistorico historico(dm);
    TdmMov mov(dm, historico);
    dm.SetaCompetencia(c);
    dm.SetaDataReferencia(r);
    return mov.FechaCompetencia(nullptr, nullptr);
}

}  // namespace

TEST(FechaCompetencia, TwoClosesKeepTheVersionsInStep)
{
    Instalacao inst;
    carregaRegistro(inst);
    auto dm = dmtest::conectado();

    ASSERT_TRUE(fecha(*dm, "202401", "202312")) << inst.log().toStdString();
    EXPECT_FALSE(dm->ModoHistorico());
    // Validated establishments and whole tables get open versions; U3 none.
    EXPECT_EQ(versoesDe(inst, "lmorv004", "unidade_id"), (QStringList{"U1|202401|999912|1", "U2|202401|999912|1"}));
    EXPECT_EQ(versoesDe(inst, "lmorv020", "unidade_id || cod_equip || qtde_exist"),
              (QStringList{"U1A1|202401|999912|1", "U1B2|202401|999912|1", "U2C3|202401|999912|1"}));
    EXPECT_EQ(versoesDe(inst, "lmorv023", "cod_banco || descricao"),
              (QStringList{"001BANCO UM|202401|999912|1", "002BANCO DOIS|202401|999912|1"}));
    // The journalled mobile unit is ended with the closing competence, found
    // by its activation date; the journal is empty.
    EXPECT_EQ(versoesDe(inst, "lmorv081", "unidade_id"), QStringList{"U9|202301|202401|-"});
    EXPECT_EQ(Instalacao::consulta(inst.bancos().history, "select count(*) from lmorv042"), QStringList{"0"});
    EXPECT_EQ(kuvehist(inst), (QStringList{"202401|fechada", "202402|aberta"}));
    EXPECT_EQ(Instalacao::consulta(inst.bancos().history, "select distinct dt_hist from lmorv020"),
              QStringList{QDate::currentDate().toString("yyyy-MM-dd")});
    // The archive of the backup stays in the backup folder.
    EXPECT_TRUE(QFile::exists(inst.pasta() + "GKUVE_Compet_202401.zip"));

    // Before the second close: U1 edited and validated again, U2 left alone
    // (validated before the first close), a bank renamed.
    Instalacao::executa(inst.bancos().main,
                        {"update lmorv004 set statusmov = '2', dt_validacao = dateadd(1 day to current_timestamp)"
                         " where unidade_id = 'U1'",
                         "update lmorv020 set qtde_exist = 5 where unidade_id = 'U1' and cod_equip = 'A'",
                         "delete from lmorv020 where unidade_id = 'U1' and cod_equip = 'B'",
                         "update lmorv023 set descricao = 'BANCO 1' where cod_banco = '001'"});

    ASSERT_TRUE(fecha(*dm, "202402", "202401")) << inst.log().toStdString();
    // Changed row: ended with the reference and reopened in the closing
    // competence; deleted and unselected rows: ended with the reference.
    EXPECT_EQ(versoesDe(inst, "lmorv020", "unidade_id || cod_equip || qtde_exist"),
              (QStringList{"U1A1|202401|202401|1", "U1A5|202402|999912|1", "U1B2|202401|202401|-",
                           "U2C3|202401|202401|-"}));
    EXPECT_EQ(versoesDe(inst, "lmorv004", "unidade_id"), (QStringList{"U1|202401|999912|1", "U2|202401|202401|-"}));
    // An unchanged bank keeps its version.
    EXPECT_EQ(versoesDe(inst, "lmorv023", "cod_banco || descricao"),
              (QStringList{"001BANCO 1|202402|999912|1", "001BANCO UM|202401|202401|1",
                           "002BANCO DOIS|202401|999912|1"}));
    EXPECT_EQ(kuvehist(inst), (QStringList{"202401|fechada", "202402|fechada", "202403|aberta"}));
    EXPECT_TRUE(QFile::exists(inst.pasta() + "GKUVE_Compet_202402.zip"));
}

TEST(FechaCompetencia, CompetenceIsCheckedBeforeAnything)
{
    Instalacao inst;
    carregaRegistro(inst);
    auto dm = dmtest::conectado();
    for (const char* c : {"", "2024", "202413", "20240A"}) {
        EXPECT_FALSE(fecha(*dm, c, "202312")) << c;
        EXPECT_EQ(kuvehist(inst), QStringList{"202401|aberta"}) << c;
    }
    EXPECT_FALSE(fecha(*dm, "202401", ""));
    // Versions ended with a reference that is not before the closing
    // competence would overlap the ones opened in it.
    for (const char* r : {"202401", "202402"})
        EXPECT_FALSE(fecha(*dm, "202401", r)) << r;
    EXPECT_TRUE(inst.log().contains("a referência \"202401\" não é anterior à competência \"202401\""));
    EXPECT_EQ(kuvehist(inst), QStringList{"202401|aberta"});
    EXPECT_EQ(versoesDe(inst, "lmorv004", "unidade_id"), QStringList{});
    EXPECT_TRUE(QDir(inst.pasta()).entryList({"GKUVE_Compet_*"}).isEmpty());
}

TEST(FechaCompetencia, FailureMidwayRestoresTheBackup)
{
    Instalacao inst;
    carregaRegistro(inst);
    // The history database refuses versions of the banks, a table that
    // comes after the equipment.
    Instalacao::executa(inst.bancos().history,
                        {"create exception e_recusa 'recusado'",
                         "create trigger t_recusa for lmorv023 before insert as begin exception e_recusa; end"});
    const QStringList equipamentos = Instalacao::consulta(inst.bancos().main, "select unidade_id || cod_equip from lmorv020");
    auto dm = dmtest::conectado();

    EXPECT_FALSE(fecha(*dm, "202401", "202312"));
    EXPECT_TRUE(inst.log().contains("uDmMov - AbreCompetencia - 001 - ")) << inst.log().toStdString();
    EXPECT_FALSE(dm->ModoHistorico());
    // The equipment's turn was committed before the failure: the restore
    // took it back, with the journal and KUVEHIST.
    EXPECT_EQ(versoesDe(inst, "lmorv020", "unidade_id"), QStringList{});
    EXPECT_EQ(versoesDe(inst, "lmorv004", "unidade_id"), QStringList{});
    EXPECT_EQ(versoesDe(inst, "lmorv081", "unidade_id"), QStringList{"U9|202301|999912|-"});
    EXPECT_EQ(Instalacao::consulta(inst.bancos().history, "select count(*) from lmorv042"), QStringList{"1"});
    EXPECT_EQ(kuvehist(inst), QStringList{"202401|aberta"});
    EXPECT_EQ(Instalacao::consulta(inst.bancos().main, "select unidade_id || cod_equip from lmorv020"), equipamentos);
    EXPECT_TRUE(dm->ibDbMain().attached());
}

TEST(FechaCompetencia, JournalRowOfAnUnversionedTableFailsTheClose)
{
    Instalacao inst;
    carregaRegistro(inst);
    Instalacao::executa(inst.bancos().history,
                        {"insert into lmorv042 (no_tabela, comp_chv1) values ('MORVGEST', 'GESTOR')"});
    auto dm = dmtest::conectado();

    EXPECT_FALSE(fecha(*dm, "202401", "202312"));
    EXPECT_TRUE(inst.log().contains("uDmMov - ProcessaExclusoesHistorico - 001 - ")) << inst.log().toStdString();
    EXPECT_TRUE(inst.log().contains(" - Tabela : MORVGEST"));
    // Every table's turn ran and was committed, and the restore took it back.
    EXPECT_EQ(versoesDe(inst, "lmorv004", "unidade_id"), QStringList{});
    EXPECT_EQ(Instalacao::consulta(inst.bancos().history, "select count(*) from lmorv042"), QStringList{"2"});
    EXPECT_EQ(kuvehist(inst), QStringList{"202401|aberta"});
}
