#pragma once
// What a run shows while it works: a caption, a status line and a gauge.
// The progress window implements it; tests drive runs with their own.
#include <QString>

namespace consiste {

class Progresso {
public:
    virtual ~Progresso() = default;
    virtual void mostra(const QString& legenda) = 0;
    virtual void legenda(const QString& texto) = 0;
    virtual void maximo(int valor) = 0;
    virtual void passo() = 0;
    // The remaining-time text of the gauge.
    virtual QString tempoRestante() const = 0;
    virtual void fecha() = 0;
};

// Does nothing: for runs that show no window.
class SemProgresso : public Progresso {
public:
    void mostra(const QString&) override {}
    void legenda(const QString&) override {}
    void maximo(int) override {}
    void passo() override {}
    QString tempoRestante() const override { return {}; }
    void fecha() override {}
};

}  // namespace consiste
