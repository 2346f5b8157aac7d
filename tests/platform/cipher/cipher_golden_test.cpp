// Values made by the original cipher pack itself: our code must reproduce
// them byte for byte, both ways.
#include "platform/cipher/base64.h"
#include "platform/cipher/block_constant.h"
#include "platform/cipher/cbc_stream.h"
#include "platform/cipher/passphrase_key.h"

#include <gtest/gtest.h>

namespace {

QByteArray hex(const char* h) { return QByteArray::fromHex(h); }

QByteArray bytes(const cipher::Block& b) { return QByteArray(reinterpret_cast<const char*>(b.data()), 8); }

TEST(CipherGolden, KeyOfTheDefaultPassphrase) {
  EXPECT_EQ(cipher::passphraseKey("ROVA_MELTIGH"), hex("2036DEB87B8F9C46F37CC913216979F7"));
  // Another passphrase gives another key; the generator is not a table.
  EXPECT_NE(cipher::passphraseKey("OUTRA_FRASE1"), cipher::passphraseKey("ROVA_MELTIGH"));
  EXPECT_EQ(cipher::passphraseKey("OUTRA_FRASE1").size(), 16);
}

TEST(CipherGolden, PiDigestStartsWithTheBlowfishPArray) {
  const QByteArray& pi = cipher::piFractionBytes();
  ASSERT_EQ(pi.size(), 256);
  EXPECT_EQ(pi.left(8), hex("243F6A8885A308D3"));
  EXPECT_EQ(pi.mid(64, 8), hex("9216D5D98979FB1B"));  // last P entries
  EXPECT_EQ(pi.mid(72, 8), hex("D1310BA698DFB5AC"));  // first S-box words
}

TEST(CipherGolden, BlockConstants) {
  EXPECT_EQ(bytes(cipher::blockConstant(QByteArray(16, '\0'))), hex("7D7EB5692469E78E"));
  EXPECT_EQ(bytes(cipher::blockConstant(hex("2036DEB87B8F9C46F37CC913216979F7"))), hex("C5A0834962F568F5"));
}

TEST(CipherGolden, StreamsWithTheirTimerReadingsBothWays) {
  const struct {
    const char* plain;
    cipher::IvReadings iv;
    const char* base64;
  } cases[] = {
      {"3.0.40", {5441712, 5441713}, "dajQSdP9O/WDJmMuhThTBg=="},
      {"22/08/2014", {5472637, 5472637}, "uCHQSR90O/VPs3wwRa5hMLsn/3knWwnH"},
  };
  const cipher::Block k = cipher::blockConstant(hex("2036DEB87B8F9C46F37CC913216979F7"));
  for (const auto& c : cases) {
    EXPECT_EQ(cipher::encodeBase64(cipher::encryptStream(c.plain, k, c.iv)), QByteArray(c.base64));
    QByteArray stream, plain;
    QString error;
    ASSERT_TRUE(cipher::decodeBase64(QString::fromLatin1(c.base64), &stream, &error)) << error.toStdString();
    ASSERT_TRUE(cipher::decryptStream(stream, k, &plain));
    EXPECT_EQ(plain, QByteArray(c.plain));
  }
}

TEST(CipherStream, LengthIsTwoBlocksMoreThanTheWholeBlocks) {
  const cipher::Block k = cipher::blockConstant(QByteArray(16, '\x11'));
  for (int n : {0, 1, 7, 8, 9, 15, 16, 100}) {
    const QByteArray plain(n, 'x');
    const QByteArray stream = cipher::encryptStream(plain, k, {1, 2});
    EXPECT_EQ(stream.size(), 8 * (n / 8 + 2)) << n;
    QByteArray back;
    ASSERT_TRUE(cipher::decryptStream(stream, k, &back)) << n;
    EXPECT_EQ(back, plain) << n;
  }
}

TEST(CipherStream, RejectsStreamsThatCannotBeValues) {
  const cipher::Block k = cipher::blockConstant(QByteArray(16, '\x11'));
  const QByteArray good = cipher::encryptStream("abc", k, {1, 2});
  QByteArray plain = "untouched";
  // Too short, not whole blocks (LockBox itself would ignore trailing bytes),
  // and a count byte above 7 (where LockBox would read past its buffer).
  QByteArray badCount = good;
  badCount[15] = char(badCount[15] ^ 0x08);
  for (const QByteArray& bad : {QByteArray(), good.left(8), good.left(12), good + "1234", badCount}) {
    EXPECT_FALSE(cipher::decryptStream(bad, k, &plain));
    EXPECT_EQ(plain, QByteArray("untouched"));
  }
}

}  // namespace
