#pragma once
// The cell of a list's column: a label of fixed width whose text never runs
// into the next column. A text too wide for its cell continues on the next
// line (broken inside a word when one word is too long) and its band grows
// to hold it; a text that fits prints as one line.

#include "platform/report/band.h"

namespace reports {

inline report::Label* celula(report::Label* l, double largura, Qt::Alignment alinhamento = Qt::AlignLeft)
{
    l->width = largura;
    l->autoSize = false;
    l->wordWrap = true;
    l->autoStretch = true;
    l->alignment = alinhamento;
    return l;
}

// A cell in Arial 8 (mm within the band).
inline report::Label* rotuloArial8(report::Band* b, const QString& nome, double x, double y, double largura,
                                   const QString& texto = {}, bool negrito = false,
                                   Qt::Alignment alinhamento = Qt::AlignLeft)
{
    return celula(b->addLabel(nome, x, y, texto, report::Font{QStringLiteral("Arial"), 8, negrito}), largura,
                  alinhamento);
}

}  // namespace reports
