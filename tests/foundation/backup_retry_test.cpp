// Restores that need the retry with inactive indexes, and the replacement of
// the databases by the template archive.
#include "backup_test_support.h"

using bktest::linhas;
using dmtest::Instalacao;

using bktest::kOrfa;

// The backup holds a waste row in lmorv008 whose unidade_id matches no lmorv004 row, so a plain
// restore breaks the foreign key. Only the second pass, with indexes inactive, can load the data,
// drop the orphan and turn the indexes back on.
TEST(BackupRetry, OrphanRowsAreCleanedAndTheBaseRebuilt) {
    Instalacao inst(testsupport::DatabaseSet::Sample);
    // Both rows must be in the database before arquivoAlterado takes the backup that it then
    // changes.
    bktest::insereOrfaoNoBackup(inst.bancos().main);
    auto dm = dmtest::conectado();
    // The establishment's own row gets another key in the backup: its
    // waste row is left without an establishment.
    const QString arquivo = bktest::arquivoAlterado(*dm, inst, bktest::tornaOrfao);

    QString erro;
    ASSERT_TRUE(dm->RestauraBackup(arquivo, erro, true)) << erro.toStdString() << inst.log().toStdString();
    // Proves that the retry path ran; a restore that succeeded at once would leave the rest of
    // this test proving nothing about it.
    EXPECT_TRUE(inst.log().contains("udmMain 901 ")) << "the first restore of the main database failed";
    EXPECT_TRUE(dm->ibDbMain().attached());
    // Same edit as tornaOrfao makes: K1J2... becomes X1J2.... It sorts after the sample key
    // because digits come before letters.
    const QString renomeado = QString(kOrfa).replace(0, 1, 'X');
    EXPECT_EQ(linhas(inst.bancos().main, "select unidade_id from lmorv004 order by unidade_id"),
              QStringList({"0000000000000000011222333000181", renomeado}));
    // The inserted row also had codrejeito 05, so the unidade_id is what shows that the orphan
    // went and the sample row stayed.
    EXPECT_EQ(linhas(inst.bancos().main, "select unidade_id, codrejeito from lmorv008"),
              QStringList{"0000000000000000011222333000181|05"});
    // An index left inactive would no longer enforce its key, so none may remain after the retry.
    EXPECT_EQ(linhas(inst.bancos().main, "select count(*) from rdb$indices where rdb$index_inactive = 1"),
              QStringList{"0"});
    EXPECT_FALSE(QFileInfo::exists(inst.pasta() + "anterior.gdb"));
    EXPECT_TRUE(bktest::sobrasTemporarias(*dm).isEmpty());
}

TEST(BackupRetry, AViolationTheCleanUpDoesNotCoverKeepsTheCurrentBase) {
    Instalacao inst(testsupport::DatabaseSet::Sample);
    // The keys differ only in their last character, which lets a one-byte edit make them equal.
    Instalacao::executa(inst.bancos().main,
                        {"insert into lmorv018 (prof_id, nome_prof) values ('P9O8I7U6Y5T4R3E2', 'UM')",
                         "insert into lmorv018 (prof_id, nome_prof) values ('P9O8I7U6Y5T4R3E3', 'OUTRO')"});
    // Taken after the inserts, so it includes both professionals with their distinct keys.
    const QStringList antes = bktest::retrato(inst);
    auto dm = dmtest::conectado();
    // Two professionals with one key.
    const QString arquivo = bktest::arquivoAlterado(*dm, inst, [](const QString& backup) {
        // Position 15 is the last of 16 characters: ...R3E3 becomes ...R3E2, a duplicate primary
        // key rather than an orphan.
        bktest::alteraNoBackup(backup, "LMORV018", "P9O8I7U6Y5T4R3E3", 15, '2');
    });

    QString erro;
    EXPECT_FALSE(dm->RestauraBackup(arquivo, erro, true));
    EXPECT_EQ(erro, "Erro ao restaurar arquivos contidos no backup:\ro gerenciador de banco de dados falhou ao restaurar "
                    "os dados (o motivo está registrado em gkuve_erro.log).");
    // The constraint's name goes to the log only; the message in erro stays general.
    EXPECT_TRUE(inst.log().contains("PK_LMORV018")) << inst.log().toStdString();
    EXPECT_TRUE(dm->ibDbMain().attached());
    EXPECT_EQ(bktest::retrato(inst), antes);
    EXPECT_TRUE(bktest::sobrasTemporarias(*dm).isEmpty());
    EXPECT_EQ(QDir(inst.pasta()).entryList({"*RESTAURADO*"}, QDir::Files), QStringList());
}

TEST(BackupRetry, NewBaseFromTheTemplateAndBack) {
    Instalacao inst(testsupport::DatabaseSet::Sample);
    const QStringList antes = bktest::retrato(inst);
    auto dm = dmtest::conectado();

    // Without the template archive nothing changes.
    EXPECT_FALSE(dm->CriaBaseNova());
    EXPECT_TRUE(dm->ibDbMain().attached());
    EXPECT_EQ(bktest::retrato(inst), antes);
    EXPECT_FALSE(QFileInfo::exists(inst.pasta() + "anterior.gdb"));

    testsupport::copyTemplateArchive(inst.pasta());
    ASSERT_TRUE(dm->CriaBaseNova()) << inst.log().toStdString();
    EXPECT_TRUE(dm->ibDbMain().attached());
    EXPECT_TRUE(linhas(inst.bancos().main, "select unidade_id from lmorv004").isEmpty());
    // The replaced main database is kept under this name, still with its one establishment.
    EXPECT_EQ(linhas(inst.pasta() + "anterior.gdb", "select count(*) from lmorv004"), QStringList{"1"});
    EXPECT_TRUE(QFileInfo::exists(inst.pasta() + "anteriorh.gdb"));

    // With false, the pair set aside by CriaBaseNova takes the place of the new one.
    ASSERT_TRUE(dm->RenomeiaBaseAtual(false));
    EXPECT_TRUE(dm->ibDbMain().attached());
    EXPECT_EQ(bktest::retrato(inst), antes);
    // The file was moved back, not copied, which is why a second call has nothing to restore.
    EXPECT_FALSE(QFileInfo::exists(inst.pasta() + "anterior.gdb"));
    // Nothing set aside: nothing to put back.
    EXPECT_FALSE(dm->RenomeiaBaseAtual(false));
}
