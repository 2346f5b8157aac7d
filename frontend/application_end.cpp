#include "frontend/application_end.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>

namespace aplicacao {

namespace {
bool g_solicitada = false;
}

void SolicitaTerminacao()
{
    g_solicitada = true;
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
}

bool TerminacaoSolicitada()
{
    return g_solicitada;
}

void LimpaTerminacao()
{
    g_solicitada = false;
    if (QCoreApplication* app = QCoreApplication::instance())
        QCoreApplication::removePostedEvents(app, QEvent::MetaCall);
}

}  // namespace aplicacao
