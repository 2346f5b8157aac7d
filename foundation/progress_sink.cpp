#include "foundation/progress_sink.h"

#include <QCoreApplication>

void MostraEtapa(ProgressSink* progresso, const QString& caption) {
    if (progresso) progresso->setCaption(caption);
    DeixaPassarEventos();
}

void DeixaPassarEventos() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}
