#include "platform/db/signal_shutdown.h"

#include <ibase.h>

#include <QCoreApplication>
#include <QThread>
#include <QVariant>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace db {

namespace {

// What the process knows of the client's answer to a signal: the guards
// alive, whether it ever attached (the client's handlers exist from then
// on), whether a shutdown was refused, under way, through.
struct Estado {
    std::atomic<int> guardas{0};
    std::mutex mutex;
    std::condition_variable mudou;
    bool anexou = false;
    bool recusado = false;
    bool emCurso = false;
    bool concluido = false;
};

// The consistency library carries its own copy of this layer: a guard it
// holds and a refusal it causes must be seen by the program's copy, which
// waits at the end. The first copy to get here on the application's thread
// leaves its state on the application object (as the end mark is left
// there); every other copy uses that one.
constexpr const char* kPropriedade = "dbEstadoDesligamentoPorSinal";

Estado& estado()
{
    static Estado proprio;
    static std::atomic<Estado*> escolhido{nullptr};
    if (Estado* e = escolhido.load())
        return *e;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return proprio;
    Estado* e = &proprio;
    const QVariant deixado = app->property(kPropriedade);
    if (deixado.isValid())
        e = reinterpret_cast<Estado*>(deixado.value<quintptr>());
    else
        app->setProperty(kPropriedade, QVariant::fromValue(quintptr(e)));
    escolhido.store(e);
    return *e;
}

void registra(Estado& e, bool Estado::*campo)
{
    {
        std::lock_guard lock(e.mutex);
        e.*campo = true;
    }
    e.mudou.notify_all();
}

// Asked by the client before a shutdown; non-zero refuses it. Only the
// shutdown a signal starts is refused, and only while a guard lives: the one
// at the process's exit always goes on.
int confirmaDesligamento(const int motivo, const int, void* arg)
{
    auto& e = *static_cast<Estado*>(arg);
    if (motivo != fb_shutrsn_signal || e.guardas.load() == 0)
        return 0;
    registra(e, &Estado::recusado);
    return 1;
}

// The course of a shutdown a signal started: under way once the client
// goes on to shut its providers down, through at its last step.
int acompanhaDesligamento(const int motivo, const int fase, void* arg)
{
    auto& e = *static_cast<Estado*>(arg);
    if (motivo != fb_shutrsn_signal)
        return 0;
    if (fase & fb_shut_preproviders)
        registra(e, &Estado::emCurso);
    if (fase & fb_shut_exit)
        registra(e, &Estado::concluido);
    return 0;
}

}  // namespace

void detail::AntesDeAnexar()
{
    Estado& e = estado();
    std::lock_guard lock(e.mutex);
    if (e.anexou)
        return;
    // Should this fail, a signal ends the attachments as before: the work
    // under way then fails and rolls back, nothing is half-written.
    ISC_STATUS_ARRAY status{};
    fb_shutdown_callback(status, confirmaDesligamento, fb_shut_confirmation, &e);
    fb_shutdown_callback(status, acompanhaDesligamento, fb_shut_preproviders | fb_shut_exit, &e);
    e.anexou = true;
}

FimDoDesligamento EsperaDesligamentoPorSinal()
{
    using namespace std::chrono_literals;
    Estado& e = estado();
    std::unique_lock lock(e.mutex);
    if (!e.anexou)
        return FimDoDesligamento::SemCliente;
    // The client decides as the signal arrives, well before the program has
    // closed its windows: the wait for that decision is a margin only.
    if (!e.mudou.wait_for(lock, 2s, [&e] { return e.emCurso || e.recusado; }))
        return FimDoDesligamento::NaoComecou;
    if (!e.emCurso)
        return FimDoDesligamento::Recusado;
    return e.mudou.wait_for(lock, 15s, [&e] { return e.concluido; }) ? FimDoDesligamento::Concluido
                                                                      : FimDoDesligamento::NaoTerminou;
}

AdiaDesligamentoPorSinal::AdiaDesligamentoPorSinal()
{
    ++estado().guardas;
}

AdiaDesligamentoPorSinal::~AdiaDesligamentoPorSinal()
{
    --estado().guardas;
}

}  // namespace db
