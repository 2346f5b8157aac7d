// The map dialog with its real web view, under an X server: the page is
// written, loads the map script (a local stand-in), opens on the stored
// position or on the found address, and "Gravar localização" reads the
// marker's position back from the page. Exit 0 when all held, 1 otherwise.
// With a folder argument, a picture of the screen is saved there.
#include "frontend/dlg_coordenadas.h"
#include "platform/ui/message_recorder.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>
#include <cstdio>
#include <unistd.h>

namespace {

bool espera(const std::function<bool()>& condicao, int ms)
{
    QElapsedTimer relogio;
    relogio.start();
    while (!condicao()) {
        if (relogio.elapsed() > ms)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(20);
    }
    return true;
}

int falha(const char* texto)
{
    std::fprintf(stderr, "FALHA: %s\n", texto);
    return 1;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    const QString saida = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();

    QTemporaryDir pasta;
    qputenv("GKUVE_HOME", pasta.path().toUtf8());
    QFile ini(pasta.filePath("GKUVE.INI"));
    if (!ini.open(QIODevice::WriteOnly))
        return falha("GKUVE.INI");
    ini.write("[Web]\r\nAcesso=SIM\r\nEnderecoMapa=" +
              QUrl::fromLocalFile(QStringLiteral(MAPA_DIR "/servico_mapa_teste.js")).toString().toUtf8() + "\r\n");
    ini.close();

    ui::testing::MessageRecorder mensagens;
    struct Caso {
        const char* nome;
        QString latitude, longitude;
        QString esperado;
    };
    const Caso casos[] = {
        {"stored position", "-23.561414", "-46.655881", "-23.561414|-46.655881"},
        {"found address", "", "", "-22.906847|-43.172897"},
    };
    for (const Caso& c : casos) {
        TfrmDlgCoordenadasSimplificado dlg;
        QString gravado;
        dlg.setGravaLocalizacao([&](const QString& la, const QString& lo) {
            gravado = la + "|" + lo;
            return true;
        });
        dlg.show();
        dlg.Prepara(c.latitude, c.longitude, "2077485", "HOSPITAL DE TESTE", "RUA UM", "10", "CENTRO",
                    "RIO DE JANEIRO", "RJ", "3304552077485");
        QString pronto;
        if (!espera([&] { return dlg.visao()->avalia("markerNaTela ? 'S' : 'N'", pronto) && pronto == "S"; }, 60000))
            return falha(c.nome);
        if (!saida.isEmpty() && c.latitude.isEmpty()) {
            espera([] { return false; }, 500);
            QDir().mkpath(saida);
            QGuiApplication::primaryScreen()->grabWindow(0).save(saida + "/dlg_coordenadas.png");
        }
        dlg.findChild<QPushButton*>("btnConfirmaEndereco")->click();
        if (gravado != c.esperado) {
            std::fprintf(stderr, "%s: %s\n", c.nome, qPrintable(gravado));
            return falha(c.nome);
        }
    }
    if (!mensagens.texts().isEmpty())
        return falha(qPrintable(mensagens.texts().join(" / ")));
    std::printf("map dialog: page loaded, positions read back\n");
    return 0;
}
