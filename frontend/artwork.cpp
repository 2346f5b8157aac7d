#include "frontend/artwork.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace arte {

namespace {
const QColor kAzul(0x1f, 0x4e, 0x8c);
const QColor kAzulClaro(0xd8, 0xe6, 0xf5);
const QColor kVerde(0x2e, 0x8b, 0x57);
}  // namespace

QPixmap Logotipo(int lado)
{
    QPixmap pix(lado, lado);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(lado * 0.35, lado * 0.35, lado * 0.7);
    g.setColorAt(0, kAzul.lighter(160));
    g.setColorAt(1, kAzul);
    p.setBrush(g);
    const qreal borda = lado / 30.0;
    p.setPen(QPen(Qt::white, borda));
    p.drawEllipse(QRectF(borda, borda, lado - 2 * borda, lado - 2 * borda));
    // A cross, the sign of health care, behind the letters.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 60));
    const qreal b = lado * 0.18;
    p.drawRect(QRectF((lado - b) / 2, lado * 0.15, b, lado * 0.7));
    p.drawRect(QRectF(lado * 0.15, (lado - b) / 2, lado * 0.7, b));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setPixelSize(lado / 5);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, lado, lado), Qt::AlignCenter, QStringLiteral("GKUVE"));
    return pix;
}

QPixmap ImagemEdicao(const QSize& tamanho)
{
    QPixmap pix(tamanho);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath fita;
    const qreal w = tamanho.width(), h = tamanho.height();
    fita.moveTo(0, 0);
    fita.lineTo(w, 0);
    fita.lineTo(w - h / 3, h / 2);
    fita.lineTo(w, h);
    fita.lineTo(0, h);
    fita.lineTo(h / 3, h / 2);
    fita.closeSubpath();
    p.fillPath(fita, kVerde);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    f.setItalic(true);
    f.setPixelSize(int(h * 0.55));
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, w, h), Qt::AlignCenter, QStringLiteral("Simplificado"));
    return pix;
}

QPixmap Fundo(const QSize& tamanho)
{
    QPixmap pix(tamanho.expandedTo(QSize(1, 1)));
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, pix.height());
    g.setColorAt(0, kAzulClaro);
    g.setColorAt(1, Qt::white);
    p.fillRect(pix.rect(), g);
    // A band across the foot of the window with the program's name.
    const int faixa = qMax(40, pix.height() / 10);
    const QRect rodape(0, pix.height() - faixa, pix.width(), faixa);
    p.fillRect(rodape, kAzul);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(faixa / 3);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(rodape.adjusted(24, 0, -24, 0), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("GKUVE Simplificado para Consultórios Isolados"));
    // The logo in the lower right corner, above the band.
    const int lado = qBound(96, pix.height() / 4, 260);
    p.drawPixmap(pix.width() - lado - 32, pix.height() - faixa - lado - 32, Logotipo(lado));
    return pix;
}

}  // namespace arte
