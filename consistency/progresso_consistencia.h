#pragma once
// TFrmAcompanhaConsiste: the small window without a title bar that shows a
// "wait" line and a gauge while one run works or a report is prepared.
#include "consistency/progresso.h"

#include <QDialog>
#include <QElapsedTimer>

class QLabel;
class QProgressBar;

namespace consiste {

class TFrmAcompanhaConsiste : public QDialog, public Progresso {
public:
    explicit TFrmAcompanhaConsiste(QWidget* parent = nullptr);

    void mostra(const QString& legenda) override;
    void legenda(const QString& texto) override;
    void maximo(int valor) override;
    void passo() override;
    QString tempoRestante() const override;
    void fecha() override;

    QLabel* lblStatus() const { return m_status; }
    QProgressBar* barra() const { return m_barra; }

private:
    QLabel* m_status;
    QProgressBar* m_barra;
    QElapsedTimer m_relogio;
};

}  // namespace consiste
