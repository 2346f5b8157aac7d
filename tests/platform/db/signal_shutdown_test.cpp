// What the process waits for after SIGTERM, against the real database
// client: nothing when it never attached (the client then handles no
// signal), nothing when a guard refused the client's shutdown (the
// attachment stays the program's), the shutdown's end otherwise. Each case
// in a process of its own: the client answers a signal once per process.
#include "platform/db/db.h"
#include "platform/db/signal_shutdown.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <QDebug>
#include <QList>

#include <csignal>
#include <cstdlib>
#include <sys/wait.h>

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

// The wait's answers in `vezes` child processes. On a busy machine the
// client now and then does not answer a signal at all (neither a shutdown
// nor a question: the program's end then waits its 2 s, as before). The
// number of children never depends on their answers: each child runs this
// test again up to its own statement.
QList<int> fimNosFilhos(Anexacao anexacao, int vezes)
{
    QList<int> codigos;
    for (int i = 0; i < vezes; ++i) {
        int codigo = -1;
        EXPECT_EXIT(sinalDepoisDe(anexacao),
                    [&codigo](int status) {
                        codigo = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                        return true;
                    },
                    "");
        codigos << codigo;
    }
    return codigos;
}

// Every answer is `esperado` or "none started", and one at least is
// `esperado`.
void confere(const QList<int>& codigos, FimDoDesligamento esperado)
{
    EXPECT_TRUE(codigos.contains(int(esperado))) << QDebug::toString(codigos).toStdString();
    for (const int c : codigos)
        EXPECT_TRUE(c == int(esperado) || c == int(FimDoDesligamento::NaoComecou)) << c;
}

}  // namespace

TEST(DesligamentoPorSinal, TheProcessWaitsOnlyForAShutdownThatRuns)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EQ(fimNosFilhos(SemAnexar, 1), QList<int>{int(FimDoDesligamento::SemCliente)});
    confere(fimNosFilhos(AnexaComGuarda, 3), FimDoDesligamento::Recusado);
    confere(fimNosFilhos(Anexa, 3), FimDoDesligamento::Concluido);
}
