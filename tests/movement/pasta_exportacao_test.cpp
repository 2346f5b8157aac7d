// Where the movement archives go: beside the program, or, for a user who
// cannot write the program's folder (an installation laid out by another
// user), in that user's own folder of the installation, beside the log.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "foundation/error_log.h"
#include "movement/pasta_exportacao.h"

namespace {

// The folder as a child running as "nobody" sees it, and whether it could
// make it, answered through a pipe.
QString comoOutroUsuario(const QString& pastaPrograma, const QString& estado, bool& criou)
{
    int canal[2];
    if (pipe(canal) != 0)
        return {};
    const pid_t filho = fork();
    if (filho == 0) {
        ::close(canal[0]);
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            _exit(2);
        qputenv("XDG_STATE_HOME", estado.toUtf8());
        qputenv("GKUVE_HOME", pastaPrograma.toUtf8());
        error_log::setFolder(QString());
        ::umask(077);
        const QString pasta = PastaArquivosExportacao();
        const QByteArray texto = (pasta + '\n' + (QDir().mkpath(pasta) ? "1" : "0")).toUtf8();
        [[maybe_unused]] ssize_t n = write(canal[1], texto.constData(), size_t(texto.size()));
        _exit(0);
    }
    ::close(canal[1]);
    QByteArray lido;
    char bloco[4096];
    for (ssize_t n; (n = read(canal[0], bloco, sizeof bloco)) > 0;)
        lido.append(bloco, int(n));
    ::close(canal[0]);
    int st = 0;
    waitpid(filho, &st, 0);
    const QStringList partes = QString::fromUtf8(lido).split('\n');
    criou = partes.value(1) == "1";
    return partes.value(0);
}

}  // namespace

TEST(PastaExportacao, AProgramFolderTheUserCannotWriteSendsTheArchivesToTheUsersOwnFolder)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to run a process as another user";
    QTemporaryDir raiz;
    ASSERT_TRUE(raiz.isValid());
    const QString programa = raiz.filePath("opt/gkuve"), estado = raiz.filePath("home/estado");
    ASSERT_TRUE(QDir().mkpath(programa) && QDir().mkpath(estado));
    for (const QString& p : {raiz.path(), raiz.filePath("opt"), raiz.filePath("home"), programa})
        ASSERT_EQ(::chmod(QFile::encodeName(p).constData(), 0755), 0);
    ASSERT_EQ(::chown(QFile::encodeName(estado).constData(), 65534, 65534), 0);

    // Laid out by root: the user's own folder of this installation.
    bool criou = false;
    EXPECT_EQ(comoOutroUsuario(programa, estado, criou),
              estado + "/gkuve" + QDir::cleanPath(programa) + "/arquivos_de_exportacao");
    EXPECT_TRUE(criou);
    EXPECT_FALSE(QFileInfo::exists(programa + "/arquivos_de_exportacao"));

    // A folder beside the program the user can write keeps the archives there.
    ASSERT_TRUE(QDir().mkpath(programa + "/arquivos_de_exportacao"));
    ASSERT_EQ(::chown(QFile::encodeName(programa + "/arquivos_de_exportacao").constData(), 65534, 65534), 0);
    EXPECT_EQ(comoOutroUsuario(programa, estado, criou), programa + "/arquivos_de_exportacao");
    EXPECT_TRUE(criou);

    // The user's own installation: beside the program.
    ASSERT_TRUE(QDir(programa + "/arquivos_de_exportacao").removeRecursively());
    ASSERT_EQ(::chown(QFile::encodeName(programa).constData(), 65534, 65534), 0);
    EXPECT_EQ(comoOutroUsuario(programa, estado, criou), programa + "/arquivos_de_exportacao");
    EXPECT_TRUE(criou);
}
