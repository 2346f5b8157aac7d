#include "frontend/programa.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QWindow>
#include <QDate>
#include <QLocale>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <csignal>

#include "foundation/dm_consultas.h"
#include "foundation/dm_main.h"
#include "foundation/dm_simplificado.h"
#include "foundation/error_log.h"
#include "foundation/program_version.h"
#include "foundation/settings.h"
#include "platform/db/signal_shutdown.h"
#include "platform/sys/workstation.h"
#include "frontend/application_end.h"
#include "frontend/frm_main.h"
#include "frontend/frm_mostra_registro.h"
#include "frontend/frm_profissionais.h"
#include "frontend/frm_splash.h"
#include "frontend/process_environment.h"
#include "frontend/report_environment_program.h"
#include "frontend/startup_checks.h"
#include "frontend/user_messages_ui.h"
#include "history/dm_historico.h"
#include "records/dm_cadastros.h"
#include "movement/dm_mov.h"
#include "movement/pasta_exportacao.h"
#include "reports/rl_protocolo_exportacao.h"
#include "platform/ui/mensagem.h"
#include "upgrade/driver/atualiza_bases.h"

Programa::Programa() = default;

Programa::~Programa()
{
    libera();
}

bool Programa::bancosConectados() const
{
    return m_dmMain && m_dmMain->ibDbMain().attached();
}

void Programa::fechaJanelas()
{
    // Each window is closed on its own: one that would refuse (a register
    // form asks only while the program is not ending) cannot keep the
    // others open, as QApplication::closeAllWindows() would.
    QList<QPointer<QWidget>> janelas;
    for (QWidget* janela : QApplication::topLevelWidgets())
        janelas << janela;
    for (const QPointer<QWidget>& janela : std::as_const(janelas))
        if (janela && janela->isVisible())
            janela->close();
    for (const QPointer<QWidget>& janela : std::as_const(janelas))
        if (janela)
            janela->hide();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void Programa::libera()
{
    // Windows first (the main window stops its probe), then the data
    // modules in the reverse order of their creation.
    m_mostraProfissional.reset();
    m_mostraEstabelecimento.reset();
    m_frmMain.reset();
    reports::setEnvironment(nullptr);
    protocolo::instalaGerador(nullptr);
    m_geradorProtocolo.reset();
    m_atualizacao.reset();
    m_dmCadastros.reset();
    m_dmMov.reset();
    m_dmConsultas.reset();
    m_dmHistorico.reset();
    m_dmSimplificado.reset();
    m_dmMain.reset();
}

namespace {

// While the databases of a server are opened (a slow or silent server can
// take a while), a small window says so.
std::unique_ptr<QLabel> avisoConexao()
{
    Configuracoes cfg;
    if (!LeConfiguracoes(&cfg) || cfg.servidorLocal || cfg.maquina.trimmed().isEmpty())
        return nullptr;
    auto aviso = std::make_unique<QLabel>(
        QStringLiteral("Conectando aos bancos de dados no servidor %1...").arg(cfg.maquina), nullptr,
        Qt::SplashScreen | Qt::FramelessWindowHint);
    aviso->setObjectName(QStringLiteral("lblConectando"));
    aviso->setWindowTitle(QStringLiteral("GKUVE"));
    aviso->setMargin(24);
    aviso->setStyleSheet(QStringLiteral("background: white; border: 2px solid #1f4e8c; color: #1f4e8c;"));
    aviso->adjustSize();
    // Above the centre, so that a message about the connection (centred)
    // does not cover it.
    if (QScreen* tela = QGuiApplication::primaryScreen()) {
        const QRect area = tela->availableGeometry();
        aviso->move(area.center().x() - aviso->width() / 2, area.top() + area.height() / 4 - aviso->height() / 2);
    }
    aviso->show();
    QElapsedTimer relogio;
    relogio.start();
    while (relogio.elapsed() < 1000 && !(aviso->windowHandle() && aviso->windowHandle()->isExposed()))
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    aviso->repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return aviso;
}

}  // namespace

bool Programa::criaModulos()
{
    m_dmMain = std::make_unique<TdmMain>();
    {
        const std::unique_ptr<QLabel> aviso = avisoConexao();
        if (!m_dmMain->DataModuleCreate() || aplicacao::TerminacaoSolicitada())
            return false;
    }
    // Only this process holds the databases now: what an interrupted
    // backup or restore left behind can go.
    if (m_dmMain->ServidorLocal())
        m_dmMain->RemoveRestosInterrompidos();
    // An export interrupted before it delivered left its partial archive
    // and protocol beside the delivered ones.
    RemoveExportacoesInterrompidas(PastaArquivosExportacao());
    sys::removeAbandonedTempFolders();
    m_dmSimplificado = std::make_unique<TDmSimplificado>(*m_dmMain);
    m_dmSimplificado->DataModuleCreate();
    m_dmHistorico = std::make_unique<TdmHistorico>(*m_dmMain);
    m_dmConsultas = std::make_unique<TdmConsultas>(*m_dmMain);
    if (!m_dmConsultas->DataModuleCreate())
        return false;
    // The movement module exists before the register writer, which deletes
    // through it (and journals through the history module).
    m_dmMov = std::make_unique<TdmMov>(*m_dmMain, *m_dmHistorico);
    m_dmCadastros = std::make_unique<TDmCadastros>(*m_dmMain, *m_dmConsultas, *m_dmHistorico, *m_dmMov,
                                                   *m_dmSimplificado);
    m_dmMov->ConectaModulos(*m_dmConsultas, *m_dmSimplificado, *m_dmCadastros);
    m_geradorProtocolo = std::make_unique<reports::GeradorProtocoloRelatorio>();
    protocolo::instalaGerador(m_geradorProtocolo.get());
    // The version upgrade, which the main window and the restore reach
    // through the core module.
    m_atualizacao = std::make_unique<InstalacaoAtualizacao>(*m_dmMain, *m_dmConsultas, *m_dmHistorico,
                                                            m_dmCadastros.get());

    reports::setEnvironment(
        std::make_shared<AmbienteRelatoriosPrograma>(*m_dmMain, *m_dmConsultas));

    m_frmMain = std::make_unique<TFrmMain>(*m_dmMain, *m_dmConsultas);
    m_frmMain->FormCreate();
    m_frmMain->CriaCadastros(*m_dmSimplificado, *m_dmCadastros, *m_dmMov);
    m_frmMain->DefineCadastro(1002000, new TFrmProfissionais(*m_dmMain, *m_dmConsultas, *m_dmCadastros,
                                                            *m_dmSimplificado));
    m_mostraEstabelecimento = std::make_unique<TFrmMostraTEstabelecimento>();
    m_mostraProfissional = std::make_unique<TFrmMostraTProfissional>();
    return true;
}

void Programa::verificaRelogio()
{
    const QString dataVersao = m_dmConsultas->LeDataVersao();
    const QString ultimaUtilizacao = m_dmSimplificado->DataUltimaAtualizacao();
    const inicio::ResultadoGuarda r =
        inicio::VerificaRelogio(QDate::currentDate(), dataVersao, ultimaUtilizacao);
    for (const QString& m : r.mensagens)
        ui::MensagemSimples(m);
    if (r.terminar)
        aplicacao::SolicitaTerminacao();
}

void Programa::avisaBaseCepVazia()
{
    if (!m_dmConsultas->BaseCepVazia())
        return;
    GravaLogErro(QStringLiteral("uFrmMain - BaseCepVazia - 001 - ") + inicio::kMsgBaseCepVazia);
    ui::Mensagem(ui::kindInformacao, inicio::kMsgBaseCepVazia);
}

void Programa::agendaCaptura(const QString& arquivo)
{
    // For the start-up test: once the main window is up and painted, save a
    // picture of the screen (or of the window, without a screen) and close.
    TFrmMain* janela = m_frmMain.get();
    QTimer::singleShot(1500, janela, [janela, arquivo]() {
        QPixmap imagem;
        if (QGuiApplication::platformName() == QLatin1String("xcb") && QGuiApplication::primaryScreen())
            imagem = QGuiApplication::primaryScreen()->grabWindow(0);
        if (imagem.isNull())
            imagem = janela->grab();
        imagem.save(arquivo, "PNG");
        janela->close();
    });
}

int Programa::executa(QApplication& app)
{
    processo::ArquivosSoDoDono();
    processo::CarregaTraducoesQt(app);
    // SIGTERM, SIGINT and SIGHUP (the terminal it was started from closed)
    // end the run as an accepted close of the main window does. The handler
    // only asks: the loops end, the code under way returns, and the windows
    // close below, once nothing is running.
    processo::TrataSinaisTerminacao([]() { aplicacao::SolicitaTerminacao(); });
    struct FimDaExecucao {
        Programa& p;
        ~FimDaExecucao()
        {
            // Whatever ended the run, nothing may refuse or ask any more.
            aplicacao::SolicitaTerminacao();
            fechaJanelas();
            p.libera();
            // The database client ends its own part of SIGTERM and SIGINT
            // (not SIGHUP) in a thread of its own: the process leaves only
            // once that is through.
            if (processo::SinalRecebido(SIGTERM) || processo::SinalRecebido(SIGINT))
                p.m_fimDoCliente = db::EsperaDesligamentoPorSinal();
        }
    } fim{*this};

    if (!inicio::FormatoDataCorreto(QLocale::system())) {
        ui::MensagemSimples(inicio::MensagemFormatoData());
        return 1;
    }

    MensagensUsuarioUi mensagens;
    installUserMessages(&mensagens);
    struct Desinstala {
        ~Desinstala() { installUserMessages(nullptr); }
    } desinstala;

    if (!criaModulos())
        return 1;

    if (m_dmConsultas->LeVersaoBase(m_versaoBase) && m_versaoBase == QLatin1String(kVersaoPrograma)) {
        verificaRelogio();
        // Told on the databases this version opens (an older register is
        // upgraded first and the program ends).
        if (!aplicacao::TerminacaoSolicitada())
            avisaBaseCepVazia();
    }

    {
        TFrmSplash splash;
        splash.exibe(m_esperaSplash);
    }

    if (aplicacao::TerminacaoSolicitada())
        return 1;

    m_frmMain->Maximiza();
    const QString captura = qEnvironmentVariable("GKUVE_CAPTURA_TELA");
    if (!captura.isEmpty())
        agendaCaptura(captura);
    const int codigo = aplicacao::ExecutaLacoPrincipal();
    m_frmMain->ParaSonda();
    return codigo;
}
