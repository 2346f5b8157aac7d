#pragma once
// The database client shuts every attachment of the process down when the
// process gets SIGTERM or SIGINT. Work that reads the program's end mark and
// must still write one last thing before it stops (a pass over an
// establishment's professionals leaves the establishment not approved) holds
// a guard: while one lives, the client leaves the attachments to the program,
// which ends the work and then lets them go itself. The program's own signal
// handler is still called (the client chains it). Work that does not read the
// end mark must not hold a guard: a signal would then no longer end it.
namespace db {

class AdiaDesligamentoPorSinal {
public:
    AdiaDesligamentoPorSinal();
    ~AdiaDesligamentoPorSinal();
    AdiaDesligamentoPorSinal(const AdiaDesligamentoPorSinal&) = delete;
    AdiaDesligamentoPorSinal& operator=(const AdiaDesligamentoPorSinal&) = delete;
};

// The client's own shutdown on a signal runs in a thread of its own and
// unloads the engine's library; the process must not run its exit handlers
// meanwhile (they race with that unloading and crash). The program follows
// that shutdown from its start and, when a signal ended it, waits for the
// shutdown to be through before it returns: a few seconds at most, and not
// at all when no shutdown started (a guard refused it).
void AcompanhaDesligamentoPorSinal();
void EsperaDesligamentoPorSinal();

}  // namespace db
