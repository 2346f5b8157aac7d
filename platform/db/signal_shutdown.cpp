#include "platform/db/signal_shutdown.h"

#include <ibase.h>

#include <atomic>
#include <mutex>

namespace db {

namespace {

std::atomic<int> g_guardas{0};

// Asked by the client before a shutdown; non-zero refuses it. Only the
// shutdown a signal starts is refused, and only while a guard lives: the one
// at the process's exit always goes on.
int confirmaDesligamento(const int motivo, const int, void*)
{
    return motivo == fb_shutrsn_signal && g_guardas.load() > 0 ? 1 : 0;
}

void registraUmaVez()
{
    static std::once_flag uma;
    std::call_once(uma, [] {
        ISC_STATUS_ARRAY status{};
        // Should this fail, a signal ends the attachments as before: the
        // work under way then fails and rolls back, nothing is half-written.
        fb_shutdown_callback(status, confirmaDesligamento, fb_shut_confirmation, nullptr);
    });
}

}  // namespace

AdiaDesligamentoPorSinal::AdiaDesligamentoPorSinal()
{
    registraUmaVez();
    ++g_guardas;
}

AdiaDesligamentoPorSinal::~AdiaDesligamentoPorSinal()
{
    --g_guardas;
}

}  // namespace db
