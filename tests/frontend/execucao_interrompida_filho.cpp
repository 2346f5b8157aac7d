// The child process of the interrupted-run tests: runs one road that
// replaces the database files, on the installation of GKUVE_HOME, as the
// program's process runner does, and kills itself (SIGKILL, as a crash or a
// power cut would end it) at the chosen step.
//
//   execucao_interrompida_filho atualizacao <step>
//   execucao_interrompida_filho restauracao <step> <archive>
//
// Step 0 runs the road to its end. Every step's name is written to standard
// output, one a line, before the kill, so that the test knows the road.
#include "foundation/dm_consultas.h"
#include "foundation/dm_main.h"
#include "foundation/substituicao_bancos.h"
#include "history/dm_historico.h"
#include "upgrade/driver/atualiza_bases.h"

#include <QCoreApplication>
#include <QFile>

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {

int g_parada = 0;
int g_contagem = 0;

void observa(const char* etapa)
{
    std::printf("%s\n", etapa);
    std::fflush(stdout);
    if (++g_contagem == g_parada)
        std::raise(SIGKILL);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    g_parada = args.at(2).toInt();
    substituicao::setObservadorEtapas(observa);

    TdmMain dm;
    if (!dm.DataModuleCreate())
        return 2;
    // The main window of this edition sets the flag at every activation.
    dm.SetaSimplificado(true);
    TdmConsultas consultas(dm);
    consultas.DataModuleCreate();
    TdmHistorico historico(dm);
    InstalacaoAtualizacao instalada(dm, consultas, historico);

    bool ok = false;
    if (args.at(1) == QLatin1String("atualizacao")) {
        QString versao;
        ok = consultas.LeVersaoBase(versao) && atualizacaoVersao().IdentificaVersao(versao) &&
             atualizacaoVersao().AtualizaBase(nullptr, true, [&dm] { return dm.AtualizaTabelasInternas(); });
    } else if (args.at(1) == QLatin1String("restauracao") && args.size() > 3) {
        QString erro;
        ok = dm.RestauraBackup(args.at(3), erro, true);
        if (!ok)
            std::fprintf(stderr, "%s\n", qPrintable(erro));
    }
    // A run that failed says why (the test shows it).
    if (!ok) {
        QFile log(dm.PastaBD() + "gkuve_erro.log");
        if (log.open(QIODevice::ReadOnly))
            std::fprintf(stderr, "%s\n", log.readAll().constData());
    }
    substituicao::etapa("fim");
    return ok ? 0 : 1;
}
