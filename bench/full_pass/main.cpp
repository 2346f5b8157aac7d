// Builds a base of N establishments and M professionals (50 and 500 by
// default), all waiting to be checked, then times:
//  - the full consistency pass (every establishment, then every
//    professional) on one set of the library's data modules, against the
//    same records checked one at a time through ConsisteEGravaEstabelecimento
//    and ConsisteEGravaProfissional, each record with a set of its own
//    (connections, catalogue check, installation lists);
//  - the warning passes, against the same records' warning rule sets run
//    one at a time the same way.
// Prints records per second and the ratio pass / one at a time (goal: at
// most 1.0: a pass never costs more than its records run one by one).
#include "bench/instalacao_bench.h"
#include "consistency/armazem_criticas.h"
#include "consistency/catalogo_mensagens.h"
#include "consistency/contexto.h"
#include "consistency/controle_advertencia.h"
#include "consistency/dm_consist.h"
#include "consistency/passagens.h"
#include "consistency/regras_profissional.h"
#include "consistency/rules/regras_estabelecimento.h"
#include "fixtures/fixture_passagem.h"
#include "platform/ui/mensagem.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <functional>

namespace {

using consiste::Contexto;

// A fresh set of data modules, as one call of the library makes it.
std::unique_ptr<Contexto> novoContexto()
{
    auto ctx = std::make_unique<Contexto>();
    if (!ctx->conecta() || !consiste::VerificaMensagens(*ctx))
        return nullptr;
    return ctx;
}

// Every record one at a time, each with its own module set.
double umAUm(const QStringList& estabs, const QStringList& profs,
             const std::function<void(Contexto&, const TEstabelecimento&)>& estab,
             const std::function<void(Contexto&, const TProfissional&)>& prof)
{
    QElapsedTimer relogio;
    relogio.start();
    for (const QString& id : estabs) {
        auto ctx = novoContexto();
        if (!ctx)
            return -1;
        estab(*ctx, ctx->dados().CarregaEstabelecimentoId(id));
    }
    for (const QString& id : profs) {
        auto ctx = novoContexto();
        if (!ctx)
            return -1;
        prof(*ctx, ctx->dados().CarregaProfissionalId(id));
    }
    return relogio.nsecsElapsed() / 1e6;
}

void imprime(const char* nome, int registros, double passagem, double umPorUm)
{
    std::printf("%s\n", nome);
    std::printf("  pass:            %9.1f ms  %8.1f records/s\n", passagem, registros * 1000.0 / passagem);
    std::printf("  one at a time:   %9.1f ms  %8.1f records/s\n", umPorUm, registros * 1000.0 / umPorUm);
    std::printf("  ratio pass / one at a time: %.3f (goal <= 1.0)\n", passagem / umPorUm);
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int nEstab = argc > 1 ? std::max(1, atoi(argv[1])) : 50;
    const int nProf = argc > 2 ? std::max(1, atoi(argv[2])) : 500;

    bench::Instalacao inst;
    if (!inst.ok())
        return 1;
    ui::setMessageResponder([](const ui::MessageRequest&) { return ui::mrOk; });
    fixtures::criaBasePassagem(inst.bancos(), nEstab, nProf);
    const auto lista = [&](const char* sql) {
        QStringList r;
        for (const QStringList& l : testsupport::selectOnFile(inst.bancos().main, sql))
            r << l.value(0);
        return r;
    };
    const QStringList estabs = lista("select unidade_id from lmorv004 where coalesce(cd_motivo_desab, '') = '' order by 1");
    const QStringList profs = lista("select prof_id from lmorv018 order by 1");
    const int registros = estabs.size() + profs.size();
    const auto pendentes = [&] {
        testsupport::execOnFile(inst.bancos().main,
                                {"update lmorv004 set statusmov = '1' where coalesce(cd_motivo_desab, '') = ''",
                                 "update lmorv018 set statusmov = '7'", "delete from trmorv02", "delete from trmorv05"});
    };
    const consiste::RegrasEstabelecimento regras = consiste::regras::PassagemDaBiblioteca();

    // ---- consistency --------------------------------------------------------------------
    pendentes();
    QElapsedTimer relogio;
    relogio.start();
    consiste::ResultadoConsistencia rc;
    {
        auto ctx = novoContexto();
        if (!ctx)
            return 1;
        consiste::FiltroPassagem filtro;
        filtro.modo = 3;
        consiste::OpcoesConsistencia opcoes;
        opcoes.regras = regras;
        rc = consiste::PassagemConsistencia(*ctx, filtro, opcoes, nullptr);
    }
    const double passagem = relogio.nsecsElapsed() / 1e6;
    pendentes();
    const double umPorUm = umAUm(
        estabs, profs,
        [&](Contexto& c, const TEstabelecimento& e) { consiste::ConsisteEGravaEstabelecimento(c, e, 0, TEquipe{}, regras); },
        [&](Contexto& c, const TProfissional& p) {
            consiste::ConsisteEGravaProfissional(c, p, 0, QString(), consiste::EscopoCriticas{});
        });
    std::printf("base: %d establishments, %d professionals (pass %s: %d + %d checked)\n", int(estabs.size()),
                int(profs.size()), rc.sucesso ? "complete" : "NOT complete", rc.estabelecimentos.consistidos,
                rc.profissionais.consistidos);
    imprime("consistency", registros, passagem, umPorUm);

    // ---- warnings -----------------------------------------------------------------------
    pendentes();
    relogio.restart();
    consiste::ResultadoAdvertencia ra;
    {
        auto ctx = novoContexto();
        if (!ctx)
            return 1;
        ra = consiste::PassagemAdvertencia(*ctx, consiste::FiltroPassagem{}, nullptr);
    }
    const double passagemAdv = relogio.nsecsElapsed() / 1e6;
    const double umPorUmAdv = umAUm(
        estabs, profs, [](Contexto& c, const TEstabelecimento& e) { consiste::GravaAdvertenciasEstab(c, e, 0); },
        [](Contexto& c, const TProfissional& p) { consiste::GravaAdvertenciasProf(c, p, 0); });
    std::printf("warning pass %s\n", ra.sucesso ? "complete" : "NOT complete");
    imprime("warnings", registros, passagemAdv, umPorUmAdv);
    return 0;
}
