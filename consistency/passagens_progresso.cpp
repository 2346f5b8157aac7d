/*
 * Draws the progress of a running pass on the widgets of its dialog, skipping those that are null.
 * The remaining-time text of a bar comes from TempoRestante with the bar's own range and value.
 */
#include "consistency/passagens_progresso.h"

#include "foundation/date_functions.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>

namespace consiste {

QString TempoRestanteControle(const QWidget* controle)
{
    if (const auto* barra = qobject_cast<const QProgressBar*>(controle))
        return TempoRestante(barra->maximum(), barra->minimum(), 1, barra->value());
    return TempoRestante(0, 0, 0, 0);
}

void PainelPassagem::setGauge(int position, int maximum)
{
    if (!m_barra)
        return;
    // The range goes first because QProgressBar ignores a value outside its current range.
    m_barra->setRange(0, maximum);
    m_barra->setValue(position);
}

void PainelPassagem::setRemaining(const QString& text)
{
    if (m_restante)
        m_restante->setText(text);
}

void PainelPassagem::setSummary(const QStringList& lines)
{
    if (m_resumo)
        m_resumo->setPlainText(lines.join('\n'));
}

}  // namespace consiste
