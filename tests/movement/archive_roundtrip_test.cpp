// Random trees through an archive and back: the same bytes, names lowered as
// stored, last-write times to the format's two seconds.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "archive_test_support.h"
#include "movement/archive/backup_file.h"

using namespace archive_test;

namespace {

struct Source {
    QString relative;  // below the tree's root, in its real case
    QByteArray bytes;
    QDateTime when;
};

// Sizes around the chunk edges plus random ones up to 1 MB, half of them
// text that compresses, in folders and under accented names.
QList<Source> makeTree(const QString& root, unsigned seed) {
    std::mt19937 gen(seed);
    const QStringList folders{"", "Pasta Ú/", "Pasta Ú/Sub ção/", "z/"};
    const QList<qsizetype> edges{0, 1, 16383, 16384, 16385, 32768, 1024 * 1024};
    QList<Source> files;
    for (int i = 0; i < 14; ++i) {
        const qsizetype size = i < edges.size() ? edges[i] : qsizetype(gen() % (1024 * 1024));
        QByteArray bytes = randomBytes(size, gen());
        if (i % 2) {
            for (qsizetype k = 0; k < size; ++k) bytes[k] = "<ROW UNIDADE_ID=\"123\" NOME=\"Ação\"/>\n"[k % 36];
        }
        const QDateTime when = QDateTime(QDate(1990 + int(gen() % 30), 1 + int(gen() % 12), 1 + int(gen() % 28)),
                                         QTime(int(gen() % 24), int(gen() % 60), int(gen() % 60)));
        Source s{folders[i % folders.size()] + QStringLiteral("Relatório É %1.XML").arg(i), bytes, when};
        writeFile(root + "/" + s.relative, s.bytes, s.when);
        files << s;
    }
    return files;
}

QDateTime toTwoSeconds(const QDateTime& t) {
    const QTime time = t.time();
    return QDateTime(t.date(), QTime(time.hour(), time.minute(), time.second() / 2 * 2));
}

QString lowerAscii(QString s) {
    for (QChar& c : s)
        if (c >= u'A' && c <= u'Z') c = c.toLower();
    return s;
}

TEST(ArchiveRoundTrip, RandomTreesComeBackByteForByte) {
    struct Case { TCompressionLevel level; qint32 maxSize; unsigned seed; };
    const Case cases[] = {
        {clFastest, 0, 1}, {clDefault, 0, 2}, {clMax, 0, 3}, {clNone, 0, 4},
        {clFastest, 300000, 5},  // several volumes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " max " << c.maxSize);
        QTemporaryDir dir;
        const QString root = dir.filePath("Árvore");
        const QList<Source> files = makeTree(root, c.seed);
        TBackupFile writer;
        writer.CompressionLevel = c.level;
        writer.MaxSize = c.maxSize;
        ASSERT_TRUE(writer.Backup({root + "/*.* /s"}, dir.filePath("t.bck")));
        EXPECT_EQ(writer.FilesDone(), files.size());
        if (c.maxSize) {
            EXPECT_TRUE(QFile::exists(dir.filePath("t.003")));
        }

        TBackupFile reader;
        reader.RestoreFullPath = true;
        ASSERT_TRUE(reader.Restore(dir.filePath("t.bck"), dir.filePath("out")));
        EXPECT_EQ(reader.FilesDone(), files.size());
        const QString restoredRoot = dir.filePath("out") + lowerAscii(dir.filePath("Árvore"));
        for (const Source& s : files) {
            const QString target = restoredRoot + "/" + lowerAscii(s.relative);
            EXPECT_EQ(readFile(target), s.bytes) << target.toStdString();
            EXPECT_EQ(QFileInfo(target).lastModified(), toTwoSeconds(s.when)) << target.toStdString();
        }
        EXPECT_EQ(treeOf(dir.filePath("out")).filter(".restoring-"), QStringList());
    }
}

}  // namespace
