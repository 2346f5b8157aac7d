// The postal-code tool as a clerk runs it: the built bin/gkuve_cep on an
// installation folder (GKUVE.INI and the databases of a new installation),
// with the register owner's folder or a lone CEP.txt. A bad or empty file,
// or databases another process holds, change nothing and say so.
#include "support/test_databases.h"
#include "support/test_paths.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <sys/stat.h>

namespace {

struct Saida {
    int codigo = -1;
    QString saida, erro;
};

class FerramentaCep : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        pasta = dir.path() + "/inst/";
        ASSERT_TRUE(QDir().mkpath(pasta));
        bancos = testsupport::copyDatabases(pasta, testsupport::DatabaseSet::Template);
        ASSERT_TRUE(testsupport::writeLocalInstallation(pasta));
        qunsetenv("GKUVE_HOME");
        ASSERT_EQ(ceps(), QStringList());  // as a new installation ships it
        entrada = dir.path() + "/entrada/";
        ASSERT_TRUE(QDir().mkpath(entrada));
    }

    // Starts the tool in `cwd` with `argumentos`.
    void inicia(QProcess& p, const QStringList& argumentos, const QString& cwd = {}) const
    {
        p.setWorkingDirectory(cwd.isEmpty() ? pasta : cwd);
        QProcessEnvironment amb = QProcessEnvironment::systemEnvironment();
        amb.remove("GKUVE_HOME");
        p.setProcessEnvironment(amb);
        p.start(testsupport::binaryDir() + "/bin/gkuve_cep", argumentos);
    }
    // Its end within `prazo` ms (killed past it: code -1).
    static Saida fim(QProcess& p, int prazo = 120000)
    {
        const bool terminou = p.waitForFinished(prazo);
        EXPECT_TRUE(terminou) << "still running after " << prazo << " ms";
        if (!terminou) {
            p.kill();
            p.waitForFinished(10000);
        }
        return {terminou && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromLocal8Bit(p.readAllStandardOutput()),
                p.processChannelMode() == QProcess::MergedChannels ? QString()
                                                                   : QString::fromLocal8Bit(p.readAllStandardError())};
    }
    // Runs the tool in `cwd` with `argumentos`.
    Saida roda(const QStringList& argumentos, const QString& cwd = {}, int prazo = 120000) const
    {
        QProcess p;
        inicia(p, argumentos, cwd);
        return fim(p, prazo);
    }
    void escreve(const QString& caminho, const QByteArray& bytes) const
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QStringList ceps() const
    {
        QStringList l;
        for (const QStringList& r :
             testsupport::selectOnFile(bancos.cep, "select cod_cep || '|' || uf || '|' || cod_mun from lmorv001"))
            l << r.value(0);
        l.sort();
        return l;
    }
    QString log() const
    {
        QFile f(pasta + "gkuve_erro.log");
        return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
    }

    QTemporaryDir dir;
    QString pasta, entrada;
    testsupport::TestDatabases bancos;
};

const QByteArray kInfoRecarga = QByteArray(29, ' ') + "2\r\n";
const QByteArray kCeps = "01001000\tSP\t355030\r\n13010000\tSP\t350950\r\n20010000\tRJ\t330455\r\n";
const QStringList kCarregados{"01001000|SP|355030", "13010000|SP|350950", "20010000|RJ|330455"};

}  // namespace

// The folder as the register owner ships it (INFO.TXT asking for the full
// reload, CEP.txt), the installation being the current folder; then a
// month's update from the same folder.
TEST_F(FerramentaCep, LoadsTheShippedFolderAndItsUpdates)
{
    escreve(entrada + "INFO.TXT", kInfoRecarga);
    escreve(entrada + "CEP.txt", kCeps);
    const Saida s = roda({entrada});
    ASSERT_EQ(s.codigo, 0) << s.erro.toStdString() << s.saida.toStdString();
    EXPECT_EQ(ceps(), kCarregados);
    EXPECT_TRUE(s.saida.contains("atualizando arquivo de CEP")) << s.saida.toStdString();
    EXPECT_TRUE(s.saida.contains("3 de 3 linhas")) << s.saida.toStdString();
    EXPECT_TRUE(s.saida.contains("(3 linhas lidas)")) << s.saida.toStdString();

    escreve(entrada + "INFO.TXT", "ATUALIZACAO\r\n");
    escreve(entrada + "CEPALTERADO.txt", "01001000 SP 355030  \r\n24020000 RJ 330330 I\r\n");
    const Saida u = roda({pasta, entrada}, dir.path());
    ASSERT_EQ(u.codigo, 0) << u.erro.toStdString();
    EXPECT_EQ(ceps(), (QStringList{"13010000|SP|350950", "20010000|RJ|330455", "24020000|RJ|330330"}));

    // A month without changes: an update with no line succeeds.
    escreve(entrada + "CEPALTERADO.txt", "");
    const Saida v = roda({pasta, entrada});
    EXPECT_EQ(v.codigo, 0) << v.erro.toStdString();
    EXPECT_EQ(ceps().size(), 3);
}

// A lone CEP.txt, of any name, with the installation named: the tool
// writes the INFO.TXT of a full reload in a work folder of its own, never
// beside the user's file.
TEST_F(FerramentaCep, LoadsALoneFileAndWritesNothingBesideIt)
{
    escreve(entrada + "ceps_brasil.txt", kCeps);
    const Saida s = roda({pasta, entrada + "ceps_brasil.txt"}, dir.path());
    ASSERT_EQ(s.codigo, 0) << s.erro.toStdString();
    EXPECT_EQ(ceps(), kCarregados);
    EXPECT_EQ(QDir(entrada).entryList(QDir::Files), QStringList{"ceps_brasil.txt"});
    EXPECT_EQ(log(), QString());

    // Loaded again from a smaller file: the full reload replaces the base.
    escreve(entrada + "CEP.txt", "70000000\tDF\t530010\n");
    ASSERT_EQ(roda({entrada + "CEP.txt"}).codigo, 0);
    EXPECT_EQ(ceps(), QStringList{"70000000|DF|530010"});
}

// A file the base cannot take, an empty one, a folder without INFO.TXT, or
// databases another process holds: the exit code says it, the terminal
// says why, and the base stays as it was.
TEST_F(FerramentaCep, ABadOrEmptyFileChangesNothingAndSaysWhy)
{
    escreve(entrada + "CEP.txt", kCeps);
    ASSERT_EQ(roda({entrada + "CEP.txt"}).codigo, 0);
    const struct {
        const char* nome;
        QByteArray conteudo;
        QString motivo;
    } casos[] = {
        {"empty", "", "vazio (nenhuma linha preenchida): nada foi alterado."},
        {"blank lines", "\r\n   \r\n", "vazio (nenhuma linha preenchida): nada foi alterado."},
        {"a postal code too long on line 2", "99999999\tSP\t355030\r\n123456789\tSP\t355030\r\n", "linha 2, campo COD_CEP"},
        {"a character the code page cannot take", "99999999\tS\xE2\x9C\x93\t355030\r\n", "campo UF"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        escreve(entrada + "novo.txt", c.conteudo);
        const Saida s = roda({pasta, entrada + "novo.txt"}, dir.path());
        EXPECT_EQ(s.codigo, 1);
        EXPECT_TRUE(s.erro.contains(c.motivo)) << s.erro.toStdString();
        EXPECT_TRUE(s.erro.contains("A base de CEP não foi alterada")) << s.erro.toStdString();
        EXPECT_EQ(ceps(), kCarregados);
    }
    EXPECT_TRUE(log().contains("AtualizaTabelaCEP")) << log().toStdString();

    // A folder that is not the register owner's: refused as a wrong call.
    const Saida semInfo = roda({pasta, dir.path()});
    EXPECT_EQ(semInfo.codigo, 2);
    EXPECT_TRUE(semInfo.erro.contains("não tem o arquivo INFO.TXT")) << semInfo.erro.toStdString();

    // The databases held by another process (the program running on the
    // embedded engine; here isql, attached and waiting for its next
    // command): refused, the base as it was.
    QProcess outro;
    outro.start("isql-fb", {"-q", pasta + "CEP.GDB"});
    ASSERT_TRUE(outro.waitForStarted());
    outro.write("select 'ANEXADO' from rdb$database;\n");
    QByteArray lido;
    while (!lido.contains("ANEXADO") && outro.waitForReadyRead(20000))
        lido += outro.readAllStandardOutput();
    ASSERT_TRUE(lido.contains("ANEXADO")) << outro.readAllStandardError().toStdString();
    escreve(entrada + "novo.txt", "70000000\tDF\t530010\n");
    const Saida presa = roda({pasta, entrada + "novo.txt"}, dir.path());
    outro.closeWriteChannel();
    outro.waitForFinished(10000);
    EXPECT_EQ(presa.codigo, 1);
    EXPECT_TRUE(presa.erro.contains("O GKUVE já está aberto nestes bancos de dados")) << presa.erro.toStdString();
    EXPECT_TRUE(presa.erro.contains("nada foi alterado")) << presa.erro.toStdString();
    EXPECT_EQ(ceps(), kCarregados);
}

// Help, and calls that are wrong: exit code 2, nothing opened.
TEST_F(FerramentaCep, HelpAndWrongCalls)
{
    const Saida ajuda = roda({"--help"});
    EXPECT_EQ(ajuda.codigo, 0);
    EXPECT_TRUE(ajuda.saida.startsWith("Uso: gkuve_cep [PASTA_DA_INSTALACAO] ARQUIVO_OU_PASTA"));
    escreve(entrada + "CEP.txt", kCeps);
    const struct {
        QStringList argumentos;
        QString cwd;
        QString motivo;
    } casos[] = {
        {{}, {}, "indique o arquivo CEP.txt"},
        {{"--recarga", entrada + "CEP.txt"}, {}, "opção desconhecida: --recarga"},
        {{pasta, entrada + "CEP.txt", "a mais"}, {}, "indique o arquivo CEP.txt"},
        {{pasta, entrada + "NAO_EXISTE.txt"}, {}, "arquivo ou pasta não encontrado"},
        {{dir.path() + "/nenhuma", entrada + "CEP.txt"}, {}, "pasta da instalação não encontrada"},
        {{entrada + "CEP.txt", entrada + "CEP.txt"}, {}, "a instalação indicada não é uma pasta"},
        {{entrada + "CEP.txt"}, entrada, "não é uma instalação do GKUVE"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.argumentos.join(' ').toStdString());
        const Saida s = roda(c.argumentos, c.cwd);
        EXPECT_EQ(s.codigo, 2);
        EXPECT_TRUE(s.erro.contains(c.motivo)) << s.erro.toStdString();
    }
    EXPECT_EQ(ceps(), QStringList());
}

// An installation that names a server: the tool does not load through it.
TEST_F(FerramentaCep, AnInstallationOfAServerIsSentToTheServerMachine)
{
    escreve(pasta + "GKUVE.INI", "[Servidor]\r\nMaquina=192.0.2.10\r\n[PastaBD]\r\nPasta=/srv/gkuve-bd/\r\n");
    escreve(entrada + "CEP.txt", kCeps);
    const Saida s = roda({entrada + "CEP.txt"});
    EXPECT_EQ(s.codigo, 1);
    EXPECT_TRUE(s.erro.contains("indica o servidor \"192.0.2.10\"")) << s.erro.toStdString();
    EXPECT_EQ(ceps(), QStringList());
}

// What is not a regular file, also behind a link, is refused at once, before
// anything is read or opened: a device never ends (/dev/zero), a FIFO
// blocks until someone writes to it.
TEST_F(FerramentaCep, OnlyRegularFilesAreRead)
{
    escreve(entrada + "CEP.txt", kCeps);
    ASSERT_EQ(roda({entrada + "CEP.txt"}).codigo, 0);
    const QString fifo = dir.path() + "/cep.fifo";
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("/dev/zero", entrada + "zero.txt"));
    ASSERT_TRUE(QFile::link(fifo, entrada + "fifo.txt"));
    // The register owner's folder whose CEP.txt is a link to a device.
    const QString pastaZero = dir.path() + "/pasta_zero/";
    ASSERT_TRUE(QDir().mkpath(pastaZero));
    escreve(pastaZero + "INFO.TXT", kInfoRecarga);
    ASSERT_TRUE(QFile::link("/dev/zero", pastaZero + "cep.txt"));
    // A folder whose CEP.txt is itself a folder: told as such.
    const QString pastaDentro = dir.path() + "/pasta_dentro/";
    ASSERT_TRUE(QDir().mkpath(pastaDentro + "CEP.txt"));
    escreve(pastaDentro + "INFO.TXT", kInfoRecarga);
    const struct {
        QString caso;
        QString tipo;
    } casos[] = {
        {entrada + "zero.txt", "é um dispositivo"}, {fifo, "é um dispositivo"}, {entrada + "fifo.txt", "é um dispositivo"},
        {"/dev/zero", "é um dispositivo"},          {pastaZero, "é um dispositivo"}, {pastaDentro, "é uma pasta"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso.toStdString());
        const Saida s = roda({pasta, c.caso}, dir.path(), 20000);
        EXPECT_EQ(s.codigo, 2);
        EXPECT_TRUE(s.erro.contains("não é um arquivo comum (" + c.tipo)) << s.erro.toStdString();
        EXPECT_EQ(ceps(), kCarregados);
    }
}

// SIGTERM or SIGINT end the load within seconds whatever it is doing — the
// first look at the whole file, or between two lines — with exit code 1
// and the base as it was.
TEST_F(FerramentaCep, ASignalEndsTheLoadAndChangesNothing)
{
    escreve(entrada + "CEP.txt", kCeps);
    ASSERT_EQ(roda({entrada + "CEP.txt"}).codigo, 0);

    // A file whose first look takes minutes: 64 GB of one hole (no disk used).
    const QString grande = dir.path() + "/grande.txt";
    {
        QFile f(grande);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(qint64(64) << 30));
    }
    // A file whose lines take seconds to load.
    QByteArray linhas;
    for (int i = 0; i < 400000; ++i)
        linhas += QByteArray::number(10000000 + i) + "\tSP\t355030\r\n";
    escreve(entrada + "muitas.txt", linhas);

    const struct {
        const char* quando;
        QString arquivo;
        QByteArray marca;  // shown by the tool once it is at that step
        int sinal;
        QString nome;
    } casos[] = {
        {"the first look at the file", grande, "atualizando arquivo de CEP", SIGTERM, "SIGTERM"},
        {"between lines", entrada + "muitas.txt", "10000 de 400000 linhas", SIGINT, "SIGINT"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.quando);
        // Both outputs into one, as `gkuve_cep … > arquivo 2>&1` leaves them:
        // the end's message starts a line of its own.
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        inicia(p, {pasta, c.arquivo}, dir.path());
        QByteArray saida;
        while (!saida.contains(c.marca) && p.waitForReadyRead(60000))
            saida += p.readAllStandardOutput();
        ASSERT_TRUE(saida.contains(c.marca)) << saida.toStdString();
        QElapsedTimer relogio;
        relogio.start();
        ::kill(pid_t(p.processId()), c.sinal);
        const Saida s = fim(p, 20000);
        const QString tudo = QString::fromLocal8Bit(saida) + s.saida;
        EXPECT_EQ(s.codigo, 1);
        EXPECT_TRUE(tudo.contains("\ngkuve_cep: carga interrompida por " + c.nome)) << tudo.right(300).toStdString();
        EXPECT_TRUE(tudo.contains("a base de CEP não foi alterada")) << tudo.right(300).toStdString();
        EXPECT_EQ(ceps(), kCarregados);
    }
    // The databases were let go: the next load runs.
    ASSERT_EQ(roda({entrada + "CEP.txt"}).codigo, 0);
}

// Rows that cannot be postal codes and codes on more than one line are
// loaded as the file brings them, and counted at the end and in the log.
TEST_F(FerramentaCep, BadAndRepeatedLinesAreLoadedAndCounted)
{
    escreve(entrada + "CEP.txt",
            "01001000\tSP\t355030\r\n"
            "0100100\tSP\t355030\r\n"  // 7 digits
            "0100100A\tSP\t355030\r\n"  // a letter
            "13010000\t\t350950\r\n"  // no state
            "20010000\tRJ\t\r\n"  // no municipality
            "01001000\tSP\t355030\r\n"  // repeated
            "01001000\tSP\t355031\r\n"  // the same code again, elsewhere
            "70000000\tDF\t530010\r\n");
    const Saida s = roda({entrada + "CEP.txt"});
    ASSERT_EQ(s.codigo, 0) << s.erro.toStdString();
    EXPECT_EQ(ceps(), (QStringList{"01001000|SP|355030", "01001000|SP|355030", "01001000|SP|355031",
                                   "0100100A|SP|355030", "0100100|SP|355030", "13010000||350950",
                                   "20010000|RJ|", "70000000|DF|530010"}));
    const QString contagem = "4 linha(s) com CEP que não tem exatamente 8 dígitos ou sem UF ou município "
                             "(a primeira é a linha 2); 1 CEP(s) em mais de uma linha (por exemplo 01001000)";
    EXPECT_TRUE(s.saida.contains("(8 linhas lidas)")) << s.saida.toStdString();
    EXPECT_TRUE(s.saida.contains(contagem + ". Foram carregados como vieram no arquivo")) << s.saida.toStdString();
    EXPECT_TRUE(log().contains("AtualizaTabelaCEP - 004 - CEP.txt: " + contagem)) << log().toStdString();

    // An update counts the rows it adds.
    escreve(entrada + "INFO.TXT", "ATUALIZACAO\r\n");
    escreve(entrada + "CEPALTERADO.txt",
            "70000000 DF 530010 I\r\n24020000    330330 I\r\n24020000 RJ 330331 I\r\n99999999 SP 355030  \r\n");
    const Saida u = roda({entrada});
    ASSERT_EQ(u.codigo, 0) << u.erro.toStdString();
    EXPECT_TRUE(u.saida.contains("1 linha(s) com CEP que não tem exatamente 8 dígitos ou sem UF ou município "
                                 "(a primeira é a linha 2); 1 CEP(s) em mais de uma linha (por exemplo 24020000)"))
        << u.saida.toStdString();

    // A clean file says so too, and logs nothing.
    QFile::remove(pasta + "gkuve_erro.log");
    escreve(entrada + "limpo.txt", kCeps);
    const Saida l = roda({pasta, entrada + "limpo.txt"}, dir.path());
    ASSERT_EQ(l.codigo, 0);
    EXPECT_TRUE(l.saida.contains("0 linha(s) com CEP que não tem exatamente 8 dígitos ou sem UF ou município; "
                                 "0 CEP(s) em mais de uma linha."))
        << l.saida.toStdString();
    EXPECT_EQ(log(), QString());
}
