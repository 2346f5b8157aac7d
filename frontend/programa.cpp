#include "frontend/programa.h"

#include <QApplication>
#include <QDate>
#include <QLocale>
#include <QScreen>
#include <QTimer>

#include "foundation/dm_consultas.h"
#include "foundation/dm_main.h"
#include "foundation/dm_simplificado.h"
#include "foundation/program_version.h"
#include "frontend/application_end.h"
#include "frontend/frm_main.h"
#include "frontend/frm_mostra_registro.h"
#include "frontend/frm_splash.h"
#include "frontend/report_environment_program.h"
#include "frontend/startup_checks.h"
#include "frontend/user_messages_ui.h"
#include "history/dm_historico.h"
#include "records/dm_cadastros.h"
#include "movement/dm_mov.h"
#include "platform/ui/mensagem.h"
#include "upgrade/driver/atualiza_bases.h"

Programa::Programa() = default;

Programa::~Programa()
{
    // Windows first (the main window stops its probe), then the data
    // modules in the reverse order of their creation.
    m_mostraProfissional.reset();
    m_mostraEstabelecimento.reset();
    m_frmMain.reset();
    reports::setEnvironment(nullptr);
    if (m_dmConsultas)
        m_dmConsultas->SetaMarcaEmUso(nullptr);
    m_atualizacao.reset();
    m_dmCadastros.reset();
    m_dmMov.reset();
    m_dmConsultas.reset();
    m_dmHistorico.reset();
    m_dmSimplificado.reset();
    m_dmMain.reset();
}

bool Programa::criaModulos()
{
    m_dmMain = std::make_unique<TdmMain>();
    if (!m_dmMain->DataModuleCreate() || aplicacao::TerminacaoSolicitada())
        return false;
    m_dmSimplificado = std::make_unique<TDmSimplificado>(*m_dmMain);
    m_dmSimplificado->DataModuleCreate();
    m_dmHistorico = std::make_unique<TdmHistorico>(*m_dmMain);
    m_dmConsultas = std::make_unique<TdmConsultas>(*m_dmMain);
    if (!m_dmConsultas->DataModuleCreate())
        return false;
    // The movement module exists before the register writer, which deletes
    // through it (and journals through the history module).
    m_dmMov = std::make_unique<TdmMov>(*m_dmMain, *m_dmHistorico);
    m_dmConsultas->SetaMarcaEmUso(m_dmMov.get());
    m_dmCadastros = std::make_unique<TDmCadastros>(*m_dmMain, *m_dmConsultas, *m_dmHistorico, *m_dmMov,
                                                   *m_dmSimplificado);
    // The version upgrade, which the main window and the restore reach
    // through the core module.
    m_atualizacao = std::make_unique<InstalacaoAtualizacao>(*m_dmMain, *m_dmConsultas);

    reports::setEnvironment(
        std::make_shared<AmbienteRelatoriosPrograma>(*m_dmMain, *m_dmConsultas));

    m_frmMain = std::make_unique<TFrmMain>(*m_dmMain, *m_dmConsultas);
    m_frmMain->FormCreate();
    m_frmMain->CriaCadastros(*m_dmSimplificado, *m_dmCadastros);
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
    if (!inicio::FormatoDataCorreto(QLocale::system())) {
        ui::MensagemSimples(inicio::kMsgFormatoData);
        return 0;
    }

    MensagensUsuarioUi mensagens;
    installUserMessages(&mensagens);
    struct Desinstala {
        ~Desinstala() { installUserMessages(nullptr); }
    } desinstala;

    if (!criaModulos())
        return 0;

    if (m_dmConsultas->LeVersaoBase(m_versaoBase) && m_versaoBase == QLatin1String(kVersaoPrograma))
        verificaRelogio();

    {
        TFrmSplash splash;
        splash.exibe(m_esperaSplash);
    }

    if (aplicacao::TerminacaoSolicitada())
        return 0;

    m_frmMain->Maximiza();
    const QString captura = qEnvironmentVariable("GKUVE_CAPTURA_TELA");
    if (!captura.isEmpty())
        agendaCaptura(captura);
    const int codigo = app.exec();
    m_frmMain->ParaSonda();
    return codigo;
}
