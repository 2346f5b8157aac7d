// The whole upgrade on installations of earlier versions: every generation
// of the work-file layout upgrades to the current version with every row
// accounted for, and a failure at the export, the reload or the key
// creation leaves the old databases in place.
#include "instalacao_antiga.h"

#include "foundation/dm_consultas.h"
#include "foundation/substituicao_bancos.h"

#include <QFile>
#include <QFileInfo>

using dmtest::Instalacao;

namespace {

// An old installation of version index `indice` with the upgrade ready.
struct Antiga {
    explicit Antiga(int indice) : inst(testsupport::DatabaseSet::Sample)
    {
        testsupport::copyTemplateArchive(inst.pasta());
        // Rows of tables the edition's own forms do not fill, with
        // references the template's national tables lack.
        testsupport::execOnFile(
            inst.bancos().main,
            {"insert into lmorv073 (unidade_id, co_cpf, no_representante) values ('0000000000000000011222333000181', '1', 'REPRESENTANTE')",
             "insert into lmorv035 (no_tabela, comp_chv1, dt_excl, statusmov) values ('LMORV021', 'X', '2014-08-01', '1')",
             "insert into lmorv035 (no_tabela, comp_chv1, dt_excl, statusmov) values ('LMORV021', 'Y', null, '1')"});
        // The history database's own rows: the journal of deleted keys the
        // next export still has to send, and versions of earlier competences.
        testsupport::execOnFile(
            inst.bancos().history,
            {"insert into lmorv042 (no_tabela, comp_chv1, comp_chv2, comp_chv3, comp_chv4, comp_chv5, comp_chv6, comp_chv7) "
             "values ('LMORV004', '3550302999999', '', '', '', '', '', '')",
             "insert into lmorv042 (no_tabela, comp_chv1, comp_chv2, comp_chv3, comp_chv4, comp_chv5, comp_chv6, comp_chv7) "
             "values ('LMORV021', '3550302999999', 'P9', '223293', '1', '010101', '', '')",
             "insert into lmorv042 (no_tabela, comp_chv1, comp_chv2, comp_chv3, comp_chv4, comp_chv5, comp_chv6, comp_chv7) "
             "values ('LMORV018', 'P9', '', '', '', '', '', '')",
             "insert into lmorv004 (unidade_id, r_social, data_atu, cmpt_ini, cmpt_fim, dt_hist) "
             "values ('3550302999999', 'ANTIGA', '2013-05-02', '201301', '201312', '2014-01-05')",
             "insert into lmorv004 (unidade_id, r_social, data_atu, cmpt_ini, cmpt_fim, dt_hist) "
             "values ('3550302999999', 'NOVA', '2014-02-03', '201401', '999912', '2014-02-03')",
             "insert into lmorv018 (prof_id, nome_prof, cmpt_ini, cmpt_fim, dt_hist) "
             "values ('P9', 'PROFISSIONAL', '201301', '999912', '2014-01-05')",
             "insert into lmorv021 (unidade_id, prof_id, cod_cbo, ind_vinc, tp_puv_nao_puv, cmpt_ini, cmpt_fim, dt_hist) "
             "values ('3550302999999', 'P9', '223293', '010101', '1', '201301', '201312', '2014-01-05')"});
        antiga::envelhece(inst.bancos().main, indice);
        antiga::envelhece(inst.bancos().history, indice, schema::DatabaseId::History);
        m = std::make_unique<antiga::Modulos>();
    }
    Instalacao inst;
    std::unique_ptr<antiga::Modulos> m;
};

class GeracaoAntiga : public ::testing::TestWithParam<int> {};

TEST_P(GeracaoAntiga, upgradesWithEveryRowAccountedFor)
{
    const int indice = GetParam();
    Antiga a(indice);
    const QString banco = a.inst.bancos().main;
    QMap<QString, QStringList> antes;
    for (const QString& t : schema::upgradeExportTables(schema::DatabaseId::Main))
        antes[t] = antiga::linhas(banco, t, indice);
    const QString historico = a.inst.bancos().history;
    QMap<QString, QStringList> antesHistorico;
    for (const QString& t : schema::upgradeExportTables(schema::DatabaseId::History))
        antesHistorico[t] = antiga::linhasHistorico(historico, t, indice);
    ASSERT_EQ(antesHistorico["LMORV042"].size(), 3);

    ASSERT_TRUE(a.m->atualizacao->IdentificaVersao(atualizacao::VersaoDoIndice(indice)));
    EXPECT_EQ(a.m->atualizacao->IndiceVersaoAnterior(), indice);
    ASSERT_TRUE(a.m->atualizacao->AtualizaBase(nullptr, false)) << a.inst.log().toStdString();
    a.m->dm->DesconectaBd();

    EXPECT_FALSE(QFileInfo::exists(a.inst.pasta() + "anterior.gdb"));
    EXPECT_FALSE(QFileInfo::exists(a.inst.pasta() + "anteriorh.gdb"));
    for (const QString& t : schema::upgradeExportTables(schema::DatabaseId::Main)) {
        const QStringList depois = antiga::linhas(banco, t);
        QStringList esperado = antes[t];
        if (esperado == QStringList{"<sem tabela>"})
            esperado.clear();  // the old version had no such table
        if (t == "INFOGESTAO" || t == "INFOEXPORT")
            esperado.clear();  // rebuilt by the program, never reloaded
        if (t == "LMORV035")
            esperado = QStringList{"1"};  // of two, the exclusion without a date is dropped
        EXPECT_EQ(depois, esperado) << t.toStdString();
    }
    // The history database came over whole, though this edition never
    // closes a competence: its journal and its versions, row for row.
    for (const QString& t : schema::upgradeExportTables(schema::DatabaseId::History))
        EXPECT_EQ(antiga::linhasHistorico(historico, t, indice), antesHistorico[t]) << "historico " << t.toStdString();
    // The template's banks stay beside the old ones; the national rows the
    // register refers to came over, so the foreign keys hold.
    EXPECT_EQ(testsupport::selectOnFile(banco, "select count(*) from rdb$relation_constraints "
                                               "where rdb$constraint_type = 'FOREIGN KEY'")
                  .value(0)
                  .value(0)
                  .toInt(),
              int(schema::foreignKeys().size()));
}

std::string nomeGeracao(const ::testing::TestParamInfo<int>& info)
{
    return "indice" + std::to_string(info.param);
}

INSTANTIATE_TEST_SUITE_P(Geracoes, GeracaoAntiga, ::testing::ValuesIn(antiga::indicesGeracao()),
                         nomeGeracao);

// Each failure leaves the old databases where they were, with their old
// version, and no kept copy behind.
TEST(FalhaAtualizacao, leavesTheOldDatabasesInPlace)
{
    for (const QString etapa : {"exportacao", "carga", "carga historico", "chaves"}) {
        SCOPED_TRACE(etapa.toStdString());
        Antiga a(62);
        a.m->atualizacao->SetaFalhaInjetada([&](const QString& e) { return e == etapa; });
        ASSERT_TRUE(a.m->atualizacao->IdentificaVersao("2.6.40"));
        EXPECT_FALSE(a.m->atualizacao->AtualizaBase(nullptr, false));
        QString versao;
        TdmConsultas consultas(*a.m->dm);
        EXPECT_TRUE(consultas.LeVersaoBase(versao));
        EXPECT_EQ(versao, "2.6.40");
        a.m->dm->DesconectaBd();
        EXPECT_FALSE(QFileInfo::exists(a.inst.pasta() + "anterior.gdb"));
        // The old layout: the column added at index 63 is still missing.
        EXPECT_THROW(testsupport::selectOnFile(a.inst.bancos().main, "select nu_latitude from lmorv004"), db::DbError);
        // The old history database is back too, journal and all.
        EXPECT_FALSE(QFileInfo::exists(a.inst.pasta() + "anteriorh.gdb"));
        EXPECT_EQ(antiga::linhasHistorico(a.inst.bancos().history, "LMORV042", 62).size(), 3);
        EXPECT_THROW(testsupport::selectOnFile(a.inst.bancos().history, "select nu_latitude from lmorv004"),
                     db::DbError);
    }
}

// The caller's work runs on the new databases, of this version, with the
// old ones still kept and the run not concluded; its failure fails the
// upgrade and puts the old databases back.
TEST(FalhaAtualizacao, theCallersWorkRunsBeforeTheConclusionAndItsFailureUndoesTheRun)
{
    for (const bool sucesso : {true, false}) {
        SCOPED_TRACE(sucesso ? "sucesso" : "falha");
        Antiga a(62);
        ASSERT_TRUE(a.m->atualizacao->IdentificaVersao("2.6.40"));
        const QString pasta = a.inst.pasta();
        QStringList visto;
        const bool ok = a.m->atualizacao->AtualizaBase(nullptr, false, [&] {
            QString versao;
            TdmConsultas consultas(*a.m->dm);
            consultas.LeVersaoBase(versao);
            visto << versao << QString::number(QFileInfo::exists(pasta + "anterior.gdb"))
                  << QString::number(substituicao::existe(pasta))
                  << QString::number(substituicao::interpreta([&] {
                                         QFile f(pasta + substituicao::kArquivoMarca);
                                         f.open(QIODevice::ReadOnly);
                                         return f.readAll();
                                     }())
                                         .concluida);
            return sucesso;
        });
        EXPECT_EQ(ok, sucesso) << a.inst.log().toStdString();
        EXPECT_EQ(visto, (QStringList{"3.0.40", "1", "1", "0"}));
        QString versao;
        TdmConsultas consultas(*a.m->dm);
        EXPECT_TRUE(consultas.LeVersaoBase(versao));
        EXPECT_EQ(versao, sucesso ? "3.0.40" : "2.6.40");
        a.m->dm->DesconectaBd();
        EXPECT_FALSE(QFileInfo::exists(pasta + "anterior.gdb"));
        EXPECT_FALSE(QFileInfo::exists(pasta + "anteriorh.gdb"));
        EXPECT_FALSE(substituicao::existe(pasta));
    }
}

// A version identified wrongly makes the export select columns the old
// database lacks: logged, nothing replaced.
TEST(FalhaAtualizacao, exportOfAColumnTheOldDatabaseLacks)
{
    Antiga a(62);
    ASSERT_TRUE(a.m->atualizacao->IdentificaVersao("3.0.30"));
    EXPECT_FALSE(a.m->atualizacao->AtualizaBase(nullptr, false));
    EXPECT_TRUE(a.inst.log().contains("uAtualizaBases 3203  ")) << a.inst.log().toStdString();
    EXPECT_TRUE(a.inst.log().contains("LMORV004.KUVE"));
    a.m->dm->DesconectaBd();
    EXPECT_EQ(testsupport::selectOnFile(a.inst.bancos().main, "select versao from cmorv000").value(0).value(0),
              "2.6.40");
}

// A reload refused by the new database (a text longer than its column):
// logged with the cleaned file and the statement, the old files come back.
TEST(FalhaAtualizacao, reloadRefusedByTheNewDatabase)
{
    Antiga a(112);
    testsupport::execOnFile(a.inst.bancos().main, {"alter table lmorv023 alter descricao type varchar(300)"});
    testsupport::execOnFile(a.inst.bancos().main,
                            {"insert into lmorv023 (cod_banco, descricao) values ('999', '" + QString(300, 'X') + "')"});
    ASSERT_TRUE(a.m->atualizacao->IdentificaVersao("3.0.40"));
    EXPECT_FALSE(a.m->atualizacao->AtualizaBase(nullptr, false));
    EXPECT_TRUE(a.inst.log().contains("uAtualizaBases 5442  "));
    EXPECT_TRUE(a.inst.log().contains("LMORV023.TMP"));
    a.m->dm->DesconectaBd();
    EXPECT_EQ(testsupport::selectOnFile(a.inst.bancos().main, "select count(*) from lmorv023 where cod_banco = '999'")
                  .value(0)
                  .value(0),
              "1");
    EXPECT_FALSE(QFileInfo::exists(a.inst.pasta() + "anterior.gdb"));
}

TEST(VersaoAnterior, indexOfEachVersionText)
{
    TdmMain dm;
    TdmConsultas consultas(dm);
    TdmHistorico historico(dm);
    TAtualizaBases atualizacao(dm, consultas, historico);
    const struct {
        const char* versao;
        int indice;
    } casos[] = {{"2.1.11", 1}, {"2.8.60", 80}, {"2.8.70", 90}, {"2.8.80", 91}, {"3.0.30", 111}, {"3.0.40", 112},
                 {"2.8.61", -1}, {"2.9.9", -1},  {"", -1},       {" 2.9.90", -1}};
    for (const auto& c : casos) {
        EXPECT_EQ(atualizacao.IdentificaVersao(c.versao), c.indice != -1) << c.versao;
        EXPECT_EQ(atualizacao.IndiceVersaoAnterior(), c.indice) << c.versao;
    }
    EXPECT_EQ(atualizacao::VersoesConhecidas().size(), 103);
}

TEST(VersaoAnterior, backupArchiveGoesBesideAFolderNamedKuve)
{
    const QDateTime momento(QDate(2014, 8, 22), QTime(9, 5));
    EXPECT_EQ(TAtualizaBases::ArquivoBackup("/opt/Programas/KUVE/", true, "2.9.90", momento),
              "/opt/Programas/GKUVE_SIMP_2208201409052990.zip");
    EXPECT_EQ(TAtualizaBases::ArquivoBackup("/opt/programas/kuve", false, "2.9.90", momento),
              "/opt/programas/GKUVE_2208201409052990.zip");
    EXPECT_EQ(TAtualizaBases::ArquivoBackup("/opt/KUVE2/", true, "3.0.30", momento),
              "/opt/KUVE2/GKUVE_SIMP_2208201409053030.zip");
}

}  // namespace
