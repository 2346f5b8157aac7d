#include "frontend/frm_splash.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QScreen>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include "frontend/artwork.h"
#include "foundation/program_version.h"
#include "frontend/startup_checks.h"

TFrmSplash::TFrmSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FrmSplash"));
    setFixedSize(440, 251);

    auto* painel = new QFrame(this);
    painel->setObjectName(QStringLiteral("Panel1"));
    painel->setGeometry(rect());
    painel->setFrameShape(QFrame::Box);
    painel->setStyleSheet(QStringLiteral(
        "#Panel1 { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #d8e6f5, stop:1 "
        "white); border: 2px solid #1f4e8c; }"));

    auto* logo = new QLabel(painel);
    logo->setObjectName(QStringLiteral("imgLogo"));
    logo->setPixmap(arte::Logotipo(150));
    logo->setGeometry(20, 30, 150, 150);

    auto* edicao = new QLabel(painel);
    edicao->setObjectName(QStringLiteral("imgEdicao"));
    edicao->setPixmap(arte::ImagemEdicao(QSize(220, 40)));
    edicao->setGeometry(195, 60, 220, 40);

    auto* titulo = new QLabel(QStringLiteral("GKUVE"), painel);
    titulo->setObjectName(QStringLiteral("lblTitulo"));
    titulo->setGeometry(195, 20, 220, 36);
    titulo->setAlignment(Qt::AlignCenter);
    titulo->setStyleSheet(QStringLiteral("font: bold 24px; color: #1f4e8c;"));

    // Design-time texts; creation replaces them.
    m_lblVersao = new QLabel(QStringLiteral("versão 9.9.99"), painel);
    m_lblVersao->setObjectName(QStringLiteral("lblVersao"));
    m_lblVersao->setGeometry(195, 130, 220, 24);
    m_lblVersao->setAlignment(Qt::AlignCenter);
    m_lblVersao->setStyleSheet(QStringLiteral("font: bold 15px; color: #1f4e8c;"));

    m_lblData = new QLabel(QStringLiteral("99/99/9999"), painel);
    m_lblData->setObjectName(QStringLiteral("lblData"));
    m_lblData->setGeometry(195, 158, 220, 22);
    m_lblData->setAlignment(Qt::AlignCenter);
    m_lblData->setStyleSheet(QStringLiteral("font: 13px; color: #1f4e8c;"));

    m_lblVersao->setText(QStringLiteral("Versão ") + QLatin1String(kVersaoPrograma));
    m_lblData->setText(inicio::kDataVersaoPrograma);
}

void TFrmSplash::paintEvent(QPaintEvent* e)
{
    QWidget::paintEvent(e);
    m_pintado = true;
}

void TFrmSplash::exibe(int milissegundos)
{
    if (QScreen* tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
    m_pintado = false;
    show();
    raise();
    // A window manager maps the window some time after show(): wait (two
    // seconds at most) until it is exposed and has been painted, so that
    // the hold below shows the splash, not an empty frame.
    QElapsedTimer relogio;
    relogio.start();
    while (relogio.elapsed() < 2000) {
        QWindow* janela = windowHandle();
        if (janela && janela->isExposed() && m_pintado)
            break;
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
        if (!m_pintado && janela && janela->isExposed())
            repaint();
        QThread::msleep(5);
    }
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (m_aoExibir)
        m_aoExibir();
    // The hold: the splash repaints when uncovered; the user's input waits.
    if (milissegundos > 0) {
        QEventLoop espera;
        QTimer::singleShot(milissegundos, &espera, &QEventLoop::quit);
        espera.exec(QEventLoop::ExcludeUserInputEvents);
    }
    hide();
}
