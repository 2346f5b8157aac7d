// Closes a competence over a register of 50 establishments (the sample
// establishment and 49 copies of all its rows, every one validated) and
// times it against one backup of the same two databases. The first close
// opens a version of every row; the second, after a change in every
// establishment, ends and reopens those rows. Prints the seconds and the
// ratio of each close to the backup (goal: at most 3).
#include "bench/multiplica_estabelecimentos.h"
#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "history/dm_historico.h"
#include "movement/dm_mov.h"
#include "history/versoes.h"
#include "platform/db/db.h"
#include "platform/db/query.h"
#include "platform/db/services.h"
#include "schema/catalogue.h"
#include "support/test_databases.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>

namespace {

const QString kEstab = QStringLiteral("0000000000000000011222333000181");
constexpr int kEstabelecimentos = 50;

// Every establishment edited and validated after the last close.
void valida(const QString& banco, const QString& razao)
{
    testsupport::execOnFile(banco, {QStringLiteral("update lmorv004 set statusmov = '2', r_social = ?,"
                                                   " dt_validacao = dateadd(1 day to current_timestamp)")},
                            {{razao}});
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const auto dir = testsupport::makeTempDir();
    const QString pasta = dir->path() + "/";
    const testsupport::TestDatabases bancos = testsupport::copyDatabases(pasta, testsupport::DatabaseSet::Sample);
    if (!testsupport::writeLocalInstallation(pasta)) {
        std::fprintf(stderr, "settings not written\n");
        return 1;
    }
    error_log::setFolder(pasta);
    bench::multiplicaEstabelecimento(bancos.main, kEstab, kEstabelecimentos);
    testsupport::execOnFile(bancos.main, {"delete from kuvehist", "insert into kuvehist (competencia) values ('202401')"});
    valida(bancos.main, QStringLiteral("PRIMEIRA"));

    // One backup of both databases (the best of three runs).
    QElapsedTimer relogio;
    double segundosCopia = 0;
    db::Services servico(db::ServiceParams{});
    for (int vez = 0; vez < 3; ++vez) {
        relogio.restart();
        for (const QString& banco : {bancos.main, bancos.history}) {
            servico.backup(banco, banco + ".gbk");
            QFile::remove(banco + ".gbk");
        }
        const double s = relogio.elapsed() / 1000.0;
        segundosCopia = vez == 0 ? s : std::min(segundosCopia, s);
    }

    TdmMain dm;
    if (!dm.DataModuleCreate()) {
        std::fprintf(stderr, "connection failed\n");
        return 1;
    }
    TdmHistorico historico(dm);
    TdmMov mov(dm, historico);
    const char* competencias[][2] = {{"202401", "202312"}, {"202402", "202401"}};
    for (int i = 0; i < 2; ++i) {
        if (i == 1)
            valida(bancos.main, QStringLiteral("SEGUNDA"));
        dm.SetaCompetencia(competencias[i][0]);
        dm.SetaDataReferencia(competencias[i][1]);
        relogio.restart();
        const bool ok = mov.FechaCompetencia(nullptr, nullptr);
        const double segundos = relogio.elapsed() / 1000.0;
        if (!ok) {
            std::fprintf(stderr, "close failed; see %s\n", qPrintable(error_log::filePath()));
            return 1;
        }
        qint64 abertas = 0, encerradas = 0;
        for (const auto& t : versoes::tabelas()) {
            abertas += db::Query::scalar(dm.ibtHistoricoCons(),
                                         QStringLiteral("select count(*) from %1 where cmpt_fim = '999912'").arg(t.nome))
                           .toInt64();
            encerradas += db::Query::scalar(dm.ibtHistoricoCons(),
                                            QStringLiteral("select count(*) from %1 where cmpt_fim <> '999912'").arg(t.nome))
                              .toInt64();
        }
        dm.ibtHistoricoCons().commit();
        std::printf("close %d of %d establishments (%lld open versions, %lld ended): %.2f s; one backup: %.2f s;"
                    " ratio %.2f (goal <= 3)\n",
                    i + 1, kEstabelecimentos, abertas, encerradas, segundos, segundosCopia, segundos / segundosCopia);
    }
    return 0;
}
