// Opens the preview of every fill-in sheet and list of the register fixture,
// one after the other, and takes a picture of the screen for each with
// `import -window root` into the folder given. Run by hand under an X server
// with a window manager:
//   xvfb-run -a -s "-screen 0 1280x1024x24" sh -c 'openbox & sleep 1; build/bin/reports_capturas_fichas OUT'
#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

#include "fixtures/fixture_register.h"
#include "foundation/dm_consultas.h"
#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "reports/lancador_relatorios.h"
#include "reports/preview_dialog.h"
#include "reports/rl_estab_por_tipo.h"
#include "reports/rl_gestao.h"
#include "support/test_databases.h"

// Installs the register fixture in a temporary folder, opens the data modules on it and then walks
// a table of named cases. Each case opens one preview, waits in a local event loop while it is
// drawn, has the external `import` program photograph the whole screen, and closes the preview
// before the next one opens. Returns 2 without a folder argument, 1 when the setup fails, and
// otherwise the number of captures that failed, so 0 means that every picture was taken.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "uso: reports_capturas_fichas PASTA\n");
        return 2;
    }
    const QString saida = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(saida);
    // Declared before the data modules: locals are destroyed in reverse order, so the folder is
    // removed only after the modules working on it are gone.
    QTemporaryDir dir;
    const QString pasta = dir.path() + "/";
    testsupport::TestDatabases bancos;
    if (!fixtures::installRegister(pasta, bancos))
        return 1;
    // Set before the data module is created, so the folder is already in place when
    // DataModuleCreate runs.
    error_log::setFolder(pasta);
    TdmMain dm;
    if (!dm.DataModuleCreate())
        return 1;
    dm.SetaTodosDireitos(true);
    TdmConsultas consultas(dm);
    reports::LancadorRelatorios l(consultas, reports::Pesquisador{});
    const QString id = fixtures::kUnidadeId;
    // The name becomes the file name, "basico" giving preview_basico.png, so it must be unique or
    // a later picture would overwrite an earlier one. The lambdas capture by reference and run
    // while `l` and `id` are still alive.
    const QList<QPair<QString, std::function<void()>>> casos = {
        {"basico", [&] { l.ChamaRlModBasico(id, "", "", "2077485 - Clínica"); }},
        {"conjunto", [&] { l.ChamaRlModConjunto(id, "", ""); }},
        {"equipamentos", [&] { l.ChamaRlModEquip(id, "", ""); }},
        {"leitos", [&] { l.ChamaRlLeitos(id, "", ""); }},
        {"dialise", [&] { l.ChamaRlDialise(id, "", ""); }},
        {"quimio", [&] { l.ChamaRlQuimio(id, "", ""); }},
        {"hemo", [&] { l.ChamaRlHemo(id, "", ""); }},
        {"residencia", [&] { l.ChamaRlResidenciaTerap(id, "", ""); }},
        {"mantenedora", [&] { l.ChamaRlMantenedoras("", id, "", "2077485 - Clínica"); }},
        {"profissional", [&] { l.ChamaRlFichaProf("", "", fixtures::kCpfA, "", "", "Maria"); }},
        {"enderecos", [&] { l.ChamaRlEndUnidades("", ""); }},
        {"servicos", [&] { l.ChamaRlEstabServEspec("", "", "", ""); }},
        {"por_gestao", [&] { l.ChamaRlEstabPorGestao("0", ""); }},
        {"totais_gestao", [&] { l.ChamaListaMun<reports::TfrmRlTotGestaoDet>("", ""); }},
        {"atend_prestado", [&] { l.ChamaListaMun<reports::TfrmRlTotAtendPrestado>("", ""); }},
        {"nivel_atencao", [&] { l.ChamaRlEstabporNivelAtencao("", "", "0", ""); }},
        {"tipo_equipamento", [&] { l.ChamaListaEstabMun<reports::TfrmRlTipodeEquipporEstab>("", "", ""); }},
        {"habilitacoes", [&] { l.ChamaRlEstabporHabilitacao(2011202, "", "", "", ""); }},
        {"kuve_nao_validos", [&] { l.ChamaRlKuveNaoValidos(""); }},
        {"contratos", [&] { l.ChamaRlContratosPorCNPJ("", ""); }},
    };
    int falhas = 0;
    for (const auto& [nome, abre] : casos) {
        abre();
        // The wait starts once abre() has returned; no application loop runs here, so this one
        // lets the preview paint for 1.5 seconds before the capture.
        QEventLoop espera;
        QTimer::singleShot(1500, &espera, &QEventLoop::quit);
        espera.exec();
        const QString arquivo = QDir(saida).filePath("preview_" + nome + ".png");
        // Blocks until the program ends. A program that cannot be started gives a negative result,
        // so it counts as a failure too, and the run goes on with the next case.
        if (QProcess::execute("import", {"-window", "root", arquivo}) != 0)
            ++falhas;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<reports::TfrmDlgPreviewRls*>(w))
                w->close();
        // Handles what closing left pending, so that the old preview does not linger into the next
        // picture.
        QApplication::processEvents();
    }
    return falhas;
}
