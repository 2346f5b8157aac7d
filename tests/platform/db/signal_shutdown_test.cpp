// What the process waits for after SIGTERM, against the real database
// client: nothing when it never attached (the client then handles no
// signal), nothing when a guard refused the client's shutdown (the
// attachment stays the program's), the shutdown's end otherwise. Each case
// in a process of its own: the client answers a signal once per process.
#include "platform/db/db.h"
#include "platform/db/signal_shutdown.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

using namespace db;

namespace {

// The program's own handler, installed before the first attachment as the
// program does (the client chains it).
extern "C" void anota(int) {}

void trataSigterm()
{
    struct sigaction sa {};
    sa.sa_handler = anota;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTERM, &sa, nullptr);
}

enum Anexacao { SemAnexar, Anexa, AnexaComGuarda };

// Runs in the child: raises SIGTERM after `anexacao` and leaves with the
// wait's answer as its exit code (100 + it when the attachment a guard kept
// no longer answers).
[[noreturn]] void sinalDepoisDe(Anexacao anexacao)
{
    trataSigterm();
    auto pasta = testsupport::makeTempDir();
    Database banco;
    std::unique_ptr<AdiaDesligamentoPorSinal> guarda;
    if (anexacao != SemAnexar) {
        banco.attach(testsupport::freshDatabase(pasta->path(), "s.fdb"));
        if (anexacao == AnexaComGuarda)
            guarda = std::make_unique<AdiaDesligamentoPorSinal>();
    }
    raise(SIGTERM);
    const int fim = static_cast<int>(EsperaDesligamentoPorSinal());
    if (guarda) {
        try {
            Transaction t(banco);
            Query::scalar(t, "select 1 from rdb$database");
        } catch (const DbError&) {
            std::_Exit(100 + fim);
        }
    }
    std::_Exit(fim);
}

}  // namespace

TEST(DesligamentoPorSinal, TheProcessWaitsOnlyForAShutdownThatRuns)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(sinalDepoisDe(SemAnexar), ::testing::ExitedWithCode(int(FimDoDesligamento::SemCliente)), "");
    EXPECT_EXIT(sinalDepoisDe(AnexaComGuarda), ::testing::ExitedWithCode(int(FimDoDesligamento::Recusado)), "");
    EXPECT_EXIT(sinalDepoisDe(Anexa), ::testing::ExitedWithCode(int(FimDoDesligamento::Concluido)), "");
}
