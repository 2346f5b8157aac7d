#pragma once
// What the dialogs of the full passes show while a pass runs: a ProgressSink
// over their gauge, remaining-time edit and summary memo, whose cancel is
// raised by their "Cancelar".
#include "foundation/progress_sink.h"

class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QWidget;

namespace consiste {

// The remaining-time text of a progress control: a progress bar gives its
// position, minimum and maximum (step 1); any other control, or none,
// gives "Tempo Restante Indefinido".
QString TempoRestanteControle(const QWidget* controle);

class PainelPassagem : public ProgressSink {
public:
    // Any of the widgets may be null (not shown).
    PainelPassagem(QProgressBar* barra, QLineEdit* restante, QPlainTextEdit* resumo)
        : m_barra(barra), m_restante(restante), m_resumo(resumo)
    {
    }
    void setCaption(const QString&) override {}
    void setGauge(int position, int maximum) override;
    void setRemaining(const QString& text) override;
    void setSummary(const QStringList& lines) override;
    bool cancelRequested() const override { return m_cancelado; }
    // "Cancelar": the running pass stops after its current record.
    void cancela() { m_cancelado = true; }
    void rearma() { m_cancelado = false; }

private:
    QProgressBar* m_barra;
    QLineEdit* m_restante;
    QPlainTextEdit* m_resumo;
    bool m_cancelado = false;
};

}  // namespace consiste
