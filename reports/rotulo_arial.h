#pragma once
// The cell of a list's column: a label of fixed width whose text never runs
// into the next column. A text too wide for its cell continues on the next
// line (broken inside a word when one word is too long) and its band grows
// to hold it; a text that fits prints as one line. And the box of a form,
// whose value is set smaller before it wraps.

#include <algorithm>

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

// A value fitted into a box of a form that keeps its size on the page: a
// text too wide for the box is set smaller, down to `tamanhoMinimo`, and
// below that wraps (report::Label::fitMinSize). The label stands on its
// line; its box reaches into the room between `topo` and `fundo` (mm within
// the band) evenly above and below that line, so that a text that fits
// keeps its place and a wrapped one has the whole room. Only a text that
// the room cannot hold makes the box, and what lies below it, grow.
inline report::Label* ajustaNaCaixa(report::Label* l, double largura, double topo, double fundo,
                                    double tamanhoMinimo)
{
    const double folga = std::max(0.0, std::min(l->top - topo, fundo - (l->top + l->height)));
    l->width = largura;
    l->autoSize = false;
    l->wordWrap = false;
    l->autoStretch = false;
    l->top -= folga;
    l->height += 2 * folga;
    l->fitMinSize = tamanhoMinimo;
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
