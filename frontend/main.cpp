// gkuve: the desktop program.

#include <QApplication>
#include <unistd.h>

#include "frontend/process_environment.h"
#include "frontend/programa.h"

int main(int argc, char* argv[])
{
    // The map dialog's web view: its engine shares GL contexts and, for the
    // root user, cannot start inside its sandbox.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    processo::IdentificaAplicacao();
    Programa programa;
    return programa.executa(app);
}
