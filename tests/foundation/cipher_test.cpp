#include "foundation/cipher.h"
#include "foundation/error_log.h"

#include <QFile>
#include <QTemporaryDir>

#include <QDir>

#include <gtest/gtest.h>

namespace {

class CipherTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    error_log::setFolder(dir.path());
  }
  void TearDown() override {
    cipher_config::setIvSource({});
    cipher_config::setPassphrase(QString::fromLatin1(cipher_config::kDefaultPassphrase));
    cipher_config::setSignatureStart(QString::fromLatin1(cipher_config::kDefaultSignatureStart));
  }
  QString writeFile(const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }
  QTemporaryDir dir;
};

TEST_F(CipherTest, DeciphersWhatItEnciphers) {
  for (const QString& text : {QString(), QString(7, 'a'), QString(8, 'b'), QString(9, 'c'), QString(100, 'd'),
                              QStringLiteral("Ação São João – ümlaut")}) {
    const QString enciphered = Encripta(text);
    // 8 * (n/8 + 2) bytes in Base64.
    const int n = text.size();
    EXPECT_EQ(enciphered.size(), (8 * (n / 8 + 2) + 2) / 3 * 4) << n;
    QString error = "x";
    EXPECT_EQ(Decripta(enciphered, &error), text);
    EXPECT_TRUE(error.isEmpty());
  }
}

TEST_F(CipherTest, TwoCallsDiffer) {
  // Even within one millisecond: the default initialisation block is not the
  // timer alone.
  EXPECT_NE(Encripta("MORV"), Encripta("MORV"));
  EXPECT_NE(EncriptaPChar("MORV"), EncriptaPChar("MORV"));
}

TEST_F(CipherTest, ReproducesStoredValuesWithTheirTimerReadings) {
  cipher_config::setIvSource([] { return cipher::IvReadings{5441712, 5441713}; });
  EXPECT_EQ(Encripta("3.0.40"), "dajQSdP9O/WDJmMuhThTBg==");
  EXPECT_EQ(Decripta("uCHQSR90O/VPs3wwRa5hMLsn/3knWwnH"), "22/08/2014");
}

TEST_F(CipherTest, MalformedValuesGiveTheSpecifiedErrors) {
  const std::pair<QString, QString> cases[] = {
      {"dajQSdP9O/WDJmMu hThTBg==", "Invalid Base64 Character"},
      {"dajQSdP9O/WDJmMu~hThTBg=", "Invalid Base64 Character"},
      {"", "Invalid file format"},
      {"dajQSdP9O/U=", "Invalid file format"},               // one block
      {"dajQSdP9O/WDJmMuhThTBgAAAA==", "Invalid file format"},  // not whole blocks
  };
  for (const auto& [value, expected] : cases) {
    QString error;
    EXPECT_EQ(Decripta(value, &error), QString()) << value.toStdString();
    EXPECT_EQ(error, expected) << value.toStdString();
  }
}

TEST_F(CipherTest, AnotherPassphraseMakesItsOwnValuesAndCannotReadTheDefaultOnes) {
  cipher_config::setPassphrase("OUTRA_FRASE1");
  const QString value = Encripta(QStringLiteral("São João"));
  EXPECT_FALSE(value.isEmpty());
  EXPECT_EQ(Decripta(value), QStringLiteral("São João"));
  QString error;
  EXPECT_NE(Decripta("dajQSdP9O/WDJmMuhThTBg==", &error), QStringLiteral("3.0.40"));
}

TEST_F(CipherTest, SomaCaracteres) {
  EXPECT_EQ(SomaCaracteres("A B"), 132);
  EXPECT_EQ(SomaCaracteres("  A B \t"), 132);
  EXPECT_EQ(SomaCaracteres("A\tB"), 132);
  EXPECT_EQ(SomaCaracteres(QStringLiteral("É")), 0xC9);
  EXPECT_EQ(SomaCaracteres(""), 0);
}

TEST_F(CipherTest, SignsEachNonBlankLineChainedToThePreviousSignature) {
  const QString path = writeFile("QOR.TXT", "LINHA UM\r\n   \r\nLINHA DOIS\r\n");
  ASSERT_TRUE(AssinaArquivo(path));
  EXPECT_FALSE(QFile::exists(dir.filePath("QOR.111")));

  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = f.readAll().split('\n');
  ASSERT_EQ(lines.size(), 3);  // two signed lines and the end after the last
  EXPECT_TRUE(lines[2].isEmpty());

  // The chain starts with the start text and the line count (3, the blank
  // line included); each signature is 24 characters (values below 10^7).
  QString chain = cipher_config::signatureStart() + "3";
  const char* plain[] = {"LINHA UM", "LINHA DOIS"};
  for (int i = 0; i < 2; ++i) {
    QByteArray line = lines[i];
    ASSERT_TRUE(line.endsWith('\r'));
    line.chop(1);
    ASSERT_TRUE(line.startsWith(plain[i]));
    const QString signature = QString::fromLatin1(line.mid(int(qstrlen(plain[i]))));
    EXPECT_EQ(signature.size(), 24);
    EXPECT_EQ(Decripta(signature), QString::number(SomaCaracteres(QString::fromLatin1(plain[i]) + chain)));
    chain = signature;
  }
}

TEST_F(CipherTest, SigningKeepsTheFileWhenItCannotFinish) {
  EXPECT_FALSE(AssinaArquivo(dir.filePath("AUSENTE.TXT")));
  const QString path = writeFile("QOR2.TXT", "LINHA\r\n");
  // The signed copy cannot be written where it goes: a folder stands there.
  ASSERT_TRUE(QDir(dir.path()).mkdir("QOR2.111"));
  EXPECT_FALSE(AssinaArquivoExportacao(path));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("LINHA\r\n"));
}

}  // namespace
