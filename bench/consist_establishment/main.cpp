// Runs the establishment rule pass on the register fixture's establishment N
// times (200 by default), each pass with its own lookups, and loads the same
// establishment N times. Prints the milliseconds per pass and per load, their
// ratio (goal: at most 5), the statements one pass issues (through the
// database layer's statement trace) and any statement issued twice with the
// same parameters within one pass (goal: none). Then adds 20 teams of 10
// members (ten team types, mixed occupations with 40-hour bonds) to the
// establishment, lists the statements of one pass with them
// (most frequent first) and measures pass and load again.
#include "consistency/contexto.h"
#include "consistency/dm_consist.h"
#include "consistency/rules/consultas_regras.h"
#include "consistency/rules/regras_estabelecimento.h"
#include "bench/instalacao_bench.h"
#include "fixtures/fixture_register.h"
#include "foundation/error_log.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "support/test_databases.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>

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
    // Alternating rounds, so that the machine's other work weighs on both
    // alike; answers the milliseconds per pass and per load.
    auto mede = [passagens](const std::function<void()>& passagem, const std::function<void()>& leitura) {
        qint64 nsP = 0, nsL = 0;
        QElapsedTimer t;
        for (int rodada = 0; rodada < 10; ++rodada) {
            const int n = passagens / 10 + (rodada < passagens % 10 ? 1 : 0);
            t.restart();
            for (int i = 0; i < n; ++i)
                passagem();
            nsP += t.nsecsElapsed();
            t.restart();
            for (int i = 0; i < n; ++i)
                leitura();
            nsL += t.nsecsElapsed();
        }
        return std::pair{double(nsP) / 1e6 / passagens, double(nsL) / 1e6 / passagens};
    };
    const auto [msPassagem, msCarga] = mede(pass, carga);
    int achadas = 0;
    for (const TTRMORV02& c : criticas.criticas)
        achadas += c.ocorrencia.isEmpty() ? 0 : 1;

    printf("estabelecimento de teste: %d críticas, %d passagens\n", achadas, passagens);
    printf("instruções por passagem: %d (respostas do cache: %d); repetidas com os mesmos parâmetros: %d (meta: 0)\n",
           instrucoes, consultas.doCache(), repetidas);
    printf("RegrasEstabelecimento: %.3f ms por passagem\n", msPassagem);
    printf("carga do estabelecimento: %.3f ms por carga\n", msCarga);
    printf("razão passagem/carga: %.2f (meta: até 5)\n", msPassagem / msCarga);

    // The same establishment with 20 active teams of 10 members each.
    try {
        db::Transaction& tr = ctx.atualizacao();
        if (!tr.active())
            tr.start();
        // Teams of the families the totals check, each with a mixed minimal
        // team whose members have a 40-hour bond at the establishment.
        const QStringList tipos = {"01", "02", "03", "04", "06", "45", "05", "12", "22", "50"};
        const QStringList cbos = {"225142", "223505", "322250", "515105", "515105",
                                  "515105", "223293", "322430", "251605", "223905"};
        for (const QString& tp : tipos)
            db::Query::exec(tr, "update or insert into nmorv046 (tp_equipe) values (?) matching (tp_equipe)", {tp});
        for (const QString& cbo : cbos)
            db::Query::exec(tr, "update or insert into nmorv026 (cod_cbo) values (?) matching (cod_cbo)", {cbo});
        db::Query::exec(tr, "update or insert into nmorv058 (ind_vinc) values ('010101') matching (ind_vinc)");
        for (int eq = 1; eq <= 20; ++eq) {
            const QString seq = QString("%1").arg(eq + 900, 8, 10, QChar('0'));
            db::Query::exec(tr,
                            "insert into lmorv037 (cod_mun, cod_area, seq_equipe, unidade_id, tp_equipe, nm_referencia, "
                            "dt_ativacao, tp_pop_assist_geral, statusmov) values ('355030', '0099', ?, ?, ?, ?, "
                            "'01/01/2013', 'S', '2')",
                            {seq, QString(fixtures::kUnidadeId), tipos[(eq - 1) % tipos.size()],
                             "Equipe de carga " + QString::number(eq)});
            for (int m = 1; m <= 10; ++m) {
                const QString prof = QString("%1").arg(eq * 100 + m, 16, 10, QChar('0'));
                const QString cbo = cbos[m - 1];
                db::Query::exec(tr, "insert into lmorv018 (prof_id, cpf_prof, nome_prof) values (?, ?, ?)",
                                {prof, prof.right(11), "Membro " + prof.right(4)});
                db::Query::exec(tr,
                                "insert into lmorv021 (unidade_id, prof_id, cod_cbo, tp_puv_nao_puv, ind_vinc, "
                                "cg_horaamb) values (?, ?, ?, 'S', '010101', 40)",
                                {QString(fixtures::kUnidadeId), prof, cbo});
                db::Query::exec(tr,
                                "insert into lmorv038 (cod_mun, cod_area, seq_equipe, prof_id, unidade_id, cod_cbo, "
                                "ind_vinc, tp_puv_nao_puv, fl_equipeminima, dt_entrada) values ('355030', '0099', ?, ?, "
                                "?, ?, '010101', 'S', '1', '01/03/2013')",
                                {seq, prof, QString(fixtures::kUnidadeId), cbo});
            }
        }
        tr.commit();
    } catch (const db::DbError& erro) {
        fprintf(stderr, "equipes de carga: %s\n", qPrintable(erro.message()));
        return 1;
    }
    TEstabelecimento comEquipes = ctx.dados().CarregaEstabelecimentoId(fixtures::kUnidadeId);
    auto passEquipes = [&] {
        TArraytrmorv02 l;
        regras::RegrasEstabelecimento(ctx, comEquipes, 1, TEquipe{}, l);
    };
    // One pass with the teams traced: the statements it issues, most frequent first.
    QHash<QString, int> porSql;
    int instrucoesEq = 0;
    db::setStatementTrace([&](const QString& sql, const QList<db::Value>&) {
        ++porSql[sql.simplified().left(110)];
        ++instrucoesEq;
    });
    passEquipes();
    db::setStatementTrace({});
    QList<std::pair<int, QString>> frequentes;
    for (auto it = porSql.cbegin(); it != porSql.cend(); ++it)
        frequentes.append({it.value(), it.key()});
    std::sort(frequentes.begin(), frequentes.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    printf("com equipes: %d instruções por passagem; as mais frequentes:\n", instrucoesEq);
    for (int i = 0; i < std::min<qsizetype>(8, frequentes.size()); ++i)
        printf("  %5d  %s\n", frequentes[i].first, qPrintable(frequentes[i].second));
    // The teams' statusmov as the first pass left them, as a later run reads them.
    comEquipes = ctx.dados().CarregaEstabelecimentoId(fixtures::kUnidadeId);
    for (int i = 0; i < 5; ++i) {
        passEquipes();
        carga();
    }
    const auto [msPassEq, msCargaEq] = mede(passEquipes, carga);
    printf("com %lld equipes: RegrasEstabelecimento %.3f ms, carga %.3f ms, razão %.2f (meta: até 5)\n",
           qint64(comEquipes.equipes.size()), msPassEq, msCargaEq, msPassEq / msCargaEq);
    // As a run of the establishment takes it: its findings deleted first, so
    // that every team finding is stored again, each in its own transaction.
    auto passEquipesDoZero = [&] {
        ctx.dados().ExecutaSqlConsist("delete from trmorv02 where unidade_id = ?", {QString(fixtures::kUnidadeId)});
        passEquipes();
    };
    const auto [msPassZero, msCargaZero] = mede(passEquipesDoZero, carga);
    printf("com equipes e críticas gravadas de novo: RegrasEstabelecimento %.3f ms, carga %.3f ms, razão %.2f "
           "(meta: até 5)\n",
           msPassZero, msCargaZero, msPassZero / msCargaZero);
    return repetidas == 0 ? 0 : 2;
}
