// Build step: writes the blank fill-in sheets archive named on the command line.
#include <QApplication>
#include <QTextStream>

#include "reports/fichas_em_branco.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "uso: gkuve_gera_fichas ARQUIVO.zip\n";
        return 2;
    }
    QString erro;
    if (!reports::geraFichasEmBranco(QString::fromLocal8Bit(argv[1]), erro)) {
        QTextStream(stderr) << "gkuve_gera_fichas: " << erro << '\n';
        return 1;
    }
    return 0;
}
