#include "platform/db/signal_shutdown.h"

#include <ibase.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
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

// The course of a shutdown a signal started: under way once the client
// goes on to shut its providers down, through at its last step.
std::mutex g_mutex;
std::condition_variable g_mudou;
bool g_emCurso = false;
bool g_concluido = false;

int acompanhaDesligamento(const int motivo, const int fase, void*)
{
    if (motivo != fb_shutrsn_signal)
        return 0;
    {
        std::lock_guard lock(g_mutex);
        if (fase & fb_shut_preproviders)
            g_emCurso = true;
        if (fase & fb_shut_exit)
            g_concluido = true;
    }
    g_mudou.notify_all();
    return 0;
}

}  // namespace

void AcompanhaDesligamentoPorSinal()
{
    static std::once_flag uma;
    std::call_once(uma, [] {
        ISC_STATUS_ARRAY status{};
        fb_shutdown_callback(status, acompanhaDesligamento, fb_shut_preproviders | fb_shut_exit, nullptr);
    });
}

void EsperaDesligamentoPorSinal()
{
    using namespace std::chrono_literals;
    std::unique_lock lock(g_mutex);
    // The client starts its shutdown as the signal arrives, well before the
    // program has closed its windows; none by now: a guard refused it.
    if (!g_mudou.wait_for(lock, 2s, [] { return g_emCurso; }))
        return;
    g_mudou.wait_for(lock, 15s, [] { return g_concluido; });
}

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
