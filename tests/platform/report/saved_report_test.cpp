// Saved-report files: what is written reads back the same; anything else is
// refused with a reason.
#include <gtest/gtest.h>

#include <QFile>
#include <functional>
#include <limits>
#include <QTemporaryDir>

#include "platform/report/page_store.h"
#include "platform/report/saved_report.h"

using namespace report;

namespace {

PreparedReport sample()
{
    PreparedReport r;
    r.title = QStringLiteral("Relação de Estabelecimentos");
    r.complete = true;
    Page p1;
    PageItem text;
    text.rect = QRectF(10.5, 12.25, 40, 4.1);
    text.text = QStringLiteral("Ação Saúde – São João");
    text.font = Font{QStringLiteral("Times New Roman"), 12, true, true, false};
    text.alignment = Qt::AlignRight | Qt::AlignTop;
    text.wordWrap = true;
    text.color = QColor(10, 20, 30);
    p1.items.append(text);
    PageItem line;
    line.kind = PageItem::Kind::Line;
    line.rect = QRectF(QPointF(10, 50), QPointF(200, 50));
    line.penWidth = 0.5;
    p1.items.append(line);
    PageItem frame;
    frame.kind = PageItem::Kind::Frame;
    frame.rect = QRectF(10, 10, 190, 22.75);
    frame.sides = LeftSide | BottomSide;
    frame.fill = QColor(Qt::yellow);
    p1.items.append(frame);
    PageItem pic;
    pic.kind = PageItem::Kind::Picture;
    pic.rect = QRectF(20, 60, 30, 15);
    QImage img(8, 4, QImage::Format_ARGB32);
    img.fill(QColor(200, 0, 0));
    img.setPixelColor(3, 2, QColor(0, 0, 255));
    pic.picture = img;
    p1.items.append(pic);
    r.pages.append(p1);
    r.pages.append(Page{});  // an empty page stays a page
    return r;
}

}  // namespace

TEST(SavedReport, WrittenFileReadsBackIdentical)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("relatorio.qrp"));
    const PreparedReport original = sample();
    QString error;
    ASSERT_TRUE(writeSavedReport(original, path, &error)) << error.toStdString();
    const auto loaded = readSavedReport(path, &error);
    ASSERT_TRUE(loaded) << error.toStdString();
    // Equality covers the whole report; the pixel check after it looks at the picture directly.
    // Pixel (3, 2) is the only blue one on red, so swapped axes or colour channels would show.
    EXPECT_EQ(*loaded, original);
    EXPECT_EQ(loaded->pages[0].items[3].picture.pixelColor(3, 2), QColor(0, 0, 255));
}

TEST(SavedReport, MalformedFilesAreRefusedWithAReason)
{
    const QByteArray good = encodeSavedReport(sample());
    // Works on a copy, so `good` stays intact for the other cases. XOR with a non-zero mask
    // changes the byte whatever it held: 0x00 becomes 0x5a.
    auto flipped = [&](qsizetype at) {
        QByteArray b = good;
        b[at] = char(b[at] ^ 0x5a);
        return b;
    };
    QByteArray otherVersion = good;
    // Byte 11 is the low byte of the version number, so writing 2 there must give "versão 2" in
    // the error.
    otherVersion[11] = 2;
    QByteArray lying = good;  // body length says more than there is
    lying[19] = char(lying[19] + 1);
    // Each reason is a fragment looked for in the error. The length must match exactly, so three
    // extra bytes are refused just as a cut body is. The byte changed in the middle leaves the
    // length right, so it is reported as damage instead.
    const struct {
        const char* name;
        QByteArray bytes;
        const char* reason;
    } cases[] = {
        {"empty", QByteArray(), "não é um relatório"},
        {"another format", QByteArray("%PDF-1.4\n...."), "não é um relatório"},
        {"header cut", good.left(14), "incompleto"},
        {"unknown version", otherVersion, "versão 2"},
        {"body cut", good.left(good.size() - 7), "incompleto"},
        {"length wrong", lying, "incompleto"},
        {"byte changed", flipped(good.size() / 2), "danificado"},
        {"garbage after", good + QByteArray("xyz"), "incompleto"},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_FALSE(decodeSavedReport(c.bytes, &error)) << c.name;
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.reason))) << c.name << ": " << error.toStdString();
    }
}

// Files with a right checksum whose values no page can hold: refused, not
// painted into an overflow.
TEST(SavedReport, ValuesOutOfBoundsAreRefused)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN needs its own cases because every ordered comparison with it is false, so a plain
    // "greater than the limit" test would let it through. Finite values matter too: 3e9 is beyond
    // a 32-bit int, whose largest value is 2147483647.
    const struct {
        const char* name;
        std::function<void(PreparedReport&)> change;
    } cases[] = {
        {"infinite page width", [&](PreparedReport& r) { r.pages[0].size = QSizeF(inf, 297); }},
        {"NaN page height", [&](PreparedReport& r) { r.pages[0].size = QSizeF(210, nan); }},
        {"huge page", [](PreparedReport& r) { r.pages[0].size = QSizeF(1e12, 297); }},
        {"huge item place", [](PreparedReport& r) { r.pages[0].items[0].rect.moveLeft(3e9); }},
        {"NaN item size", [&](PreparedReport& r) { r.pages[0].items[2].rect.setWidth(nan); }},
        {"infinite font", [&](PreparedReport& r) { r.pages[0].items[0].font.size = inf; }},
        {"huge font", [](PreparedReport& r) { r.pages[0].items[0].font.size = 1e9; }},
        {"negative font", [](PreparedReport& r) { r.pages[0].items[0].font.size = -4; }},
        {"huge pen", [](PreparedReport& r) { r.pages[0].items[1].penWidth = 1e300; }},
    };
    for (const auto& c : cases) {
        PreparedReport r = sample();
        // A normal page size is set first, so the one value that `change` spoils is the reason for
        // the refusal.
        r.pages[0].size = QSizeF(210, 297);
        c.change(r);
        QString error;
        EXPECT_FALSE(decodeSavedReport(encodeSavedReport(r), &error)) << c.name;
        EXPECT_TRUE(error.contains(QStringLiteral("danificado"))) << c.name << ": " << error.toStdString();
    }
    // The same sample with nothing spoiled must decode, or a decoder that refused everything would
    // pass the loop above. It also shows that a null error pointer is accepted.
    PreparedReport normal = sample();
    normal.pages[0].size = QSizeF(210, 297);
    EXPECT_TRUE(decodeSavedReport(encodeSavedReport(normal), nullptr));
}

TEST(SavedReport, StoreKeepsItsPagesWhenALoadFails)
{
    QTemporaryDir dir;
    const QString bad = dir.filePath(QStringLiteral("ruim.qrp"));
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("GKUVEQRP garbage");
    // Closing flushes QFile's buffer, so the load below finds the bytes on disk.
    f.close();
    PageStore store;
    // The store needs pages before the failed loads, or there would be nothing to lose.
    store.setPages(sample());
    QString error;
    EXPECT_FALSE(store.load(bad, &error));
    EXPECT_FALSE(store.load(dir.filePath(QStringLiteral("nao_existe.qrp")), &error));
    // `error` is shared by both loads, so this text must come from the second one, for the missing
    // file.
    EXPECT_TRUE(error.contains(QStringLiteral("não pôde ser aberto")));
    // Compared with a newly built sample, so the content must have survived both failures.
    EXPECT_EQ(*store.pages(), sample());
}
