/*
 * Builds the main window and steers its life from creation to the end of the program. The
 * constructor makes the widgets and menus; FormCreate, which must follow it, puts the function
 * codes where the dispatcher reads them and starts the FTP probe when web access is on. Each
 * window activation leads to FormActivate, which on a local server runs the version check and may
 * ask for the program's end. Closing goes through closeEvent, where a register form can still
 * refuse, and then stops the probe and requests termination. The flags m_criado, m_ativando and
 * m_terminando keep these steps from repeating or overlapping.
 */
#include "frontend/frm_main.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

#include "foundation/dm_consultas.h"
#include "foundation/dm_main.h"
#include "foundation/version_upgrade.h"
#include "frontend/application_end.h"
#include "frontend/artwork.h"
#include "dialogs/dlg_sel_var.h"
#include "reports/lancador_relatorios.h"
#include "frontend/ftp_server_setting.h"
#include "frontend/function_codes.h"
#include "frontend/main_window_texts.h"
#include "movement/pasta_exportacao.h"
#include "platform/ui/mensagem.h"
#include "platform/web/ftp_probe.h"

namespace {
// The property that carries a menu item's function code.
constexpr const char* kTag = "Tag";
}  // namespace

// Both data modules are kept by reference, so they must outlive the window. Until FormCreate has
// run, no menu item carries a tag and CodigoDoRemetente reads 0 for all of them.
TFrmMain::TFrmMain(TdmMain& dmMain, TdmConsultas& dmConsultas, QWidget* parent)
    : QMainWindow(parent), m_dm(dmMain), m_consultas(dmConsultas)
{
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(QStringLiteral("GKUVE"));
    resize(1024, 700);

    m_fundo = new QLabel(this);
    m_fundo->setObjectName(QStringLiteral("imgFundo"));
    m_fundo->setScaledContents(false);
    // The background is painted for the size the window has; it must not ask
    // for that size in turn. A label's picture would be its minimum size, so
    // that a window manager's maximised size (the screen less the frame) would
    // be refused for the size the window had before, over and over.
    m_fundo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    setCentralWidget(m_fundo);
    // A child of the background label and outside any layout, so it keeps the size and place given
    // by hand: 260 by 48 here, the same as its picture, and the position set in FormCreate.
    m_edicao = new QLabel(m_fundo);
    m_edicao->setObjectName(QStringLiteral("imgEdicao"));
    m_edicao->setPixmap(arte::ImagemEdicao(QSize(260, 48)));
    m_edicao->resize(260, 48);

    criaMenus();
}

// Defined here because the header only forward-declares the classes held by unique_ptr, and
// deleting them needs the full types this file includes. The probe is stopped here too, for a
// window destroyed without having been closed.
TFrmMain::~TFrmMain()
{
    ParaSonda();
}

// The window, not the menu, is the parent of the action: acao, acoesComCodigo and FormCreate
// search the window's direct children and would miss an action owned by a submenu. A code left at
// its default 0 means the item has no function code and needs a connection of its own.
QAction* TFrmMain::item(QMenu* menu, const char* nome, const QString& texto, int codigo)
{
    auto* a = new QAction(texto, this);
    a->setObjectName(QString::fromLatin1(nome));
    // The code goes on at creation (FormCreate), as the menu table says.
    a->setProperty("codigoMenu", codigo);
    menu->addAction(a);
    return a;
}

void TFrmMain::criaMenus()
{
    QMenuBar* barra = menuBar();
    barra->setObjectName(QStringLiteral("MenuPrincipal"));
    // sender() works inside this lambda because each connection names the window as its context
    // object. That is how one lambda serves many items: the code is read from the item that fired,
    // not captured.
    auto despacha = [this]() { ExecutaFuncao(sender()); };

    QMenu* cadastros = barra->addMenu(QStringLiteral("Cadastros"));
    cadastros->setObjectName(QStringLiteral("mnuCadastros"));
    connect(item(cadastros, "menutestabelecimento", QStringLiteral("Estabelecimentos"),
                 codigos::kEstabelecimentos),
            &QAction::triggered, this, despacha);
    connect(item(cadastros, "mnuitemCadProf", QStringLiteral("Profissionais"),
                 codigos::kProfissionais),
            &QAction::triggered, this, despacha);

    QMenu* relatorios = barra->addMenu(QStringLiteral("Relatórios"));
    relatorios->setObjectName(QStringLiteral("mnuRelatorios"));
    QMenu* rlEstab = relatorios->addMenu(QStringLiteral("Estabelecimentos"));
    rlEstab->setObjectName(QStringLiteral("mnuRlEstabelecimentos"));
    connect(item(rlEstab, "mnuitemRlEndEstab", QStringLiteral("Endereço"),
                 codigos::kRlEnderecoEstab),
            &QAction::triggered, this, despacha);
    QMenu* fichas = rlEstab->addMenu(QStringLiteral("Fichas"));
    fichas->setObjectName(QStringLiteral("mnuRlFichas"));
    connect(item(fichas, "mnuitemRlEquip", QStringLiteral("Equipamentos"),
                 codigos::kRlEquipamentos),
            &QAction::triggered, this, despacha);
    connect(item(fichas, "mnuitemRlModBas", QStringLiteral("Módulo Básico"),
                 codigos::kRlModuloBasico),
            &QAction::triggered, this, despacha);
    connect(item(fichas, "mnuitemRlModConj", QStringLiteral("Módulo Conjunto"),
                 codigos::kRlModuloConjunto),
            &QAction::triggered, this, despacha);
    fichas->addSeparator();
    connect(item(fichas, "mnuitemRlTodosMod", QStringLiteral("Todas as Fichas"),
                 codigos::kRlTodasFichas),
            &QAction::triggered, this, despacha);
    QMenu* rlProf = relatorios->addMenu(QStringLiteral("Profissionais"));
    rlProf->setObjectName(QStringLiteral("mnuRlProfissionais"));
    connect(item(rlProf, "mnuitemRlProfPuv", QStringLiteral("Fichas"),
                 codigos::kRlFichaProfissional),
            &QAction::triggered, this, despacha);
    // No code is passed, so the item gets no tag in FormCreate and is connected straight to its
    // method instead of to the dispatcher.
    connect(item(relatorios, "mnuitemRlEquipesSrvClas",
                 QStringLiteral("Serviços/Classificação por Grupo de CBO")),
            &QAction::triggered, this, &TFrmMain::ChamaRlEquipesSrvClas);

    QMenu* documentos = barra->addMenu(QStringLiteral("Documentos"));
    documentos->setObjectName(QStringLiteral("mnuDocumentos"));
    connect(item(documentos, "LeiaMe1", QStringLiteral("Leia-me")), &QAction::triggered, this,
            &TFrmMain::AbreLeiaMe);
    QMenu* manuais = documentos->addMenu(QStringLiteral("Fichas/Manuais"));
    manuais->setObjectName(QStringLiteral("mnuFichasManuais"));
    connect(item(manuais, "FichadePreenchimentoGKUVESimplificado1",
                 QStringLiteral("Ficha de Preenchimento GKUVE Simplificado")),
            &QAction::triggered, this, &TFrmMain::FichaPreenchimento);
    item(manuais, "ManualdePreenchimentoGKUVESimplificado1",
         QStringLiteral("Manual de Preenchimento GKUVE Simplificado"))
        ->setVisible(false);
    connect(item(documentos, "mnuGlossarioMensagens",
                 QStringLiteral("Mensagens de erro de consistência"), codigos::kGlossarioMensagens),
            &QAction::triggered, this, &TFrmMain::GlossarioMensagens);

    QMenu* seguranca = barra->addMenu(QStringLiteral("Segurança"));
    seguranca->setObjectName(QStringLiteral("mnuSeguranca"));
    connect(item(seguranca, "GerarBackup1", QStringLiteral("Gerar Cópia de Segurança")),
            &QAction::triggered, this, [this]() { GeraCopiaSeguranca(); });
    connect(item(seguranca, "RestaurarBackup1", QStringLiteral("Restaurar Cópia de Segurança")),
            &QAction::triggered, this, [this]() { RestauraCopiaSeguranca(); });

    QMenu* configuracoes = barra->addMenu(QStringLiteral("Configurações"));
    configuracoes->setObjectName(QStringLiteral("mnuConfiguracoes"));
    QAction* gestor = item(configuracoes, "mnuCfgGestor", QStringLiteral("Gestor de Informações"),
                           codigos::kGestor);
    gestor->setVisible(false);
    connect(gestor, &QAction::triggered, this, despacha);
    connect(item(configuracoes, "mnuitemAcessoWeb", QStringLiteral("Acesso à Web"),
                 codigos::kAcessoWeb),
            &QAction::triggered, this, despacha);

    QMenu* utilitarios = barra->addMenu(QStringLiteral("Utilitários"));
    utilitarios->setObjectName(QStringLiteral("mnuUtilitarios"));
    connect(item(utilitarios, "mnuUtilLeituraArquivoExportacao",
                 QStringLiteral("Leitura de Arquivos de Exportação (.bck)"),
                 codigos::kLeituraArquivoExportacao),
            &QAction::triggered, this, despacha);
    connect(item(utilitarios, "mnuUtilVisRl", QStringLiteral("Visualizar Relatórios"),
                 codigos::kVisualizaRelatorio),
            &QAction::triggered, this, despacha);

    QMenu* sobre = barra->addMenu(QStringLiteral("Sobre"));
    sobre->setObjectName(QStringLiteral("mnuSobre"));
    connect(item(sobre, "SobreGKUVESimplficado1", QStringLiteral("Sobre GKUVE Simplficado")),
            &QAction::triggered, this, &TFrmMain::Sobre);
    // Leaving by the menu goes through closeEvent like the window's own close button, so the
    // register forms are asked here as well.
    connect(item(sobre, "Sair1", QStringLiteral("Sair")), &QAction::triggered, this,
            &QWidget::close);
}

// Gives null when no action has exactly this object name. Submenus are not found, since they are
// menus and not actions of the window.
QAction* TFrmMain::acao(const QString& nome) const
{
    return findChild<QAction*>(nome, Qt::FindDirectChildrenOnly);
}

// Reads the tag and not codigoMenu, so the list is empty until FormCreate has copied the codes.
QList<QAction*> TFrmMain::acoesComCodigo() const
{
    QList<QAction*> r;
    for (QAction* a : findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly))
        if (a->property(kTag).toInt() > 0)
            r << a;
    return r;
}

// Three results: -1 for null or a sender of another kind, 0 for an item or button whose tag is
// missing or not a number, and otherwise the code. The Sair item, created without a code, gives 0.
int TFrmMain::CodigoDoRemetente(QObject* sender)
{
    if (qobject_cast<QAction*>(sender) || (sender && sender->inherits("QToolButton"))) {
        bool ok = false;
        const int codigo = sender->property(kTag).toInt(&ok);
        return ok ? codigo : 0;
    }
    return -1;
}

void TFrmMain::FormCreate()
{
    // A second call must do nothing, or it would reset the open-register marker in the middle of a
    // session.
    if (m_criado)
        return;
    m_criado = true;

    m_edicao->move(107, 60);

    // The folder the movement archives go to (beside the program, or the
    // user's own when the program's folder is another user's).
    const QString pasta = PastaArquivosExportacao();
    // mkpath also makes missing parent folders and succeeds when the folder is already there. A
    // failure is reported but does not stop the start.
    if (!QDir().mkpath(pasta))
        Mensagem(ui::kindPare, QStringLiteral("Erro ao criar a pasta \"%1\"").arg(QDir::toNativeSeparators(pasta)));

    if (m_dm.AcessoWeb())
        iniciaSonda();

    // Copies the code from creation into the tag. Items with code 0 are passed over, so they have
    // no tag at all rather than a tag of 0.
    for (QAction* a : findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly)) {
        const int codigo = a->property("codigoMenu").toInt();
        if (codigo > 0)
            a->setProperty(kTag, codigo);
    }

    m_cadastroAberto = QStringLiteral(" ");
    // The two register forms are created here once their issue lands.
}

void TFrmMain::FormActivate()
{
    // The message boxes and dialogs of the version check take the activation away and give it back
    // when they close. Without m_ativando that would start a second check inside the first; the
    // other two conditions keep a new check from starting once the end has been requested.
    if (m_ativando || m_terminando || aplicacao::TerminacaoSolicitada())
        return;
    m_ativando = true;
    // A window already maximized is left alone, so that its geometry is not set again on each
    // return to the program.
    if (!isMaximized() && isVisible())
        Maximiza();
    setWindowTitle(textos::kTituloJanela);

    m_dm.SetaNomeSistema(QStringLiteral("GKUVE SIMPLIFICADO"));
    m_dm.SetaSimplificado(true);
    m_dm.SetaUsuarioAtual(QStringLiteral("MORV"));
    m_dm.SetaTodosDireitos(true);

    // With a remote server the check is skipped, so no upgrade of the database starts from this
    // activation.
    if (m_dm.ServidorLocal())
        VerificaVersao();
    m_ativando = false;
}

bool TFrmMain::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate) {
        // The base class handles the activation first, because FormActivate may open modal dialogs
        // and return much later.
        const bool r = QMainWindow::event(e);
        FormActivate();
        return r;
    }
    return QMainWindow::event(e);
}

void TFrmMain::closeEvent(QCloseEvent* e)
{
    // Closing the main window ends the program, whatever other windows
    // (report previews) are open. The register forms are asked first, each
    // through its "Sair": a clerk who keeps an edit keeps the program, with
    // this window shown. Once the end is asked for, nothing can refuse.
    if (!aplicacao::TerminacaoSolicitada() && !FechaCadastros() && !aplicacao::TerminacaoSolicitada()) {
        // The termination request is tested again after FechaCadastros, since it may have been
        // made while the forms were being asked; in that case the refusal no longer counts.
        e->ignore();
        return;
    }
    // The probe goes first.
    ParaSonda();
    QMainWindow::closeEvent(e);
    if (e->isAccepted())
        solicitaTerminacao();
}

void TFrmMain::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    atualizaFundo();
}

void TFrmMain::atualizaFundo()
{
    // The picture is made for the label's size, not the window's, which also includes the menu
    // bar.
    if (m_fundo)
        m_fundo->setPixmap(arte::Fundo(m_fundo->size()));
}

void TFrmMain::Maximiza()
{
    // Without a window manager a maximize request does nothing: the window
    // takes the screen's free area itself first.
    if (QScreen* tela = screen())
        setGeometry(tela->availableGeometry());
    showMaximized();
}

// The value decides the direction. Storing leaves marcador untouched, and "C" itself can never be
// stored, because it is taken as the request to read.
void TFrmMain::CadastroAberto(const QString& valor, QString& marcador)
{
    if (valor == QLatin1String("C"))
        marcador = m_cadastroAberto;
    else
        m_cadastroAberto = valor;
}

int TFrmMain::Mensagem(int tipo, const QString& texto)
{
    return ui::Mensagem(tipo, texto, this);
}

void TFrmMain::solicitaTerminacao()
{
    m_terminando = true;
    aplicacao::SolicitaTerminacao();
}

// True means the database already has this program's version and work can go on. Every other
// outcome requests termination, a successful upgrade included, so the caller must not go on using
// the database after false.
bool TFrmMain::VerificaVersao()
{
    QString versao;
    if (!m_consultas.LeVersaoBase(versao)) {
        Mensagem(ui::kindAtencao, QStringLiteral("ATENÇÃO : \r") + textos::kErroAtualizarVersao);
        solicitaTerminacao();
        return false;
    }
    if (versao == textos::kVersao)
        return true;

    if (!VersaoConhecida(versao)) {
        Mensagem(ui::kindAtencao, textos::VersaoDesconhecida(versao));
        solicitaTerminacao();
        return false;
    }

    // ExecutaProcesso clears erro and fills it only when the dialog closes with OK. A dialog
    // closed otherwise therefore gives false with an empty text: no message is shown here, but the
    // program still ends.
    QString erro;
    const bool ok = ExecutaProcesso(codigos::kAtualizacaoVersao, QString(), erro);
    if (ok && erro.isEmpty())
        Mensagem(ui::kindInformacao, textos::AtualizacaoOk(atualizacaoVersao().AvisoConclusao()));
    else if (!erro.isEmpty())
        Mensagem(ui::kindAtencao, QStringLiteral("ATENÇÃO : \r") + erro);
    solicitaTerminacao();
    return false;
}

void TFrmMain::iniciaSonda()
{
    // ParaSonda stops the probe without releasing it, so once stopped it is not started again by a
    // later call.
    if (m_sonda)
        return;
    web::FtpTarget alvo = ftp::AlvoFabricante();
    // No proxy for the probe: the web-access proxy is not applied to it.
    TdmMain* dm = &m_dm;
    // The callback holds the data module's address and not the window, so it touches no window
    // member when it reports "T" or "F".
    m_sonda = std::make_unique<web::FtpProbe>(alvo, [dm](bool alcancado) {
        dm->InternetAtiva(alcancado ? QStringLiteral("T") : QStringLiteral("F"));
    });
    m_sonda->start();
}

// Called from closeEvent and again from the destructor; it does nothing when web access was off
// and no probe was made.
void TFrmMain::ParaSonda()
{
    if (m_sonda)
        m_sonda->stop();
}
