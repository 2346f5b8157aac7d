#include "platform/report/saved_report.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>

#include <cmath>

#include <zlib.h>

#include "platform/sys/private_file.h"

namespace report {

namespace {

constexpr char kMagic[8] = {'G', 'K', 'U', 'V', 'E', 'Q', 'R', 'P'};
constexpr qsizetype kHeaderSize = 8 + 4 + 8 + 4;
// The largest place or size on a page (5 m) and the largest font.
constexpr double kMaxMillimetres = 5000;
constexpr double kMaxFontPoints = 1000;
constexpr quint32 kMaxPages = 1000000;
constexpr quint32 kMaxItems = 10000000;

quint32 crcOf(const char* data, qsizetype size)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    while (size > 0) {
        const uInt chunk = uInt(std::min<qsizetype>(size, 1 << 30));
        crc = crc32(crc, reinterpret_cast<const Bytef*>(data), chunk);
        data += chunk;
        size -= chunk;
    }
    return quint32(crc);
}

void setVersion(QDataStream& s)
{
    s.setVersion(QDataStream::Qt_6_4);
    s.setByteOrder(QDataStream::BigEndian);
    s.setFloatingPointPrecision(QDataStream::DoublePrecision);
}

void writeItem(QDataStream& s, const PageItem& it)
{
    quint8 style = (it.font.bold ? 1 : 0) | (it.font.italic ? 2 : 0) | (it.font.underline ? 4 : 0);
    QByteArray png;
    if (!it.picture.isNull()) {
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        it.picture.save(&buf, "PNG");
    }
    s << quint8(it.kind) << it.rect.x() << it.rect.y() << it.rect.width() << it.rect.height() << it.text
      << it.font.family << it.font.size << style << qint32(it.alignment) << it.wordWrap
      << quint32(it.color.rgba()) << it.sides << it.penWidth << it.fill.isValid()
      << quint32(it.fill.isValid() ? it.fill.rgba() : 0) << png;
}

bool readItem(QDataStream& s, PageItem& it)
{
    quint8 kind = 0, style = 0, sides = 0;
    double x = 0, y = 0, w = 0, h = 0;
    qint32 alignment = 0;
    quint32 color = 0, fill = 0;
    bool filled = false;
    QByteArray png;
    s >> kind >> x >> y >> w >> h >> it.text >> it.font.family >> it.font.size >> style >> alignment
        >> it.wordWrap >> color >> sides >> it.penWidth >> filled >> fill >> png;
    if (s.status() != QDataStream::Ok || kind > quint8(PageItem::Kind::Picture))
        return false;
    // A checksum proves the bytes were not changed, not that a program
    // wrote sensible values: places and sizes must be finite and of a
    // size a page can hold, or painting them overflows.
    for (double v : {x, y, w, h})
        if (!std::isfinite(v) || std::abs(v) > kMaxMillimetres)
            return false;
    if (!std::isfinite(it.font.size) || it.font.size < 0 || it.font.size > kMaxFontPoints ||
        !std::isfinite(it.penWidth) || it.penWidth < 0 || it.penWidth > kMaxMillimetres)
        return false;
    it.kind = PageItem::Kind(kind);
    it.rect = QRectF(x, y, w, h);
    it.font.bold = style & 1;
    it.font.italic = style & 2;
    it.font.underline = style & 4;
    it.alignment = alignment;
    it.color = QColor::fromRgba(color);
    it.sides = sides;
    it.fill = filled ? QColor::fromRgba(fill) : QColor();
    if (!png.isEmpty() && !it.picture.loadFromData(png, "PNG"))
        return false;
    return true;
}

}  // namespace

QByteArray encodeSavedReport(const PreparedReport& report)
{
    QByteArray body;
    {
        QDataStream s(&body, QIODevice::WriteOnly);
        setVersion(s);
        s << report.title << quint32(report.pages.size());
        for (const Page& page : report.pages) {
            s << page.size.width() << page.size.height() << quint32(page.items.size());
            for (const PageItem& it : page.items)
                writeItem(s, it);
        }
    }
    QByteArray out;
    QDataStream h(&out, QIODevice::WriteOnly);
    setVersion(h);
    h.writeRawData(kMagic, sizeof kMagic);
    h << kSavedReportVersion << quint64(body.size()) << crcOf(body.constData(), body.size());
    out.append(body);
    return out;
}

std::optional<PreparedReport> decodeSavedReport(const QByteArray& bytes, QString* error)
{
    auto fail = [error](const QString& why) -> std::optional<PreparedReport> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    if (bytes.size() < qsizetype(sizeof kMagic) || !bytes.startsWith(QByteArray(kMagic, sizeof kMagic)))
        return fail(QStringLiteral("o arquivo não é um relatório salvo por este programa."));
    if (bytes.size() < kHeaderSize)
        return fail(QStringLiteral("o arquivo está incompleto."));
    QDataStream h(bytes);
    setVersion(h);
    h.skipRawData(sizeof kMagic);
    quint32 version = 0, crc = 0;
    quint64 length = 0;
    h >> version >> length >> crc;
    if (version != kSavedReportVersion)
        return fail(QStringLiteral("versão %1 do arquivo de relatório não é conhecida por este programa.")
                        .arg(version));
    if (length != quint64(bytes.size() - kHeaderSize))
        return fail(QStringLiteral("o arquivo está incompleto ou danificado."));
    const char* body = bytes.constData() + kHeaderSize;
    if (crcOf(body, qsizetype(length)) != crc)
        return fail(QStringLiteral("o arquivo está danificado."));

    QDataStream s(QByteArray::fromRawData(body, qsizetype(length)));
    setVersion(s);
    PreparedReport report;
    quint32 pageCount = 0;
    s >> report.title >> pageCount;
    if (s.status() != QDataStream::Ok || pageCount > kMaxPages)
        return fail(QStringLiteral("o conteúdo do arquivo está danificado."));
    for (quint32 p = 0; p < pageCount; ++p) {
        Page page;
        double w = 0, hgt = 0;
        quint32 itemCount = 0;
        s >> w >> hgt >> itemCount;
        if (s.status() != QDataStream::Ok || itemCount > kMaxItems || !(w > 0) || !(hgt > 0) ||
            !(w <= kMaxMillimetres) || !(hgt <= kMaxMillimetres))
            return fail(QStringLiteral("o conteúdo do arquivo está danificado."));
        page.size = QSizeF(w, hgt);
        for (quint32 i = 0; i < itemCount; ++i) {
            PageItem it;
            if (!readItem(s, it))
                return fail(QStringLiteral("o conteúdo do arquivo está danificado."));
            page.items.append(std::move(it));
        }
        report.pages.append(std::move(page));
    }
    if (s.status() != QDataStream::Ok || !s.atEnd())
        return fail(QStringLiteral("o conteúdo do arquivo está danificado."));
    report.complete = true;
    return report;
}

bool writeSavedReport(const PreparedReport& report, const QString& path, QString* error)
{
    // A saved report holds register data (the export protocol, a report the
    // user keeps): readable by its owner only from its first byte, whatever
    // a file it replaces allowed.
    sys::OwnerOnlySaveFile file(path);
    if (!file.open()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const QByteArray bytes = encodeSavedReport(report);
    if (file.device().write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

std::optional<PreparedReport> readSavedReport(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("o arquivo não pôde ser aberto (%1).").arg(file.errorString());
        return std::nullopt;
    }
    if (file.size() > (qint64(1) << 30)) {
        if (error)
            *error = QStringLiteral("o arquivo é grande demais para um relatório salvo.");
        return std::nullopt;
    }
    return decodeSavedReport(file.readAll(), error);
}

}  // namespace report
