#include "platform/cipher/base64.h"

#include <gtest/gtest.h>

namespace {

TEST(Base64, EncodesAsRfc4648) {
  const std::pair<QByteArray, QByteArray> cases[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {"\xff\xfe", "//4="}};
  for (const auto& [plain, text] : cases) {
    EXPECT_EQ(cipher::encodeBase64(plain), text);
    QByteArray back;
    QString error;
    ASSERT_TRUE(cipher::decodeBase64(QString::fromLatin1(text), &back, &error));
    EXPECT_EQ(back, plain);
  }
  // Long values stay on one line.
  EXPECT_FALSE(cipher::encodeBase64(QByteArray(200, 'a')).contains('\n'));
}

TEST(Base64, RefusesWhatTheOriginalMisread) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"Zm9v Zm9v", "Invalid Base64 Character"},  // code below 43
      {"Zm9v\nZm9v", "Invalid Base64 Character"},
      {"Zm9v{m9v", "Invalid Base64 Character"},   // code above 122
      {"Zm9v,m9v", "Invalid Base64 Character"},   // inside 43..122, outside the alphabet
      {"Zm9v@m9v", "Invalid Base64 Character"},
      {"Zm9v[m9v", "Invalid Base64 Character"},
      {"Zm==Zm9v", "Invalid Base64 Character"},   // "=" before the end
      {"Zm9=", nullptr},
      {"Z===", "Invalid Base64 Character"},
      {"Zm=v", "Invalid Base64 Character"},
      {"Zm9vZ", "Invalid file format"},            // not a multiple of 4
      {"Zm9vZm=", "Invalid Base64 Character"},
  };
  for (const auto& c : cases) {
    QByteArray out = "untouched";
    QString error;
    const bool ok = cipher::decodeBase64(QString::fromLatin1(c.text), &out, &error);
    if (!c.error) {
      EXPECT_TRUE(ok) << c.text;
      continue;
    }
    EXPECT_FALSE(ok) << c.text;
    EXPECT_EQ(error, QString::fromLatin1(c.error)) << c.text;
    EXPECT_EQ(out, QByteArray("untouched")) << c.text;
  }
}

}  // namespace
