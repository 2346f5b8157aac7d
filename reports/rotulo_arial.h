#pragma once
// A fixed-width Arial 8 label: the cell of the professional and team
// reports' columns.

#include "platform/report/band.h"

namespace reports {

inline report::Label* rotuloArial8(report::Band* b, const QString& nome, double x, double y, double largura,
                                   const QString& texto = {}, bool negrito = false,
                                   Qt::Alignment alinhamento = Qt::AlignLeft)
{
    report::Label* l = b->addLabel(nome, x, y, texto, report::Font{QStringLiteral("Arial"), 8, negrito});
    l->width = largura;
    l->autoSize = false;
    l->alignment = alinhamento;
    return l;
}

}  // namespace reports
