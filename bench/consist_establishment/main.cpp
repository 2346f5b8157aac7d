// Runs the establishment rule pass on the register fixture's establishment N
// times (200 by default), each pass with its own lookups, and loads the same
// establishment N times. Prints the milliseconds per pass and per load, their
// ratio (goal: at most 5), the statements one pass issues (through the
// database layer's statement trace) and any statement issued twice with the
// same parameters within one pass (goal: none).
#include "consistency/contexto.h"
#include "consistency/dm_consist.h"
#include "consistency/rules/consultas_regras.h"
#include "consistency/rules/regras_estabelecimento.h"
#include "bench/instalacao_bench.h"
#include "fixtures/fixture_register.h"
#include "foundation/error_log.h"
#include "platform/db/query.h"
#include "support/test_databases.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <cstdio>

using namespace consiste;

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int passagens = argc > 1 ? std::max(1, atoi(argv[1])) : 200;

    const bench::Instalacao instalacao;
    if (!instalacao.ok())
        return 1;

    Contexto ctx;
    if (!ctx.conecta()) {
        fprintf(stderr, "conexão falhou\n");
        return 1;
    }
    const TEstabelecimento e = ctx.dados().CarregaEstabelecimentoId(fixtures::kUnidadeId);
    if (e.unidade_id.isEmpty()) {
        fprintf(stderr, "carga falhou\n");
        return 1;
    }

    // One pass traced: every statement with its parameters.
    QHash<QString, int> vezes;
    int instrucoes = 0;
    db::setStatementTrace([&](const QString& sql, const QList<db::Value>& params) {
        QString chave = sql;
        for (const db::Value& p : params)
            chave += " | " + p.toString();
        ++vezes[chave];
        ++instrucoes;
    });
    TArraytrmorv02 criticas;
    ConsultasRegras consultas(ctx);
    regras::RegrasEstabelecimento(ctx, e, 1, TEquipe{}, criticas, nullptr, &consultas);
    db::setStatementTrace({});
    int repetidas = 0;
    for (auto it = vezes.cbegin(); it != vezes.cend(); ++it)
        if (it.value() > 1) {
            ++repetidas;
            printf("repetida %dx: %s\n", it.value(), qPrintable(it.key()));
        }

    auto pass = [&] {
        TArraytrmorv02 l;
        regras::RegrasEstabelecimento(ctx, e, 1, TEquipe{}, l);
    };
    auto carga = [&] { ctx.dados().CarregaEstabelecimentoId(fixtures::kUnidadeId); };
    for (int i = 0; i < 10; ++i) {
        pass();
        carga();
    }
    // Alternating rounds, so that the machine's other work weighs on both alike.
    qint64 nsPassagem = 0, nsCarga = 0;
    QElapsedTimer t;
    for (int rodada = 0; rodada < 10; ++rodada) {
        const int n = passagens / 10 + (rodada < passagens % 10 ? 1 : 0);
        t.restart();
        for (int i = 0; i < n; ++i)
            pass();
        nsPassagem += t.nsecsElapsed();
        t.restart();
        for (int i = 0; i < n; ++i)
            carga();
        nsCarga += t.nsecsElapsed();
    }
    const double msPassagem = double(nsPassagem) / 1e6 / passagens;
    const double msCarga = double(nsCarga) / 1e6 / passagens;
    int achadas = 0;
    for (const TTRMORV02& c : criticas.criticas)
        achadas += c.ocorrencia.isEmpty() ? 0 : 1;

    printf("estabelecimento de teste: %d críticas, %d passagens\n", achadas, passagens);
    printf("instruções por passagem: %d (respostas do cache: %d); repetidas com os mesmos parâmetros: %d (meta: 0)\n",
           instrucoes, consultas.doCache(), repetidas);
    printf("RegrasEstabelecimento: %.3f ms por passagem\n", msPassagem);
    printf("carga do estabelecimento: %.3f ms por carga\n", msCarga);
    printf("razão passagem/carga: %.2f (meta: até 5)\n", msPassagem / msCarga);
    return repetidas == 0 ? 0 : 2;
}
