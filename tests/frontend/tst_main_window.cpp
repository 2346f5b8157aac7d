#include <QAction>
#include <QTableView>
#include <QtTest>

#include "foundation/dm_consultas.h"
#include "foundation/dm_main.h"
#include "frontend/application_end.h"
#include "dialogs/dlg_sel_var.h"
#include "frontend/frm_main.h"
#include "frontend/main_window_texts.h"
#include "platform/archive/zip_archive.h"
#include "platform/db/query.h"
#include "platform/web/ftp_probe.h"
#include "platform/ui/about_box.h"
#include "platform/ui/message_recorder.h"
#include "platform/ui/scrolling_text.h"
#include "platform/ui/modal_answerer.h"
#include "test_installation.h"

using frontend_teste::Instalacao;
using ui::testing::MessageRecorder;
using ui::testing::ModalAnswerer;

namespace {

// The menu items that carry a code, and the code each carries.
const QList<QPair<QString, int>> kItensComCodigo = {
    {"menutestabelecimento", 1001000}, {"mnuitemCadProf", 1002000},
    {"mnuitemRlEndEstab", 2011090},    {"mnuitemRlEquip", 2011040},
    {"mnuitemRlModBas", 2011010},      {"mnuitemRlModConj", 2011020},
    {"mnuitemRlTodosMod", 2011080},    {"mnuitemRlProfPuv", 2012000},
    {"mnuGlossarioMensagens", 3005000}, {"mnuCfgGestor", 4001000},
    {"mnuitemAcessoWeb", 4004000},     {"mnuUtilLeituraArquivoExportacao", 5001500},
    {"mnuUtilVisRl", 5000100},
};

// A toolbar-like sender carrying a code (no menu item carries an
// exclusive code).
QAction* acaoComCodigo(QObject* pai, int codigo)
{
    // The parent owns the action, so it goes with the window. The code travels in the "Tag"
    // property, which is where the window reads it from an action.
    auto* a = new QAction(pai);
    a->setProperty("Tag", codigo);
    return a;
}

// A main window created and activated on a fresh test installation.
struct Ambiente {
    // `ini` holds extra lines for the installation's settings. With `ativa` false the window is
    // created but not activated, for tests that must see the state before activation or record
    // what activation says.
    explicit Ambiente(const QStringList& ini = {}, bool ativa = true) : inst(ini)
    {
        // Leaves `janela` null, which AMBIENTE turns into a test failure showing the
        // installation's error.
        if (!inst.ok())
            return;
        janela = std::make_unique<TFrmMain>(inst.dm(), inst.consultas());
        janela->FormCreate();
        if (ativa)
            janela->FormActivate();
    }
    // Declared before the window, so it is destroyed after it: the window works on this
    // installation's modules.
    Instalacao inst;
    std::unique_ptr<TFrmMain> janela;
};

// A macro and not a function, because QVERIFY2 leaves the function it stands in, and that has to
// be the test itself. It declares `inst` and `janela` in the current scope, so it can be used once
// per scope; the casts to void quiet the warning where a test uses just one of them.
#define AMBIENTE(nome, ...)                                  \
    Ambiente nome{__VA_ARGS__};                              \
    QVERIFY2(nome.janela, qPrintable(nome.inst.erro()));     \
    Instalacao& inst = nome.inst;                            \
    TFrmMain& janela = *nome.janela;                         \
    (void)inst;                                              \
    (void)janela

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for its
// namesake. The class holds no state: a test that needs an installation builds its own and loses
// it on return.
class TstMainWindow : public QObject {
    Q_OBJECT
private slots:
    void menuItemsCarryTheirCodes();
    void dispatcherRunsEachMenuCode_data();
    void dispatcherRunsEachMenuCode();
    void professionalsOpenTheirForm();
    void reportItemsAskTheirOptions_data();
    void reportItemsAskTheirOptions();
    void serviceReportAsksItsDialog();
    void webSettingsOpensFromTheMenu();
    void glossaryShowsEachChosenMessage();
    void aboutBoxShowsTheManager();
    void archiveReaderStartsJavaWithArguments();
    void otherSendersRunNothing();
    void exclusiveCodesWaitForAnEmptyLockTable();
    void codesNeedARightButReportsDoNot();
    void activationSetsTheRunState();
    void otherVersionIsRefusedAndLeftAsItIs();
    void backupFileName();
    void fillInSheetsComeOutOfTheirArchive();
    void readMeOpensTheChosenDocument();
    void probeStartsOnlyWithWebAccess();
    void backgroundNeverHoldsTheWindowAtItsSize();
};

void TstMainWindow::menuItemsCarryTheirCodes()
{
    // Not activated: the codes, captions and hidden items must already be right after FormCreate.
    AMBIENTE(amb, QStringList{}, false);
    for (const auto& [nome, codigo] : kItensComCodigo) {
        QAction* a = janela.acao(nome);
        QVERIFY2(a, qPrintable(nome));
        QCOMPARE(TFrmMain::CodigoDoRemetente(a), codigo);
    }
    // The loop finds a listed item that is absent or has another code; comparing the sizes also
    // finds an item that carries a code but is not in the list.
    QCOMPARE(janela.acoesComCodigo().size(), kItensComCodigo.size());
    QVERIFY(!janela.acao("mnuCfgGestor")->isVisible());
    QVERIFY(!janela.acao("ManualdePreenchimentoGKUVESimplificado1")->isVisible());
    QCOMPARE(janela.acao("SobreGKUVESimplficado1")->text(), QString("Sobre GKUVE Simplficado"));
    QCOMPARE(janela.acao("mnuitemRlTodosMod")->text(), QString("Todas as Fichas"));
}

void TstMainWindow::dispatcherRunsEachMenuCode_data()
{
    QTest::addColumn<QString>("item");
    // Commands whose subsystem comes later say so.
    // (The register forms have their own tests; without the register
    // modules they are not created.)
    for (const char* item : {"mnuCfgGestor"})
        QTest::newRow(item) << QString::fromLatin1(item);
}

void TstMainWindow::reportItemsAskTheirOptions_data()
{
    QTest::addColumn<QString>("item");
    // The messages expected besides the option dialog.
    QTest::addColumn<QStringList>("avisos");
    const QStringList nenhum;
    QTest::newRow("mnuitemRlModBas") << "mnuitemRlModBas" << nenhum;
    QTest::newRow("mnuitemRlModConj") << "mnuitemRlModConj" << nenhum;
    QTest::newRow("mnuitemRlEquip") << "mnuitemRlEquip" << nenhum;
    QTest::newRow("mnuitemRlProfPuv") << "mnuitemRlProfPuv" << nenhum;
    QTest::newRow("mnuitemRlEndEstab") << "mnuitemRlEndEstab" << nenhum;
    // The one row that expects a message. The dialog is cancelled here too, so the warning about
    // the printer does not depend on the clerk confirming.
    QTest::newRow("mnuitemRlTodosMod") << "mnuitemRlTodosMod"
                                       << QStringList{"ATENÇÃO : \rEssa opção envia o relatório direto para a impressora !"};
}

void TstMainWindow::reportItemsAskTheirOptions()
{
    // A report item opens the report's option dialog; cancelling it runs
    // nothing and takes no lock.
    QFETCH(QString, item);
    QFETCH(QStringList, avisos);
    AMBIENTE(amb);
    MessageRecorder mensagens;
    ModalAnswerer respostas;
    respostas.click("suiBtnCancelar");
    janela.acao(item)->trigger();
    // Compared as a whole list, so a second dialog, or none, also fails.
    QCOMPARE(respostas.seen(), QStringList{"frmDlgInfoRlOp"});
    QCOMPARE(mensagens.texts(), avisos);
    QVERIFY(inst.dm().NenhumaFuncaoBloqueada());
}

void TstMainWindow::dispatcherRunsEachMenuCode()
{
    QFETCH(QString, item);
    AMBIENTE(amb);
    MessageRecorder mensagens;
    janela.acao(item)->trigger();
    QCOMPARE(mensagens.texts(), QStringList{textos::kFuncaoNaoDisponivel});
    // The dispatcher must not leave a lock behind for a command that did nothing.
    QVERIFY(inst.dm().NenhumaFuncaoBloqueada());
}

void TstMainWindow::professionalsOpenTheirForm()
{
    AMBIENTE(amb);
    MessageRecorder mensagens;
    // A bare widget is enough: the dispatcher shows whatever was registered under the item's code,
    // 1002000 for mnuitemCadProf. It is not deleted here because the window takes it over.
    auto* form = new QWidget;
    janela.DefineCadastro(1002000, form);
    QVERIFY(!form->isVisible());
    janela.acao("mnuitemCadProf")->trigger();
    QVERIFY(mensagens.texts().isEmpty());
    QVERIFY(form->isVisible());
    // The form has a parent, and a child widget is drawn inside its parent unless it is flagged as
    // a window; this checks that it still opens as one of its own.
    QVERIFY(form->isWindow());
    QVERIFY(form->windowState() & Qt::WindowMaximized);
    // The window owns the form.
    QCOMPARE(form->parent(), &janela);
}

void TstMainWindow::serviceReportAsksItsDialog()
{
    // Confirming without a service starts nothing and says nothing.
    AMBIENTE(amb);
    MessageRecorder mensagens;
    ModalAnswerer respostas;
    respostas.click("suiBtnGravar");
    // This item is not in kItensComCodigo: it opens its dialog without carrying a code.
    janela.acao("mnuitemRlEquipesSrvClas")->trigger();
    QCOMPARE(respostas.seen(), QStringList{"frmDlgRlEquipesSrvClas"});
    QVERIFY(mensagens.texts().isEmpty());
}

void TstMainWindow::webSettingsOpensFromTheMenu()
{
    AMBIENTE(amb);
    MessageRecorder mensagens;
    ModalAnswerer respostas;
    respostas.click("suiBtnCancelar");
    janela.acao("mnuitemAcessoWeb")->trigger();
    QCOMPARE(respostas.seen(), QStringList{"frmDlgCfgAcessoWeb"});
    QVERIFY(mensagens.texts().isEmpty());
    // Leaving the settings by "Cancelar" must not ask the program to end.
    QVERIFY(!aplicacao::TerminacaoSolicitada());

    // The saved-report viewer asks for a file first.
    PedidoArquivo pedido;
    // Returns an empty name, as when the user cancels the picker: the request is kept for the
    // checks, and the viewer must then stop without a message.
    janela.setSeletorArquivo([&](QWidget*, const PedidoArquivo& p) {
        pedido = p;
        return QString();
    });
    janela.acao("mnuUtilVisRl")->trigger();
    QCOMPARE(pedido.titulo, QString("Visualização de relatórios"));
    QCOMPARE(pedido.filtro, QString("Arquivo relatórios ( qrp )|*.qrp"));
    QVERIFY(mensagens.texts().isEmpty());
}

void TstMainWindow::glossaryShowsEachChosenMessage()
{
    AMBIENTE(amb);
    {
        // No catalogue yet: the command says so instead of an empty grid.
        MessageRecorder mensagens;
        // No dialog answer is queued yet, so the empty catalogue has to be noticed before the grid
        // is opened.
        janela.acao("mnuGlossarioMensagens")->trigger();
        QCOMPARE(mensagens.texts(), QStringList{textos::kGlossarioVazio});
    }
    {
        QString usuario;
        // The messages are written in a transaction of the installation's own module and committed
        // by the `true` below, so the command finds them.
        QVERIFY(inst.dm().IniciaTransacao(usuario));
        for (const auto& [codigo, texto] : {std::pair{"0101", "CNPJ inválido"},
                                            std::pair{"0102", "Nome fantasia não informado"}})
            db::Query::exec(inst.dm().ibtUpdates(),
                            "insert into mensagem (cod_mens, mensagem, descricao) values (?, ?, ?)",
                            {db::Value(codigo), db::Value(texto), db::Value("descrição")});
        inst.dm().FinalizaTransacao(true);
    }
    MessageRecorder mensagens;
    ModalAnswerer respostas;
    // Makes the answer for one opening of the grid: it checks the title and headers, selects row
    // `linha` and calls the double-click handler. The row is captured by value because the answer
    // runs after this function has returned.
    const auto escolhe = [](int linha) {
        return [linha](QWidget* w) {
            auto* dlg = qobject_cast<TfrmDlgSelVar*>(w);
            QVERIFY(dlg);
            QCOMPARE(dlg->windowTitle(), QString("Consistência - Mensagens de erro"));
            QAbstractItemModel* m = dlg->grade()->model();
            QCOMPARE((QStringList{m->headerData(0, Qt::Horizontal).toString(), m->headerData(1, Qt::Horizontal).toString(),
                                  m->headerData(2, Qt::Horizontal).toString()}),
                     (QStringList{"CÓDIGO", "NOME", "DESCRIÇÃO"}));
            dlg->grade()->setCurrentIndex(dlg->grade()->model()->index(linha, 0));
            dlg->DBGrid1DblClick();
        };
    };
    // Two choices, then Escape ends the loop.
    respostas.then(escolhe(1)).then(escolhe(0)).then(
        [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); });
    janela.acao("mnuGlossarioMensagens")->trigger();
    // Nothing left in the queue means that the grid was opened three times: again after each
    // chosen message, and not after Escape.
    QCOMPARE(respostas.pending(), 0);
    // The rows stand in code order, 0101 at row 0 and 0102 at row 1. The answers choose row 1 and
    // then row 0, so the texts come out in the opposite order.
    QCOMPARE(mensagens.texts(), (QStringList{"Nome fantasia não informado", "CNPJ inválido"}));
    QCOMPARE(mensagens.messages().first().kind, int(ui::kindInformacao));
}

void TstMainWindow::aboutBoxShowsTheManager()
{
    AMBIENTE(amb);
    QStringList linhas;
    ModalAnswerer respostas;
    respostas.then([&](QWidget* w) {
        auto* sobre = qobject_cast<ui::TfrmDlgSobre*>(w);
        QVERIFY(sobre);
        // The lines are copied while the box is open; the widget is not to be used once the
        // trigger has returned.
        linhas = sobre->texto()->lines();
        QTest::keyClick(w, Qt::Key_Escape);
    });
    janela.acao("SobreGKUVESimplficado1")->trigger();
    QCOMPARE(respostas.pending(), 0);
    // Holds the program's version, so it changes with it, as does the file name expected in
    // backupFileName.
    QVERIFY(linhas.contains("Programa GKUVE Simplificado Versão 3.0.40"));
    QVERIFY(linhas.contains("Gestor: Região de Saúde"));
    QVERIFY(linhas.contains("Identificador do gestor : SIMPLIFICADO"));
}

void TstMainWindow::archiveReaderStartsJavaWithArguments()
{
    AMBIENTE(amb);
    QString programa;
    QStringList argumentos;
    // Takes the place of the real starter: it notes the command and reports success, so the test
    // needs no Java and starts no process.
    janela.setIniciadorPrograma([&](const QString& p, const QStringList& a, QString&) {
        programa = p;
        argumentos = a;
        return true;
    });
    MessageRecorder mensagens;

    // Without the reader beside the program the user is told, nothing starts.
    janela.acao("mnuUtilLeituraArquivoExportacao")->trigger();
    QCOMPARE(mensagens.texts().size(), 1);
    // The text between these two ends is not compared. The message spells the name "Quendrel.jar",
    // while the file the command accepts below is java/quendrel.jar.
    QVERIFY(mensagens.texts().first().startsWith("O arquivo : "));
    QVERIFY(mensagens.texts().first().endsWith("Quendrel.jar Não foi encontrado"));
    QVERIFY(programa.isEmpty());

    QVERIFY(QDir(inst.pasta()).mkpath("java"));
    // An empty file will do, since the command looks only for its presence before it calls the
    // starter.
    QFile jar(inst.pasta() + "java/quendrel.jar");
    QVERIFY(jar.open(QIODevice::WriteOnly));
    jar.close();
    mensagens.clear();
    janela.acao("mnuUtilLeituraArquivoExportacao")->trigger();
    QVERIFY(mensagens.texts().isEmpty());
    QCOMPARE(programa, QString("java"));
    // The path is one separate argument, so a folder with spaces in its name needs no quoting.
    QCOMPARE(argumentos, (QStringList{"-Xms256m", "-Xmx1024m", "-jar", inst.pasta() + "java/quendrel.jar"}));

    // A program that cannot start gives its message.
    janela.setIniciadorPrograma([](const QString&, const QStringList&, QString& erro) {
        // A starter that returns false leaves its reason in `erro`, and that text must reach the
        // user unchanged, as the only message.
        erro = "Programa não encontrado: java";
        return false;
    });
    janela.acao("mnuUtilLeituraArquivoExportacao")->trigger();
    QCOMPARE(mensagens.texts(), QStringList{"Programa não encontrado: java"});
}

void TstMainWindow::otherSendersRunNothing()
{
    AMBIENTE(amb);
    MessageRecorder mensagens;
    QObject outro;
    outro.setProperty("Tag", 4004000);
    // The sender must be an action: a plain QObject gives -1 although it has a "Tag" with a valid
    // code, and so does null. With -1 the dispatcher does nothing, not even a message.
    QCOMPARE(TFrmMain::CodigoDoRemetente(&outro), -1);
    QCOMPARE(TFrmMain::CodigoDoRemetente(nullptr), -1);
    janela.ExecutaFuncao(&outro);
    janela.ExecutaFuncao(nullptr);
    QVERIFY(mensagens.texts().isEmpty());
}

void TstMainWindow::exclusiveCodesWaitForAnEmptyLockTable()
{
    AMBIENTE(amb);
    // Code 6000200 needs the database to itself; 4004000 does not and serves as the contrast at
    // the end.
    QAction* backup = acaoComCodigo(&janela, 6000200);
    QAction* web = acaoComCodigo(&janela, 4004000);
    MessageRecorder mensagens;

    // No row: the lock is taken, the command runs (and is declined at its
    // question), the lock goes.
    mensagens.answerNext(ui::mrCancel);
    janela.ExecutaFuncao(backup);
    QCOMPARE(mensagens.texts(), QStringList{textos::kPerguntaBackup});
    // Declining the question must also give the lock back, or the refusals below would prove
    // nothing.
    QVERIFY(inst.dm().NenhumaFuncaoBloqueada());

    // A row of another function, then one of another workstation.
    QVERIFY(inst.dm().BloqueiaFuncao(3001000, 1));
    mensagens.clear();
    janela.ExecutaFuncao(backup);
    QCOMPARE(mensagens.texts(), QStringList{textos::kBancoBloqueado});
    QCOMPARE(mensagens.messages().first().kind, int(ui::kindAtencao));

    // A second core module on the same installation under another workstation's identifier.
    std::unique_ptr<TdmMain> outra = inst.outraEstacao("0BADCAFE");
    QVERIFY(outra);
    // The own row goes first, so the next refusal can come only from the other workstation's row.
    QVERIFY(inst.dm().BloqueiaFuncao(3001000, 3));
    QVERIFY(outra->BloqueiaFuncao(3002000, 1));
    QVERIFY(!inst.dm().NenhumaFuncaoBloqueada());
    mensagens.clear();
    janela.ExecutaFuncao(backup);
    QCOMPARE(mensagens.texts(), QStringList{textos::kBancoBloqueado});

    // A command that needs no exclusive access still runs.
    mensagens.clear();
    ModalAnswerer respostas;
    respostas.click("suiBtnCancelar");
    janela.ExecutaFuncao(web);
    QCOMPARE(respostas.seen(), QStringList{"frmDlgCfgAcessoWeb"});
    QVERIFY(mensagens.texts().isEmpty());

    // The other workstation's row is still there: nothing was taken from it.
    QVERIFY(!inst.dm().NenhumaFuncaoBloqueada());
    // Released by the workstation that took it; only then is the table empty again.
    QVERIFY(outra->BloqueiaFuncao(3002000, 3));
    QVERIFY(inst.dm().NenhumaFuncaoBloqueada());
}

void TstMainWindow::codesNeedARightButReportsDoNot()
{
    AMBIENTE(amb);
    // Must come after AMBIENTE, because activating the window grants all rights.
    inst.dm().SetaTodosDireitos(false);
    MessageRecorder mensagens;
    janela.acao("mnuitemAcessoWeb")->trigger();
    QCOMPARE(mensagens.texts(), QStringList{textos::kAcessoNaoAutorizado});
    mensagens.clear();
    ModalAnswerer respostas;
    respostas.click("suiBtnCancelar");
    // The same user without rights gets as far as the report's option dialog: the right is not
    // asked for reports.
    janela.acao("mnuitemRlModBas")->trigger();
    QCOMPARE(respostas.seen(), QStringList{"frmDlgInfoRlOp"});
    QVERIFY(mensagens.texts().isEmpty());
}

void TstMainWindow::activationSetsTheRunState()
{
    // Left inactive so that the recorder exists before FormActivate and catches whatever it says.
    AMBIENTE(amb, QStringList{}, false);
    MessageRecorder mensagens;
    janela.FormActivate();
    QCOMPARE(janela.windowTitle(), textos::kTituloJanela);
    QCOMPARE(inst.dm().NomeSistema(), QString("GKUVE SIMPLIFICADO"));
    QVERIFY(inst.dm().Simplificado());
    QVERIFY(inst.dm().TodosDireitos());
    QCOMPARE(inst.dm().RetornaUsuario(), QString("MORV"));
    // The sample database is at the program's version: nothing to say.
    QVERIFY(mensagens.texts().isEmpty());
    QVERIFY(!aplicacao::TerminacaoSolicitada());
    // The export folder must be there once the window has been activated.
    QVERIFY(QDir(inst.pasta() + "arquivos_de_exportacao").exists());

    // The marker tells a register about the other one. C comes first and gets a blank; E after C
    // still gets a blank; C after E gets "E". So C learns of an earlier E, but E does not learn of
    // an earlier C.
    QString marcador;
    janela.CadastroAberto("C", marcador);
    QCOMPARE(marcador, QString(" "));
    janela.CadastroAberto("E", marcador);
    QCOMPARE(marcador, QString(" "));
    janela.CadastroAberto("C", marcador);
    QCOMPARE(marcador, QString("E"));
}

void TstMainWindow::otherVersionIsRefusedAndLeftAsItIs()
{
    Instalacao inst;
    QVERIFY2(inst.ok(), qPrintable(inst.erro()));
    {
        QString usuario;
        QVERIFY(inst.dm().IniciaTransacao(usuario));
        // The stored version is changed and committed before the window exists, so activation
        // meets a database that is not at the program's version.
        db::Query::exec(inst.dm().ibtUpdates(), "update CMORV000 set versao = '2.0.99'");
        inst.dm().FinalizaTransacao(true);
    }
    TFrmMain janela(inst.dm(), inst.consultas());
    janela.FormCreate();
    MessageRecorder mensagens;
    janela.FormActivate();
    QCOMPARE(mensagens.texts(), QStringList{textos::VersaoDesconhecida("2.0.99")});
    QVERIFY(mensagens.texts().first().contains("Sua base de dados ainda está na versão 2.0.99."));
    // Activation only asks for the end of the program; the window is still there, which is why it
    // can be activated again below.
    QVERIFY(aplicacao::TerminacaoSolicitada());
    QString versao;
    // Read again from the database: the refusal must not have written the program's own version
    // over it.
    QVERIFY(inst.consultas().LeVersaoBase(versao));
    QCOMPARE(versao, QString("2.0.99"));

    // Activated again while the program ends, it says nothing more.
    janela.FormActivate();
    QCOMPARE(mensagens.texts().size(), 1);
}

void TstMainWindow::backupFileName()
{
    const QString nome = TFrmMain::NomeArquivoBackup(
        "SP", "0A1B2C3D", QDateTime(QDate(2014, 8, 2), QTime(9, 5)));
    // The pieces in order: "GKUVE_SIMP_", the "SP" and "0A1B2C3D" passed in, the date day first
    // (02082014), the time (0905), and 3040, the same digits as version 3.0.40. Day, month and
    // hour keep their leading zero. The moment is passed in, so the name does not depend on the
    // clock.
    QCOMPARE(nome, QString("GKUVE_SIMP_SP0A1B2C3D0208201409053040.zip"));
}

void TstMainWindow::fillInSheetsComeOutOfTheirArchive()
{
    AMBIENTE(amb);
    QList<PedidoArquivo> pedidos;
    janela.setSeletorArquivo([&](QWidget*, const PedidoArquivo& p) {
        pedidos << p;
        // The picker answers with the sheet that the command should have unpacked just before
        // asking.
        return inst.pasta() + "ficha.pdf";
    });
    QString aberto;
    janela.setAbridorDocumento([&](const QString& arquivo, QString&) {
        aberto = arquivo;
        return true;
    });
    MessageRecorder mensagens;
    QAction* fichas = janela.acao("FichadePreenchimentoGKUVESimplificado1");

    fichas->trigger();
    // Without the archive the user is told so and the picker is not opened.
    QCOMPARE(mensagens.texts(), QStringList{textos::kFichasIndisponiveis});
    QVERIFY(pedidos.isEmpty());

    QTemporaryDir origem;
    for (const char* nome : {"ficha.pdf", "leia.txt"}) {
        // The file is closed at the end of each turn of the loop, so its content is on disk before
        // createZip reads it.
        QFile f(origem.filePath(nome));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("conteudo");
    }
    // The archive's name has spaces and a capital extension; where file names are case-sensitive,
    // it must be written just like this to be found.
    QVERIFY(archive::createZip(inst.pasta() + "fichas simplificado em pdf.ZIP",
                               {origem.filePath("ficha.pdf"), origem.filePath("leia.txt")}));
    mensagens.clear();
    fichas->trigger();
    QVERIFY(mensagens.texts().isEmpty());
    QVERIFY(QFile::exists(inst.pasta() + "ficha.pdf"));
    // Of the two files packed, only the pdf may come out into the program's folder.
    QVERIFY(!QFile::exists(inst.pasta() + "leia.txt"));
    QCOMPARE(pedidos.size(), 1);
    QCOMPARE(pedidos.first().titulo, QString("Ficha de Preenchimento GKUVE"));
    QCOMPARE(pedidos.first().filtro, QString("Documentos GKUVE ( pdf )|*.pdf"));
    QCOMPARE(aberto, inst.pasta() + "ficha.pdf");
}

void TstMainWindow::readMeOpensTheChosenDocument()
{
    AMBIENTE(amb, QStringList{}, false);
    PedidoArquivo pedido;
    // Empty at first, so the picker behaves as if cancelled. The lambda holds it by reference, so
    // the value given later is what the second trigger gets.
    QString escolhido;
    janela.setSeletorArquivo([&](QWidget*, const PedidoArquivo& p) {
        pedido = p;
        return escolhido;
    });
    QStringList abertos;
    janela.setAbridorDocumento([&](const QString& arquivo, QString&) {
        abertos << arquivo;
        return true;
    });
    janela.acao("LeiaMe1")->trigger();
    QCOMPARE(pedido.titulo, QString("Leia-me"));
    QCOMPARE(pedido.filtro, QString("Arquivos de Mensagens ( doc )|Leia-me_Simplificado.doc"));
    // The picker opens in the database folder, and its filter admits just this one document.
    QCOMPARE(pedido.pasta, inst.dm().PastaBD());
    QVERIFY(pedido.nomeProposto.isEmpty());
    QVERIFY(abertos.isEmpty());

    // The file is not created: the opener is replaced too, so only the path handed to it counts.
    escolhido = inst.pasta() + "Leia-me_Simplificado.doc";
    janela.acao("LeiaMe1")->trigger();
    QCOMPARE(abertos, QStringList{escolhido});
}

void TstMainWindow::probeStartsOnlyWithWebAccess()
{
    {
        // In a block of its own, because the macro declares `inst` and `janela` and the second
        // half declares them again. Without web access in the settings, no probe is made.
        AMBIENTE(semAcesso, QStringList{}, false);
        QVERIFY(!janela.sondaFtp());
    }
    // A closed local port makes the connection fail without depending on any outside network.
    const int porta = frontend_teste::PortaFechada();
    Instalacao inst({"[Web]", "Acesso=SIM", QString("Servidor_FTP=127.0.0.1:%1").arg(porta)});
    QVERIFY2(inst.ok(), qPrintable(inst.erro()));
    QVERIFY(inst.dm().AcessoWeb());
    // Sets the flag to true first, so that finding it false at the end can only be the probe's
    // doing; the call with a null text just reads it.
    inst.dm().InternetAtiva("T");
    TFrmMain janela(inst.dm(), inst.consultas());
    janela.FormCreate();
    QVERIFY(janela.sondaFtp());
    // The probe works in the background; the macro keeps the event loop running until it finishes,
    // for 30 seconds at most.
    QTRY_VERIFY_WITH_TIMEOUT(janela.sondaFtp()->isFinished(), 30000);
    // The server could not be reached: the core module's flag says so.
    QVERIFY(!inst.dm().InternetAtiva(QString()));
}

// A window manager maximises the window to the screen less its frame, after
// the window took the whole screen itself: the background, painted for the
// size the window had, must not hold the window at that size.
void TstMainWindow::backgroundNeverHoldsTheWindowAtItsSize()
{
    AMBIENTE(amb, QStringList{}, false);
    janela.setGeometry(0, 0, 1024, 768);
    janela.show();
    QVERIFY(QTest::qWaitForWindowExposed(&janela));
    // Lets the background be painted for 1024 by 768 before the window is made smaller.
    QCoreApplication::processEvents();
    // The height loses 19 pixels, as a window frame would take. If the background set a minimum
    // size, the window would stay at 768.
    janela.resize(1024, 749);
    QCoreApplication::processEvents();
    QCOMPARE(janela.size(), QSize(1024, 749));
    // The layout must not ask for the painted height either: a hint of 749 or more would mean that
    // the background still counts.
    QVERIFY(janela.minimumSizeHint().height() < 749);
    janela.hide();
}

QTEST_MAIN(TstMainWindow)
#include "tst_main_window.moc"
