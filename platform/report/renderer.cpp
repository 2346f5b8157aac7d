#include "platform/report/renderer.h"

#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include "platform/report/fonts.h"
#include "platform/report/printer_access.h"
#include "platform/sys/private_file.h"

namespace report {

namespace {

QLineF scaled(const QLineF& l) { return QLineF(l.p1() * kUnitsPerMm, l.p2() * kUnitsPerMm); }

QRectF scaled(const QRectF& r)
{
    return QRectF(r.topLeft() * kUnitsPerMm, r.size() * kUnitsPerMm);
}

QPen penFor(const PageItem& it)
{
    QPen pen(it.color.isValid() ? it.color : QColor(Qt::black));
    pen.setWidthF(std::max(0.05, it.penWidth) * kUnitsPerMm);
    pen.setCapStyle(Qt::SquareCap);
    return pen;
}

// The font last set on the painter: most texts of a page share a few fonts.
struct FonteAtual {
    Font font;
    bool set = false;
};

void drawItem(QPainter& p, const PageItem& it, FonteAtual& atual)
{
    switch (it.kind) {
    case PageItem::Kind::Text: {
        if (!atual.set || !(atual.font == it.font)) {
            p.setFont(drawingFont(it.font));
            atual = {it.font, true};
        }
        p.setPen(it.color.isValid() ? it.color : QColor(Qt::black));
        int flags = it.alignment | Qt::TextDontClip;
        if (it.wordWrap)
            flags |= Qt::TextWordWrap;
        p.drawText(scaled(it.rect), flags, it.text);
        break;
    }
    case PageItem::Kind::Line:
        p.setPen(penFor(it));
        p.drawLine(scaled(QLineF(it.rect.topLeft(), it.rect.bottomRight())));
        break;
    case PageItem::Kind::Frame: {
        const QRectF r = scaled(it.rect);
        if (it.fill.isValid())
            p.fillRect(r, it.fill);
        p.setPen(penFor(it));
        if (it.sides == AllSides) {
            // One closed path instead of four lines.
            p.setBrush(Qt::NoBrush);
            p.drawRect(r);
            break;
        }
        if (it.sides & LeftSide)
            p.drawLine(r.topLeft(), r.bottomLeft());
        if (it.sides & TopSide)
            p.drawLine(r.topLeft(), r.topRight());
        if (it.sides & RightSide)
            p.drawLine(r.topRight(), r.bottomRight());
        if (it.sides & BottomSide)
            p.drawLine(r.bottomLeft(), r.bottomRight());
        break;
    }
    case PageItem::Kind::Picture:
        p.drawImage(scaled(it.rect), it.picture);
        break;
    }
}

}  // namespace

void renderPage(QPainter& painter, const Page& page, const QRectF& target)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(target.topLeft());
    painter.scale(target.width() / (page.size.width() * kUnitsPerMm),
                  target.height() / (page.size.height() * kUnitsPerMm));
    painter.fillRect(QRectF(QPointF(0, 0), page.size * kUnitsPerMm), Qt::white);
    FonteAtual fonte;
    for (const PageItem& it : page.items)
        drawItem(painter, it, fonte);
    painter.restore();
}

bool paintPages(QPagedPaintDevice& device, const PreparedReport& report, int first, int last, QString* error)
{
    const int count = int(report.pages.size());
    first = std::max(first, 1);
    last = std::min(last, count);
    if (first > last) {
        if (error)
            *error = QStringLiteral("não há páginas a imprimir.");
        return false;
    }
    auto layoutFor = [](const Page& page) {
        return QPageLayout(QPageSize(page.size, QPageSize::Millimeter), QPageLayout::Portrait,
                           QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    };
    device.setPageLayout(layoutFor(report.pages[first - 1]));
    QPainter painter;
    if (!painter.begin(&device)) {
        if (error)
            *error = QStringLiteral("o dispositivo de impressão não pôde ser aberto.");
        return false;
    }
    for (int i = first; i <= last; ++i) {
        const Page& page = report.pages[i - 1];
        if (i > first) {
            device.setPageLayout(layoutFor(page));
            device.newPage();
        }
        const QRect full = device.pageLayout().fullRectPixels(device.logicalDpiX());
        renderPage(painter, page, QRectF(QPointF(0, 0), QSizeF(full.size())));
    }
    if (!painter.end()) {
        if (error)
            *error = QStringLiteral("a impressão não pôde ser concluída.");
        return false;
    }
    return true;
}

bool printPages(QPrinter& printer, const PreparedReport& report, int first, int last, QString* error)
{
    const auto refused = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    printer.setFullPage(true);
    if (printer.docName().isEmpty())
        printer.setDocName(report.title.isEmpty() ? QStringLiteral("Relatório") : report.title);
    // The device takes the pages without a word even when the system will
    // not print them: the print system is asked before and after.
    const PrintSystem& system = printSystem();
    if (QString why = system.refusal(printer); !why.isEmpty())
        return refused(why);
    // Printed to a file: the file is its owner's alone from its first byte
    // (reports hold personal data). The printer opens it for writing and
    // keeps the mode of the file it finds.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        QFile file(printer.outputFileName());
        if (!sys::openOwnerOnly(file, QIODevice::WriteOnly | QIODevice::Truncate))
            return refused(QStringLiteral("o arquivo \"%1\" não pôde ser gravado (%2).")
                               .arg(printer.outputFileName(), file.errorString()));
    }
    if (!paintPages(printer, report, first, last, error))
        return false;
    if (printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted)
        return refused(QStringLiteral("a impressora interrompeu o trabalho."));
    if (QString why = system.jobRefusal(printer); !why.isEmpty())
        return refused(why);
    return true;
}

bool writePdf(const PreparedReport& report, const QString& path, QString* error)
{
    if (report.pages.isEmpty()) {
        if (error)
            *error = QStringLiteral("o relatório não tem páginas.");
        return false;
    }
    // Written beside the target and moved into place, so that a failed
    // export leaves an earlier file of the same name untouched; readable by
    // its owner only from its first byte (reports hold personal data).
    sys::OwnerOnlySaveFile file(path);
    if (!file.open()) {
        if (error)
            *error = QStringLiteral("o arquivo não pôde ser gravado (%1).").arg(file.errorString());
        return false;
    }
    {
        QPdfWriter writer(&file.device());
        writer.setResolution(600);
        writer.setCreator(QStringLiteral("GKUVE"));
        writer.setTitle(report.title);
        if (!paintPages(writer, report, 1, int(report.pages.size()), error))
            return false;
    }
    if (!file.commit()) {
        if (error)
            *error = QStringLiteral("o arquivo não pôde ser gravado.");
        return false;
    }
    return true;
}

}  // namespace report
