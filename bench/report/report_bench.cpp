// Prepares a list report of about 500 pages and renders it to PDF; prints
// pages per second for each step. Then the establishment basic sheet of 500
// establishments read from a database (one page each), prepared and written
// to PDF; goal: at least 200 pages per second. Run by hand:
//   build/bin/report_bench [output.pdf]
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

#include "fixtures/fixture_register.h"
#include "foundation/dm_consultas.h"
#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "platform/report/renderer.h"
#include "reports/rl_mod_basico.h"
#include "sample_list_report.h"
#include "support/test_databases.h"
#include "support/test_support.h"

namespace {

constexpr double kMetaFicha = 200;  // pages per second to PDF

// The basic sheet of `quantos` establishments: the register fixture and
// plain copies under other ids.
int fichaBasica(const QString& pasta, int quantos)
{
    testsupport::TestDatabases bancos;
    if (!fixtures::installRegister(pasta, bancos))
        return 1;
    error_log::setFolder(pasta);
    QStringList comandos;
    QList<QList<db::Value>> parametros;
    for (int i = 1; i < quantos; ++i) {
        comandos << QStringLiteral(
            "insert into lmorv004 (unidade_id, kuve, nome_fanta, r_social, logradouro, numero, bairro, cod_cep,"
            " codmungest, cd_motivo_desab, pfpj_ind, cnpj, tp_unid_id, cod_turnat, cod_esfadm, statusmov)"
            " values (?, ?, ?, 'Clínica Cópia Ltda', 'Rua das Flores', '10', 'Centro', '01310100', '355030', '', '3',"
            " '11222333000262', '22', '03', '04', '1')");
        const QString kuve = QStringLiteral("3%1").arg(i, 6, 10, QLatin1Char('0'));
        parametros << QList<db::Value>{QStringLiteral("355030") + kuve, kuve, QStringLiteral("Clínica Cópia %1").arg(i)};
    }
    testsupport::execOnFile(bancos.main, comandos, parametros);
    TdmMain dm;
    if (!dm.DataModuleCreate()) {
        std::fprintf(stderr, "conexão falhou\n");
        return 1;
    }
    TdmConsultas consultas(dm);

    reports::TfrmRlModBasico ficha(&consultas);
    ficha.Prepara(QString(), QString(), QString(), QString());
    QElapsedTimer timer;
    timer.start();
    if (!ficha.QuickRep1.prepare()) {
        std::fprintf(stderr, "ficha sem dados\n");
        return 1;
    }
    const double preparo = timer.nsecsElapsed() / 1e9;
    const auto paginas = ficha.QuickRep1.store()->pages();
    const int n = int(paginas->pages.size());
    timer.restart();
    QString erro;
    if (!report::writePdf(*paginas, pasta + QStringLiteral("ficha.pdf"), &erro)) {
        std::fprintf(stderr, "PDF falhou: %s\n", qPrintable(erro));
        return 1;
    }
    const double pdf = timer.nsecsElapsed() / 1e9;
    const double porSegundo = n / (preparo + pdf);
    std::printf("basic sheet pages: %d\n", n);
    std::printf("basic sheet prepare (database reads included): %.3f s, %.0f pages/s\n", preparo, n / preparo);
    std::printf("basic sheet render to PDF: %.3f s, %.0f pages/s\n", pdf, n / pdf);
    std::printf("basic sheet to PDF: %.0f pages/s, ratio to the goal of %.0f: %.2f\n", porSegundo, kMetaFicha,
                porSegundo / kMetaFicha);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString pdf = argc > 1 ? QString::fromLocal8Bit(argv[1]) : dir.filePath(QStringLiteral("bench.pdf"));

    // About 57 rows fit a page under the header; a group per third.
    reports::SampleListReport report(reports::ListReport::RowStyle::FetchOnNeed, reports::sampleRows(28400));
    QElapsedTimer timer;
    timer.start();
    report.QuickRep1.prepare();
    const double prepareSeconds = timer.nsecsElapsed() / 1e9;
    const auto pages = report.QuickRep1.store()->pages();
    const int count = int(pages->pages.size());

    timer.restart();
    QString error;
    if (!report::writePdf(*pages, pdf, &error)) {
        std::fprintf(stderr, "PDF failed: %s\n", qPrintable(error));
        return 1;
    }
    const double renderSeconds = timer.nsecsElapsed() / 1e9;

    std::printf("pages: %d\n", count);
    std::printf("prepare: %.3f s, %.0f pages/s\n", prepareSeconds, count / prepareSeconds);
    std::printf("render to PDF: %.3f s, %.0f pages/s\n", renderSeconds, count / renderSeconds);
    std::printf("total: %.0f pages/s\n", count / (prepareSeconds + renderSeconds));

    QTemporaryDir base;
    return fichaBasica(base.path() + QStringLiteral("/"), 500);
}
