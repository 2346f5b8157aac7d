// gkuve: the desktop program.

#include <QApplication>

#include "frontend/process_environment.h"
#include "frontend/programa.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    processo::IdentificaAplicacao();
    Programa programa;
    return programa.executa(app);
}
