// Builds the program's read-me PDF from its text with the report engine.
// Usage: gkuve_leia_me_pdf TEXT.txt OUT.pdf
// The text is UTF-8 paragraphs separated by blank lines; a paragraph that
// starts with "# " is a heading.

#include <QFile>
#include <QGuiApplication>
#include <QStringList>

#include <cstdio>

#include "platform/report/band.h"
#include "platform/report/exporters.h"
#include "platform/report/report.h"

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s TEXT.txt OUT.pdf\n", argv[0]);
        return 2;
    }
    QFile entrada(QString::fromLocal8Bit(argv[1]));
    if (!entrada.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    QStringList paragrafos;
    for (const QString& bloco : QString::fromUtf8(entrada.readAll()).split(QStringLiteral("\n\n"))) {
        const QString p = bloco.simplified();
        if (!p.isEmpty())
            paragrafos << p;
    }

    report::Report relatorio;
    relatorio.title = QStringLiteral("GKUVE Simplificado — Leia-me");
    relatorio.page.leftMargin = relatorio.page.rightMargin = 20;
    relatorio.page.topMargin = relatorio.page.bottomMargin = 18;
    const double largura = relatorio.bodyWidth();

    report::Band* detalhe = relatorio.addBand(report::BandType::Detail, 8, QStringLiteral("Detalhe"));
    report::Label* texto = detalhe->addLabel(QStringLiteral("Texto"), 0, 2);
    texto->autoSize = false;
    texto->width = largura;
    texto->height = 5;
    texto->wordWrap = true;
    texto->autoStretch = true;

    report::Band* rodape = relatorio.addBand(report::BandType::PageFooter, 8, QStringLiteral("Rodape"));
    report::Font pequena;
    pequena.size = 8;
    report::SysData* pagina =
        rodape->addSysData(QStringLiteral("Pagina"), 0, 2, report::SysData::Data::PageNumber, QStringLiteral("Página "), pequena);
    pagina->alignment = Qt::AlignRight;
    pagina->alignToBand = true;

    int atual = -1;
    relatorio.onNeedData = [&]() {
        if (++atual >= paragrafos.size())
            return false;
        QString p = paragrafos.at(atual);
        report::Font fonte;
        fonte.size = 11;
        if (p.startsWith(QLatin1String("# "))) {
            p = p.mid(2);
            fonte.bold = true;
            fonte.size = atual == 0 ? 16 : 13;
        }
        texto->text = p;
        texto->font = fonte;
        return true;
    };
    if (!relatorio.prepare() || !relatorio.store()->pages()) {
        std::fprintf(stderr, "the read-me could not be laid out: %s\n", qPrintable(relatorio.lastError()));
        return 1;
    }
    QString erro;
    const QString saida = QString::fromLocal8Bit(argv[2]);
    if (!report::exportReport(*relatorio.store()->pages(), report::ExportFormat::Pdf, saida, &erro)) {
        std::fprintf(stderr, "the read-me could not be written: %s\n", qPrintable(erro));
        return 1;
    }
    // Reports are written for their owner only; the read-me holds no
    // register data and is installed for every user of the workstation.
    if (!QFile::setPermissions(saida, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                          QFileDevice::ReadOther)) {
        std::fprintf(stderr, "the read-me could not be made readable by all: %s\n", qPrintable(saida));
        return 1;
    }
    return 0;
}
