// Files holding the register are their owner's alone from their first byte,
// whatever the umask the program was started with: the modes of everything
// in the installation and the program's work folder are polled while a
// backup and a restore run through the menu, under umask 022.
#include <QAction>
#include <QDirIterator>
#include <QtTest>
#include <atomic>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <thread>

#include "frontend/application_end.h"
#include "frontend/frm_main.h"
#include "frontend/programa.h"
#include "platform/archive/zip_archive.h"
#include "platform/sys/workstation.h"
#include "platform/ui/message_recorder.h"
#include "platform/ui/modal_answerer.h"
#include "foundation/dm_main.h"
#include "test_installation.h"

using frontend_teste::Instalacao;
using frontend_teste::QuandoPronta;

namespace {

// Watches folders from a thread of its own and keeps every path it saw that
// another user could have opened then: a file or folder with group or other
// bits, none of whose folders up to the watched one was its owner's alone.
class Vigia {
public:
    Vigia(QStringList raizes, QStringList ignorados) : m_raizes(std::move(raizes)), m_ignorados(std::move(ignorados))
    {
        m_fio = std::thread([this]() {
            while (!m_parar) {
                for (const QString& raiz : m_raizes)
                    olha(raiz);
                ++m_voltas;
            }
        });
    }
    ~Vigia() { para(); }
    void para()
    {
        m_parar = true;
        if (m_fio.joinable())
            m_fio.join();
    }
    int voltas() const { return m_voltas; }
    QStringList expostos() const
    {
        std::lock_guard<std::mutex> trava(m_trava);
        QStringList r;
        for (const auto& [caminho, modo] : m_expostos)
            r << QStringLiteral("%1 %2").arg(modo, 4, 8, QLatin1Char('0')).arg(caminho);
        return r;
    }
    QStringList vistos() const
    {
        std::lock_guard<std::mutex> trava(m_trava);
        return m_vistos;
    }

private:
    static bool modo(const QString& caminho, mode_t& m)
    {
        struct stat st;
        if (::lstat(QFile::encodeName(caminho).constData(), &st) != 0)
            return false;
        m = st.st_mode;
        return true;
    }
    void olha(const QString& raiz)
    {
        QDirIterator it(raiz, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString caminho = it.next();
            if (m_ignorados.contains(QFileInfo(caminho).fileName()))
                continue;
            mode_t m = 0;
            if (!modo(caminho, m) || S_ISLNK(m))
                continue;
            bool privado = (m & 077) == 0;
            // A folder of the owner's alone keeps what lies in it private.
            for (QString acima = QFileInfo(caminho).path(); !privado && acima.startsWith(raiz) && acima != raiz;
                 acima = QFileInfo(acima).path()) {
                mode_t ma = 0;
                privado = modo(acima, ma) && (ma & 077) == 0;
            }
            std::lock_guard<std::mutex> trava(m_trava);
            if (!m_vistos.contains(caminho))
                m_vistos << caminho;
            if (!privado && !m_expostos.count(caminho))
                m_expostos[caminho] = m & 07777;
        }
    }

    QStringList m_raizes, m_ignorados;
    std::thread m_fio;
    std::atomic<bool> m_parar{false};
    std::atomic<int> m_voltas{0};
    mutable std::mutex m_trava;
    std::map<QString, mode_t> m_expostos;
    QStringList m_vistos;
};

}  // namespace

class TstArquivosPrivados : public QObject {
    Q_OBJECT
private slots:
    void init() { m_umask = ::umask(022); }
    void cleanup() { ::umask(m_umask); }
    void backupAndRestoreWriteNothingOthersCanRead();

private:
    mode_t m_umask = 022;
};

void TstArquivosPrivados::backupAndRestoreWriteNothingOthersCanRead()
{
    Instalacao inst;
    QVERIFY2(inst.ok(), qPrintable(inst.erro()));
    inst.dm().DesconectaBd();
    // An installation as it is laid out for everyone to run: the folders
    // open to all, the databases and settings the owner's.
    const QString pasta = inst.pasta();
    const QString copias = pasta + "copias/";
    QVERIFY(QDir().mkpath(copias));
    const QFileDevice::Permissions aberta = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                            QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::ExeOther;
    QVERIFY(QFile::setPermissions(pasta, aberta));
    QVERIFY(QFile::setPermissions(copias, aberta));
    for (const QString& f : QDir(pasta).entryList(QDir::Files))
        QVERIFY(QFile::setPermissions(pasta + f, QFileDevice::ReadOwner | QFileDevice::WriteOwner));

    const QString copia = copias + "copia.zip";
    ui::testing::MessageRecorder mensagens;
    bool feito = false;
    // The workstation id file is meant for every user of the installation;
    // the backups' folder was opened to all above.
    Vigia vigia({QDir::cleanPath(pasta), QDir::cleanPath(sys::privateTempFolder())}, {"gkuve_estacao.id", "copias"});
    Programa programa;
    programa.setEsperaSplash(0);
    QuandoPronta(programa, [&]() {
        TFrmMain* janela = programa.janelaPrincipal();
        janela->setSeletorArquivo([&](QWidget*, const PedidoArquivo&) { return copia; });
        {
            ui::testing::ModalAnswerer respostas;
            respostas.click("suiBtnGravar");
            janela->acao("GerarBackup1")->trigger();
        }
        if (!QFileInfo(copia).isFile()) {
            janela->close();
            return;
        }
        ui::testing::ModalAnswerer respostas;
        respostas.click("suiBtnGravar");
        feito = janela->RestauraCopiaSeguranca();  // ends the program when it succeeds
    });
    QCOMPARE(programa.executa(*qApp), 0);
    vigia.para();
    QVERIFY2(feito, qPrintable(mensagens.texts().join(" | ")));
    QVERIFY(vigia.voltas() > 10);
    // The work files were seen while they lay there.
    const QStringList vistos = vigia.vistos();
    const auto viu = [&](const QString& padrao) {
        return !vistos.filter(QRegularExpression(padrao)).isEmpty();
    };
    QVERIFY2(viu("/KUVE\\.GBK$"), qPrintable(vistos.join('\n')));
    QVERIFY2(viu("KUVE_RESTAURADO"), qPrintable(vistos.join('\n')));
    QVERIFY2(vigia.expostos().isEmpty(), qPrintable(vigia.expostos().join('\n')));
    QVERIFY(!(QFile::permissions(copia) & (QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther)));
}

QTEST_MAIN(TstArquivosPrivados)
#include "tst_arquivos_privados.moc"
