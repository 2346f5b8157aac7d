#include "platform/ui/wheel_guard.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QWheelEvent>
#include <QWidget>

namespace ui {
namespace {

class GuardaDaRoda : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override
    {
        if (evento->type() != QEvent::Wheel)
            return false;
        auto* controle = qobject_cast<QWidget*>(alvo);
        if (!controle || controle->hasFocus())
            return false;
        // Handed to the parents instead, nearest first, as the wheel over a
        // plain part of the page would be: the page scrolls, the value stays.
        const auto* roda = static_cast<QWheelEvent*>(evento);
        for (QWidget* pai = controle->parentWidget(); pai; pai = pai->parentWidget()) {
            const QPointF ponto = pai->mapFromGlobal(roda->globalPosition());
            QWheelEvent copia(ponto, roda->globalPosition(), roda->pixelDelta(), roda->angleDelta(),
                              roda->buttons(), roda->modifiers(), roda->phase(), roda->inverted(),
                              roda->source());
            QApplication::sendEvent(pai, &copia);
            if (copia.isAccepted() || pai->isWindow())
                break;
        }
        evento->accept();
        return true;
    }
};

void protege(QWidget* controle, QObject* guarda)
{
    // The wheel alone must not give the control the focus either.
    if (controle->focusPolicy() == Qt::WheelFocus)
        controle->setFocusPolicy(Qt::StrongFocus);
    controle->installEventFilter(guarda);
}

}  // namespace

void ProtegeDaRoda(QWidget* raiz)
{
    auto* guarda = new GuardaDaRoda(raiz);
    for (QComboBox* combo : raiz->findChildren<QComboBox*>())
        protege(combo, guarda);
    for (QAbstractSpinBox* caixa : raiz->findChildren<QAbstractSpinBox*>())
        protege(caixa, guarda);
}

}  // namespace ui
