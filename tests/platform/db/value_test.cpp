#include "platform/db/value.h"

#include <gtest/gtest.h>

using namespace db;

TEST(Value, KindsAndConversions)
{
    struct Case {
        Value v;
        Value::Kind kind;
        const char* text;
        qint64 integer;
    };
    const Case cases[] = {
        {Value(), Value::Kind::Null, "", 0},
        {Value(""), Value::Kind::Text, "", 0},
        {Value(" 42 "), Value::Kind::Text, " 42 ", 42},
        {Value(7), Value::Kind::Integer, "7", 7},
        {Value::numeric(1234, 2), Value::Kind::Numeric, "12.34", 12},
        {Value::numeric(-5, 2), Value::Kind::Numeric, "-0.05", 0},
        {Value::numeric(std::numeric_limits<qint64>::min(), 2), Value::Kind::Numeric, "-92233720368547758.08", -92233720368547758},
        {Value(2.5), Value::Kind::Double, "2.5", 2},
        {Value(QDate(1899, 12, 31)), Value::Kind::Date, "1899-12-31", 0},
        {Value(QDate()), Value::Kind::Null, "", 0},
        {Value(QTime(1, 2, 3)), Value::Kind::Time, "01:02:03", 0},
        {Value(QDateTime(QDate(2040, 1, 2), QTime(3, 4, 5, 6))), Value::Kind::Timestamp, "2040-01-02T03:04:05.006", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.v.kind(), c.kind);
        EXPECT_EQ(c.v.toString(), c.text);
        EXPECT_EQ(c.v.toInt64(), c.integer);
    }
    EXPECT_TRUE(Value().isNull());
    EXPECT_FALSE(Value("") == Value());
    EXPECT_EQ(Value("31/12/1899").toDate(), QDate(1899, 12, 31));
    EXPECT_EQ(Value::numeric(1234, 2).toDouble(), 12.34);
    EXPECT_EQ(Value(QDate(2000, 1, 2)).toDateTime(), QDateTime(QDate(2000, 1, 2), QTime(0, 0), Qt::UTC));
}
