// The archive component's behaviour: list expansion, restore modes and
// targets, events, progress and error reporting.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QTemporaryDir>
#include <QtEndian>

#include "archive_test_support.h"
#include "movement/archive/backup_file.h"

using namespace archive_test;

namespace {

class ArchiveComponent : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    QByteArray name(const QString& file) const { return storedName(path(file)); }
    QTemporaryDir dir;
};

QStringList latin1(const QList<QByteArray>& names) {
    QStringList out;
    for (const QByteArray& n : names) out << QString::fromLatin1(n);
    return out;
}

TEST_F(ArchiveComponent, SubfolderSwitchTakesDeepestFoldersFirstEachInNameOrder) {
    for (const char* f : {"src/A.XML", "src/b.txt", "src/Sub1/c.xml", "src/Sub1/deep/d.XmL", "src/sub2/e.xml", "src/sub2/f.xmlx"})
        writeFile(path(f), "x");
    TBackupFile bf;
    bf.AddFiles(path("src") + "/*.xml /S");
    EXPECT_EQ(bf.WorkingList(), latin1({name("src/sub1/deep/d.xml"), name("src/sub1/c.xml"), name("src/sub2/e.xml"),
                                        name("src/a.xml")}));
}

TEST_F(ArchiveComponent, ExpansionLeavesOutRepeatsMissingFilesAndTheArchiveItself) {
    for (const char* f : {"in/One.xml", "in/two.xml"}) writeFile(path(f), "x");
    TBackupFile bf;
    ASSERT_TRUE(bf.Backup({path("in/One.xml"), path("in") + "\\*.*", path("in/missing.xml"), path("in/ONE.XML")},
                          path("in/pack.bck")));
    EXPECT_EQ(bf.WorkingList(), latin1({name("in/one.xml"), name("in/two.xml")}));
    EXPECT_EQ(bf.FileCount(), 2);
    EXPECT_EQ(bf.FilesDone(), 2);
}

TEST_F(ArchiveComponent, PathWithSlashSIsNotTakenForTheSwitch) {
    writeFile(path("srv/sdata/a.xml"), "x");
    writeFile(path("srv/sdata/deeper/b.xml"), "x");
    TBackupFile bf;
    bf.AddFiles(path("srv/sdata/*.xml"));
    EXPECT_EQ(bf.WorkingList(), latin1({name("srv/sdata/a.xml")}));
}

TEST_F(ArchiveComponent, ListMatchingNothingGivesHeaderAndEndMarker) {
    TBackupFile bf;
    bf.BackupTitle = "t";
    EXPECT_TRUE(bf.Backup({path("nothing/*.xml")}, path("e.bck")));
    EXPECT_EQ(readFile(path("e.bck")), header("t", 0, 0) + le32(0));
}

TEST_F(ArchiveComponent, IncrementalModeTurnsTheArchiveFlagOnAndKeepsIt) {
    TBackupFile bf;
    bf.SetBackupMode(bmAll);
    EXPECT_FALSE(bf.SetArchiveFlag);
    bf.SetBackupMode(bmIncremental);
    EXPECT_TRUE(bf.SetArchiveFlag);
    bf.SetBackupMode(bmAll);
    EXPECT_TRUE(bf.SetArchiveFlag);
    bf.SetVersion("9");
    EXPECT_EQ(bf.GetVersion(), "5.10");
}

TEST_F(ArchiveComponent, RestoreModesDecideByPresenceAndAge) {
    const QDateTime archived = fixedTime();
    writeFile(path("src/f.txt"), "new", archived);
    TBackupFile writer;
    ASSERT_TRUE(writer.Backup({path("src/f.txt")}, path("f.bck")));

    enum Target { Absent, Older, Newer };
    struct Case { TRestoreMode mode; Target target; bool restored; };
    const Case cases[] = {
        {rmAll, Absent, true},           {rmAll, Older, true},           {rmAll, Newer, true},
        {rmNoOverwrite, Absent, true},   {rmNoOverwrite, Older, false},  {rmNoOverwrite, Newer, false},
        {rmNewer, Absent, true},         {rmNewer, Older, true},         {rmNewer, Newer, false},
        {rmExisting, Absent, false},     {rmExisting, Older, true},      {rmExisting, Newer, true},
        {rmExistingNewer, Absent, false}, {rmExistingNewer, Older, true}, {rmExistingNewer, Newer, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString out = path(QStringLiteral("out%1").arg(n++));
        QDir().mkpath(out);
        if (c.target != Absent) writeFile(out + "/f.txt", "old", archived.addSecs(c.target == Older ? -3600 : 3600));
        TBackupFile reader;
        reader.RestoreMode = c.mode;
        EXPECT_TRUE(reader.Restore(path("f.bck"), out));
        const QByteArray expected = c.restored ? "new" : c.target == Absent ? "" : "old";
        EXPECT_EQ(readFile(out + "/f.txt"), expected) << "mode " << c.mode << " target " << c.target;
        EXPECT_EQ(QFile::exists(out + "/f.txt"), c.restored || c.target != Absent);
    }
}

TEST_F(ArchiveComponent, TargetIsFilePartFullPathBelowFolderOrPathBelowCurrentFolder) {
    const QByteArray archive =
        header("", 1, 1) + record("c:\\temp\\a.xml", fixedDos(), block({storedChunk("A")})) + le32(0);
    writeFile(path("a.bck"), archive);
    struct Case { bool fullPath; QString folder; QString expected; };
    const Case cases[] = {
        {false, path("out1"), path("out1/a.xml")},
        {true, path("out2"), path("out2/temp/a.xml")},
        {false, QString(), path("cwd/temp/a.xml")},
        {true, QString(), path("cwd/temp/a.xml")},
    };
    QDir().mkpath(path("cwd"));
    const QString before = QDir::currentPath();
    for (const Case& c : cases) {
        QDir(path("cwd")).removeRecursively();
        QDir().mkpath(path("cwd"));
        QDir::setCurrent(path("cwd"));
        TBackupFile reader;
        reader.RestoreFullPath = c.fullPath;
        EXPECT_TRUE(reader.Restore(path("a.bck"), c.folder));
        EXPECT_EQ(readFile(c.expected), "A") << c.expected.toStdString();
        EXPECT_EQ(QFileInfo(c.expected).lastModified(), fixedTime());
    }
    QDir::setCurrent(before);
}

TEST_F(ArchiveComponent, FileIdListIsNeverRestoredNorShownAndEventsMayRenameOrSkip) {
    writeFile(path("src/keep.txt"), "k");
    writeFile(path("src/skip.txt"), "s");
    TBackupFile writer;
    writer.SaveFileID = true;
    ASSERT_TRUE(writer.Backup({path("src/*.txt")}, path("l.bck")));

    TBackupFile reader;
    QStringList seen;
    QStringList restored;
    reader.OnRestoreFile = [&](TBackupFile&, QString& target, qint32 fa, bool& doRestore) {
        seen << QFileInfo(target).fileName();
        EXPECT_EQ(fa, qFromLittleEndian<qint32>(fixedDos().constData()));
        if (target.endsWith("skip.txt")) doRestore = false;
        else target = path("renamed/kept.txt");
    };
    reader.OnFileRestored = [&](TBackupFile&, QString& target, QIODevice& stream) {
        restored << target;
        EXPECT_TRUE(stream.isOpen());
    };
    EXPECT_TRUE(reader.Restore(path("l.bck"), path("out")));
    EXPECT_EQ(seen, (QStringList{"keep.txt", "skip.txt"}));
    EXPECT_EQ(restored, QStringList{path("renamed/kept.txt")});
    EXPECT_EQ(readFile(path("renamed/kept.txt")), "k");
    EXPECT_EQ(treeOf(path("out")), QStringList());
    EXPECT_EQ(reader.FileCount(), 2);
    EXPECT_EQ(reader.FilesDone(), 1);
}

TEST_F(ArchiveComponent, CancelledBackupLeavesNoEndMarkerAndReportsNoError) {
    writeFile(path("src/big.bin"), randomBytes(3 * 16384, 1));
    TBackupFile bf;
    QList<int> percents;
    bf.OnProgress = [&](TBackupFile&, const QString&, TPercentage p, bool& cont) {
        percents << p;
        if (p >= 60 && p < 100) cont = false;
    };
    int errors = 0;
    bf.OnError = [&](TBackupFile&, int, const QString&) { ++errors; };
    EXPECT_FALSE(bf.Backup({path("src/big.bin")}, path("c.bck")));
    EXPECT_EQ(percents, (QList<int>{0, 33, 67, 100}));
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(bf.ErrorCode(), 0);

    TBackupFile reader;
    EXPECT_FALSE(reader.Restore(path("c.bck"), path("out")));
    EXPECT_EQ(reader.RaisedError(), "Stream read error");
    EXPECT_EQ(treeOf(path("out")), QStringList());  // the unfinished file is not left behind
}

TEST_F(ArchiveComponent, ErrorsAreReportedOnceThroughTheEventOrTheErrorBox) {
    writeFile(path("src/a.txt"), "a");
    struct Case { bool withEvent; };
    for (const Case c : {Case{true}, Case{false}}) {
        TBackupFile bf;
        QStringList reported;
        if (c.withEvent)
            bf.OnError = [&](TBackupFile&, int code, const QString& text) { reported << QString::number(code) + " " + text; };
        else
            bf.Prompts.showError = [&](const QString& text) { reported << text; };
        EXPECT_FALSE(bf.Backup({path("src/a.txt")}, path("no/such/folder/a.bck")));
        EXPECT_EQ(reported, QStringList{c.withEvent ? "4 Não foi possível gravar no arquivo compactado" : "Não foi possível gravar no arquivo compactado"});
        EXPECT_EQ(bf.ErrorText(), "Não foi possível gravar no arquivo compactado");
        EXPECT_FALSE(bf.Busy());
    }
}

TEST_F(ArchiveComponent, MissingOrShortArchives) {
    TBackupFile reader;
    int errors = 0;
    reader.OnError = [&](TBackupFile&, int, const QString&) { ++errors; };
    EXPECT_FALSE(reader.Restore(path("absent.bck"), path("out")));
    EXPECT_TRUE(reader.RaisedError().isEmpty());

    writeFile(path("tiny.bck"), "\x01\x00");
    EXPECT_FALSE(reader.Restore(path("tiny.bck"), path("out")));
    EXPECT_TRUE(reader.RaisedError().isEmpty());

    writeFile(path("short.bck"), text("title") + le32(5));
    EXPECT_FALSE(reader.Restore(path("short.bck"), path("out")));
    EXPECT_EQ(reader.RaisedError(), "Cannot read archive");
    EXPECT_EQ(errors, 0);
}

TEST_F(ArchiveComponent, StreamsStandInForFiles) {
    writeFile(path("src/a.txt"), QByteArray(40000, 'a'));
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    TBackupFile writer;
    writer.BackupStream = &buffer;
    writer.MaxSize = 20000;  // a stream has one volume whatever the size
    ASSERT_TRUE(writer.Backup({path("src/a.txt")}, ":STREAM"));
    EXPECT_TRUE(buffer.isOpen());
    EXPECT_FALSE(buffer.data().contains("NEXT:DISK"));

    buffer.seek(0);
    TBackupFile reader;
    reader.RestoreStream = &buffer;
    ASSERT_TRUE(reader.Restore(":STREAM", path("out")));
    EXPECT_EQ(readFile(path("out/a.txt")), QByteArray(40000, 'a'));
}

}  // namespace
