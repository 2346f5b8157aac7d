// Upgrades an installation of version "2.6.40" holding 50 establishments
// (the sample establishment and 49 copies of all its rows) and times it
// against one backup plus restore of the same two databases. Prints the
// seconds of both and their ratio (goal: at most 4).
#include "foundation/dm_consultas.h"
#include "bench/multiplica_estabelecimentos.h"
#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "history/dm_historico.h"
#include "platform/db/db.h"
#include "platform/db/services.h"
#include "schema/catalogue.h"
#include "support/test_databases.h"
#include "support/test_support.h"
#include "upgrade/driver/atualiza_bases.h"
#include "upgrade/driver/envelhece.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>

namespace {

// The copies replace the last three digits, 181 here, with 001, 002 and so on, so the sample's own
// id is not generated again while the total stays at 181 or below.
const QString kEstab = QStringLiteral("0000000000000000011222333000181");
constexpr int kEstabelecimentos = 50;

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const auto dir = testsupport::makeTempDir();
    const QString pasta = dir->path() + "/";
    const testsupport::TestDatabases bancos = testsupport::copyDatabases(pasta, testsupport::DatabaseSet::Sample);
    testsupport::copyTemplateArchive(pasta);
    qputenv("GKUVE_HOME", pasta.toUtf8());
    error_log::setFolder(pasta);
    QFile ini(pasta + "GKUVE.INI");
    ini.open(QIODevice::WriteOnly);
    ini.write("[Servidor]\r\nMaquina=localhost\r\n[PastaBD]\r\nPasta=" + pasta.toUtf8() + "\r\n");
    // Closing flushes the buffered settings to disk before the data module connects further down.
    ini.close();
    // The copying inserts name every column the schema catalogue lists for each table, so it runs
    // before the main database is aged.
    bench::multiplicaEstabelecimento(bancos.main, kEstab, kEstabelecimentos);
    antiga::envelhece(bancos.main, 62);

    // One backup plus restore of both databases.
    QElapsedTimer relogio;
    // The baseline is taken after the copying and ageing, so it handles the same data the upgrade
    // starts from.
    relogio.start();
    {
        db::Services servico(db::ServiceParams{});
        for (const QString& banco : {bancos.main, bancos.history}) {
            servico.backup(banco, banco + ".gbk");
            // Restoring under another name leaves the original database in place for the upgrade;
            // removing both files counts in the measured time.
            servico.restore(banco + ".gbk", banco + ".restaurado", true);
            QFile::remove(banco + ".gbk");
            QFile::remove(banco + ".restaurado");
        }
    }
    const double segundosCopia = relogio.elapsed() / 1000.0;

    TdmMain dm;
    if (!dm.DataModuleCreate()) {
        std::fprintf(stderr, "connection failed\n");
        return 1;
    }
    dm.SetaSimplificado(true);
    TdmConsultas consultas(dm);
    consultas.DataModuleCreate();
    TdmHistorico historico(dm);
    TAtualizaBases atualizacao(dm, consultas, historico);
    atualizacao.IdentificaVersao("2.6.40");
    // Restarting here keeps the connection and module setup out of the upgrade's time.
    relogio.restart();
    const bool ok = atualizacao.AtualizaBase(nullptr, false);
    const double segundos = relogio.elapsed() / 1000.0;
    if (!ok) {
        std::fprintf(stderr, "upgrade failed; see %s\n", qPrintable(error_log::filePath()));
        return 1;
    }
    // An upgrade of 8 s against a copy of 2 s prints 4.00, just within the goal; a higher ratio is
    // only printed and the exit code stays 0.
    std::printf("upgrade of %d establishments: %.2f s; backup + restore: %.2f s; ratio %.2f (goal <= 4)\n",
                kEstabelecimentos, segundos, segundosCopia, segundos / segundosCopia);
    return 0;
}
