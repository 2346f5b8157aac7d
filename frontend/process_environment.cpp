#include "frontend/process_environment.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSocketNotifier>
#include <QTranslator>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace processo {

void IdentificaAplicacao()
{
    QCoreApplication::setApplicationName(QStringLiteral("GKUVE"));
    QCoreApplication::setApplicationVersion(QStringLiteral(GKUVE_VERSION));
}

namespace {

// Texts of the stock dialogs that Qt's Portuguese files lack: the file
// dialogs' type column names folders and the root (a drive) in a context
// those files do not translate.
class TraducoesQtComplementares : public QTranslator {
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override
    {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return QString();
        static const struct {
            const char* ingles;
            const char* portugues;
        } kTextos[] = {
            {"Folder", "Pasta"},
            {"Drive", "Unidade"},
        };
        for (const auto& t : kTextos)
            if (qstrcmp(sourceText, t.ingles) == 0)
                return QString::fromUtf8(t.portugues);
        return QString();
    }
};

}  // namespace

bool CarregaTraducoesQt(QCoreApplication& app)
{
    // Once per application: a second run in the same process keeps them.
    if (app.property("gkuveTraducoesQt").toBool())
        return true;
    const QString pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    bool carregou = false;
    for (const char* nome : {"qtbase", "qt"}) {
        auto* tradutor = new QTranslator(&app);
        if (tradutor->load(brasil, QString::fromLatin1(nome), QStringLiteral("_"), pasta)) {
            QCoreApplication::installTranslator(tradutor);
            // Installed last, so asked first: only for what Qt's file lacks.
            QCoreApplication::installTranslator(new TraducoesQtComplementares(&app));
            app.setProperty("gkuveTraducoesQt", true);
            carregou = true;
            break;  // qtbase holds the stock dialogs; "qt" (which loads it) is the fallback
        }
        delete tradutor;
    }
    return carregou;
}

void ArquivosSoDoDono()
{
    ::umask(S_IRWXG | S_IRWXO);
}

namespace {

int g_pipe[2] = {-1, -1};
std::function<void()>* g_acao = nullptr;
// Whether each signal handled reached the process (one flag each: a
// handler may interrupt another).
volatile sig_atomic_t g_recebidos[3] = {0, 0, 0};

int indice(int sinal)
{
    return sinal == SIGTERM ? 0 : sinal == SIGINT ? 1 : sinal == SIGHUP ? 2 : -1;
}

extern "C" void aoSinal(int sinal)
{
    if (const int i = indice(sinal); i >= 0)
        g_recebidos[i] = 1;
    const char c = 1;
    // Only async-signal-safe work here: wake the event loop.
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &c, 1);
}

}  // namespace

void TrataSinaisTerminacao(std::function<void()> aoTerminar)
{
    if (!g_acao) {
        g_acao = new std::function<void()>();
        if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        auto* notificador = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(notificador, &QSocketNotifier::activated, notificador, []() {
            char buf[16];
            while (::read(g_pipe[0], buf, sizeof buf) > 0) {
            }
            if (g_acao && *g_acao)
                (*g_acao)();
        });
        struct sigaction sa {};
        sa.sa_handler = aoSinal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        sigaction(SIGTERM, &sa, nullptr);
        sigaction(SIGINT, &sa, nullptr);
        // The terminal the program was started from closed. A start that
        // asked to outlive its terminal (nohup) keeps that.
        struct sigaction antes {};
        if (sigaction(SIGHUP, nullptr, &antes) == 0 && antes.sa_handler != SIG_IGN)
            sigaction(SIGHUP, &sa, nullptr);
    }
    *g_acao = std::move(aoTerminar);
}

bool SinalRecebido(int sinal)
{
    const int i = indice(sinal);
    return i >= 0 && g_recebidos[i] != 0;
}

}  // namespace processo
