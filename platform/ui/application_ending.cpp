#include "platform/ui/application_ending.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

#include "platform/sys/program_ending.h"
#include "platform/ui/mensagem.h"

namespace ui {
namespace {
constexpr const char* kProperty = sys::kProgramEndingProperty;
}

void setApplicationEnding(bool ending)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    app->setProperty(kProperty, ending);
    if (!ending || !qobject_cast<QApplication*>(app))
        return;
    // A box waiting in a loop of its own (before the main loop runs, or in
    // a test) closes as its escape button.
    QList<QPointer<QMessageBox>> boxes;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible() &&
                                                        box->objectName() == QLatin1String(kMessageBoxName))
            boxes << box;
    for (const QPointer<QMessageBox>& box : boxes)
        if (box)
            box->reject();
}

bool applicationEnding()
{
    return sys::programEnding();
}

}  // namespace ui
