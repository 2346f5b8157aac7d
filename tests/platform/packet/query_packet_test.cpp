// Packets of real query results: field types come from the statement's
// column metadata, joined and computed columns included.
#include "platform/db/db.h"
#include "platform/packet/packet_reader.h"
#include "platform/packet/packet_writer.h"
#include "platform/packet/query_packet.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace {

using packet::FieldType;

TEST(QueryPacket, FieldsAndValuesFromTheDatabase) {
  auto dir = testsupport::makeTempDir();
  db::Database database;
  database.attach(testsupport::freshDatabase(dir->path()));
  db::Transaction tr(database);
  tr.start();
  db::Query::exec(tr, "create table t (id integer not null primary key, nome varchar(20), sigla char(2), "
                      "ano smallint, grande bigint, valor numeric(15,2), taxa double precision, dia date, "
                      "hora time, momento timestamp, obs blob sub_type text, ativo boolean)");
  tr.commit();
  tr.start();
  db::Query::exec(tr, "insert into t values (1, ?, 'PE', 2014, 1234567890123, 1500.25, 0.5, '2014-08-22', "
                      "'13:45:00', '2014-12-25 08:05:09', ?, true)",
                  {db::Value(QStringLiteral("Clínica São José")), db::Value(QStringLiteral("nota & <obs>"))});
  db::Query::exec(tr, "insert into t (id) values (2)");
  tr.commit();

  db::Query q(tr);
  q.prepare("select t.*, t.id * 2 as dobro from t order by id");
  packet::Packet p;
  QString error;
  ASSERT_TRUE(packet::packetFromQuery(q, &p, &error)) << error.toStdString();

  const std::tuple<const char*, FieldType, int, int, bool> expected[] = {
      {"ID", FieldType::Int32, 0, 0, true},      {"NOME", FieldType::String, 20, 0, false},
      {"SIGLA", FieldType::String, 2, 0, false}, {"ANO", FieldType::Int16, 0, 0, false},
      {"GRANDE", FieldType::Int64, 0, 0, false}, {"VALOR", FieldType::Fixed, 18, 2, false},
      {"TAXA", FieldType::Double, 0, 0, false},  {"DIA", FieldType::Date, 0, 0, false},
      {"HORA", FieldType::Time, 0, 0, false},    {"MOMENTO", FieldType::DateTime, 0, 0, false},
      {"OBS", FieldType::Memo, 0, 0, false},     {"ATIVO", FieldType::Boolean, 0, 0, false},
      {"DOBRO", FieldType::Int64, 0, 0, true},  // the engine knows it cannot be NULL
  };
  ASSERT_EQ(p.fields.size(), int(std::size(expected)));
  for (int i = 0; i < p.fields.size(); ++i) {
    const auto& [name, type, width, decimals, required] = expected[i];
    EXPECT_EQ(p.fields[i].name, name);
    EXPECT_EQ(p.fields[i].type, type) << name;
    EXPECT_EQ(p.fields[i].width, width) << name;
    EXPECT_EQ(p.fields[i].decimals, decimals) << name;
    EXPECT_EQ(p.fields[i].required, required) << name;
  }

  // Written and read back, the rows keep their values.
  QByteArray bytes;
  ASSERT_TRUE(packet::writePacket(p, &bytes, &error)) << error.toStdString();
  packet::Packet back;
  ASSERT_TRUE(packet::readPacket(bytes, &back, &error)) << error.toStdString();
  ASSERT_EQ(back.rows.size(), 2);
  const packet::Row& row = back.rows[0];
  EXPECT_EQ(row[1], QStringLiteral("Clínica São José"));
  EXPECT_EQ(row[2], QStringLiteral("PE"));
  EXPECT_EQ(row[4], qlonglong(1234567890123LL));
  EXPECT_EQ(row[5], QStringLiteral("1500.25"));
  EXPECT_EQ(row[7], QDate(2014, 8, 22));
  EXPECT_EQ(row[9], QDateTime(QDate(2014, 12, 25), QTime(8, 5, 9)));
  EXPECT_EQ(row[10], QStringLiteral("nota & <obs>"));
  EXPECT_EQ(row[11], true);
  EXPECT_EQ(row[12], qlonglong(2));
  for (int i = 1; i < 12; ++i) EXPECT_TRUE(back.rows[1][i].isNull()) << i;

  db::Query bad(tr);
  bad.prepare("select 1 / 0 from rdb$database");
  EXPECT_FALSE(packet::packetFromQuery(bad, &p, &error));
  EXPECT_FALSE(error.isEmpty());
}

}  // namespace
