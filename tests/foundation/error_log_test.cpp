#include "foundation/error_log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

class ErrorLogTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    error_log::setFolder(dir.path());
    error_log::setClock([] { return QDateTime(QDate(2014, 12, 25), QTime(13, 45, 7)); });
  }
  void TearDown() override {
    error_log::setFolder({});
    error_log::setClock({});
  }
  QByteArray logBytes() {
    QFile f(dir.filePath("gkuve_erro.log"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
  }
  QTemporaryDir dir;
};

const QByteArray kRule = QByteArray(88, '=') + "\r\n";

TEST_F(ErrorLogTest, FirstEntryCreatesTheFileWithTheExactBytes) {
  EXPECT_TRUE(GravaLogErro(QStringLiteral("uDmMain - ConectaBd - 002 - Firebird não está ativo")));
  EXPECT_EQ(logBytes(), "\r\n"
                        "25/12/2014 - 13:45:07\r\n"
                        "Vers\xE3o: 3.0.40\r\n"
                        "uDmMain - ConectaBd - 002 - Firebird n\xE3o est\xE1 ativo\r\n"
                        "\r\n" + kRule);
}

TEST_F(ErrorLogTest, ANewLogIsReadableByItsOwnerOnly) {
  ASSERT_TRUE(GravaLogErro(QStringLiteral("uDmMain 010 cpf 52998224725")));
  EXPECT_EQ(QFile::permissions(dir.filePath("gkuve_erro.log")) & ~(QFile::ReadUser | QFile::WriteUser),
            QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(ErrorLogTest, EntriesFollowEachOtherAndAnEmptyMessageKeepsItsLine) {
  GravaLogErro("uDmMain 010 primeiro");
  GravaLogErro("");
  const QByteArray entry1 = "\r\n25/12/2014 - 13:45:07\r\nVers\xE3o: 3.0.40\r\nuDmMain 010 primeiro\r\n\r\n" + kRule;
  const QByteArray entry2 = "\r\n25/12/2014 - 13:45:07\r\nVers\xE3o: 3.0.40\r\n\r\n\r\n" + kRule;
  EXPECT_EQ(logBytes(), entry1 + entry2);
}

TEST_F(ErrorLogTest, SqlEntry) {
  GravaLogErroSQL("uAtualiza", "LMORV004.XML", "falhou", "select 1 from rdb$database");
  EXPECT_EQ(logBytes(), "\r\n25/12/2014 - 13:45:07\r\nVers\xE3o: 3.0.40\r\n"
                        "unit: uAtualiza\r\nArquivo: LMORV004.XML\r\nMensagem: falhou\r\n"
                        "SQL: select 1 from rdb$database\r\n\r\n" + kRule);
}

// Whatever breaks a message brings, every line of the file ends in CR LF.
TEST_F(ErrorLogTest, LinesOfAMultiLineMessageEndInCrLf) {
  GravaLogErro("uDmCadastros 1420 lock conflict\nconcurrent transaction number is 12\r\nfim\r 0000052998224725");
  GravaLogErroSQL("uAtualiza", "X.XML", "linha 1\nlinha 2", "select 1\nfrom rdb$database");
  EXPECT_EQ(logBytes(), "\r\n25/12/2014 - 13:45:07\r\nVers\xE3o: 3.0.40\r\n"
                        "uDmCadastros 1420 lock conflict\r\nconcurrent transaction number is 12\r\nfim\r\n"
                        " 0000052998224725\r\n\r\n" + kRule +
                        "\r\n25/12/2014 - 13:45:07\r\nVers\xE3o: 3.0.40\r\n"
                        "unit: uAtualiza\r\nArquivo: X.XML\r\nMensagem: linha 1\r\nlinha 2\r\n"
                        "SQL: select 1\r\nfrom rdb$database\r\n\r\n" + kRule);
}

TEST_F(ErrorLogTest, AnUnwritableLogAnswersFalseWithoutThrowing) {
  // Neither the folder nor the user's state folder (a file stands where
  // it would be) can take the log.
  QFile estorvo(dir.filePath("estado"));
  ASSERT_TRUE(estorvo.open(QIODevice::WriteOnly));
  estorvo.close();
  const QByteArray antes = qgetenv("XDG_STATE_HOME");
  qputenv("XDG_STATE_HOME", dir.filePath("estado").toUtf8());
  error_log::setFolder(dir.filePath("no/such/folder"));
  EXPECT_FALSE(GravaLogErro("uDmMain 003 erro original"));
  EXPECT_FALSE(error_log::checkWritable().isEmpty());
  if (antes.isEmpty()) qunsetenv("XDG_STATE_HOME"); else qputenv("XDG_STATE_HOME", antes);
}

// What one user (not root, who may write anywhere) sees of the log of an
// installation laid out by another: answered through a pipe by a child
// running as "nobody".
struct VistaDoUsuario {
  QString caminho, nome, aviso;
  bool gravou = false;
};

VistaDoUsuario comoOutroUsuario(const QString& pastaPrograma, const QString& estado) {
  int canal[2];
  if (pipe(canal) != 0) return {};
  const pid_t filho = fork();
  if (filho == 0) {
    ::close(canal[0]);
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) _exit(2);
    qputenv("XDG_STATE_HOME", estado.toUtf8());
    error_log::setFolder(pastaPrograma);
    const QString aviso = error_log::checkWritable();
    const bool gravou = GravaLogErro(QStringLiteral("uDmMain - teste - entrada do usuário"));
    const QByteArray texto =
        (error_log::filePath() + '\n' + error_log::displayName() + '\n' + (gravou ? "1" : "0") + '\n' + aviso).toUtf8();
    [[maybe_unused]] ssize_t n = write(canal[1], texto.constData(), size_t(texto.size()));
    _exit(0);
  }
  ::close(canal[1]);
  QByteArray lido;
  char bloco[4096];
  for (ssize_t n; (n = read(canal[0], bloco, sizeof bloco)) > 0;) lido.append(bloco, int(n));
  ::close(canal[0]);
  int st = 0;
  waitpid(filho, &st, 0);
  const QStringList partes = QString::fromUtf8(lido).split('\n');
  if (partes.size() < 4) return {};
  return {partes[0], partes[1], partes.mid(3).join('\n'), partes[2] == "1"};
}

mode_t modo(const QString& caminho) {
  struct stat st {};
  return ::stat(QFile::encodeName(caminho).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(ErrorLogUsuario, AProgramFolderTheUserCannotWriteLogsToTheUsersStateFolder) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run a process as another user";
  QTemporaryDir raiz;
  ASSERT_TRUE(raiz.isValid());
  ASSERT_EQ(::chmod(QFile::encodeName(raiz.path()).constData(), 0755), 0);
  // Two installations laid out by root; the user's own state folder.
  const QString a = raiz.filePath("opt/gkuve") + "/", b = raiz.filePath("srv/gkuve") + "/";
  ASSERT_TRUE(QDir().mkpath(a) && QDir().mkpath(b));
  const QString estado = raiz.filePath("home/estado");
  ASSERT_TRUE(QDir().mkpath(estado));
  ASSERT_EQ(::chown(QFile::encodeName(estado).constData(), 65534, 65534), 0);
  for (const QString& p : {raiz.filePath("opt"), raiz.filePath("srv"), raiz.filePath("home"), a, b})
    ASSERT_EQ(::chmod(QFile::encodeName(p).constData(), 0755), 0);

  const VistaDoUsuario va = comoOutroUsuario(a, estado);
  const QString esperado = estado + "/gkuve" + QDir::cleanPath(a) + "/gkuve_erro.log";
  EXPECT_EQ(va.caminho, esperado);
  EXPECT_EQ(va.nome, esperado);  // messages name the whole path
  EXPECT_TRUE(va.gravou);
  EXPECT_EQ(va.aviso, QString());
  QFile log(esperado);
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_TRUE(log.readAll().contains("entrada do usu\xE1rio"));
  EXPECT_EQ(modo(esperado), 0600u);
  EXPECT_EQ(modo(estado + "/gkuve"), 0700u);
  EXPECT_FALSE(QFileInfo::exists(a + "gkuve_erro.log"));

  // Another installation: another log.
  const VistaDoUsuario vb = comoOutroUsuario(b, estado);
  EXPECT_EQ(vb.caminho, estado + "/gkuve" + QDir::cleanPath(b) + "/gkuve_erro.log");
  EXPECT_TRUE(vb.gravou);

  // A program folder the user can write keeps the log beside the program,
  // named as always.
  ASSERT_EQ(::chown(QFile::encodeName(b).constData(), 65534, 65534), 0);
  const VistaDoUsuario vc = comoOutroUsuario(b, estado);
  EXPECT_EQ(vc.caminho, b + "gkuve_erro.log");
  EXPECT_EQ(vc.nome, "gkuve_erro.log");
  EXPECT_TRUE(vc.gravou);

  // Nowhere to write: told in one sentence naming both places.
  const QString semEstado = raiz.filePath("home/alheio");
  ASSERT_TRUE(QDir().mkpath(semEstado));
  const VistaDoUsuario vd = comoOutroUsuario(a, semEstado);
  EXPECT_FALSE(vd.gravou);
  EXPECT_TRUE(vd.aviso.contains(a)) << vd.aviso.toStdString();
  EXPECT_TRUE(vd.aviso.contains(semEstado + "/gkuve" + QDir::cleanPath(a) + "/gkuve_erro.log"))
      << vd.aviso.toStdString();
}

}  // namespace
