#include "platform/packet/packet_reader.h"
#include "platform/packet/packet_values.h"
#include "platform/packet/packet_writer.h"

#include <QDate>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using packet::Field;
using packet::FieldType;

packet::Packet sample() {
  packet::Packet p;
  p.fields = {
      {"UNIDADE_ID", FieldType::String, 31, 0, true},
      {"QTD", FieldType::Int32, 0, 0, false},
      {"ANO", FieldType::Int16, 0, 0, false},
      {"ID_GRANDE", FieldType::Int64, 0, 0, false},
      {"VALOR", FieldType::Fixed, 15, 2, false},
      {"TAXA", FieldType::Double, 0, 0, false},
      {"DT_ATUALIZA", FieldType::Date, 0, 0, false},
      {"HORA", FieldType::Time, 0, 0, false},
      {"DT_VALIDACAO", FieldType::DateTime, 0, 0, false},
      {"ATIVO", FieldType::Boolean, 0, 0, false},
      {"OBS", FieldType::Memo, 0, 0, false},
      {"FOTO", FieldType::Blob, 0, 0, false},
  };
  p.rows.append({QStringLiteral("2611606000001"), qlonglong(12), qlonglong(2014), qlonglong(1234567890123LL),
                 QStringLiteral("1500.25"), 0.1, QDate(2014, 8, 22), QTime(13, 45, 0, 120),
                 QDateTime(QDate(2014, 12, 25), QTime(8, 5, 9)), true,
                 QStringLiteral("Ação & \"saúde\" <já> 'ok'\r\nlinha €\u0001 中"), QByteArray("\x00\x01\xff", 3)});
  packet::Row nulls(p.fields.size());
  nulls[0] = QString();  // empty text is not NULL
  p.rows.append(nulls);
  return p;
}

TEST(Packet, WrittenPacketReadsBackEqual) {
  const packet::Packet p = sample();
  QByteArray bytes;
  QString error;
  ASSERT_TRUE(packet::writePacket(p, &bytes, &error)) << error.toStdString();
  packet::Packet back;
  ASSERT_TRUE(packet::readPacket(bytes, &back, &error)) << error.toStdString();
  EXPECT_EQ(back.fields, p.fields);
  ASSERT_EQ(back.rows.size(), 2);
  for (int c = 0; c < p.fields.size(); ++c) {
    EXPECT_EQ(back.rows[0][c], p.rows[0][c]) << p.fields[c].name.toStdString();
    EXPECT_TRUE(back.rows[1][c].isNull() || c == 0) << p.fields[c].name.toStdString();
  }
  EXPECT_EQ(back.rows[1][0], QString());
  EXPECT_FALSE(back.rows[1][0].isNull());
}

TEST(Packet, BytesFollowThePacketFormat) {
  packet::Packet p;
  p.fields = {{"ID", FieldType::Int32, 0, 0, true}, {"NOME", FieldType::String, 10, 0, false},
              {"VALOR", FieldType::Fixed, 15, 2, false}};
  p.rows = {{qlonglong(1), QStringLiteral("São"), 12.5}, {qlonglong(2), QVariant(), QVariant()}};
  QByteArray bytes;
  ASSERT_TRUE(packet::writePacket(p, &bytes, nullptr));
  EXPECT_EQ(bytes,
            "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
            "<FIELD attrname=\"ID\" fieldtype=\"i4\" required=\"true\"/>"
            "<FIELD attrname=\"NOME\" fieldtype=\"string\" WIDTH=\"10\"/>"
            "<FIELD attrname=\"VALOR\" fieldtype=\"fixed\" DECIMALS=\"2\" WIDTH=\"15\"/>"
            "</FIELDS><PARAMS/></METADATA><ROWDATA>"
            "<ROW ID=\"1\" NOME=\"S\xE3o\" VALOR=\"12.50\"/><ROW ID=\"2\"/>"
            "</ROWDATA></DATAPACKET>");
  EXPECT_EQ(QByteArray(packet::kStandardHeader).size(), 66);
  EXPECT_TRUE(bytes.startsWith(packet::kStandardHeader));
}

// Text outside plain ASCII: markup, controls, characters Windows-1252 lacks
// (one beyond the 16-bit range, an unpaired surrogate) and the code page's
// own bytes 0x80..0xFF, each as the format writes it.
TEST(Packet, TextIsEscapedIntoWindows1252) {
  packet::Packet p;
  p.fields = {{"ID", FieldType::Int32, 0, 0, true}, {"NOME", FieldType::String, 10, 0, false},
              {"OBS", FieldType::Memo, 0, 0, false}};
  QString unpaired;
  unpaired.append(QChar(0xD800)).append(QChar('x'));
  p.rows = {{qlonglong(1),
             QStringLiteral("Ação & \"saúde\" <já> 'ok'\r\nlinha €\u0001 中 \U0001F600 "
                            "\u0081\u0090\u009F\u00A0\u00FF\u0100"),
             unpaired},
            {qlonglong(-2), QStringLiteral("\t~ \x7f"), QString()},
            // Characters that also serve as byte-order marks are text like any other.
            {qlonglong(3), QStringLiteral("\uFEFFa"), QStringLiteral("\uFFFEx")}};
  QByteArray bytes;
  ASSERT_TRUE(packet::writePacket(p, &bytes, nullptr));
  const QByteArray rows = bytes.mid(bytes.indexOf("<ROWDATA>"));
  EXPECT_EQ(rows,
            "<ROWDATA><ROW ID=\"1\" NOME=\"A\xE7\xE3o &amp; &quot;sa\xFA" "de&quot; &lt;j\xE1&gt; &apos;ok&apos;"
            "&#13;&#10;linha \x80&#1; &#20013; &#128512; \x81\x90&#159;\xA0\xFF&#256;\" OBS=\"&#65533;x\"/>"
            "<ROW ID=\"-2\" NOME=\"&#9;~ \x7F\" OBS=\"\"/>"
            "<ROW ID=\"3\" NOME=\"&#65279;a\" OBS=\"&#65534;x\"/></ROWDATA></DATAPACKET>");
  packet::Packet back;
  QString error;
  ASSERT_TRUE(packet::readPacket(bytes, &back, &error)) << error.toStdString();
  EXPECT_EQ(back.rows.value(0).value(1), p.rows[0][1]);
  EXPECT_EQ(back.rows.value(0).value(2), QStringLiteral("\uFFFDx"));
  EXPECT_EQ(back.rows.value(1).value(1), p.rows[1][1]);
  EXPECT_EQ(back.rows.value(2), p.rows[2]);
}

TEST(Packet, RefusesValuesThatDoNotFit) {
  packet::Packet p;
  p.fields = {{"ANO", FieldType::Int16, 0, 0, false}};
  for (const QVariant& bad : {QVariant(qlonglong(40000)), QVariant(QStringLiteral("x")), QVariant(QDate())}) {
    p.rows = {{bad}};
    QByteArray bytes;
    QString error;
    EXPECT_FALSE(packet::writePacket(p, &bytes, &error));
    EXPECT_TRUE(error.contains("ANO"));
  }
  p.rows = {{qlonglong(1), qlonglong(2)}};
  EXPECT_FALSE(packet::writePacket(p, nullptr, nullptr));
}

TEST(Packet, ReadsTheExportHeaderAndRefusesBrokenPackets) {
  const QByteArray body =
      "<METADATA><FIELDS><FIELD attrname=\"NOME\" fieldtype=\"string\" WIDTH=\"10\"/></FIELDS><PARAMS/>"
      "</METADATA><ROWDATA><ROW NOME=\"Jos\xE9 &#8364;\x80\"/></ROWDATA></DATAPACKET>";
  packet::Packet p;
  QString error;
  ASSERT_TRUE(packet::readPacket(
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>          <DATAPACKET >" + body, &p, &error))
      << error.toStdString();
  EXPECT_EQ(p.rows.value(0).value(0), QStringLiteral("José €€"));

  const QByteArray broken[] = {
      "",
      "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>",
      "<OTHER/>",
      "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"weird\"/></FIELDS></METADATA></DATAPACKET>",
      "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"i4\"/></FIELDS></METADATA>"
      "<ROWDATA><ROW A=\"x\"/></ROWDATA></DATAPACKET>",
      "<DATAPACKET><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"string\"/></FIELDS></METADATA>"
      "<ROWDATA><ROW A=\"&bogus;\"/></ROWDATA></DATAPACKET>",
  };
  for (const QByteArray& b : broken) {
    EXPECT_FALSE(packet::readPacket(b, &p, &error)) << b.toStdString();
    EXPECT_TRUE(error.startsWith(QStringLiteral("Pacote XML inválido"))) << b.toStdString();
    error.clear();
    EXPECT_FALSE(packet::checkPacket(b, &error)) << b.toStdString();
    EXPECT_TRUE(error.startsWith(QStringLiteral("Pacote XML inválido"))) << b.toStdString();
  }
  EXPECT_TRUE(packet::checkPacket("<DATAPACKET>" + body, &error)) << error.toStdString();
}

// Date values agree with the general date formatter and parser, in and out of
// the four-digit years and for texts that are not a date.
TEST(Packet, DatesAgreeWithTheGeneralFormat) {
  const Field f{"DT", FieldType::Date, 0, 0, false};
  for (const QDate& d : {QDate(2014, 8, 22), QDate(1, 1, 1), QDate(9999, 12, 31), QDate(2024, 2, 29),
                         QDate(10000, 1, 1), QDate(-5, 3, 4)}) {
    const auto text = packet::formatValue(f, d);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, d.toString(QStringLiteral("yyyyMMdd")));
    const auto back = packet::parseValue(f, *text);
    const QDate general = QDate::fromString(*text, QStringLiteral("yyyyMMdd"));
    EXPECT_EQ(back.has_value(), general.isValid()) << text->toStdString();
    if (back) {
      EXPECT_EQ(back->toDate(), general);
    }
  }
  for (const char* text : {"20240230", "20231301", "2024013", "202401011", "2024-1-1", "00000101", "", "2024O101"})
    EXPECT_EQ(packet::parseValue(f, QString::fromLatin1(text)).has_value(),
              QDate::fromString(QString::fromLatin1(text), QStringLiteral("yyyyMMdd")).isValid())
        << text;
}

TEST(Packet, FileRoundTrip) {
  QTemporaryDir dir;
  const QString path = dir.filePath("lmorv004.xml");
  QString error;
  ASSERT_TRUE(packet::writePacketFile(sample(), path, &error)) << error.toStdString();
  packet::Packet back;
  ASSERT_TRUE(packet::readPacketFile(path, &back, &error)) << error.toStdString();
  EXPECT_EQ(back.rows.size(), 2);
  EXPECT_FALSE(packet::readPacketFile(dir.filePath("missing.xml"), &back, &error));
  EXPECT_FALSE(packet::writePacketFile(sample(), dir.filePath("no/folder/x.xml"), &error));
}

}  // namespace
