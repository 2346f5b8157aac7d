#include "platform/sys/program_ending.h"

#include <QCoreApplication>
#include <QVariant>

namespace sys {

bool programEnding()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && app->property(kProgramEndingProperty).toBool();
}

}  // namespace sys
