// The bytes of a movement archive, written from the format's description.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QtEndian>
#include <zlib.h>

#include "archive_test_support.h"
#include "movement/archive/backup_file.h"
#include "movement/archive/cp1252.h"
#include "movement/archive/dos_date_time.h"

using namespace archive_test;

namespace {

class ArchiveFormat : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    QByteArray backup(TBackupFile& bf, const QString& file, const QString& archive = QStringLiteral("x.bck")) {
        EXPECT_TRUE(bf.Backup({path(file)}, path(archive)));
        return readFile(path(archive));
    }
    QTemporaryDir dir;
};

QByteArray adler(const QByteArray& b) {
    const uLong a = adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(b.constData()), uInt(b.size()));
    return QByteArray::fromHex(QByteArray::number(qulonglong(a), 16).rightJustified(8, '0'));
}

TEST_F(ArchiveFormat, EmptyFileIsHeaderOneRecordWithEmptyBlockAndEndMarker) {
    writeFile(path("Empty.XML"), {});
    TBackupFile bf;
    bf.BackupTitle = QStringLiteral("T");
    const QByteArray expected = header("T", 0, 1) + record(storedName(path("Empty.XML")), fixedDos(), block({})) + le32(0);
    EXPECT_EQ(backup(bf, "Empty.XML").toHex().toStdString(), expected.toHex().toStdString());
}

TEST_F(ArchiveFormat, OneByteOverAChunkGivesTwoCompressedChunks) {
    writeFile(path("z.bin"), QByteArray(16385, '\0'));
    TBackupFile bf;
    // zlib level 1 of 16384 zero bytes, then of the one byte left.
    const QByteArray zeros = hex("7801edd03101000000c2a0f54f6d0c1f884061c0800103060c183060c0800103060c183060c0800103"
                                 "060c183060c0800103060c183060c0800103060c183060c0800103060c183060c0800103060c183060"
                                 "c0800103060cbc070640000001");
    const QByteArray one = hex("780163000000010001");
    const QByteArray expected = header("", 16385, 1)
                                + record(storedName(path("z.bin")), fixedDos(),
                                         block({compressedChunk(zeros), compressedChunk(one)}))
                                + le32(0);
    EXPECT_EQ(backup(bf, "z.bin").toHex().toStdString(), expected.toHex().toStdString());
}

TEST_F(ArchiveFormat, RandomChunkIsStoredUnderANegativeLength) {
    const QByteArray data = randomBytes(16384, 7);
    writeFile(path("r.bin"), data);
    TBackupFile bf;
    const QByteArray expected =
        header("", 16384, 1) + record(storedName(path("r.bin")), fixedDos(), block({storedChunk(data)})) + le32(0);
    const QByteArray archive = backup(bf, "r.bin");
    EXPECT_EQ(archive.mid(archive.indexOf("EC2") + 4, 4).toHex(), "00c0ffff");
    EXPECT_EQ(archive, expected);
}

TEST_F(ArchiveFormat, NoLevelStoresFullChunksAndWrapsAShortOneInStoredDeflateBlocks) {
    const QByteArray data = randomBytes(16384, 3) + "abc";
    writeFile(path("n.bin"), data);
    TBackupFile bf;
    bf.CompressionLevel = clNone;
    const QByteArray abc = hex("7801010300fcff") + "abc" + adler("abc");
    const QByteArray expected =
        header("", 16387, 1)
        + record(storedName(path("n.bin")), fixedDos(), block({storedChunk(data.left(16384)), compressedChunk(abc)}))
        + le32(0);
    EXPECT_EQ(backup(bf, "n.bin"), expected);
}

TEST_F(ArchiveFormat, VolumesContinueInFilesNumberedAfterTheContinuationRecord) {
    const QByteArray data = randomBytes(32768, 11);
    writeFile(path("v.bin"), data);
    TBackupFile bf;
    bf.MaxSize = 16484 + 300;  // room for the header, the record and one chunk
    QStringList asked;
    bf.Prompts.askOkCancel = [&](const QString& text) { asked << text; return true; };
    const QByteArray first = backup(bf, "v.bin", "x.bck");
    const QByteArray expectedFirst = header("", 32768, 1)
                                     + record(storedName(path("v.bin")), fixedDos(), block({storedChunk(data.left(16384))}))
                                     + le32(12) + "NEXT:DISK002";
    EXPECT_EQ(first, expectedFirst);
    EXPECT_EQ(readFile(path("x.002")), block({storedChunk(data.mid(16384))}) + le32(0));
    EXPECT_EQ(asked, QStringList{QStringLiteral("Insira o disco 2 e clique em OK para continuar.")});

    // The reader asks for the same number and joins the file again.
    QList<quint16> disks;
    TBackupFile reader;
    reader.OnNeedDisk = [&](TBackupFile&, quint16 disk, bool&) { disks << disk; };
    ASSERT_TRUE(reader.Restore(path("x.bck"), path("out")));
    EXPECT_EQ(disks, QList<quint16>{2});
    EXPECT_EQ(readFile(path("out/v.bin")), data);
}

TEST_F(ArchiveFormat, VolumeBelowOneChunkStillTakesOneChunkPerVolume) {
    const QByteArray data = randomBytes(40000, 5);
    writeFile(path("s.bin"), data);
    TBackupFile bf;
    bf.MaxSize = 1;
    ASSERT_TRUE(bf.Backup({path("s.bin")}, path("s.bck")));
    // The first volume holds no chunk; each one after it holds one.
    EXPECT_TRUE(readFile(path("s.bck")).endsWith(block({}) + le32(12) + "NEXT:DISK002"));
    EXPECT_TRUE(readFile(path("s.002")).endsWith(le32(12) + "NEXT:DISK003"));
    EXPECT_TRUE(readFile(path("s.004")).endsWith(le32(0) + le32(0)));
    EXPECT_FALSE(QFile::exists(path("s.005")));
    TBackupFile reader;
    ASSERT_TRUE(reader.Restore(path("s.bck"), path("out")));
    EXPECT_EQ(readFile(path("out/s.bin")), data);
}

TEST_F(ArchiveFormat, FileIdListLeadsTheArchiveAndIsCountedInTheTotalOnly) {
    writeFile(path("a.txt"), "abc");
    TBackupFile bf;
    bf.SaveFileID = true;
    bf.CompressionLevel = clNone;  // stored deflate blocks: every byte known
    const QByteArray archive = backup(bf, "a.txt");

    const QByteArray name = storedName(path("a.txt"));
    const QByteArray list = name + "\t" + QByteArray::number(qFromLittleEndian<qint32>(fixedDos().constData())) + "=3\r\n";
    const QByteArray head = header("", qint32(3 + list.size()), 1) + text("FILE:LIST");
    ASSERT_TRUE(archive.startsWith(head));
    const QByteArray listDate = archive.mid(head.size(), 4);
    ASSERT_TRUE(bck::fromDosDateTime(qFromLittleEndian<qint32>(listDate.constData())).has_value());
    const quint32 n = quint32(list.size());
    const QByteArray zList = hex("780101") + le32(qint32(n | (~n & 0xffff) << 16)) + list + adler(list);
    const QByteArray expected = head + listDate + block({compressedChunk(zList)})
                                + record(name, fixedDos(), block({compressedChunk(hex("7801010300fcff") + "abc" + adler("abc"))}))
                                + le32(0);
    EXPECT_EQ(archive.toHex().toStdString(), expected.toHex().toStdString());
}

TEST_F(ArchiveFormat, TitleAndNamesAreWindows1252WithOnlyAToZLowered) {
    writeFile(path("AÇÃO É.xml"), {});
    TBackupFile bf;
    bf.BackupTitle = QStringLiteral("Exportação de Estabelecimento para Secretaria Estadual em 15/03/2024*TN");
    const QByteArray archive = backup(bf, "AÇÃO É.xml");
    const QByteArray title = "Exporta\xe7\xe3o de Estabelecimento para Secretaria Estadual em 15/03/2024*TN";
    EXPECT_TRUE(archive.startsWith(text(title)));
    EXPECT_TRUE(archive.contains("\\a\xc7\xc3o \xc9.xml"));
}

TEST(Cp1252, EveryByteSurvivesARoundTripAndForeignCharactersBecomeQuestionMarks) {
    QByteArray all(256, '\0');
    for (int i = 0; i < 256; ++i) all[i] = char(i);
    EXPECT_EQ(bck::toCp1252(bck::fromCp1252(all)), all);
    EXPECT_EQ(bck::fromCp1252("\x80\x8a\x9f"), QStringLiteral("€ŠŸ"));
    EXPECT_EQ(bck::toCp1252(QStringLiteral("€ç łЖ😀")), QByteArray("\x80\xe7 ???"));
}

TEST(DosDateTime, FieldsSecondsClampAndInvalidValues) {
    struct Case { QDateTime when; quint32 dos; };
    const Case cases[] = {
        {QDateTime(QDate(2024, 3, 15), QTime(13, 45, 30)), 0x586F6DAFu},
        {QDateTime(QDate(2024, 3, 15), QTime(13, 45, 31)), 0x586F6DAFu},  // odd second rounds down
        {QDateTime(QDate(1980, 1, 1), QTime(0, 0, 0)), 0x00210000u},
        {QDateTime(QDate(1970, 6, 1), QTime(12, 0, 0)), 0x00210000u},     // before the format's start
        {QDateTime(QDate(2107, 12, 31), QTime(23, 59, 59)), 0xFF9FBF7Du},
        {QDateTime(QDate(2200, 1, 1), QTime(0, 0, 0)), 0xFF9FBF7Du},
    };
    for (const Case& c : cases) EXPECT_EQ(quint32(bck::toDosDateTime(c.when)), c.dos) << c.when.toString().toStdString();
    EXPECT_EQ(bck::fromDosDateTime(qint32(0x586F6DAFu)), QDateTime(QDate(2024, 3, 15), QTime(13, 45, 30)));
    EXPECT_FALSE(bck::fromDosDateTime(0).has_value());                 // month and day 0
    EXPECT_FALSE(bck::fromDosDateTime(qint32(0x586F6DBEu)).has_value());  // 60 seconds
}

}  // namespace
