// The restore and the databases' folder: a folder too small for the
// restored register, one that fills up while the engine writes, one the
// user cannot write, and files that replace others owned by another user.
// Each refusal says its cause after its step's sentence and leaves the
// databases as they were.
#include "backup_test_support.h"

#include "support/small_tmpfs.h"

#include <QStorageInfo>

#include <sys/stat.h>
#include <unistd.h>

using dmtest::Instalacao;

namespace {

constexpr uid_t kNobody = 65534;

// A databases' folder of its own on a small file system: the sample
// databases copied there, GKUVE.INI naming it, a backup of them made
// beforehand, the module connected to them.
struct BancosEmDiscoPequeno {
    Instalacao inst{testsupport::DatabaseSet::Sample};
    std::unique_ptr<TdmMain> dm = dmtest::conectado();
    QString arquivo = inst.pasta() + "copia.zip";
    QString pasta = inst.pasta() + "bancos/";
    std::unique_ptr<testsupport::SmallTmpfs> disco;
    testsupport::TestDatabases bancos;

    // `livre`: bytes the file system keeps free beside the databases.
    explicit BancosEmDiscoPequeno(qint64 livre) {
        EXPECT_TRUE(dm->Backup(arquivo)) << inst.log().toStdString();
        dm->DesconectaBd();
        qint64 tamanho = 0;
        for (const QString& b : {inst.bancos().main, inst.bancos().history, inst.bancos().cep})
            tamanho += QFileInfo(b).size();
        QDir().mkpath(pasta);
        disco = std::make_unique<testsupport::SmallTmpfs>(pasta, tamanho + livre);
        if (!disco->mounted()) return;
        bancos = testsupport::copyDatabases(pasta, testsupport::DatabaseSet::Sample);
        Instalacao::executa(bancos.main, {"update lmorv004 set r_social = 'EM USO'"});
        inst.escreveIni("[Servidor]\r\nMaquina=localhost\r\n[PastaBD]\r\nPasta=" + pasta.toUtf8() + "\r\n");
        EXPECT_TRUE(dm->ConectaBd());
    }
    ~BancosEmDiscoPequeno() {
        dm.reset();
        error_log::setFolder(inst.pasta());
    }
    QStringList arquivos() const {
        QStringList l = QDir(pasta).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        l.sort();
        return l;
    }
};

// Fills the file system of a folder, but for `resta` bytes, when the restore
// shows the caption of its restore step (after its own weighing).
class EnchePasta : public ProgressSink {
public:
    EnchePasta(QString pasta, qint64 resta) : m_pasta(std::move(pasta)), m_resta(resta) {}
    void setCaption(const QString& caption) override {
        if (caption != QStringLiteral("Restaurando cópia de segurança.")) return;
        QFile f(m_pasta + "enchimento");
        if (!f.open(QIODevice::WriteOnly)) return;
        const QByteArray bloco(1 << 20, 'x');
        while (QStorageInfo(m_pasta).bytesAvailable() > m_resta + bloco.size() && f.write(bloco) == bloco.size()) {
        }
        f.write(QByteArray(int(std::max<qint64>(0, QStorageInfo(m_pasta).bytesAvailable() - m_resta)), 'x'));
    }
    void setGauge(int, int) override {}

private:
    QString m_pasta;
    qint64 m_resta;
};

struct Dono {
    uid_t uid;
    gid_t gid;
    mode_t modo;
    bool operator==(const Dono&) const = default;
};
Dono donoDe(const QString& arquivo) {
    struct stat st {};
    ::stat(QFile::encodeName(arquivo).constData(), &st);
    return {st.st_uid, st.st_gid, mode_t(st.st_mode & 07777)};
}
void PrintTo(const Dono& d, std::ostream* os) { *os << d.uid << ':' << d.gid << ' ' << std::oct << d.modo; }

}  // namespace

// The restored register would not fit beside the current one: weighed
// before the engine writes a byte there.
TEST(PastaDosBancos, AFolderTooSmallForTheRestoredRegisterIsToldBeforeTheRestore) {
    BancosEmDiscoPequeno b(8 << 20);
    if (!b.disco->mounted()) GTEST_SKIP() << "a small file system of its own needs root";
    const QStringList antes = bktest::retrato(b.bancos);
    const QStringList arquivosAntes = b.arquivos();

    QString erro;
    EXPECT_FALSE(b.dm->RestauraBackup(b.arquivo, erro, true));
    EXPECT_TRUE(erro.startsWith("Erro ao restaurar arquivos contidos no backup:\rnão há espaço livre suficiente na "
                                "pasta dos bancos de dados \"" + b.pasta + "\" para restaurar a cópia de segurança"))
        << erro.toStdString();
    EXPECT_TRUE(b.dm->ibDbMain().attached());
    EXPECT_EQ(bktest::retrato(b.bancos), antes);
    EXPECT_EQ(b.arquivos(), arquivosAntes);
    EXPECT_TRUE(bktest::sobrasTemporarias(*b.dm).isEmpty());
}

// The weighing passed, and the disk filled up while the engine wrote (a
// restored database may outgrow its backup): the engine's report is told,
// and the log, on that same disk, holds its text.
TEST(PastaDosBancos, AFolderThatFillsUpWhileTheEngineWritesIsTold) {
    BancosEmDiscoPequeno b(qint64(96) << 20);
    if (!b.disco->mounted()) GTEST_SKIP() << "a small file system of its own needs root";
    error_log::setFolder(b.pasta);
    const QStringList antes = bktest::retrato(b.bancos);

    EnchePasta enche(b.pasta, 512 << 10);
    QString erro;
    EXPECT_FALSE(b.dm->RestauraBackup(b.arquivo, erro, true, &enche));
    EXPECT_EQ(erro, "Erro ao restaurar arquivos contidos no backup:\rnão há espaço livre no disco da pasta \"" +
                        b.pasta + "\".");
    QFile log(b.pasta + "gkuve_erro.log");
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("No space left on device"));
    EXPECT_TRUE(b.dm->ibDbMain().attached());
    EXPECT_EQ(bktest::retrato(b.bancos), antes);
    QFile::remove(b.pasta + "enchimento");
    EXPECT_EQ(b.arquivos(), QStringList({"CEP.GDB", "KUVE.GDB", "KUVEH.GDB", "gkuve_erro.log"}));
    EXPECT_TRUE(bktest::sobrasTemporarias(*b.dm).isEmpty());
}

namespace {

// The clerk's side of the next test, in a process of its own that becomes
// "nobody" before the database engine starts: connects, backs up, then
// restores. Exits 0 when the restore was refused as it must be.
[[noreturn]] void restauraComoEscriturario(const QString& raiz) {
    const QString programa = raiz + "programa/";
    const QString bancos = raiz + "bancos/";
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
        std::fprintf(stderr, "setuid\n");
        _exit(2);
    }
    qputenv("GKUVE_HOME", programa.toUtf8());
    qputenv("FIREBIRD_LOCK", (raiz + "trava").toUtf8());
    qputenv("TMPDIR", (raiz + "tmp").toUtf8());
    qputenv("GKUVE_ESTACAO", "0000AAAA");
    error_log::setFolder(programa);
    RecordingUserMessages mensagens;
    installUserMessages(&mensagens);
    QStringList falhas;
    {
        TdmMain dm;
        if (!dm.DataModuleCreate() || !dm.Backup(programa + "copia.zip")) {
            falhas << "no connection or backup";
        } else {
            testsupport::TestDatabases b;
            b.main = bancos + "KUVE.GDB";
            b.history = bancos + "KUVEH.GDB";
            const QStringList antes = bktest::retrato(b);
            const QStringList arquivos = QDir(bancos).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
            QString erro;
            if (dm.RestauraBackup(programa + "copia.zip", erro, true)) falhas << "restored";
            const QString esperado = "Erro ao renomear arquivos da sua base atual:\ra pasta \"" + bancos +
                                     "\" não permite gravação.";
            if (erro != esperado) falhas << "message: " + erro;
            if (!dm.ibDbMain().attached()) falhas << "disconnected";
            if (bktest::retrato(b) != antes) falhas << "databases changed";
            if (QDir(bancos).entryList(QDir::AllEntries | QDir::NoDotAndDotDot) != arquivos) falhas << "files changed";
        }
    }
    QFile log(programa + "gkuve_erro.log");
    log.open(QIODevice::ReadOnly);
    std::fprintf(stderr, "%s\n%s\n", qPrintable(falhas.isEmpty() ? "RECUSADA-COMO-DEVIA" : falhas.join('\n')),
                 log.readAll().constData());
    _exit(falhas.isEmpty() ? 0 : 1);
}

}  // namespace

// The clerk owns the program's folder and the database files, not the
// folder they lie in (laid out by root): the restore says so at once.
TEST(PastaDosBancos, AFolderTheUserCannotWriteIsToldBeforeAnything) {
    if (::geteuid() != 0) GTEST_SKIP() << "acting as another user needs root";
    // The clerk's process starts afresh (the engine never ran as root in
    // it), runs this test up to its part and finds the folders laid out.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const char kRaiz[] = "GKUVE_TESTE_RAIZ_ESCRITURARIO";
    std::unique_ptr<QTemporaryDir> dir;
    QString raiz = qEnvironmentVariable(kRaiz);
    if (raiz.isEmpty()) {
        dir = testsupport::makeTempDir();
        raiz = dir->path() + "/";
        ::chmod(QFile::encodeName(raiz).constData(), 0755);
        testsupport::copyDatabases(raiz + "bancos/", testsupport::DatabaseSet::Sample);
        for (const char* nome : {"programa", "trava", "tmp"}) QDir().mkpath(raiz + nome);
        dmtest::escreve(raiz + "programa/GKUVE.INI", "[Servidor]\r\nMaquina=localhost\r\n[PastaBD]\r\nPasta=" +
                                                         (raiz + "bancos/").toUtf8() + "\r\n");
        for (const QString& f : {raiz + "programa", raiz + "programa/GKUVE.INI", raiz + "trava", raiz + "tmp",
                                 raiz + "bancos/KUVE.GDB", raiz + "bancos/KUVEH.GDB", raiz + "bancos/CEP.GDB"})
            ASSERT_EQ(::chown(QFile::encodeName(f).constData(), kNobody, kNobody), 0) << f.toStdString();
        qputenv(kRaiz, raiz.toUtf8());
    }
    EXPECT_EXIT(restauraComoEscriturario(raiz), ::testing::ExitedWithCode(0), "RECUSADA-COMO-DEVIA");
    qunsetenv(kRaiz);
}

// Run by root over databases that belong to another user (a database
// server's): the restored databases, and the new ones of the template,
// take the owner, group and mode of those they replace.
TEST(PastaDosBancos, FilesThatReplaceOthersTakeTheirOwnerGroupAndMode) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving files to another user needs root";
    Instalacao inst(testsupport::DatabaseSet::Sample);
    testsupport::copyTemplateArchive(inst.pasta());
    const QString principal = inst.bancos().main;
    const QString historico = inst.bancos().history;
    ASSERT_EQ(::chown(QFile::encodeName(principal).constData(), kNobody, kNobody), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(principal).constData(), 0640), 0);
    ASSERT_EQ(::chown(QFile::encodeName(historico).constData(), kNobody, 0), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(historico).constData(), 0600), 0);
    const Dono donoPrincipal = donoDe(principal);
    const Dono donoHistorico = donoDe(historico);
    auto dm = dmtest::conectado();
    ASSERT_TRUE(dm->Backup(inst.pasta() + "copia.zip"));

    QString erro;
    ASSERT_TRUE(dm->RestauraBackup(inst.pasta() + "copia.zip", erro, true)) << erro.toStdString();
    EXPECT_EQ(donoDe(principal), donoPrincipal);
    EXPECT_EQ(donoDe(historico), donoHistorico);

    ASSERT_TRUE(dm->CriaBaseNova()) << inst.log().toStdString();
    EXPECT_EQ(donoDe(principal), donoPrincipal);
    EXPECT_EQ(donoDe(historico), donoHistorico);
    EXPECT_EQ(inst.log(), "");
}
