#include "frontend/application_end.h"

#include <QCoreApplication>

#include "platform/ui/application_ending.h"

namespace aplicacao {

namespace {
bool g_lacoPrincipal = false;
}

void SolicitaTerminacao()
{
    ui::setApplicationEnding(true);
    // Only the main loop's own end clears Qt's "quit now" mark: outside it
    // (start-up, tests of a single window) the mark alone stops the waits.
    if (g_lacoPrincipal)
        QCoreApplication::exit(0);
}

bool TerminacaoSolicitada()
{
    return ui::applicationEnding();
}

void LimpaTerminacao()
{
    ui::setApplicationEnding(false);
}

int ExecutaLacoPrincipal()
{
    if (TerminacaoSolicitada())
        return 0;
    g_lacoPrincipal = true;
    const int codigo = QCoreApplication::exec();
    g_lacoPrincipal = false;
    return codigo;
}

}  // namespace aplicacao
