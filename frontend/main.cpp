// gkuve: the desktop program.

#include <QApplication>

#include "frontend/programa.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("GKUVE"));
    QApplication::setApplicationVersion(QStringLiteral(GKUVE_VERSION));
    Programa programa;
    return programa.executa(app);
}
