// Loads the register fixture's establishment N times (1 000 by default)
// through TdmConsultas::CarregaEstabelecimento, then runs the very statements
// one load ran (traced, with their parameters) N times through platform/db
// alone, reading every column of every row as text. Prints the milliseconds
// per load of both and their ratio (goal: at most 1.5).
#include "bench/instalacao_bench.h"
#include "fixtures/fixture_register.h"
#include "foundation/dm_consultas.h"
#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "platform/db/db.h"
#include "support/test_databases.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <memory>

namespace {

struct Banco {
    db::Database database;
    std::unique_ptr<db::Transaction> transacao;
    std::map<QString, std::unique_ptr<db::Query>> preparadas;
};

// The traced statements once, as platform/db alone runs them: each statement
// prepared once and kept, as the query module does; every value read as text.
qint64 cargaDireta(const QList<TdmConsultas::ConsultaRastreada>& consultas, Banco& principal, Banco& cep)
{
    qint64 valores = 0;
    for (Banco* b : {&principal, &cep})
        b->transacao->start();
    for (const TdmConsultas::ConsultaRastreada& c : consultas) {
        Banco& b = c.cep ? cep : principal;
        std::unique_ptr<db::Query>& q = b.preparadas[c.sql];
        if (!q) {
            q = std::make_unique<db::Query>(*b.transacao);
            q->prepare(c.sql);
        }
        for (const auto& [nome, valor] : c.parametros) {
            bool posicao = false;
            const int i = nome.toInt(&posicao);
            if (posicao)
                q->bind(i, valor);
            else
                q->bind(nome, valor);
        }
        q->execute();
        const int colunas = q->columnCount();
        while (q->next())
            for (int i = 0; i < colunas; ++i)
                valores += q->value(i).toString().trimmed().size();
    }
    for (Banco* b : {&principal, &cep})
        b->transacao->rollback();
    return valores;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int cargas = argc > 1 ? std::max(1, atoi(argv[1])) : 1000;

    const bench::Instalacao instalacao;
    if (!instalacao.ok())
        return 1;
    const testsupport::TestDatabases& bancos = instalacao.bancos();

    TdmMain dm;
    if (!dm.DataModuleCreate()) {
        fprintf(stderr, "conexão falhou\n");
        return 1;
    }
    dm.SetaUsuarioAtual("MORV");
    TdmConsultas consultas(dm);

    TEstabelecimento e;
    QList<TdmConsultas::ConsultaRastreada> rastreio;
    consultas.SetaRastreio(&rastreio);
    if (!consultas.CarregaEstabelecimento(fixtures::kUnidadeId, 1, e)) {
        fprintf(stderr, "carga falhou\n");
        return 1;
    }
    consultas.SetaRastreio(nullptr);

    Banco principal, cep;
    principal.database.attach(bancos.params(schema::DatabaseId::Main));
    cep.database.attach(bancos.params(schema::DatabaseId::Cep));
    // The read transaction of the query module has these parameters.
    const db::TransactionOptions leitura = db::TransactionOptions::fromParams({"read_committed", "rec_version", "nowait"});
    principal.transacao = std::make_unique<db::Transaction>(principal.database, leitura);
    cep.transacao = std::make_unique<db::Transaction>(cep.database, leitura);

    // Warm both paths up, then time them in turn.
    for (int i = 0; i < 20; ++i) {
        consultas.CarregaEstabelecimento(fixtures::kUnidadeId, 1, e);
        cargaDireta(rastreio, principal, cep);
    }
    // In ten alternating rounds, so that the machine's other work weighs on both alike.
    qint64 nsLeitores = 0, nsDireto = 0;
    QElapsedTimer t;
    for (int rodada = 0; rodada < 10; ++rodada) {
        const int n = cargas / 10 + (rodada < cargas % 10 ? 1 : 0);
        t.restart();
        for (int i = 0; i < n; ++i)
            consultas.CarregaEstabelecimento(fixtures::kUnidadeId, 1, e);
        nsLeitores += t.nsecsElapsed();
        t.restart();
        for (int i = 0; i < n; ++i)
            cargaDireta(rastreio, principal, cep);
        nsDireto += t.nsecsElapsed();
    }
    const double leitores = double(nsLeitores) / 1e6 / cargas;
    const double direto = double(nsDireto) / 1e6 / cargas;

    printf("estabelecimento de teste: %d consultas por carga, %d cargas\n", int(rastreio.size()), cargas);
    printf("TdmConsultas::CarregaEstabelecimento: %.3f ms por carga\n", leitores);
    printf("as mesmas consultas em platform/db:   %.3f ms por carga\n", direto);
    printf("razão: %.2f (meta: até 1.5)\n", leitores / direto);
    return 0;
}
