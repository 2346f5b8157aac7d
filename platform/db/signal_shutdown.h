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

}  // namespace db
