#include "foundation/system_functions.h"
#include "foundation/user_messages.h"
#include "foundation/xml_packet.h"
#include "platform/packet/packet_reader.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

class XmlPacketTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    installUserMessages(&messages);
  }
  void TearDown() override { installUserMessages(nullptr); }
  QTemporaryDir dir;
  RecordingUserMessages messages;
};

TEST_F(XmlPacketTest, ExportedPacketHasTheIsoHeaderAndReadsBack) {
  packet::Packet p;
  p.fields = {{"NO_FANTASIA", packet::FieldType::String, 60, 0, false}};
  p.rows = {{QStringLiteral("Clínica São José")}};
  const QString path = dir.filePath("lmorv004.xml");
  ASSERT_TRUE(GravaPacoteXml(p, path));
  const QByteArray bytes = readAll(path);
  EXPECT_EQ(bytes.left(66), QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>          <DATAPACKET >"));
  EXPECT_TRUE(bytes.contains("Cl\xEDnica S\xE3o Jos\xE9"));
  packet::Packet back;
  QString error;
  ASSERT_TRUE(packet::readPacket(bytes, &back, &error)) << error.toStdString();
  EXPECT_EQ(back.rows, p.rows);
  EXPECT_TRUE(messages.entries.isEmpty());
}

TEST_F(XmlPacketTest, FailuresAreShownInThePlainDialog) {
  packet::Packet p;
  p.fields = {{"A", packet::FieldType::String, 1, 0, false}};
  const QString path = dir.filePath("no/folder/x.xml");
  EXPECT_FALSE(GravaPacoteXml(p, path));
  ASSERT_EQ(messages.entries.size(), 1);
  EXPECT_EQ(messages.entries[0].kind, 0);
  EXPECT_EQ(messages.entries[0].text, "Erro ao gerar arquivo " + path);
}

TEST_F(XmlPacketTest, HeaderRewriteTouchesOnlyPacketHeaders) {
  const QByteArray rest = "<METADATA/></DATAPACKET>";
  const QString packetPath = dir.filePath("a.xml");
  write(packetPath, QByteArray(packet::kStandardHeader) + rest);
  EXPECT_TRUE(ReescreveCabecalhoXml(packetPath));
  EXPECT_EQ(readAll(packetPath), QByteArray(kCabecalhoXmlExportacao) + rest);
  EXPECT_TRUE(ReescreveCabecalhoXml(packetPath));  // already rewritten: unchanged
  EXPECT_EQ(readAll(packetPath), QByteArray(kCabecalhoXmlExportacao) + rest);

  const QString other = dir.filePath("b.xml");
  write(other, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><x/>");
  EXPECT_FALSE(ReescreveCabecalhoXml(other));
  EXPECT_EQ(readAll(other), QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?><x/>"));
  EXPECT_FALSE(ReescreveCabecalhoXml(dir.filePath("missing.xml")));
  EXPECT_FALSE(QFile::exists(dir.filePath("missing.xml")));
}

TEST(SystemFunctions, WorkstationIdAndTempFolder) {
  qputenv("GKUVE_ESTACAO", "0a1b2c3d");
  EXPECT_EQ(NumeroSerieVolume("C"), "0A1B2C3D");
  EXPECT_EQ(NumeroSerieVolume("c"), "0A1B2C3D");
  EXPECT_EQ(NumeroSerieVolume("D"), "");
  qunsetenv("GKUVE_ESTACAO");
  const QString temp = DiretorioTemporario();
  EXPECT_TRUE(temp.endsWith('/'));
  EXPECT_EQ(temp, DiretorioTemporario());
}

}  // namespace
