#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "frontend/file_lookup.h"

TEST(Localiza, FindsWindowsNamesWithoutRegardToCase)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("JAVA"));
    QFile f(dir.filePath("JAVA/quendrel.JAR"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    EXPECT_EQ(arquivos::Localiza(dir.path(), "java/Quendrel.jar"), dir.filePath("JAVA/quendrel.JAR"));
    EXPECT_EQ(arquivos::Localiza(dir.path(), "java\\Quendrel.jar"), dir.filePath("JAVA/quendrel.JAR"));
    EXPECT_EQ(arquivos::Localiza(dir.path(), "java/Outro.jar"), QString());
    EXPECT_EQ(arquivos::Localiza(dir.path(), "java"), QString());  // a folder is no file
    EXPECT_EQ(arquivos::Localiza(dir.path() + "/JAVA", "../JAVA/quendrel.JAR"), QString());
}
