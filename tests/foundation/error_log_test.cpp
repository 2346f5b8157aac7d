#include "foundation/error_log.h"

#include <QFile>
#include <QTemporaryDir>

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
  error_log::setFolder(dir.filePath("no/such/folder"));
  EXPECT_FALSE(GravaLogErro("uDmMain 003 erro original"));
}

}  // namespace
