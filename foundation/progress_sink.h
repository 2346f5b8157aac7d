#pragma once
// What a long job (backup, restore, upgrade, export) shows while it runs: a
// caption and a progress gauge, the label and gauge of the process dialog
// that started it. The dialog implements this; jobs take it as an optional
// pointer (nullptr: nothing is shown).
#include <QString>
#include <QStringList>

class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    virtual void setCaption(const QString& caption) = 0;
    // `maximum` 0 leaves the gauge empty.
    virtual void setGauge(int position, int maximum) = 0;
    // Hides the gauge again (setGauge shows it).
    virtual void hideGauge() {}
    // The estimate of the time left ("Tempo Restante Indefinido" at first).
    virtual void setRemaining(const QString& /*text*/) {}
    // The running summary, one text per line (replaces the previous one).
    virtual void setSummary(const QStringList& /*lines*/) {}
    // True once the user asked the job to stop (its "Cancelar").
    virtual bool cancelRequested() const { return false; }
};

// Shows the caption when there is a sink, then lets pending window events
// through so that the dialog repaints.
void MostraEtapa(ProgressSink* progresso, const QString& caption);

// Lets pending events of the program's event loop through (nothing when the
// program runs without one, as the tests of the data modules do).
void DeixaPassarEventos();
