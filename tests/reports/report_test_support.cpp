#include "report_test_support.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPrinter>
#include <QProcess>

#include "platform/report/fonts.h"
#include "platform/report/printer_access.h"
#include "support/test_paths.h"

namespace reports::testing {

std::shared_ptr<RecordingEnvironment> installEnvironment(const QString& folder)
{
    auto env = std::make_shared<RecordingEnvironment>();
    env->folder = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    setEnvironment(env);
    return env;
}

void printTo(const QString& pdfPath)
{
    if (pdfPath.isEmpty()) {
        report::setPrinterProvider([] { return std::unique_ptr<QPrinter>(); });
        return;
    }
    report::setPrinterProvider([pdfPath] {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdfPath);
        return printer;
    });
}

QDateTime fixedNow() { return QDateTime(QDate(2014, 10, 5), QTime(15, 30, 12)); }

QString pdfText(const QString& pdfPath)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdfPath, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("<pdftotext failed: %1>").arg(QString::fromLocal8Bit(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString compareGolden(const QByteArray& actual, const QString& name)
{
    const QString path = testsupport::sourceDir() + QStringLiteral("/tests/reports/golden/") + name;
    if (!qEnvironmentVariableIsEmpty("GKUVE_UPDATE_GOLDEN")) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(actual) != actual.size())
            return QStringLiteral("cannot write ") + path;
        return {};
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("missing golden file ") + path;
    const QByteArray expected = f.readAll();
    if (expected == actual)
        return {};
    const QList<QByteArray> e = expected.split('\n'), a = actual.split('\n');
    for (qsizetype i = 0; i < std::max(e.size(), a.size()); ++i)
        if (e.value(i) != a.value(i))
            return QStringLiteral("%1 line %2:\n  expected: %3\n  actual:   %4")
                .arg(name)
                .arg(i + 1)
                .arg(QString::fromUtf8(e.value(i)), QString::fromUtf8(a.value(i)));
    return name + QStringLiteral(": differs");
}

}  // namespace reports::testing

namespace reports::testing {

QRectF paintedBox(const report::PageItem& it)
{
    const QFontMetricsF fm(report::drawingFont(it.font));
    int flags = it.alignment | Qt::TextDontClip;
    if (it.wordWrap)
        flags |= Qt::TextWordWrap;
    const double u = report::kUnitsPerMm;
    const QRectF r = fm.boundingRect(QRectF(it.rect.topLeft() * u, it.rect.size() * u), flags, it.text);
    return QRectF(r.topLeft() / u, r.size() / u);
}

QStringList textosQueInvadem(const report::PreparedReport& pages)
{
    // Measurements round a little; a frame line needs some room beside it.
    constexpr double kFolga = 0.05, kAfastamento = 0.4;
    QStringList faltas;
    const auto nome = [](const report::PageItem& t) {
        const QString s = QString(t.text).replace(QLatin1Char('\n'), QLatin1Char('/'));
        return QStringLiteral("\"%1\"").arg(s.size() > 40 ? s.left(37) + "..." : s);
    };
    for (int p = 0; p < pages.pages.size(); ++p) {
        const report::Page& page = pages.pages[p];
        QList<std::pair<const report::PageItem*, QRectF>> textos;
        QList<const report::PageItem*> molduras;
        for (const report::PageItem& it : page.items) {
            if (it.kind == report::PageItem::Kind::Text && !it.text.trimmed().isEmpty())
                textos.append({&it, paintedBox(it)});
            else if (it.kind == report::PageItem::Kind::Frame)
                molduras.append(&it);
        }
        // The body: between the outermost frame sides of the page.
        double esquerda = 0, direita = page.size.width();
        for (const report::PageItem* m : molduras) {
            esquerda = m == molduras.first() ? m->rect.left() : std::min(esquerda, m->rect.left());
            direita = m == molduras.first() ? m->rect.right() : std::max(direita, m->rect.right());
        }
        const QString pg = QStringLiteral("página %1: ").arg(p + 1);
        for (qsizetype i = 0; i < textos.size(); ++i) {
            const auto& [t, caixa] = textos[i];
            if (caixa.left() < t->rect.left() - kFolga || caixa.right() > t->rect.right() + kFolga ||
                caixa.bottom() > t->rect.bottom() + kFolga)
                faltas << pg + QStringLiteral("%1 não cabe na sua coluna (%2 mm de %3 mm)")
                                   .arg(nome(*t))
                                   .arg(caixa.width(), 0, 'f', 1)
                                   .arg(t->rect.width(), 0, 'f', 1);
            for (qsizetype j = i + 1; j < textos.size(); ++j)
                if (caixa.adjusted(kFolga, kFolga, -kFolga, -kFolga).intersects(textos[j].second))
                    faltas << pg + QStringLiteral("%1 e %2 se sobrepõem").arg(nome(*t), nome(*textos[j].first));
            if (caixa.left() < esquerda + kAfastamento || caixa.right() > direita - kAfastamento)
                faltas << pg + QStringLiteral("%1 passa da moldura da página").arg(nome(*t));
            for (const report::PageItem* m : molduras) {
                const double meio = caixa.center().y();
                if (meio < m->rect.top() || meio > m->rect.bottom())
                    continue;
                const auto cruza = [&](double x) {
                    return caixa.left() < x + kAfastamento && caixa.right() > x - kAfastamento;
                };
                if (((m->sides & report::LeftSide) && cruza(m->rect.left())) ||
                    ((m->sides & report::RightSide) && cruza(m->rect.right())))
                    faltas << pg + QStringLiteral("%1 encosta na moldura ou a atravessa").arg(nome(*t));
            }
        }
    }
    return faltas;
}

}  // namespace reports::testing
