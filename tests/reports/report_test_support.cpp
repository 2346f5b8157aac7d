#include "report_test_support.h"

#include <QFile>
#include <QPrinter>
#include <QProcess>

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
