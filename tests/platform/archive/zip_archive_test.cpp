/*
 * Runs the archive functions on real files: creating, listing and extracting archives, and
 * checking entry names. Ordinary archives come from the code under test; rawZip builds through
 * libzip those whose entry names or contents a test must choose freely, and declareEntrySize then
 * alters a declared size where needed. An extraction is judged by its result and by what lies in
 * the target folder afterwards, since a refused one must leave that folder as it was. Tests that
 * touch files make their own temporary folder, so they do not depend on each other's order.
 */
#include "platform/archive/zip_archive.h"
#include "support/small_tmpfs.h"
#include "support/test_support.h"
#include "support/zip_headers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <zip.h>

namespace {

// Replaces what the file held and closes it on return. A failed ASSERT ends only this helper; the
// calling test goes on.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray readFile(const QString& path) {
    QFile f(path);
    // A file that cannot be opened gives a marker instead of empty bytes, so it cannot pass for an
    // empty file in a comparison.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// An archive written by libzip directly, with whatever entry names a hostile
// or foreign tool may put in.
void rawZip(const QString& path, const QList<QPair<QByteArray, QByteArray>>& entries) {
    int err = 0;
    // Tests write several archives to the same path; truncating drops the entries of the one
    // before.
    zip_t* za = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(za, nullptr);
    for (const auto& [name, data] : entries) {
        // libzip does not copy this buffer and reads it only in zip_close, so the entries must
        // outlive the loop. The final 0 leaves the memory with its owner.
        zip_source_t* src = zip_source_buffer(za, data.constData(), data.size(), 0);
        // The raw flag stores the name's bytes as given, without guessing their encoding. Once
        // added, the source belongs to the archive.
        ASSERT_GE(zip_file_add(za, name.constData(), src, ZIP_FL_ENC_RAW), 0) << name.constData();
    }
    // The file is written here, so errors in reading the sources or writing the archive show up
    // only now.
    ASSERT_EQ(zip_close(za), 0);
}

// The same size and seed give the same bytes, so a test can compute the expected content again
// instead of keeping it.
QByteArray sample(int size, char seed) {
    QByteArray b(size, Qt::Uninitialized);
    // With seed 'a' (97), byte 0 is 97, byte 1 is 104 and byte 13 is 97 + 91 + 1 = 189; larger
    // sums wrap to one byte.
    for (int i = 0; i < size; ++i) b[i] = static_cast<char>(seed + i * 7 + i / 13);
    return b;
}

}  // namespace

TEST(ZipArchive, BackupLayoutRoundTrip) {
    auto dir = testsupport::makeTempDir();
    const QString src = dir->filePath("src"), out = dir->filePath("out");
    QDir().mkpath(src);
    const QByteArray main = sample(300000, 'a'), hist = sample(5000, 'z');
    writeFile(src + "/KUVE.GBK", main);
    writeFile(src + "/KUVEH.GBK", hist);
    const QString zipPath = dir->filePath("BK010120201200.zip");

    ASSERT_TRUE(archive::createZip(zipPath, {src + "/KUVE.GBK", src + "/KUVEH.GBK"}).ok);

    // Exactly two entries at the root, in list order, deflated, not enciphered.
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY, &err);
    ASSERT_NE(za, nullptr);
    ASSERT_EQ(zip_get_num_entries(za, 0), 2);
    // The source folder is not part of the entry name.
    EXPECT_STREQ(zip_get_name(za, 0, 0), "KUVE.GBK");
    EXPECT_STREQ(zip_get_name(za, 1, 0), "KUVEH.GBK");
    zip_stat_t st;
    ASSERT_EQ(zip_stat_index(za, 0, 0, &st), 0);
    EXPECT_EQ(st.comp_method, ZIP_CM_DEFLATE);
    EXPECT_EQ(st.encryption_method, ZIP_EM_NONE);
    EXPECT_LT(st.comp_size, st.size);
    // Closes the archive opened for reading without writing anything back.
    zip_discard(za);

    // Extraction overwrites what lies there.
    QDir().mkpath(out);
    // The old content is much shorter than the entry, so a file left as it was cannot pass.
    writeFile(out + "/KUVE.GBK", "old");
    const archive::ZipResult r = archive::extractZip(zipPath, out);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.files, QStringList({out + "/KUVE.GBK", out + "/KUVEH.GBK"}));
    EXPECT_EQ(readFile(out + "/KUVE.GBK"), main);
    EXPECT_EQ(readFile(out + "/KUVEH.GBK"), hist);
    EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden).size(), 2);  // no work file left
}

TEST(ZipArchive, PasswordRoundTrip) {
    auto dir = testsupport::makeTempDir();
    writeFile(dir->filePath("a.txt"), "segredo");
    const QString zipPath = dir->filePath("p.zip");
    ASSERT_TRUE(archive::createZip(zipPath, {dir->filePath("a.txt")}, "senha").ok);
    // Each password gets its own target folder, so a file from one attempt cannot answer for the
    // other.
    EXPECT_FALSE(archive::extractZip(zipPath, dir->filePath("wrong"), "outra").ok);
    EXPECT_FALSE(QFileInfo::exists(dir->filePath("wrong/a.txt")));
    ASSERT_TRUE(archive::extractZip(zipPath, dir->filePath("right"), "senha").ok);
    EXPECT_EQ(readFile(dir->filePath("right/a.txt")), "segredo");
}

TEST(ZipArchive, EntryPaths) {
    const struct {
        const char* name;
        const char* path;
    } cases[] = {
        {"KUVE.GBK", "KUVE.GBK"},
        {"pasta/a.txt", "pasta/a.txt"},
        {"pasta\\a.txt", "pasta/a.txt"},
        {"./a.txt", "a.txt"},
        {"pasta/", "pasta/"},
        {"../a.txt", ""},
        {"pasta/../../a.txt", ""},
        {"..\\a.txt", ""},
        {"/etc/passwd", ""},
        {"\\windows\\a.txt", ""},
        {"C:\\a.txt", ""},
        {"c:a.txt", ""},
        {"", ""},
        {"./", ""},
    };
    for (const auto& c : cases) {
        // An empty result means the name is refused. Backslashes count as separators, a leading
        // "./" is dropped and the closing slash of a folder is kept. Absolute names, drive
        // letters, paths that climb above the root and names with nothing left, such as "./", are
        // refused.
        EXPECT_EQ(archive::safeEntryPath(QString::fromUtf8(c.name)), QString::fromUtf8(c.path)) << c.name;
    }
}

TEST(ZipArchive, HostileEntryWritesNothing) {
    auto dir = testsupport::makeTempDir();
    const QString out = dir->filePath("out");
    for (const QByteArray& hostile : {QByteArray("../fora.txt"), QByteArray("/tmp/fora.txt"),
                                     QByteArray("a/../../fora.txt"), QByteArray("..\\fora.txt")}) {
        const QString zipPath = dir->filePath("hostil.zip");
        // The good entry comes first, so extraction that checked each name only on reaching it
        // would already have written ok.txt.
        rawZip(zipPath, {{"ok.txt", "bom"}, {hostile, "mau"}});
        const archive::ZipResult r = archive::extractZip(zipPath, out);
        EXPECT_FALSE(r.ok) << hostile.constData();
        // The error quotes the name as stored in the archive, backslashes included.
        EXPECT_TRUE(r.error.contains(QString::fromUtf8(hostile))) << r.error.toStdString();
        // This is where the names that climb out of the target folder would land.
        EXPECT_FALSE(QFileInfo::exists(dir->filePath("fora.txt")));
        EXPECT_FALSE(QFileInfo::exists(out + "/ok.txt")) << "nothing is written before every name is checked";
    }
}

// A restore takes only its two backups out of an archive: an entry of
// another name, or below a folder, stays in it; the first of two entries
// whose names differ only in case is the one taken.
TEST(ZipArchive, OnlyTheNamedEntriesAreExtracted) {
    auto dir = testsupport::makeTempDir();
    const QString out = dir->filePath("out");
    const QString zipPath = dir->filePath("copia.zip");
    // The entry below a folder comes before the wanted one, to show that it does not count as the
    // first match.
    rawZip(zipPath, {{"leia-me.txt", "extra"},
                     {"pasta/KUVE.GBK", "na pasta"},
                     {"kuve.gbk", "principal"},
                     {"KUVE.GBK", "repetido"},
                     {"KUVEH.GBK", "historico"},
                     {"KUVEH.GBK.sh", "outro"}});
    archive::ExtractLimits limits;
    // The names are compared without regard to case, but the file keeps the name stored in the
    // archive: "KUVE.GBK" here takes out "kuve.gbk".
    limits.only = QStringList{"KUVE.GBK", "KUVEH.GBK"};
    const archive::ZipResult r = archive::extractZip(zipPath, out, {}, limits);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.files, QStringList({out + "/kuve.gbk", out + "/KUVEH.GBK"}));
    // Folders are listed too, so an empty "pasta" left behind would fail the test.
    EXPECT_EQ(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase),
              QStringList({"kuve.gbk", "KUVEH.GBK"}));
    EXPECT_EQ(readFile(out + "/kuve.gbk"), "principal");
    EXPECT_EQ(readFile(out + "/KUVEH.GBK"), "historico");
}

// An entry is read up to the size it declares: one whose data inflates past
// it (a few kilobytes of archive for many megabytes of zeros) is refused at
// that size, as is one that ends short of it; nothing is put in place.
TEST(ZipArchive, AnEntryIsReadOnlyUpToItsDeclaredSize) {
    auto dir = testsupport::makeTempDir();
    const QString out = dir->filePath("out");
    const struct {
        QByteArray data;
        quint32 declared;
    } cases[] = {
        {QByteArray(64 << 20, '\0'), 4096},    // inflates past what it declares
        {sample(5000, 'k'), 7000},             // ends short of it
    };
    for (const auto& c : cases) {
        const QString zipPath = dir->filePath("declarado.zip");
        // The sound entry comes first, so the empty folder expected below also proves that a
        // finished entry is not put in place when a later one fails.
        rawZip(zipPath, {{"KUVEH.GBK", "historico"}, {"KUVE.GBK", c.data}});
        // libzip records the true size, so the declared one is changed after the archive is
        // written.
        ASSERT_TRUE(testsupport::declareEntrySize(zipPath, "KUVE.GBK", c.declared));
        const archive::ZipResult r = archive::extractZip(zipPath, out);
        EXPECT_FALSE(r.ok) << c.declared;
        EXPECT_EQ(r.refusal, archive::ZipRefusal::SizeMismatch) << r.error.toStdString();
        EXPECT_TRUE(r.error.contains(QString::number(c.declared))) << r.error.toStdString();
        EXPECT_EQ(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }
}

// The declared sizes, with the room the caller wants left, are weighed
// against the folder's free space before anything is written.
TEST(ZipArchive, EntriesThatWouldNotFitAreRefusedBeforeWriting) {
    auto dir = testsupport::makeTempDir();
    const QString out = dir->filePath("out");
    // The folder must exist before the small file system is mounted on it.
    QDir().mkpath(out);
    testsupport::SmallTmpfs disk(out, 2 << 20);
    if (!disk.mounted()) GTEST_SKIP() << "a small file system of its own needs root";
    const QString zipPath = dir->filePath("grande.zip");

    // An entry declaring more than the disk holds (its data is small).
    rawZip(zipPath, {{"KUVE.GBK", sample(1000, 'g')}, {"KUVEH.GBK", "historico"}});
    // 3 MiB are declared on a 2 MiB disk, while the data has only 1000 bytes. Writing it would
    // fit, so the refusal can come only from the declared size.
    ASSERT_TRUE(testsupport::declareEntrySize(zipPath, "KUVE.GBK", 3u << 20));
    archive::ZipResult r = archive::extractZip(zipPath, out);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.refusal, archive::ZipRefusal::NoSpace) << r.error.toStdString();
    EXPECT_TRUE(r.error.contains(QDir(out).absolutePath())) << r.error.toStdString();
    EXPECT_EQ(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());

    // Entries that fit, but not with the room to spare.
    rawZip(zipPath, {{"KUVE.GBK", sample(1 << 20, 'h')}, {"KUVEH.GBK", "historico"}});
    archive::ExtractLimits limits;
    // 1048576 + 9 bytes of entries and 1048576 to spare make 2097161, just over the 2097152 of the
    // disk. With nothing to spare the same archive fits.
    limits.spareBytes = 1 << 20;
    r = archive::extractZip(zipPath, out, {}, limits);
    EXPECT_EQ(r.refusal, archive::ZipRefusal::NoSpace) << r.error.toStdString();
    EXPECT_EQ(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    limits.spareBytes = 0;
    r = archive::extractZip(zipPath, out, {}, limits);
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(readFile(out + "/KUVE.GBK"), sample(1 << 20, 'h'));
}

TEST(ZipArchive, NeverWritesThroughLinks) {
    auto dir = testsupport::makeTempDir();
    const QString out = dir->filePath("out"), outside = dir->filePath("outside");
    QDir().mkpath(out);
    QDir().mkpath(outside);
    writeFile(outside + "/alvo.txt", "intacto");
    // One link stands where the entry's file goes, the other where a folder of its path goes; the
    // two are treated differently.
    ASSERT_TRUE(QFile::link(outside + "/alvo.txt", out + "/a.txt"));
    ASSERT_TRUE(QFile::link(outside, out + "/sub"));

    const QString zipPath = dir->filePath("z.zip");
    rawZip(zipPath, {{"a.txt", "novo"}});
    ASSERT_TRUE(archive::extractZip(zipPath, out).ok);
    EXPECT_EQ(readFile(out + "/a.txt"), "novo");
    // The link itself is replaced by a plain file, and its target keeps its bytes.
    EXPECT_FALSE(QFileInfo(out + "/a.txt").isSymLink());
    EXPECT_EQ(readFile(outside + "/alvo.txt"), "intacto");

    rawZip(zipPath, {{"sub/alvo.txt", "mau"}});
    // A link in the folder part of the path makes the extraction fail, because following it would
    // write outside the target.
    EXPECT_FALSE(archive::extractZip(zipPath, out).ok);
    EXPECT_EQ(readFile(outside + "/alvo.txt"), "intacto");
}

TEST(ZipArchive, CorruptArchivesFailAndKeepTargets) {
    auto dir = testsupport::makeTempDir();
    const QString out = dir->filePath("out");
    QDir().mkpath(out);
    writeFile(out + "/KUVE.GBK", "anterior");
    writeFile(dir->filePath("KUVE.GBK"), sample(200000, 'k'));
    const QString good = dir->filePath("bom.zip");
    ASSERT_TRUE(archive::createZip(good, {dir->filePath("KUVE.GBK")}).ok);
    const QByteArray bytes = readFile(good);

    QByteArray flipped = bytes;
    // An XOR with a value other than zero always changes the byte. The copy is altered, so the
    // truncated case still starts from sound bytes.
    flipped[bytes.size() / 2] = static_cast<char>(flipped[bytes.size() / 2] ^ 0x5A);  // inside the deflated data
    const struct {
        const char* what;
        QByteArray data;
    } cases[] = {
        {"empty file", QByteArray()},
        {"not a zip", QByteArray("texto qualquer, nada de zip")},
        {"truncated", bytes.left(bytes.size() / 2)},
        {"flipped data byte", flipped},
    };
    for (const auto& c : cases) {
        const QString bad = dir->filePath("ruim.zip");
        writeFile(bad, c.data);
        const archive::ZipResult r = archive::extractZip(bad, out);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_FALSE(r.error.isEmpty()) << c.what;
        EXPECT_EQ(readFile(out + "/KUVE.GBK"), "anterior") << c.what;
        // The one file is the earlier KUVE.GBK; a second would be a work file left behind.
        EXPECT_EQ(QDir(out).entryList(QDir::Files | QDir::Hidden).size(), 1) << c.what;
    }
    EXPECT_FALSE(archive::extractZip(dir->filePath("nao_existe.zip"), out).ok);
}

TEST(ZipArchive, CreateFailuresKeepTheOlderArchive) {
    auto dir = testsupport::makeTempDir();
    writeFile(dir->filePath("a.txt"), "a");
    const QString zipPath = dir->filePath("a.zip");
    ASSERT_TRUE(archive::createZip(zipPath, {dir->filePath("a.txt")}).ok);
    const QByteArray before = readFile(zipPath);

    // The first source exists and the second does not, so the failure comes from a list that is
    // only partly readable.
    const archive::ZipResult missing = archive::createZip(zipPath, {dir->filePath("a.txt"), dir->filePath("b.txt")});
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.error.contains("b.txt"));
    // An empty list is a failure too, and does not replace the archive with an empty one.
    EXPECT_FALSE(archive::createZip(zipPath, {}).ok);
    EXPECT_EQ(readFile(zipPath), before);
    EXPECT_EQ(archive::listZip(zipPath).files, QStringList({"a.txt"}));
}

namespace {

// An archive whose name is taken gets the next free one; what had the name
// keeps its bytes, whatever it is, and no work file stays behind.
TEST(ZipArchive, NewArchiveNeverReplacesAFile) {
    const auto dir = testsupport::makeTempDir();
    const QString base = dir->path();
    writeFile(base + "/KUVE.GBK", sample(3000, 'a'));
    writeFile(base + "/copia_2.zip", "not an archive");
    QStringList nomes;
    for (int i = 0; i < 3; ++i) {
        // The first round gets copia.zip. The second finds that name and copia_2.zip taken and
        // gets copia_3.zip; the third gets copia_4.zip.
        const archive::ZipResult r = archive::createNewZip(base + "/copia.zip", {base + "/KUVE.GBK"});
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        // On success the first file of the result is the archive made, which is how the caller
        // learns the name chosen.
        nomes << QFileInfo(r.files.value(0)).fileName();
        if (i == 0) writeFile(base + "/KUVE.GBK", sample(3000, 'b'));  // the later archives hold other bytes
    }
    EXPECT_EQ(nomes, (QStringList{"copia.zip", "copia_3.zip", "copia_4.zip"}));
    EXPECT_EQ(readFile(base + "/copia_2.zip"), "not an archive");
    const QString fora = base + "/fora";
    ASSERT_TRUE(archive::extractZip(base + "/copia.zip", fora).ok);
    // The later rounds packed other bytes, so finding the first ones shows that copia.zip was not
    // written again.
    EXPECT_EQ(readFile(fora + "/KUVE.GBK"), sample(3000, 'a'));
    // Only files are listed, which leaves out the folder just extracted to. The order is
    // case-sensitive, so the capitals come first.
    EXPECT_EQ(QDir(base).entryList(QDir::Files, QDir::Name),
              (QStringList{"KUVE.GBK", "copia.zip", "copia_2.zip", "copia_3.zip", "copia_4.zip"}));
}

}  // namespace
