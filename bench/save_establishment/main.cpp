// Saves the register fixture's establishment N times (1 000 by default) as
// an update through TDmCadastros::GravaEstabelecimento, and replays the rows
// one save wrote N times through platform/db alone: in one transaction, the
// establishment row updated, its 40 child tables emptied and every child row
// inserted again, each statement prepared once per save. The two alternate in
// runs of ten on the same attachment. Prints the milliseconds per save of
// both and their ratio (goal: at most 1.5).
#include "bench/instalacao_bench.h"
#include "fixtures/fixture_register.h"
#include "foundation/dm_consultas.h"
#include "foundation/dm_main.h"
#include "foundation/dm_simplificado.h"
#include "foundation/error_log.h"
#include "history/dm_historico.h"
#include "movement/dm_mov.h"
#include "platform/db/db.h"
#include "records/dm_cadastros.h"
#include "support/test_databases.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <memory>

namespace {

struct Linha {
    QString sql;
    QList<db::Value> valores;
};

// One save as platform/db alone does it.
void gravaDireta(db::Transaction& t, const QString& id, const QList<Linha>& linhas)
{
    t.start();
    std::map<QString, std::unique_ptr<db::Query>> preparadas;
    auto executa = [&](const QString& sql, const QList<db::Value>& valores) {
        std::unique_ptr<db::Query>& q = preparadas[sql];
        if (!q) {
            q = std::make_unique<db::Query>(t);
            q->prepare(sql);
        }
        for (int i = 0; i < valores.size(); ++i)
            q->bind(i, valores.at(i));
        q->execute();
    };
    executa(linhas.first().sql, linhas.first().valores);  // the establishment row
    for (const QString& tabela : TDmCadastros::TabelasFilhas())
        executa(QStringLiteral("delete from %1 where unidade_id = ?").arg(tabela), {id});
    for (qsizetype i = 1; i < linhas.size(); ++i)
        executa(linhas.at(i).sql, linhas.at(i).valores);
    preparadas.clear();
    t.commit();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int gravacoes = argc > 1 ? std::max(1, atoi(argv[1])) : 1000;

    const bench::Instalacao instalacao;
    if (!instalacao.ok())
        return 1;

    TdmMain dm;
    if (!dm.DataModuleCreate())
        return 1;
    dm.SetaUsuarioAtual("MORV");
    dm.SetaSimplificado(true);
    TdmHistorico historico(dm);
    TdmConsultas consultas(dm);
    consultas.DataModuleCreate();
    TdmMov mov(dm, historico);
    TDmSimplificado simplificado(dm);
    TDmCadastros cadastros(dm, consultas, historico, mov, simplificado);

    TEstabelecimento e;
    if (!consultas.CarregaEstabelecimento(fixtures::kUnidadeId, 1, e))
        return 1;
    // The rows of one save, for the replay.
    QList<Linha> linhas;
    cadastros.RastreiaLinhas([&](const QString& sql, const QList<db::Value>& valores) { linhas.append({sql, valores}); });
    if (!cadastros.GravaEstabelecimento(2, e, false, nullptr, false, e.unidade_id, false))
        return 1;
    cadastros.RastreiaLinhas({});
    // Each save is checked against the mark the one before left, as the
    // form keeps it; the replay writes back the mark of this first save.
    const QString marcaDaReplay = cadastros.MarcaGravada();

    // The replay runs on the same attachment, in a transaction of its own.
    db::Transaction t(dm.ibDbMain());

    // Both in alternating runs of ten, so that the machine's load and the
    // database's growth weigh on both alike.
    qint64 nsGravacao = 0, nsDireta = 0;
    QElapsedTimer relogio;
    for (int feitas = 0; feitas < gravacoes;) {
        const int bloco = std::min(10, gravacoes - feitas);
        e.NmUsuarioEmUso = marcaDaReplay;
        relogio.start();
        for (int i = 0; i < bloco; ++i)
            if (!cadastros.GravaEstabelecimento(2, e, false, nullptr, false, e.unidade_id, false)) {
                std::fprintf(stderr, "a save failed: see %s\n", qPrintable(error_log::filePath()));
                return 1;
            } else {
                e.NmUsuarioEmUso = cadastros.MarcaGravada();
            }
        nsGravacao += relogio.nsecsElapsed();
        relogio.start();
        for (int i = 0; i < bloco; ++i)
            gravaDireta(t, fixtures::kUnidadeId, linhas);
        nsDireta += relogio.nsecsElapsed();
        feitas += bloco;
    }
    const double msGravacao = double(nsGravacao) / 1e6 / gravacoes;
    const double msDireta = double(nsDireta) / 1e6 / gravacoes;

    std::printf("saves: %d, rows per save: %lld\n", gravacoes, static_cast<long long>(linhas.size()));
    std::printf("register writer:  %.3f ms per save\n", msGravacao);
    std::printf("platform/db alone: %.3f ms per save\n", msDireta);
    std::printf("ratio: %.2f (goal: at most 1.5)\n", msGravacao / msDireta);
    return 0;
}
