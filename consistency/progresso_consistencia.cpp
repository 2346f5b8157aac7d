/*
 * Builds and drives a small frameless window that tells the user a run is working. A run calls
 * mostra to place and paint it, maximo to set the gauge's length, passo to advance it by one, and
 * fecha to hide it. Hiding does not destroy it, so the same window can be shown again.
 */
#include "consistency/progresso_consistencia.h"

#include "consistency/passagens_progresso.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace consiste {

TFrmAcompanhaConsiste::TFrmAcompanhaConsiste(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      m_status(new QLabel("Iniciando...", this)),
      m_barra(new QProgressBar(this))
{
    setObjectName("FrmAcompanhaConsiste");
    // No title bar: only a thin border, the label and the gauge.
    setStyleSheet("QDialog#FrmAcompanhaConsiste { border: 1px solid #808080; }");
    setWindowTitle("Processando informações.             Aguarde...");
    setFixedSize(302, 117);
    m_status->setObjectName("lblStatus");
    QFont pequena = m_status->font();
    pequena.setPointSizeF(8);
    m_status->setFont(pequena);
    m_status->setWordWrap(true);
    m_barra->setObjectName("PrgConsiste");
    m_barra->setTextVisible(false);
    // Minimum and maximum both 0 make Qt draw a busy bar, shown until maximo gives a real length.
    m_barra->setRange(0, 0);
    m_barra->setValue(0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_status);
    layout->addWidget(m_barra);
}

void TFrmAcompanhaConsiste::mostra(const QString& texto)
{
    m_status->setText(texto);
    if (QScreen* tela = QApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
    show();
    // Paints at once and lets pending events through, so the window appears even if the caller
    // starts long work without returning to the event loop.
    repaint();
    m_relogio.start();
    QApplication::processEvents();
}

void TFrmAcompanhaConsiste::legenda(const QString& texto)
{
    m_status->setText(texto);
    m_status->repaint();
}

void TFrmAcompanhaConsiste::maximo(int valor)
{
    m_barra->setRange(0, valor);
    m_barra->setValue(0);
    m_relogio.start();
}

void TFrmAcompanhaConsiste::passo()
{
    m_barra->setValue(m_barra->value() + 1);
}

QString TFrmAcompanhaConsiste::tempoRestante() const
{
    return TempoRestanteControle(m_barra);
}

void TFrmAcompanhaConsiste::fecha()
{
    hide();
}

}  // namespace consiste
