// Restores of archives that came from elsewhere: a backup whose database
// defines a shadow, archives that declare more than the work folder holds or
// inflate past what they declare, and archives with more than the two
// backups. Each is restored as an ordinary backup or refused whole, and the
// databases in use stay as they were and open.
#include "backup_test_support.h"

#include "support/small_tmpfs.h"
#include "support/zip_headers.h"

using dmtest::Instalacao;

namespace {

const QString kErroDescompactar = QStringLiteral("Erro ao descompactar arquivo de backup");

// The two backups of a genuine archive of the installation, in `pasta`.
void backupsGenuinos(TdmMain& dm, const Instalacao& inst, const QString& pasta) {
    ASSERT_TRUE(dm.Backup(inst.pasta() + "genuino.zip")) << inst.log().toStdString();
    bktest::extrai(inst.pasta() + "genuino.zip", pasta);
}

// A progress sink that lists the work folder once the archive is extracted.
class VistaDaExtracao : public ProgressSink {
public:
    explicit VistaDaExtracao(QString pasta) : m_pasta(std::move(pasta)) {}
    QStringList extraidos;
    void setCaption(const QString& caption) override {
        if (caption == QStringLiteral("Restaurando cópia de segurança."))
            extraidos = QDir(m_pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
    void setGauge(int, int) override {}

private:
    QString m_pasta;
};

}  // namespace

// A shadow is a second copy of the database that the engine keeps at a path
// the database names: restored, it would be made wherever the archive says.
// The restore leaves it out and the database comes back as an ordinary one.
TEST(BackupHostil, AShadowInTheBackupIsNotRestored) {
    Instalacao inst(testsupport::DatabaseSet::Sample);
    auto fora = testsupport::makeTempDir();
    const QString sombra = fora->filePath("sombra.shd");
    Instalacao::executa(inst.bancos().main, {"create shadow 1 '" + sombra + "'"});
    ASSERT_TRUE(QFileInfo(sombra).isFile()) << "the engine made the shadow";
    const QStringList antes = bktest::retrato(inst);
    auto dm = dmtest::conectado();
    ASSERT_TRUE(dm->Backup(inst.pasta() + "com_sombra.zip")) << inst.log().toStdString();
    EXPECT_EQ(archive::listZip(inst.pasta() + "com_sombra.zip").files, QStringList({"KUVE.GBK", "KUVEH.GBK"}));

    // The database in use drops its shadow; the archive still defines it.
    dm->DesconectaBd();
    Instalacao::executa(inst.bancos().main, {"drop shadow 1"});
    QFile::remove(sombra);
    ASSERT_TRUE(dm->ConectaBd());
    Instalacao::executa(inst.bancos().main, {"update lmorv004 set r_social = 'DEPOIS DA COPIA'"});

    QString erro;
    ASSERT_TRUE(dm->RestauraBackup(inst.pasta() + "com_sombra.zip", erro, true))
        << erro.toStdString() << inst.log().toStdString();
    EXPECT_FALSE(QFileInfo::exists(sombra));
    EXPECT_EQ(QDir(fora->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    EXPECT_EQ(bktest::retrato(inst), antes);
    EXPECT_EQ(Instalacao::consulta(inst.bancos().main, "select count(*) from rdb$files"), QStringList{"0"});
    EXPECT_TRUE(dm->ibDbMain().attached());
    EXPECT_TRUE(bktest::sobrasTemporarias(*dm).isEmpty());
}

// Only the two backups leave the archive: whatever else it holds is never
// written, and the restore goes on with the backups.
TEST(BackupHostil, OtherEntriesAreNotExtracted) {
    Instalacao inst(testsupport::DatabaseSet::Sample);
    const QStringList antes = bktest::retrato(inst);
    auto dm = dmtest::conectado();
    const QString backups = inst.pasta() + "backups/";
    backupsGenuinos(*dm, inst, backups);
    dmtest::escreve(inst.pasta() + "leia-me.txt", "abra-me");
    QDir().mkpath(inst.pasta() + "sub");
    dmtest::escreve(inst.pasta() + "sub/KUVE.GBK", "não é a cópia");
    const QString arquivo = inst.pasta() + "com_extras.zip";
    {
        int e = 0;
        zip_t* za = zip_open(QFile::encodeName(arquivo).constData(), ZIP_CREATE | ZIP_TRUNCATE, &e);
        ASSERT_NE(za, nullptr);
        const QList<QPair<QByteArray, QString>> entradas = {{"leia-me.txt", inst.pasta() + "leia-me.txt"},
                                                            {"KUVE.GBK", backups + "KUVE.GBK"},
                                                            {"sub/KUVE.GBK", inst.pasta() + "sub/KUVE.GBK"},
                                                            {"KUVEH.GBK", backups + "KUVEH.GBK"}};
        for (const auto& [nome, origem] : entradas)
            ASSERT_GE(zip_file_add(za, nome.constData(),
                                   zip_source_file(za, QFile::encodeName(origem).constData(), 0, -1), 0),
                      0);
        ASSERT_EQ(zip_close(za), 0);
    }
    Instalacao::executa(inst.bancos().main, {"update lmorv004 set r_social = 'DEPOIS DA COPIA'"});

    VistaDaExtracao vista(dm->PastaTemporaria() + "restauracao/");
    QString erro;
    ASSERT_TRUE(dm->RestauraBackup(arquivo, erro, true, &vista)) << erro.toStdString() << inst.log().toStdString();
    EXPECT_EQ(vista.extraidos, QStringList());  // both backups moved on, nothing else came out
    EXPECT_EQ(bktest::retrato(inst), antes);
    EXPECT_TRUE(bktest::sobrasTemporarias(*dm).isEmpty());
}

// An archive whose backup inflates past the size it declares (a small
// archive that would fill the disk) is refused at that size, with its cause.
TEST(BackupHostil, ABackupLargerThanItDeclaresIsRefused) {
    Instalacao inst(testsupport::DatabaseSet::Sample);
    auto dm = dmtest::conectado();
    const QString backups = inst.pasta() + "backups/";
    backupsGenuinos(*dm, inst, backups);
    Instalacao::executa(inst.bancos().main, {"update lmorv004 set r_social = 'EM USO'"});
    const QStringList antes = bktest::retrato(inst);
    const QString arquivo = inst.pasta() + "declara_menos.zip";
    bktest::zipa(arquivo, {backups + "KUVE.GBK", backups + "KUVEH.GBK"});
    ASSERT_TRUE(testsupport::declareEntrySize(arquivo, "KUVE.GBK", 4096));

    for (bool manterAtual : {true, false}) {
        QString erro;
        EXPECT_FALSE(dm->RestauraBackup(arquivo, erro, manterAtual));
        EXPECT_EQ(erro, kErroDescompactar + ":\rum arquivo da cópia de segurança não tem o tamanho que declara; a "
                                            "cópia está danificada ou foi alterada.");
        EXPECT_TRUE(inst.log().contains("4096")) << inst.log().toStdString();
        EXPECT_TRUE(dm->ibDbMain().attached());
        EXPECT_EQ(bktest::retrato(inst), antes);
        EXPECT_TRUE(bktest::sobrasTemporarias(*dm).isEmpty());
    }
}

// An archive whose backups, with the room the databases need to grow, do not
// fit in the work folder is refused before a byte is written, naming the
// folder.
TEST(BackupHostil, ABackupThatWouldFillTheWorkFolderIsRefusedBeforeWriting) {
    Instalacao inst(testsupport::DatabaseSet::Sample);
    auto dm = dmtest::conectado();
    const QString arquivo = inst.pasta() + "genuino.zip";
    ASSERT_TRUE(dm->Backup(arquivo));
    const QString grande = inst.pasta() + "declara_mais.zip";
    QFile::copy(arquivo, grande);
    ASSERT_TRUE(testsupport::declareEntrySize(grande, "KUVE.GBK", 3u << 30));  // 3 GiB
    Instalacao::executa(inst.bancos().main, {"update lmorv004 set r_social = 'EM USO'"});
    const QStringList antes = bktest::retrato(inst);

    testsupport::SmallTmpfs disco(dm->PastaTemporaria(), 16 << 20);
    if (!disco.mounted()) GTEST_SKIP() << "a small file system of its own needs root";
    for (const QString& a : {grande, arquivo}) {
        QString erro;
        EXPECT_FALSE(dm->RestauraBackup(a, erro, true)) << a.toStdString();
        EXPECT_TRUE(erro.startsWith(kErroDescompactar + ":\rnão há espaço livre suficiente na pasta \"" +
                                    dm->PastaTemporaria() + "restauracao\""))
            << erro.toStdString();
        EXPECT_TRUE(dm->ibDbMain().attached());
        EXPECT_EQ(bktest::retrato(inst), antes);
        EXPECT_TRUE(bktest::sobrasTemporarias(*dm).isEmpty()) << bktest::sobrasTemporarias(*dm).join(' ').toStdString();
    }
}
