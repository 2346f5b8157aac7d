#pragma once
// The database client shuts every attachment of the process down when the
// process gets SIGTERM or SIGINT (it installs its handlers at the first
// attachment; it does not handle SIGHUP). Work that reads the program's end
// mark and must still write one last thing before it stops (a pass over an
// establishment's professionals leaves the establishment not approved)
// holds a guard: while one lives, the client leaves the attachments to the
// program, which ends the work and then lets them go itself. The program's
// own signal handler is still called (the client chains it). Work that does
// not read the end mark must not hold a guard: a signal would then no
// longer end it.
namespace db {

class AdiaDesligamentoPorSinal {
public:
    AdiaDesligamentoPorSinal();
    ~AdiaDesligamentoPorSinal();
    AdiaDesligamentoPorSinal(const AdiaDesligamentoPorSinal&) = delete;
    AdiaDesligamentoPorSinal& operator=(const AdiaDesligamentoPorSinal&) = delete;
};

// How the client's own shutdown on a signal went, as far as the process
// waited for it.
enum class FimDoDesligamento {
    SemCliente,  // nothing was ever attached: the client handles no signal
    Recusado,  // a guard refused it: the attachments are the program's
    Concluido,  // it ran to its last step
    NaoComecou,  // none started within the wait
    NaoTerminou,  // it started and was still running at the end of the wait
};

// The client's shutdown on a signal runs in a thread of its own and
// unloads the engine's library; the process must not run its exit handlers
// meanwhile (they race with that unloading and crash). A process that got
// SIGTERM or SIGINT calls this before it returns: it waits until that
// shutdown is through (15 s at most), and not at all when no database was
// ever attached or a guard refused the shutdown. Only for those two signals:
// after any other the client starts nothing, and there is nothing to wait
// for.
FimDoDesligamento EsperaDesligamentoPorSinal();

namespace detail {
// Called by the layer before each attachment (databases and the service
// manager): from the first one on, the client answers signals, and the
// process follows what it does.
void AntesDeAnexar();
}  // namespace detail

}  // namespace db
