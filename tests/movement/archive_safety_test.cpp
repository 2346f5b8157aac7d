// Restoring damaged or hostile archives: clear errors, nothing written
// outside the folder, no half-written file left under a real name.

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTemporaryDir>
#include <climits>

#include "archive_test_support.h"
#include "movement/archive/backup_file.h"

using namespace archive_test;

namespace {

// A sandbox holding the archive, the restore folder and a folder outside it
// that nothing may touch.
class ArchiveSafety : public ::testing::Test {
protected:
    void SetUp() override {
        QDir().mkpath(out());
        QDir().mkpath(outside());
        writeFile(outside() + "/victim.txt", "untouched");
    }
    QString out() const { return dir.filePath("out"); }
    QString outside() const { return dir.filePath("outside"); }
    QString archive() const { return dir.filePath("a.bck"); }
    bool restore(const QByteArray& bytes, bool fullPath, TBackupFile& reader) {
        writeFile(archive(), bytes);
        reader.RestoreFullPath = fullPath;
        return reader.Restore(archive(), out());
    }
    // Nothing but the restore folder, the untouched outside folder and the
    // archive files in the sandbox.
    QStringList strays() const {
        return treeOf(dir.path()).filter(QRegularExpression("^(?!out/|out$|outside|[am]\\.(bck|002)$)"));
    }
    void expectOutsideUntouched() {
        EXPECT_EQ(treeOf(outside()), QStringList{"victim.txt"});
        EXPECT_EQ(readFile(outside() + "/victim.txt"), "untouched");
        EXPECT_EQ(strays(), QStringList());
    }
    QTemporaryDir dir;
};

QByteArray oneFile(const QByteArray& name, const QByteArray& dataBlock = block({storedChunk("data")})) {
    return header("", 4, 1) + record(name, fixedDos(), dataBlock) + le32(0);
}

TEST_F(ArchiveSafety, StoredNamesNeverLeadOutOfTheFolder) {
    struct Case { QByteArray name; bool fullPath; QString lands; };  // lands empty: refused
    const Case cases[] = {
        {"..\\escape.txt", false, "escape.txt"},
        {"a/../../escape.txt", false, "escape.txt"},
        {"..", false, ""},
        {"c:\\temp\\..", false, ""},
        {"c:\\temp\\", false, ""},
        {"..\\..\\escape.txt", true, ""},
        {"\\..\\escape.txt", true, ""},
        {"c:..\\escape.txt", true, ""},
        {"c:\\a\\..\\..\\escape.txt", true, ""},
        {"a/../escape.txt", true, ""},
        {"/etc/passwd", true, "etc/passwd"},
        {"\\\\server\\share\\x.txt", true, "server/share/x.txt"},
        {"sub\\.\\x.txt", true, "sub/x.txt"},
        {QByteArray("x\0y.txt", 7), false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        QDir(out()).removeRecursively();
        TBackupFile reader;
        const bool ok = restore(oneFile(c.name), c.fullPath, reader);
        if (c.lands.isEmpty()) {
            EXPECT_FALSE(ok);
            EXPECT_EQ(reader.ErrorCode(), 1);
            EXPECT_EQ(treeOf(out()), QStringList());
        } else {
            EXPECT_TRUE(ok);
            EXPECT_EQ(readFile(out() + "/" + c.lands), "data");
        }
        expectOutsideUntouched();
    }
}

TEST_F(ArchiveSafety, LinksInTheFolderAreNeverFollowed) {
    ASSERT_TRUE(QFile::link(outside(), out() + "/link"));
    ASSERT_TRUE(QFile::link(outside() + "/victim.txt", out() + "/x.txt"));
    TBackupFile reader;
    EXPECT_FALSE(restore(oneFile("c:\\link\\victim.txt"), true, reader));
    EXPECT_EQ(reader.ErrorCode(), 1);
    expectOutsideUntouched();

    // A link in the file's own place is replaced, not written through.
    TBackupFile second;
    EXPECT_TRUE(restore(oneFile("c:\\temp\\x.txt"), false, second));
    EXPECT_FALSE(QFileInfo(out() + "/x.txt").isSymLink());
    EXPECT_EQ(readFile(out() + "/x.txt"), "data");
    expectOutsideUntouched();
}

TEST_F(ArchiveSafety, DamagedBlocksFailClearlyWhetherWrittenOrSkipped) {
    const QByteArray broken = hex("780163000000010002");  // Adler-32 off by one
    struct Case {
        const char* what;
        QByteArray dataBlock;
        int writeCode;        // restoring the file
        QString skipRaised;   // skipping it
    };
    const Case cases[] = {
        {"marker", QByteArray("EC3\0", 4) + le32(0), 1, "Invalid archive type"},
        {"marker without zero", QByteArray("EC2x") + le32(0), 1, "Invalid archive type"},
        {"chunk too long", QByteArray("EC2\0", 4) + le32(-16385) + QByteArray(16385, 'x') + le32(0), 1,
         "Invalid archive type"},
        {"broken stream", block({compressedChunk(broken)}), 6, ""},
        {"stream cut short", block({compressedChunk(broken.left(5))}), 6, ""},
        {"not a zlib stream", block({compressedChunk("garbage")}), 6, ""},
        {"archive cut in a chunk", QByteArray("EC2\0", 4) + le32(-100) + "abc", 1, "Stream read error"},
    };
    writeFile(out() + "/first.txt", "old");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray bytes = header("", 5, 2) + record("first.txt", fixedDos(), block({storedChunk("first")}))
                                 + record("bad.txt", fixedDos(), c.dataBlock) + le32(0);
        QFile::remove(out() + "/bad.txt");
        TBackupFile writing;
        EXPECT_FALSE(restore(bytes, false, writing));
        EXPECT_EQ(writing.ErrorCode(), c.writeCode);
        EXPECT_TRUE(writing.RaisedError().isEmpty());
        EXPECT_EQ(readFile(out() + "/first.txt"), "first");
        EXPECT_EQ(treeOf(out()), QStringList{"first.txt"});  // no bad.txt, no temporary file

        TBackupFile skipping;
        skipping.RestoreMode = rmExisting;  // bad.txt does not exist: skipped
        EXPECT_EQ(restore(bytes, false, skipping), c.skipRaised.isEmpty());
        EXPECT_EQ(skipping.RaisedError(), c.skipRaised);
        EXPECT_EQ(treeOf(out()), QStringList{"first.txt"});
    }
    expectOutsideUntouched();
}

TEST_F(ArchiveSafety, ContinuationWithoutItsVolumeOrWithBadDigits) {
    const QByteArray start = header("", 8, 1) + record("f.txt", fixedDos(), block({storedChunk("abcd")}));
    TBackupFile missing;
    EXPECT_FALSE(restore(start + le32(12) + "NEXT:DISK002", false, missing));
    EXPECT_TRUE(missing.RaisedError().isEmpty());
    EXPECT_EQ(treeOf(out()), QStringList());  // the interrupted file is not left as if whole

    TBackupFile bad;
    EXPECT_FALSE(restore(start + le32(12) + "NEXT:DISK0x2", false, bad));
    EXPECT_EQ(bad.RaisedError(), "Invalid archive type");
    expectOutsideUntouched();
}

// Thousands of seeded mutations of a small multi-volume archive: restore
// may fail, but it never crashes, never writes outside its folder and never
// leaves a temporary file.
TEST_F(ArchiveSafety, MutatedArchivesNeverEscapeOrCrash) {
    const QString src = dir.filePath("src");
    writeFile(src + "/empty.xml", {});
    writeFile(src + "/Texto.xml", QByteArray(30000, 'a') + "<ROW/>");
    writeFile(src + "/sub/random.bin", randomBytes(20000, 9));
    writeFile(src + "/sub/small.txt", "small");
    TBackupFile writer;
    writer.SaveFileID = true;
    writer.MaxSize = 30000;
    ASSERT_TRUE(writer.Backup({src + "/*.* /s"}, dir.filePath("base.bck")));
    const QByteArray base = readFile(dir.filePath("base.bck"));
    const QByteArray second = readFile(dir.filePath("base.002"));
    ASSERT_FALSE(second.isEmpty());
    QDir(src).removeRecursively();
    QFile::remove(dir.filePath("base.bck"));
    QFile::remove(dir.filePath("base.002"));
    ASSERT_FALSE(base.isEmpty());

    const qint32 interesting[] = {0, 1, -1, 4, 9, 12, 16384, 16385, -16384, -16385, INT_MAX, INT_MIN, 0x7fff0000};
    std::mt19937 gen(20240315);
    for (int round = 0; round < 3000; ++round) {
        const bool firstVolume = gen() % 4 != 0;
        QByteArray bytes = firstVolume ? base : second;
        const int edits = 1 + int(gen() % 4);
        for (int e = 0; e < edits && !bytes.isEmpty(); ++e) {
            const qsizetype at = qsizetype(gen() % quint32(bytes.size()));
            switch (gen() % 5) {
            case 0: bytes[at] = char(bytes[at] ^ (1 << (gen() % 8))); break;
            case 1: bytes[at] = char(gen()); break;
            case 2: bytes.replace(at, 4, le32(interesting[gen() % std::size(interesting)])); break;
            case 3: bytes.truncate(at); break;
            case 4: bytes.insert(at, bytes.mid(qsizetype(gen() % quint32(bytes.size())), qsizetype(gen() % 64))); break;
            }
        }
        writeFile(dir.filePath("m.bck"), firstVolume ? bytes : base);
        writeFile(dir.filePath("m.002"), firstVolume ? second : bytes);
        TBackupFile reader;
        reader.RestoreFullPath = gen() % 2;
        reader.Restore(dir.filePath("m.bck"), out());
        EXPECT_FALSE(reader.Busy());
        const QStringList left = treeOf(out());
        ASSERT_EQ(left.filter(".restoring-"), QStringList()) << "round " << round;
        ASSERT_EQ(strays(), QStringList()) << "round " << round;
        QDir(out()).removeRecursively();
    }
    expectOutsideUntouched();
}

}  // namespace
