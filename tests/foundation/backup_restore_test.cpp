// Backup of the databases into one zip archive and its restore, on the
// embedded engine with copies of the template databases.
#include "backup_test_support.h"

#include "foundation/cipher.h"
#include "support/small_tmpfs.h"

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using bktest::linhas;
using dmtest::Instalacao;

namespace {

// Compared with equality, so the text must match the module's message to the letter, including the
// \r between the sentence and its cause.
const QString kErroVersao = QString::fromUtf8(
    "Erro ao restaurar cópia de segurança.\rSó são aceitas bases das versões \"3.0.40\", \"3.0.30\"");

// The one archive of a folder whose name starts with "BK".
QString arquivoBK(const QString& pasta) {
    // Gives an empty string when the folder holds no match or more than one, so a caller that
    // checks isEmpty() also catches a stray second archive.
    const QStringList bk = QDir(pasta).entryList({"BK*.zip"}, QDir::Files);
    return bk.size() == 1 ? QDir(pasta).filePath(bk.first()) : QString();
}

}  // namespace

// Takes a picture of the rows, backs up, changes both databases, restores and compares with the
// picture, first with the current databases kept aside and then without.
TEST(BackupRestore, BackupThenRestoreGivesTheSameRows) {
    Instalacao inst(testsupport::DatabaseSet::Sample);
    // Gives the history database a row that is known to exist, so the delete made after the backup
    // has something to remove and the restore something to bring back.
    Instalacao::executa(inst.bancos().history,
                        {"insert into lmorv042 (no_tabela, comp_chv1) values ('LMORV004', 'REGISTRO DO HISTORICO')"});
    const QStringList antes = bktest::retrato(inst);
    auto dm = dmtest::conectado();

    ASSERT_TRUE(dm->Backup(""));
    const QString arquivo = arquivoBK(inst.pasta());  // no backup folder set: the program's folder
    ASSERT_FALSE(arquivo.isEmpty());
    // The pattern is anchored at the slash and at the end: BK, exactly twelve digits and .zip. A
    // name with a suffix such as _2 before the extension would not match.
    EXPECT_TRUE(QRegularExpression("/BK[0-9]{12}\\.zip$").match(arquivo).hasMatch()) << arquivo.toStdString();
    EXPECT_EQ(archive::listZip(arquivo).files, QStringList({"KUVE.GBK", "KUVEH.GBK"}));
    EXPECT_TRUE(dm->ibDbMain().attached());
    EXPECT_TRUE(bktest::sobrasTemporarias(*dm).isEmpty());

    // Changes made after the backup, and lock rows the restore clears.
    Instalacao::executa(inst.bancos().main,
                        {"update lmorv004 set r_social = 'ALTERADA DEPOIS'", "delete from lmorv006",
                         "insert into SEMAFOROFUNCOES (cdfuncao, usuario) values (6000300, '0000AAAA')"});
    Instalacao::executa(inst.bancos().history, {"delete from lmorv042"});
    // Guards the test itself: if the changes did not show in the picture, the comparison after the
    // restore would pass without proving that anything came back.
    ASSERT_NE(bktest::retrato(inst), antes);

    bktest::Etapas etapas;
    // Starts with stale text so that the check for an empty string proves that a successful
    // restore clears the caller's message.
    QString erro = "anterior";
    ASSERT_TRUE(dm->RestauraBackup(arquivo, erro, true, &etapas)) << erro.toStdString() << inst.log().toStdString();
    EXPECT_EQ(erro, "");
    // The order matters: the backup is validated before the current databases are set aside. The
    // last two captions are the ones AtualizaTabelasInternas shows when it is called directly, so
    // a change to its steps changes this list too.
    EXPECT_EQ(etapas.captions,
              QStringList({"Descompactando cópia de segurança.", "Restaurando cópia de segurança.",
                           "Validando a cópia de segurança.", "Salvando base atual.", "Abrindo a base restaurada.",
                           "Verificando competência", "Atualizando estabelecimentos para consistência"}));
    EXPECT_TRUE(dm->ibDbMain().attached());
    EXPECT_TRUE(dm->ibDbHistorico().attached());
    EXPECT_EQ(bktest::retrato(inst), antes);
    EXPECT_TRUE(linhas(inst.bancos().main, "select * from semaforofuncoes").isEmpty());
    // The restore was asked to keep the current databases aside, yet once it succeeds neither
    // those copies nor the files with RESTAURADO in their names may remain in the databases'
    // folder.
    EXPECT_FALSE(QFileInfo::exists(inst.pasta() + "anterior.gdb"));
    EXPECT_FALSE(QFileInfo::exists(inst.pasta() + "anteriorh.gdb"));
    EXPECT_EQ(QDir(inst.pasta()).entryList({"*RESTAURADO*"}, QDir::Files), QStringList());
    EXPECT_TRUE(bktest::sobrasTemporarias(*dm).isEmpty());
    EXPECT_EQ(inst.log(), "");

    // Without keeping the current databases aside, the same.
    ASSERT_TRUE(dm->RestauraBackup(arquivo, erro, false)) << erro.toStdString() << inst.log().toStdString();
    // This restore starts from databases that were themselves restored, so it also shows that one
    // archive can be restored twice in a row.
    EXPECT_EQ(bktest::retrato(inst), antes);
}

// The engine makes the databases it restores with a mode of its own: a
// restore leaves them with the modes they had.
TEST(BackupRestore, TheRestoredDatabasesKeepTheirModes) {
    Instalacao inst(testsupport::DatabaseSet::Sample);
    const QString principal = inst.pasta() + "KUVE.GDB";
    const QString historico = inst.pasta() + "KUVEH.GDB";
    ASSERT_TRUE(QFile::setPermissions(principal, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // The history file gets group read and the main file does not. With two different modes, a
    // restore that swapped them or gave one mode to both files would fail the comparison.
    ASSERT_TRUE(QFile::setPermissions(historico,
                                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    // Reads the files again at each call, because the restore puts other files at the same paths;
    // the values taken before it would say nothing about the new ones.
    const auto modos = [&] { return QList<QFileDevice::Permissions>{QFile::permissions(principal), QFile::permissions(historico)}; };
    const auto antes = modos();
    auto dm = dmtest::conectado();
    ASSERT_TRUE(dm->Backup(inst.pasta() + "copia.zip"));
    QString erro;
    ASSERT_TRUE(dm->RestauraBackup(inst.pasta() + "copia.zip", erro, true)) << erro.toStdString();
    EXPECT_EQ(modos(), antes);
}

// Goes through the forms a name can take: bare, empty, with a folder to be made, and with a folder
// that is too deep to be made.
TEST(BackupRestore, ArchiveNameAndFolder) {
    Instalacao inst;
    const QString pastaBackup = inst.pasta() + "copias/";
    QDir().mkpath(pastaBackup);
    // The backup folder differs from the databases' folder here, so an archive written to the
    // wrong one of the two is not found by the checks below.
    inst.escreveIni("[Servidor]\r\nMaquina=localhost\r\n[PastaBD]\r\nPasta=" + inst.pasta().toUtf8() +
                    "\r\n[PastaBackup]\r\nPasta=" + pastaBackup.toUtf8() + "\r\n");
    auto dm = dmtest::conectado();

    ASSERT_TRUE(dm->Backup("meu.zip"));  // no folder: the backup folder
    EXPECT_EQ(archive::listZip(pastaBackup + "meu.zip").files, QStringList({"KUVE.GBK", "KUVEH.GBK"}));
    ASSERT_TRUE(dm->Backup(""));
    // The archive meu.zip is already in this folder, but it does not start with BK, so arquivoBK
    // still finds exactly one match.
    EXPECT_FALSE(arquivoBK(pastaBackup).isEmpty());
    ASSERT_TRUE(dm->Backup(inst.pasta() + "nova/x.zip"));  // one missing level is made
    EXPECT_TRUE(QFileInfo(inst.pasta() + "nova/x.zip").isFile());

    // Neither a nor a/b exists, so two levels are missing. Only the last level of a path is made,
    // as with nova/ above, and this backup is refused with the folder named in the log.
    EXPECT_FALSE(dm->Backup(inst.pasta() + "a/b/x.zip"));
    EXPECT_TRUE(inst.log().contains("udmMain - Backup - 001 - N") && inst.log().contains(inst.pasta() + "a/b/"))
        << inst.log().toStdString();
    EXPECT_TRUE(dm->ibDbMain().attached());
    EXPECT_TRUE(bktest::sobrasTemporarias(*dm).isEmpty());
}

// A folder the user cannot write (read-only for root, whom modes do not
// stop): the backup is refused before the databases are copied, with the
// cause, whether the archive goes into that folder or into one to be made
// inside it.
TEST(BackupRestore, AFolderTheUserCannotWriteIsRefusedBeforeAnyWork) {
    Instalacao inst;
    const QString fechada = inst.pasta() + "fechada/";
    ASSERT_TRUE(QDir().mkpath(fechada));
    // Keeps the encoded path in a variable of its own because the mount, the chmod calls and the
    // unmount all take a pointer into it.
    const QByteArray ponto = QFile::encodeName(fechada);
    const bool montada =
        ::geteuid() == 0 && ::mount("tmpfs", ponto.constData(), "tmpfs", MS_RDONLY | MS_NOSUID | MS_NODEV,
                                    "size=64k,mode=0755") == 0;
    // Root without the mount has no way to be refused, since the chmod used for other users would
    // not stop it, so the test is skipped instead of failing.
    if (::geteuid() == 0 && !montada) GTEST_SKIP() << "could not mount a read-only folder";
    if (!montada) ASSERT_EQ(::chmod(ponto.constData(), 0555), 0);
    auto dm = dmtest::conectado();

    // The two cases fail at different steps, which the log tells apart: 004 when the folder exists
    // but refuses the write, 001 when the folder for the archive cannot be made.
    const struct {
        QString arquivo, causa, registro;
    } casos[] = {
        {fechada + "x.zip", "a pasta \"" + fechada + "\" não permite gravação.", "udmMain - Backup - 004 - "},
        {fechada + "nova/x.zip", "não foi possível criar a pasta \"" + fechada + "nova/\".",
         "udmMain - Backup - 001 - "},
    };
    for (const auto& c : casos) {
        bktest::Etapas etapas;
        QString causa;
        EXPECT_FALSE(dm->Backup(c.arquivo, &causa, &etapas)) << c.arquivo.toStdString();
        EXPECT_EQ(causa, c.causa);
        EXPECT_EQ(etapas.captions, QStringList()) << c.arquivo.toStdString();  // not a step of the work
        // The section call drops the file name: for a path ending in fechada/nova/x.zip it leaves
        // the part up to fechada/nova, which the log must name.
        EXPECT_TRUE(inst.log().contains(c.registro) && inst.log().contains(c.arquivo.section('/', 0, -2)))
            << inst.log().toStdString();
        EXPECT_TRUE(dm->ibDbMain().attached());
        EXPECT_TRUE(bktest::sobrasTemporarias(*dm).isEmpty());
    }
    // Undone by the same means that closed the folder. MNT_DETACH takes the mount out of the tree
    // at once even if something still holds it open, so the folder can be cleaned up afterwards.
    if (montada) ::umount2(ponto.constData(), MNT_DETACH);
    else ::chmod(ponto.constData(), 0755);
    EXPECT_EQ(QDir(fechada).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

TEST(BackupRestore, AFailedBackupGivesItsCauseLogsTheServersTextAndReconnects) {
    Instalacao inst;
    auto dm = dmtest::conectado();
    // This is the path where the backup service writes its copy of the main database, as the log
    // check below confirms. A folder with that name makes the file impossible to create, for root
    // as well.
    const QString bloqueio = dm->PastaTemporaria() + "KUVE.GBK";
    ASSERT_TRUE(QDir().mkdir(bloqueio));  // the service cannot write its backup there
    QString causa;
    EXPECT_FALSE(dm->Backup(inst.pasta() + "x.zip", &causa));
    // Taken away as soon as the call returns, so that the checks below and the clean-up meet an
    // ordinary temporary folder.
    QDir().rmdir(bloqueio);
    // Nothing shown here: the caller tells the user, once, with the cause.
    EXPECT_TRUE(inst.mensagens.entries.isEmpty());
    EXPECT_EQ(causa, "não foi possível gravar na pasta \"" + dm->PastaTemporaria() + "\".");
    // The user's cause names only the folder, while the log must also name the file, which is what
    // a maintainer needs to trace the failure.
    EXPECT_TRUE(inst.log().contains("KUVE.GBK")) << inst.log().toStdString();
    EXPECT_FALSE(QFileInfo::exists(inst.pasta() + "x.zip"));
    EXPECT_TRUE(dm->ibDbMain().attached());
    EXPECT_TRUE(dm->ibDbHistorico().attached());
}

// The temporary folder is named only when the backup service failed on its
// backup file there (no room, no writing); another failure of the engine
// says that the database engine failed and leaves its text in the log.
TEST(BackupRestore, AFailedBackupNamesTheFolderOnlyForItsFileErrors) {
    Instalacao inst;
    auto dm = dmtest::conectado();
    const QString pasta = dm->PastaTemporaria();
    const QString semEspaco = "não há espaço livre no disco da pasta \"" + pasta + "\".";
    // Each case uses the same archive name, so the check that x.zip does not exist also proves
    // that the earlier cases left none. The cause is returned for the caller to compare, and caso
    // labels a failure.
    const auto copia = [&](const char* caso) {
        QString causa;
        EXPECT_FALSE(dm->Backup(inst.pasta() + "x.zip", &causa)) << caso;
        EXPECT_FALSE(QFileInfo::exists(inst.pasta() + "x.zip")) << caso;
        return causa;
    };

    // A full disk: every write of the backup file fails with "no space".
    ASSERT_TRUE(QFile::link("/dev/full", pasta + "KUVE.GBK"));
    EXPECT_EQ(copia("/dev/full"), semEspaco);
    // Removes the link itself and not the device it points to. The name must be free again for the
    // next cases.
    QFile::remove(pasta + "KUVE.GBK");
    EXPECT_TRUE(inst.log().contains("free disk space exhausted")) << inst.log().toStdString();
    EXPECT_TRUE(dm->ibDbMain().attached());
    {
        // 64 << 10 is 65536 bytes, too little for the backup. The inner block ends the life of
        // disco before the next case, which needs the ordinary temporary folder.
        testsupport::SmallTmpfs disco(pasta, 64 << 10);
        // Without the mount this case is passed over and the rest of the test still runs, unlike
        // the tests that skip as a whole.
        if (disco.mounted()) EXPECT_EQ(copia("tmpfs cheio"), semEspaco);
    }
    EXPECT_TRUE(dm->ibDbMain().attached());

    // A database the engine refuses: nothing about the folder.
    const QString historico = inst.bancos().history;
    // The genuine history database is moved aside, not copied, so that it can be put back
    // unchanged after the engine has been given a file that is no database.
    ASSERT_TRUE(QFile::rename(historico, historico + ".guardado"));
    dmtest::escreve(historico, QByteArray(65536, 'x'));
    EXPECT_EQ(copia("base recusada"), "o gerenciador de banco de dados falhou ao copiar os dados (o motivo está "
                                      "registrado em gkuve_erro.log).");
    EXPECT_TRUE(inst.log().contains("is not a valid database")) << inst.log().toStdString();
    // The false file has to go first, because QFile::rename does not overwrite an existing file
    // and would return false.
    QFile::remove(historico);
    ASSERT_TRUE(QFile::rename(historico + ".guardado", historico));
    // Connects again now that both databases are genuine; the failed case ran while the history
    // file could not be opened.
    EXPECT_TRUE(dm->ConectaBd());
    EXPECT_TRUE(bktest::sobrasTemporarias(*dm).isEmpty());
}

TEST(BackupRestore, OnlyTheLocalServerBacksUpAndRestores) {
    Instalacao inst;
    // The .invalid domain is reserved and never resolves, so the connection fails on every
    // machine, whatever network it has.
    inst.escreveIni("[Servidor]\r\nMaquina=servidor.invalid\r\n");
    TdmMain dm;
    dm.DataModuleCreate();  // cannot connect
    QString erro;
    EXPECT_FALSE(dm.Backup(inst.pasta() + "x.zip"));
    EXPECT_FALSE(QFileInfo::exists(inst.pasta() + "x.zip"));
    EXPECT_FALSE(dm.RestauraBackup(inst.pasta() + "x.zip", erro, true));
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(inst.pasta() + "KUVE.GDB"));
}

// Whatever is wrong with an archive, the restore says what, after its
// step's sentence, and loses nothing.
TEST(BackupRestore, BadArchivesLoseNothingAndSayWhy) {
    Instalacao inst(testsupport::DatabaseSet::Sample);
    const QStringList antes = bktest::retrato(inst);
    auto dm = dmtest::conectado();
    ASSERT_TRUE(dm->Backup(inst.pasta() + "bom.zip"));
    const QString backups = inst.pasta() + "extraidos/";
    bktest::extrai(inst.pasta() + "bom.zip", backups);
    const QStringList genuinos{backups + "KUVE.GBK", backups + "KUVEH.GBK"};

    const QString lixo = inst.pasta() + "lixo.GBK";
    dmtest::escreve(lixo, QByteArray(5000, 'x'));
    const QString semHistorico = inst.pasta() + "sem_historico.zip";
    bktest::zipa(semHistorico, {backups + "KUVE.GBK"});
    const QString modelo = testsupport::copyTemplateArchive(inst.pasta() + "modelo/");
    const QString naoBackup = inst.pasta() + "nao_backup.zip";
    QDir().mkpath(inst.pasta() + "falsos");
    // The junk goes in under both expected names, so the archive passes the check of its contents
    // and the failure comes from the engine when it reads the backups.
    QFile::copy(lixo, inst.pasta() + "falsos/KUVE.GBK");
    QFile::copy(lixo, inst.pasta() + "falsos/KUVEH.GBK");
    bktest::zipa(naoBackup, {inst.pasta() + "falsos/KUVE.GBK", inst.pasta() + "falsos/KUVEH.GBK"});
    const QString truncado = inst.pasta() + "truncado.zip";
    {
        QFile f(inst.pasta() + "bom.zip");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // A zip file keeps its directory at the end, so the first half has entry data but no
        // directory and cannot be opened as an archive.
        dmtest::escreve(truncado, f.read(f.size() / 2));
    }
    const QString hostil = inst.pasta() + "hostil.zip";
    {
        int e = 0;
        zip_t* za = zip_open(QFile::encodeName(hostil).constData(), ZIP_CREATE | ZIP_TRUNCATE, &e);
        ASSERT_NE(za, nullptr);
        // Both expected names are present, so the archive cannot be refused for lacking a backup;
        // the path that climbs out of the folder is what has to be caught.
        for (const char* nome : {"KUVE.GBK", "KUVEH.GBK", "../../fora.txt"})
            zip_file_add(za, nome, zip_source_buffer(za, "x", 1, 0), 0);
        // libzip reads the sources when the archive is closed, not when they are added, so a
        // source must stay valid until this call and its result is the one that tells whether the
        // file was written.
        ASSERT_EQ(zip_close(za), 0);
    }
    const QString cifrado = inst.pasta() + "cifrado.zip";
    ASSERT_TRUE(archive::createZip(cifrado, genuinos, "senha").ok);
    // Stored, not deflated: a changed byte keeps every size and breaks the
    // checksum only.
    const QString danificado = inst.pasta() + "danificado.zip";
    {
        int e = 0;
        zip_t* za = zip_open(QFile::encodeName(danificado).constData(), ZIP_CREATE | ZIP_TRUNCATE, &e);
        ASSERT_NE(za, nullptr);
        for (const QString& g : genuinos) {
            const zip_int64_t i = zip_file_add(za, QFileInfo(g).fileName().toLatin1().constData(),
                                               zip_source_file(za, QFile::encodeName(g).constData(), 0, -1), 0);
            // The index is used by the next call, and a negative value converted to an unsigned
            // index would point at no entry.
            ASSERT_GE(i, 0);
            zip_set_file_compression(za, zip_uint64_t(i), ZIP_CM_STORE, 0);
        }
        ASSERT_EQ(zip_close(za), 0);
        QFile f(danificado);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // A quarter of the way in is well before the directory at the end of the file, so the
        // change is meant to fall in the stored data of an entry and leave the archive readable.
        f.seek(f.size() / 4);
        char c = 0;
        f.getChar(&c);
        // getChar moved the position one byte on; without this second seek the next byte would be
        // overwritten with a value made from this one.
        f.seek(f.size() / 4);
        // An exclusive or with a value other than zero changes any byte, whatever it was: 0x00
        // becomes 0x55 and 0xFF becomes 0xAA. Writing a fixed value could leave the byte as it
        // was.
        f.putChar(char(c ^ 0x55));
    }

    const QString descompactar = "Erro ao descompactar arquivo de backup:\r";
    const auto ilegivel = [&](const QString& a) {
        return descompactar + "o arquivo \"" + a +
               "\" não pode ser lido como arquivo compactado (.zip): não é uma cópia de segurança deste programa ou "
               "está danificado.";
    };
    const QString alheio = descompactar + "o arquivo não é uma cópia de segurança deste programa (ela deve conter "
                                          "KUVE.GBK e KUVEH.GBK).";
    // Each case gives the whole message for the user and a fragment that must be in the log. In
    // the last case both entries are junk and the message names KUVEH.GBK, so that is the entry
    // reported first.
    const struct {
        QString arquivo;
        QString erro;
        const char* noLog;  // the engine's or the archive's own words
    } casos[] = {
        {inst.pasta() + "nao_existe.zip", ilegivel(inst.pasta() + "nao_existe.zip"), "nao_existe.zip"},
        {lixo, ilegivel(lixo), "lixo.GBK"},
        {truncado, ilegivel(truncado), "truncado.zip"},
        {semHistorico, alheio, "KUVEH.GBK"},
        {modelo, alheio, "template_bd.zip"},
        {hostil, descompactar + "a cópia de segurança contém um arquivo cujo nome sairia da pasta de trabalho; ela "
                                "foi alterada ou não é deste programa.",
         "../../fora.txt"},
        {cifrado, descompactar + "um arquivo da cópia de segurança não pode ser lido: está cifrado (protegido por "
                                 "senha).",
         "cifrada"},
        {danificado, descompactar + "um arquivo da cópia de segurança está danificado: seus dados não conferem.",
         "danificado.zip"},
        {naoBackup, "Erro ao restaurar arquivos contidos no backup:\ro arquivo KUVEH.GBK da cópia de segurança não "
                    "é uma cópia de banco de dados.",
         "expected backup description record"},
    };
    // Nine archives, each with the current databases kept aside and not, make eighteen runs; a
    // refusal must not depend on that choice.
    for (const auto& c : casos) {
        for (bool manterAtual : {true, false}) {
            SCOPED_TRACE(c.arquivo.toStdString() + (manterAtual ? " (kept)" : ""));
            // The log is started afresh for each run. Otherwise a fragment left by an earlier run
            // could satisfy the check for this one.
            QFile::remove(inst.pasta() + "gkuve_erro.log");
            QString erro;
            EXPECT_FALSE(dm->RestauraBackup(c.arquivo, erro, manterAtual));
            EXPECT_EQ(erro, c.erro);
            EXPECT_TRUE(inst.log().contains(QString::fromUtf8(c.noLog))) << inst.log().toStdString();
            EXPECT_TRUE(dm->ibDbMain().attached());
            EXPECT_EQ(bktest::retrato(inst), antes);
            EXPECT_FALSE(QFileInfo::exists(inst.pasta() + "anterior.gdb"));
            EXPECT_TRUE(bktest::sobrasTemporarias(*dm).isEmpty());
        }
    }
    EXPECT_FALSE(QFileInfo::exists(dm->PastaTemporaria() + "../fora.txt"));
    // The module still works after all that.
    QString usuario;
    // An open transaction needs a live connection, so this shows more than attached() does after
    // the eighteen refusals.
    ASSERT_TRUE(dm->IniciaTransacao(usuario));
    dm->FinalizaTransacao(true);
}

TEST(BackupRestore, RestoredVersionIsCheckedBeforeAnythingIsReplaced) {
    Instalacao inst(testsupport::DatabaseSet::Sample);
    const QStringList antes = bktest::retrato(inst);
    auto dm = dmtest::conectado();
    // Stamps a version on the database in use, backs it up and puts 3.0.40 back, so only the
    // archive carries the other version. That is why the picture taken at the start still holds
    // for the database in use.
    const auto arquivoDaVersao = [&](const QString& versao) {
        const QString arquivo = inst.pasta() + "v" + versao + ".zip";
        Instalacao::executa(inst.bancos().main, {"update cmorv000 set versao = ?"}, {{versao}});
        EXPECT_TRUE(dm->Backup(arquivo));
        Instalacao::executa(inst.bancos().main, {"update cmorv000 set versao = '3.0.40'"});
        return arquivo;
    };
    const QString desconhecida = arquivoDaVersao("9.9.99");
    const QString antiga = arquivoDaVersao("2.9.90");

    // Without the upgrade installed only the current version is known.
    for (const QString& arquivo : {desconhecida, antiga}) {
        QString erro;
        EXPECT_FALSE(dm->RestauraBackup(arquivo, erro, true));
        // The unknown version and the old one get the same message here: without the upgrade, a
        // version older than the accepted ones is not treated differently.
        EXPECT_EQ(erro, kErroVersao) << inst.log().toStdString();
        EXPECT_EQ(bktest::retrato(inst), antes);
        EXPECT_EQ(linhas(inst.bancos().main, "select versao from cmorv000"), QStringList{"3.0.40"});
        EXPECT_TRUE(dm->ibDbMain().attached());
    }

    // With the upgrade: the old version is recorded first, then upgraded
    // without a backup of its own, then the internal tables are put right.
    bktest::AtualizacaoDeTeste atualizacao;
    // Both the version of the archive and the current one are listed, so 2.9.90, refused in the
    // loop above, is now accepted.
    atualizacao.conhecidas = {"2.9.90", "3.0.40"};
    QString erro;
    ASSERT_TRUE(dm->RestauraBackup(antiga, erro, true)) << erro.toStdString() << inst.log().toStdString();
    // The check two lines down reads the entry at size minus 2, which would be out of range with
    // fewer than two calls, so the test has to stop here in that case.
    ASSERT_GE(atualizacao.chamadas.size(), 2);
    EXPECT_EQ(atualizacao.chamadas.last(), "AtualizaBase 0");
    EXPECT_EQ(atualizacao.chamadas.at(atualizacao.chamadas.size() - 2), "IdentificaVersao 2.9.90");
    // The columns of a row come joined by a bar: the current version first, then the version the
    // archive had.
    EXPECT_EQ(linhas(inst.bancos().main, "select versao, versao_ant from cmorv000"), QStringList{"3.0.40|2.9.90"});

    // An upgrade that fails is reported, and the databases in use before
    // the restore stay.
    atualizacao.resultado = false;
    // Marks the database in use. After the successful restore versao_ant holds 2.9.90, so without
    // the mark a database replaced by the failed restore could look the same as one that was kept.
    Instalacao::executa(inst.bancos().main, {"update cmorv000 set versao_ant = 'EM USO'"});
    EXPECT_FALSE(dm->RestauraBackup(antiga, erro, true));
    EXPECT_EQ(erro, "Erro ao atualizar banco de dados.\rA base de dados em uso antes da restauração foi mantida.");
    EXPECT_EQ(linhas(inst.bancos().main, "select versao, versao_ant from cmorv000"), QStringList{"3.0.40|EM USO"});
}

TEST(BackupRestore, InternalTablesAfterARestore) {
    Instalacao inst(testsupport::DatabaseSet::Sample);
    // Seeds one thing for each correction: rows that must go, rows that must stay, and fields with
    // values that must be rewritten.
    Instalacao::executa(inst.bancos().main,
                        {"insert into SEMAFOROFUNCOES (cdfuncao, usuario) values (1001000, 'OUTRA')",
                         "insert into LOGCONSIST (versao, data) values ('OUTRA', '01/01/2014')",
                         "insert into lmorv005 (cnpj_mant, r_social) values ('', 'SEM CNPJ')",
                         "insert into lmorv005 (cnpj_mant, r_social) values ('11222333000181', 'COM CNPJ')",
                         "update cmorv000 set versao = '3.0.30', dt_versao = 'X', dt_ultima_atu_sist = 'X'",
                         "update cmorv001 set dt_ultima_atualizacao = 'X', cmpt_ultima_atualizacao = 'X'",
                         "update lmorv004 set statusmov = '3'"});
    // Selecting from rdb$database, which has a single row, inserts exactly one. It has a reason
    // for deactivation and the same status 3 as the other row, so only the reason can explain the
    // different results below.
    Instalacao::executa(inst.bancos().main,
                        {"insert into lmorv004 (unidade_id, cd_motivo_desab, statusmov) "
                         "select 'DESATIVADO', '01', '3' from rdb$database"});
    auto dm = dmtest::conectado();
    bktest::Etapas etapas;
    ASSERT_TRUE(dm->AtualizaTabelasInternas(&etapas)) << inst.log().toStdString();
    EXPECT_EQ(etapas.captions, QStringList({"Verificando competência", "Atualizando estabelecimentos para consistência"}));

    // The month before the current one, as year and month: a run in January 2026 expects 202512.
    const QString mesAnterior = QDate::currentDate().addMonths(-1).toString("yyyyMM");
    // The two bars with nothing after them mean that the new row has a competence but neither a
    // generation date nor a user.
    EXPECT_EQ(linhas(inst.bancos().main, "select competencia, dt_geracao, usuario from kuvehist"),
              QStringList{mesAnterior + "||"});
    EXPECT_TRUE(linhas(inst.bancos().main, "select * from semaforofuncoes").isEmpty());
    EXPECT_TRUE(linhas(inst.bancos().main, "select * from logconsist").isEmpty());
    EXPECT_EQ(linhas(inst.bancos().main, "select r_social from lmorv005"), QStringList{"COM CNPJ"});
    // Both rows started with status 3. The one without a reason for deactivation ends with 1 and
    // the one with reason 01 ends with 2.
    EXPECT_EQ(linhas(inst.bancos().main, "select unidade_id, statusmov from lmorv004 order by unidade_id"),
              QStringList({"0000000000000000011222333000181|1", "DESATIVADO|2"}));
    // The version found, 3.0.30, moves to versao_ant before 3.0.40 takes its place; written in the
    // other order, both columns would hold 3.0.40.
    EXPECT_EQ(linhas(inst.bancos().main, "select versao, versao_ant from cmorv000"), QStringList{"3.0.40|3.0.30"});
    // These columns are stored encrypted, so they are compared after Decripta. The X written above
    // is replaced in both.
    for (const QString& linha : linhas(inst.bancos().main, "select dt_versao, dt_ultima_atu_sist from cmorv000"))
        for (const QString& cifrado : linha.split('|')) EXPECT_EQ(Decripta(cifrado), "22/08/2014");
    for (const QString& linha :
         linhas(inst.bancos().main, "select dt_ultima_atualizacao, cmpt_ultima_atualizacao from cmorv001")) {
        EXPECT_EQ(Decripta(linha.section('|', 0, 0)), "22/08/2014");
        // The competence belongs to the date checked just above: 22/08/2014 gives 201408. The two
        // have to change together.
        EXPECT_EQ(Decripta(linha.section('|', 1, 1)), "201408");
    }

    // A second run finds the competence row and adds none.
    ASSERT_TRUE(dm->AtualizaTabelasInternas(nullptr));
    EXPECT_EQ(linhas(inst.bancos().main, "select count(*) from kuvehist"), QStringList{"1"});
}
