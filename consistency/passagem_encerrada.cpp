/*
 * Asks the platform layer whether the application is ending, keeping no state here.
 */
#include "consistency/passagem_encerrada.h"

#include "platform/ui/application_ending.h"

namespace consiste {

bool ProgramaEncerrando()
{
    return ui::applicationEnding();
}

}  // namespace consiste
