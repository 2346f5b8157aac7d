// The process dialog on its own, and the backup, restore and version
// upgrade it runs for the main window, on real embedded databases.
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextDocument>
#include <QRegularExpression>
#include <QtTest>

#include "foundation/dm_consultas.h"
#include "foundation/dm_simplificado.h"
#include "history/dm_historico.h"
#include "history/versoes.h"
#include "movement/carga_base.h"
#include "movement/dm_mov.h"
#include "records/dm_cadastros.h"
#include "reports/rl_protocolo_exportacao.h"
#include "foundation/dm_main.h"
#include "foundation/types/gestor.h"
#include "foundation/version_upgrade.h"
#include "frontend/application_end.h"
#include "frontend/dlg_exec_processos.h"
#include "frontend/frm_main.h"
#include "frontend/main_window_texts.h"
#include "frontend/user_messages_ui.h"
#include "platform/archive/zip_archive.h"
#include "platform/db/query.h"
#include "platform/sys/workstation.h"
#include "platform/ui/message_recorder.h"
#include "platform/ui/modal_answerer.h"
#include "support/test_paths.h"
#include "test_installation.h"

using frontend_teste::Instalacao;
using ui::testing::MessageRecorder;
using ui::testing::ModalAnswerer;

namespace {

// Matched word for word against the memo's first five lines, so the double space in "perfil  do"
// and the closing empty string both count. What a run adds, or the interruption notice, therefore
// begins at index 5.
const QStringList kAvisoInicial = {
    " ",
    "   Este procedimento poderá levar, dependendo do perfil  do computador e também do número de ",
    "   Estabelecimentos e Profissionais de sua base de dados, alguns minutos ou até mesmo algumas",
    "   horas. Portanto, aguarde sua finalização.",
    "",
};
// Stands at index 5 of the memo for the codes whose caption test expects the interruption notice.
// That notice adds four lines to the five opening ones.
const QString kObs = "   Obs.: Mesmo que o visualizador de processos do sistema operacional esteja sinalizando como";

// Each paragraph of the memo becomes one entry, empty ones too, so the sizes the tests compare (5,
// 7 or 9) count blank lines. The widget is found by its object name and used without a null check,
// so renaming Memo1 crashes these tests instead of failing them.
QStringList linhasMemo(QWidget& dlg)
{
    return dlg.findChild<QPlainTextEdit*>("Memo1")->toPlainText().split('\n');
}

// Reads one value in a transaction of its own, started at the call, so it sees what the job under
// test has committed by then. The trim drops the padding of fixed-width CHAR columns. Counts come
// back as text, hence comparisons such as QString("1").
QString valor(TdmMain& dm, const QString& sql)
{
    db::Transaction t(dm.ibDbMain());
    t.start();
    return db::Query::scalar(t, sql).toString().trimmed();
}

// Runs one statement and commits it, so that the dialogs and modules, which work in other
// transactions, see the change. A series of schema changes relies on this too: Firebird puts DDL
// into effect at commit, and the next call may already depend on it.
void executa(TdmMain& dm, const QString& sql)
{
    db::Transaction t(dm.ibDbMain());
    t.start();
    db::Query::exec(t, sql);
    t.commit();
}

// The modules the movement and history jobs work with, wired as the program
// wires them.
struct ModulosMovimento {
    // The modules refer to each other in a circle: `mov` is built with `historico`, and
    // `cadastros` is built with `mov`. The initialisers cover one direction, and ConectaModulos
    // closes the circle in the body, once all four exist.
    explicit ModulosMovimento(Instalacao& inst)
        : historico(inst.dm()), simplificado(inst.dm()), mov(inst.dm(), historico),
          cadastros(inst.dm(), inst.consultas(), historico, mov, simplificado)
    {
        inst.dm().SetaUsuarioAtual("MORV");
        mov.ConectaModulos(inst.consultas(), simplificado, cadastros);
    }
    // Members are constructed in the order declared here, whatever the initialiser list says.
    // `historico` has to stay before `mov`, and `cadastros` after the three modules it receives.
    TdmHistorico historico;
    TDmSimplificado simplificado;
    TdmMov mov;
    TDmCadastros cadastros;
};

// The competence open for the next close, every establishment validated.
void abreCompetenciaValidada(TdmMain& dm, const QString& competencia)
{
    // With the table emptied first, the given competence is the sole row and so the one the next
    // close works on. It is inserted without a dt_geracao; the history tests later tell a closed
    // competence from the open one by that column.
    executa(dm, "delete from kuvehist");
    executa(dm, "insert into kuvehist (competencia) values ('" + competencia + "')");
    executa(dm, "update lmorv004 set statusmov = '2', dt_validacao = current_timestamp");
}

// Returns the whole log of this installation, decoded as Latin-1. A log that does not exist gives
// an empty string, so comparing with QString() checks that nothing was logged in the test so far,
// not just in the last step.
QString logErros(const Instalacao& inst)
{
    QFile f(inst.pasta() + "gkuve_erro.log");
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

// An upgrade that knows version 3.0.30 and answers as told.
class AtualizacaoDeTeste : public AtualizacaoVersao {
public:
    // The object installs itself as the program's upgrade for as long as it lives, and its
    // destructor installs null. It has to be created before the dialog or window that runs the
    // upgrade, and two must not overlap, since the end of the first would uninstall the second.
    AtualizacaoDeTeste() { instalaAtualizacaoVersao(this); }
    ~AtualizacaoDeTeste() override { instalaAtualizacaoVersao(nullptr); }
    bool IdentificaVersao(const QString& v) override { return v == "3.0.30" || v == "3.0.40"; }
    // Touches no database: it records how it was called and sends one caption to the progress
    // sink. A change of the stored version seen after a run therefore comes from the
    // `antesDaConclusao` callback, not from here.
    bool AtualizaBase(ProgressSink* progresso, bool fazBackup, const std::function<bool()>& antesDaConclusao) override
    {
        comBackup = fazBackup;
        ++execucoes;
        if (progresso)
            progresso->setCaption("Migrando tabelas");
        // The order of the operands matters. With `resultado` false the callback is not called, so
        // the internal tables stay untouched. With `resultado` true the callback's own answer
        // decides, so a failure in it fails the whole upgrade. A missing callback counts as
        // success.
        return resultado && (!antesDaConclusao || antesDaConclusao());
    }
    QString CausaFalha() const override { return causa; }
    QString AvisoConclusao() const override { return aviso; }
    bool resultado = true;
    bool comBackup = false;
    QString causa, aviso;
    // Lets a test tell one run from two, which the final message and the stored version would not
    // show.
    int execucoes = 0;
};

// A main window on a fresh installation, its file dialogs answered with
// `escolhido`.
struct Ambiente {
    // If the installation fails, the constructor leaves `janela` null and returns. AMBIENTE checks
    // that pointer and reports the installation's error.
    Ambiente()
    {
        if (!inst.ok())
            return;
        janela = std::make_unique<TFrmMain>(inst.dm(), inst.consultas());
        janela->FormCreate();
        // The lambda reads `escolhido` when the window asks, not when it is installed, so a test
        // can choose the path after construction and change it between two jobs. Each request is
        // kept in `pedidos` for checks on the proposed name and title.
        janela->setSeletorArquivo([this](QWidget*, const PedidoArquivo& p) {
            pedidos << p;
            return escolhido;
        });
    }
    // Declared before `janela` so that it is destroyed after it: the window is built on this
    // installation's data modules.
    Instalacao inst;
    std::unique_ptr<TFrmMain> janela;
    QList<PedidoArquivo> pedidos;
    QString escolhido;
};

// A macro and not a function, because QVERIFY2 returns from the function it is written in, and
// here that must be the test itself. It declares the fixed names `janela` and `dm`, so a scope can
// use it once. The void casts quiet the unused warnings in tests that need just one of them.
#define AMBIENTE(nome)                                   \
    Ambiente nome;                                       \
    QVERIFY2(nome.janela, qPrintable(nome.inst.erro())); \
    TFrmMain& janela = *nome.janela;                     \
    TdmMain& dm = nome.inst.dm();                        \
    (void)janela;                                        \
    (void)dm

}  // namespace

// The tests reach the dialog by three routes: Prepara and Executa called directly; exec() with a
// ModalAnswerer pressing the button; and the main window, through a menu action, a method or
// FormActivate. Whichever way is taken, GetErro tells success from failure, as the modal result
// can be mrOk for both. Each test builds its own installation, but the termination request, the
// installed upgrade and the report generator belong to the process and have to be reset.
class TstExecProcessos : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and each data row. A restore or an upgrade
    // leaves the termination request set, and without the reset corruptArchiveLeavesTheDatabase
    // would find the one left by the restore test before it.
    void init() { aplicacao::LimpaTerminacao(); }

    void captionAndNoticeByCode_data();
    void captionAndNoticeByCode();
    void cancelRunsNothing();
    void unknownCodeRunsNothing();
    void processesOfOtherEditionsAreNotAvailable();
    void backupThenRestoreThroughTheMenu();
    void corruptArchiveLeavesTheDatabase();
    void failedBackupIsToldAndLogged();
    void upgradeThenInternalTables();
    void enterOnTheUpgradesOkRunsItOnce();
    void failedUpgradeKeepsTheSettingsAside();
    void failedInternalTablesFailTheUpgrade();
    void upgradeMessagesSayWhatWasRemovedOrRefused();
    void movementJobsRunWithTheMovementModule();
    void historyJobsRunWithTheMovementModule();
    void closesWithoutReferenceNeverOverlapVersions();
    void qorFilesAskFirstAndTellWhyNothingWasWritten();
    void loadsAndImportsTellWhatTheyDid();
};

// `p1` changes its meaning with the code: for backup and restore it is the archive's path and
// stays out of the caption, while for an import or an unknown code it is the caption. `aviso`
// tells whether the interruption notice follows the opening lines.
void TstExecProcessos::captionAndNoticeByCode_data()
{
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QString>("p1");
    QTest::addColumn<QString>("legenda");
    QTest::addColumn<bool>("aviso");
    QTest::newRow("backup") << 6000200 << "/x/a.zip" << "Geração de cópia de segurança" << false;
    QTest::newRow("restore") << 6000300 << "/x/a.zip" << "Restauração de cópia de segurança" << true;
    QTest::newRow("upgrade") << 5000800 << "" << "Atualização de versão" << true;
    QTest::newRow("export") << 3001000 << "" << "Exportação de base" << true;
    QTest::newRow("txt") << 6000410 << ""
                         << "Geração de TXT - QOR/VUR/ZIBE/ZIB (PRÉVIA) - SOMENTE para Competência : 07/2014"
                         << false;
    // This row and the next show the two sources of an import's caption: the text given in `p1`,
    // or the code's own name when `p1` is empty.
    QTest::newRow("import") << 5002400 << "Importação de CEP" << "Importação de CEP" << true;
    QTest::newRow("import unnamed") << 5002600 << "" << "Importação dos municípios" << true;
    QTest::newRow("no branch") << 1001000 << "Meu título" << "Meu título" << false;
}

// Prepares the dialog without running it, then checks the caption and the memo's lines. Rows with
// the notice are also shown on screen, because the fit of the text can be measured only after the
// layout has been done.
void TstExecProcessos::captionAndNoticeByCode()
{
    QFETCH(int, codigo);
    QFETCH(QString, p1);
    QFETCH(QString, legenda);
    QFETCH(bool, aviso);
    Instalacao inst;
    QVERIFY2(inst.ok(), qPrintable(inst.erro()));
    TfrmDlgExecProcessos dlg(inst.dm());
    dlg.Prepara(codigo, p1);
    QCOMPARE(dlg.windowTitle(), legenda);
    const QStringList linhas = linhasMemo(dlg);
    QCOMPARE(linhas.mid(0, 5), kAvisoInicial);
    // Five opening lines, plus four when the notice applies: 5 + 4 = 9. The notice fills indexes 5
    // to 8, with the observation at 5 and the warning of total loss at 7.
    QCOMPARE(linhas.size(), aviso ? 9 : 5);
    if (aviso) {
        QCOMPARE(linhas.at(5), kObs);
        QVERIFY(linhas.at(7).contains("A INTERRUPÇÃO deste processo poderá levar à PERDA TOTAL"));
        // Shown, every line is read whole: none is cut or wrapped, none
        // is scrolled out of sight.
        dlg.show();
        // Until the window is exposed, the viewport's width and the scroll bar's range are not
        // those of the final layout, and the measures below would mean nothing.
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        auto* memo = dlg.findChild<QPlainTextEdit*>("Memo1");
        const QFontMetrics fm(memo->font());
        // The document keeps its margin on both sides inside the viewport, so twice the margin is
        // taken off to get the width a line of text can really use.
        const int util = memo->viewport()->width() - 2 * int(memo->document()->documentMargin());
        for (const QString& l : linhas)
            QVERIFY2(fm.horizontalAdvance(l) <= util, qPrintable(l));
        QCOMPARE(memo->verticalScrollBar()->maximum(), 0);
        // ...and the memo itself is not cut by the dialog.
        QCOMPARE(memo->visibleRegion().boundingRect(), memo->rect());
        dlg.hide();
    }
    QVERIFY(dlg.findChild<QGroupBox*>("gbStatus"));
    // isVisibleTo asks whether the widget would show if the dialog did. The dialog is hidden here,
    // so plain isVisible would be false for each of them and the check would pass even with a
    // gauge left on.
    for (const char* g : {"Gauge1", "Gauge2", "Animate1"})
        QVERIFY(!dlg.findChild<QWidget*>(g)->isVisibleTo(&dlg));
}

// The answer is queued before exec(), which blocks until the dialog closes. That no job began is
// read from two traces: the memo has no "Início: " line, and no archive stands at the prepared
// path.
void TstExecProcessos::cancelRunsNothing()
{
    Instalacao inst;
    QVERIFY2(inst.ok(), qPrintable(inst.erro()));
    TfrmDlgExecProcessos dlg(inst.dm());
    dlg.Prepara(6000200, inst.pasta() + "nunca.zip");
    ModalAnswerer respostas;
    respostas.click("suiBtnCancelar");
    QCOMPARE(dlg.exec(), int(ui::mrCancel));
    QVERIFY(!linhasMemo(dlg).join('\n').contains("Início: "));
    QVERIFY(!QFileInfo::exists(inst.pasta() + "nunca.zip"));
}

// A code with no job of its own still goes through the frame of a run: the start and end lines are
// written, the dialog closes with mrOk, and the outcome is a success without a message.
void TstExecProcessos::unknownCodeRunsNothing()
{
    Instalacao inst;
    QVERIFY2(inst.ok(), qPrintable(inst.erro()));
    TfrmDlgExecProcessos dlg(inst.dm());
    dlg.Prepara(1001000, "Outro");
    MessageRecorder mensagens;
    ModalAnswerer respostas;
    respostas.click("suiBtnGravar");
    QCOMPARE(dlg.exec(), int(ui::mrOk));
    const QStringList linhas = linhasMemo(dlg);
    // The five opening lines and the two the run adds: "Início" at index 5 and "Fim" at index 6.
    QCOMPARE(linhas.size(), 7);
    QVERIFY(QRegularExpression("^Início: \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$").match(linhas.at(5)).hasMatch());
    QVERIFY(QRegularExpression("^Fim   : \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$").match(linhas.at(6)).hasMatch());
    // Starts with a text so that the comparison below proves GetErro clears the argument on
    // success; an empty string would pass even if it were left alone.
    QString erro = "x";
    QVERIFY(dlg.GetErro(erro));
    QCOMPARE(erro, QString());
    QVERIFY(mensagens.texts().isEmpty());
    QVERIFY(!dlg.findChild<QWidget*>("Animate1")->isVisibleTo(&dlg));
}

// First asks the static functions which codes are available, then runs some of the movement codes
// in a dialog built without the movement module. Availability by code and the module at hand are
// separate conditions: 3001000 passes the first and is refused by the second.
void TstExecProcessos::processesOfOtherEditionsAreNotAvailable()
{
    Instalacao inst;
    QVERIFY2(inst.ok(), qPrintable(inst.erro()));
    // Every job of the full edition has its own here now.
    for (int codigo : {6000200, 6000300, 5000800, 3001000, 5000200, 5000300, 5000900, 7000100, 5002200, 6000400,
                       6000410, 6000500})
        QVERIFY(TfrmDlgExecProcessos::ProcessoDisponivel(codigo));
    // The reference-file imports run with the movement module, each with
    // an error text of its own.
    for (int codigo = 5002000; codigo <= 5003300; codigo += 100) {
        // Already checked in the list above. The step of 100 from 5002000 to 5003300 gives 14
        // codes, so 13 are left for this loop.
        if (codigo == 5002200)
            continue;
        QVERIFY2(TfrmDlgExecProcessos::ProcessoDisponivel(codigo), qPrintable(QString::number(codigo)));
        QVERIFY(TfrmDlgExecProcessos::TextoErro(codigo).startsWith("Erro ao "));
    }
    for (int codigo : {5001000, 5001100})
        QVERIFY(TfrmDlgExecProcessos::ProcessoDisponivel(codigo));
    // Lies between two import codes (5002000 and 5002100) but is none itself, so a plain range
    // check would wrongly accept it.
    QVERIFY(!TfrmDlgExecProcessos::ProcessoConhecido(5002050));

    // The movement jobs without the movement module, and the others.
    for (int codigo : {3001000, 5000300, 5002400, 6000400, 7000100}) {
        // The second constructor argument, the movement module, is left out, and that is what
        // makes these jobs unavailable here.
        TfrmDlgExecProcessos dlg(inst.dm());
        dlg.Prepara(codigo, "Processo");
        MessageRecorder mensagens;
        dlg.Executa();
        QCOMPARE(mensagens.texts(), QStringList{textos::kFuncaoNaoDisponivel});
        QString erro;
        QVERIFY(!dlg.GetErro(erro));
        QCOMPARE(erro, textos::kFuncaoNaoDisponivel);
        // The refused job still closes with mrOk, so a caller has to ask GetErro and not rely on
        // the modal result.
        QCOMPARE(dlg.modalResult(), int(ui::mrOk));
    }
    // An unavailable function is told to the user but is not an error of the program: none of the
    // refusals above reached the log.
    QCOMPARE(logErros(inst), QString());
}

// One installation goes through two backups and a restore, in that order. The second backup must
// not disturb the first archive, because the restore at the end reads that first archive and has
// to bring back the name noted at the start.
void TstExecProcessos::backupThenRestoreThroughTheMenu()
{
    AMBIENTE(j);
    // Noted before any backup and read again, with the same ordering, after the restore, so both
    // queries look at the same establishment.
    const QString rSocial = valor(dm, "select first 1 r_social from lmorv004 order by unidade_id");
    QVERIFY(!rSocial.isEmpty());
    // Gives the manager a known state, which the proposed file name is expected to carry right
    // after "GKUVE_SIMP_".
    executa(dm, "update morvgest set sigla_est = 'SP'");
    TGestor gestor;
    QVERIFY(j.inst.consultas().LeGestor(gestor));
    QCOMPARE(gestor.sigla_est, QString("SP"));

    // Backup: the question, the proposed name, the dialog's "Ok", the outcome.
    const QString pasta = j.inst.pasta() + "copias/";
    QVERIFY(QDir().mkpath(pasta));
    j.escolhido = pasta + "copia.zip";
    // Set beforehand so that the backup's clearing of the flag can be seen.
    // failedBackupIsToldAndLogged shows the counterpart: after a failure it stays set.
    dm.SetaDadosAlterados(true);
    {
        MessageRecorder mensagens;
        ModalAnswerer respostas;
        respostas.click("suiBtnGravar");
        janela.acao("GerarBackup1")->trigger();
        QCOMPARE(respostas.seen(), QStringList{"frmDlgExecProcessos"});
        QCOMPARE(mensagens.texts(), (QStringList{textos::kPerguntaBackup, textos::kBackupOk}));
    }
    QCOMPARE(j.pedidos.size(), 1);
    const QString proposto = j.pedidos.first().nomeProposto;
    // The pattern fixes the shape: two letters, eight hexadecimal digits, twelve decimal digits
    // and the closing 3040. The check after it ties the first two parts to their sources, the
    // manager's state and the workstation's id.
    QVERIFY2(QRegularExpression("^GKUVE_SIMP_[A-Z]{2}[0-9A-F]{8}[0-9]{12}3040\\.zip$").match(proposto).hasMatch(),
             qPrintable(proposto));
    QVERIFY(proposto.startsWith("GKUVE_SIMP_" + gestor.sigla_est + sys::workstationId()));
    QVERIFY(j.pedidos.first().salvar);
    QCOMPARE(archive::listZip(j.escolhido).files, (QStringList{"KUVE.GBK", "KUVEH.GBK"}));
    // The backup is the owner's alone, like the settings file.
    QCOMPARE(QFile::permissions(j.escolhido) & ~(QFile::ReadUser | QFile::WriteUser),
             QFile::ReadOwner | QFile::WriteOwner);
    QVERIFY(!dm.DadosAlterados());

    // The same name again (the proposed name is to the minute): the first
    // archive stays as it was, the second gets the next free name.
    {
        QFile primeiro(j.escolhido);
        QVERIFY(primeiro.open(QIODevice::ReadOnly));
        // Read before the second backup, to be compared byte by byte afterwards. The file list
        // alone would not show a rewritten archive, as both archives hold the same two names.
        const QByteArray bytes = primeiro.readAll();
        MessageRecorder mensagens;
        ModalAnswerer respostas;
        respostas.click("suiBtnGravar");
        janela.acao("GerarBackup1")->trigger();
        // The message is built from the name asked for and the name used, so the user learns that
        // the copy is in copia_2.zip and not in the chosen copia.zip.
        QCOMPARE(mensagens.texts(),
                 (QStringList{textos::kPerguntaBackup, textos::BackupOk(j.escolhido, pasta + "copia_2.zip")}));
        QVERIFY(mensagens.texts().last().contains("\"copia_2.zip\""));
        QFile mantido(j.escolhido);
        QVERIFY(mantido.open(QIODevice::ReadOnly));
        QCOMPARE(mantido.readAll(), bytes);
        QCOMPARE(archive::listZip(pasta + "copia_2.zip").files, (QStringList{"KUVE.GBK", "KUVEH.GBK"}));
    }

    // A change after the backup goes with the restore.
    executa(dm, "update lmorv004 set r_social = 'ALTERADA DEPOIS'");
    {
        MessageRecorder mensagens;
        ModalAnswerer respostas;
        respostas.click("suiBtnGravar");
        // `escolhido` still names copia.zip, made before the change to r_social, so the restore
        // takes the older state and 'ALTERADA DEPOIS' has to disappear.
        QVERIFY(janela.RestauraCopiaSeguranca());
        QCOMPARE(mensagens.texts(), (QStringList{textos::kPerguntaRestauracao, textos::kRestauracaoOk}));
    }
    QCOMPARE(j.pedidos.last().titulo, QString("Restauração de cópia de segurança"));
    // A successful restore asks the program to end. A failed one does not, as
    // corruptArchiveLeavesTheDatabase checks.
    QVERIFY(aplicacao::TerminacaoSolicitada());
    // Reading through the same data module also shows that it is attached again, now to the
    // restored database.
    QCOMPARE(valor(dm, "select first 1 r_social from lmorv004 order by unidade_id"), rSocial);
    QCOMPARE(logErros(j.inst), QString());
}

// The restore must find out that the archive is unreadable before it gives up the current
// database. The edited name marks that database: had it been replaced, some row would differ from
// 'DIGITADO AGORA'.
void TstExecProcessos::corruptArchiveLeavesTheDatabase()
{
    AMBIENTE(j);
    executa(dm, "update lmorv004 set r_social = 'DIGITADO AGORA'");
    j.escolhido = j.inst.pasta() + "corrompido.zip";
    {
        QFile f(j.escolhido);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The text begins with the signature of a ZIP entry, so a look at the first four bytes is
        // not enough to refuse it; the archive's structure has to be read.
        f.write("PK\x03\x04 isto não é um arquivo zip");
    }
    MessageRecorder mensagens;
    ModalAnswerer respostas;
    respostas.click("suiBtnGravar");
    janela.acao("RestaurarBackup1")->trigger();
    QCOMPARE(mensagens.texts(),
             (QStringList{textos::kPerguntaRestauracao,
                          "ATENÇÃO : \rErro ao descompactar arquivo de backup:\ro arquivo \"" + j.escolhido +
                              "\" não pode ser lido como arquivo compactado (.zip): não é uma cópia de segurança "
                              "deste programa ou está danificado."}));
    QCOMPARE(mensagens.messages().last().kind, int(ui::kindAtencao));
    QVERIFY(!aplicacao::TerminacaoSolicitada());
    QVERIFY(dm.ibDbMain().attached());
    QCOMPARE(valor(dm, "select count(*) from lmorv004 where r_social <> 'DIGITADO AGORA'"), QString("0"));
    QVERIFY(logErros(j.inst).contains("uDlgExecProcessos - Executa - 6000300 - Erro ao descompactar"));
}

// Fails the backup at two different points, first at the service's work file and then at the
// archive's folder. Both times the cause has to be in the message and the program has to stay
// usable.
void TstExecProcessos::failedBackupIsToldAndLogged()
{
    AMBIENTE(j);
    // The backup service cannot write its work file there.
    const QString bloqueio = dm.PastaTemporaria() + "KUVE.GBK";
    // A folder that already has the work file's name stops the file from being created whatever
    // rights the test runs with; taking away write permission would not stop a privileged user.
    QVERIFY(QDir().mkdir(bloqueio));
    j.escolhido = j.inst.pasta() + "falha.zip";
    dm.SetaDadosAlterados(true);
    MensagensUsuarioUi mensagensDados;
    // The data module's own messages are now shown too, so the recorder would catch a second text
    // about the same failure. The list compared below leaves room for the question and one error.
    installUserMessages(&mensagensDados);
    MessageRecorder mensagens;
    ModalAnswerer respostas;
    respostas.click("suiBtnGravar");
    // True although the backup failed: the return value does not tell the outcome, which is in the
    // message, the log and the flag of changed data.
    QVERIFY(janela.GeraCopiaSeguranca());
    // The installed pointer refers to a local object, so it is withdrawn before the checks, each
    // of which may leave the function on failure.
    installUserMessages(nullptr);
    QDir().rmdir(bloqueio);
    // One message, the dialog's, with the cause.
    QCOMPARE(mensagens.texts(),
             (QStringList{textos::kPerguntaBackup,
                          QString("Erro ao gerar cópia de segurança:\rnão foi possível gravar na pasta \"%1\".")
                              .arg(dm.PastaTemporaria())}));
    QCOMPARE(mensagens.messages().at(1).kind, int(ui::kindPare));
    QVERIFY(!QFileInfo::exists(j.escolhido));
    QVERIFY(dm.DadosAlterados());
    QVERIFY(dm.ibDbMain().attached());
    QVERIFY(logErros(j.inst).contains("uDlgExecProcessos - Executa - 6000200 - Erro ao gerar"));
    QVERIFY(logErros(j.inst).contains("udmMain - Backup - 002 - "));

    // The archive's folder cannot be made (a file has its name).
    QFile arquivo(j.inst.pasta() + "ocupado");
    QVERIFY(arquivo.open(QIODevice::WriteOnly));
    arquivo.close();
    j.escolhido = j.inst.pasta() + "ocupado/x.zip";
    // A new recorder and answerer are created for the second attempt while the first ones still
    // exist. The count of two below therefore covers this attempt alone: the question and the
    // error.
    MessageRecorder mensagens2;
    ModalAnswerer respostas2;
    respostas2.click("suiBtnGravar");
    QVERIFY(janela.GeraCopiaSeguranca());
    QCOMPARE(mensagens2.texts().size(), 2);
    QVERIFY2(mensagens2.texts().at(1).startsWith("Erro ao gerar cópia de segurança:\rnão foi possível criar a pasta"),
             qPrintable(mensagens2.texts().at(1)));
}

// Takes the same upgrade by two ways, the dialog alone and the window's activation, setting the
// stored version back to 3.0.30 in between. The test upgrade writes nothing to the base, so a
// version of 3.0.40 afterwards shows that the internal tables step ran inside it.
void TstExecProcessos::upgradeThenInternalTables()
{
    AMBIENTE(j);
    executa(dm, "update cmorv000 set versao = '3.0.30'");
    AtualizacaoDeTeste atualizacao;

    // The dialog on its own: the upgrade's steps on the second line.
    {
        TfrmDlgExecProcessos dlg(dm);
        dlg.Prepara(5000800);
        dlg.Executa();
        QString erro;
        QVERIFY2(dlg.GetErro(erro), qPrintable(erro));
        // The code 5000800 asks the upgrade for a backup without any option being set in Prepara.
        QVERIFY(atualizacao.comBackup);
        // The two labels have different sources: the second holds the caption the upgrade sent
        // through its progress sink, the first the heading of the internal tables step, which ran
        // last.
        QCOMPARE(dlg.findChild<QLabel*>("lblInfo2")->text(), QString("Migrando tabelas"));
        QCOMPARE(dlg.findChild<QLabel*>("lblInfo1")->text(),
                 QString("Atualizando estabelecimentos para consistência"));
    }
    QString versao;
    QVERIFY(j.inst.consultas().LeVersaoBase(versao));
    QCOMPARE(versao, QString("3.0.40"));

    // Through the window's activation.
    executa(dm, "update cmorv000 set versao = '3.0.30'");
    MessageRecorder mensagens;
    ModalAnswerer respostas;
    respostas.click("suiBtnGravar");
    // Activation compares the stored version with the program's and opens the process dialog by
    // itself; the test calls no menu action. Success ends with a request to terminate, as the
    // message asks for a restart.
    janela.FormActivate();
    QCOMPARE(respostas.seen(), QStringList{"frmDlgExecProcessos"});
    QCOMPARE(mensagens.texts(), QStringList{textos::kAtualizacaoOk});
    QVERIFY(aplicacao::TerminacaoSolicitada());
    QVERIFY(j.inst.consultas().LeVersaoBase(versao));
    QCOMPARE(versao, QString("3.0.40"));
}

// The start's upgrade question: Enter on its focused "Ok" runs the upgrade,
// once.
void TstExecProcessos::enterOnTheUpgradesOkRunsItOnce()
{
    // Clicks and runs are counted apart. Enter could reach the button twice, by the key event and
    // by the dialog's default button, or one click could start the job twice; each counter catches
    // one of these.
    AMBIENTE(j);
    executa(dm, "update cmorv000 set versao = '3.0.30'");
    AtualizacaoDeTeste atualizacao;
    MessageRecorder mensagens;
    int cliques = 0;
    bool focado = false;
    ModalAnswerer respostas;
    respostas.then([&](QWidget* dlg) {
        auto* ok = dlg->findChild<QPushButton*>("suiBtnGravar");
        QCOMPARE(ok->text(), QString("Ok"));
        connect(ok, &QPushButton::clicked, this, [&cliques] { ++cliques; });
        ok->setFocus();
        // Only noted here and verified after FormActivate, because a failing QVERIFY inside the
        // lambda would leave the lambda and not the test.
        focado = ok->hasFocus();
        QTest::keyClick(ok, Qt::Key_Return);
        if (cliques == 0)
            static_cast<ui::TfrmDlgPadrao*>(dlg)->reject();  // Enter pressed nothing: the checks below tell
    });
    janela.FormActivate();
    QCOMPARE(respostas.seen(), QStringList{"frmDlgExecProcessos"});
    QVERIFY(focado);
    QCOMPARE(cliques, 1);
    QCOMPARE(atualizacao.execucoes, 1);
    QCOMPARE(mensagens.texts(), QStringList{textos::kAtualizacaoOk});
}

// When the upgrade itself fails, the settings are copied from GKUVE.INI to kuve.ini, the stored
// version stays as it was and the program is asked to end.
void TstExecProcessos::failedUpgradeKeepsTheSettingsAside()
{
    AMBIENTE(j);
    executa(dm, "update cmorv000 set versao = '3.0.30'");
    const QString ini = j.inst.pasta() + "GKUVE.INI";
    // Narrow rights on the original make the later comparison of permissions meaningful: a copy
    // created with default rights would usually be readable by others.
    QVERIFY(QFile::setPermissions(ini, QFile::ReadOwner | QFile::WriteOwner));
    {
        // A kuve.ini from an earlier time is already in the way. It has to be replaced whole; a
        // copy that refuses existing targets would leave "[Antigo]" there and fail the comparison
        // of contents.
        QFile antigo(j.inst.pasta() + "kuve.ini");
        QVERIFY(antigo.open(QIODevice::WriteOnly));
        antigo.write("[Antigo]\r\n");
    }
    AtualizacaoDeTeste atualizacao;
    atualizacao.resultado = false;

    MessageRecorder mensagens;
    ModalAnswerer respostas;
    respostas.click("suiBtnGravar");
    janela.FormActivate();
    QCOMPARE(mensagens.texts(), QStringList{"ATENÇÃO : \rErro ao alterar estrutura do banco de dados"});
    QVERIFY(aplicacao::TerminacaoSolicitada());
    // The internal tables were left alone.
    QString versao;
    QVERIFY(j.inst.consultas().LeVersaoBase(versao));
    QCOMPARE(versao, QString("3.0.30"));

    QFile original(ini), copia(j.inst.pasta() + "kuve.ini");
    QVERIFY(original.open(QIODevice::ReadOnly) && copia.open(QIODevice::ReadOnly));
    QCOMPARE(copia.readAll(), original.readAll());
    QCOMPARE(copia.permissions().toInt(), original.permissions().toInt());
    QVERIFY(logErros(j.inst).contains("uDlgExecProcessos - Executa - 5000800 - Erro ao alterar estrutura"));
}

// The internal tables run inside the upgrade, before it concludes: their
// failure fails it (the upgrade puts the old databases back) and says so in
// its own words; the settings are not set aside.
void TstExecProcessos::failedInternalTablesFailTheUpgrade()
{
    AMBIENTE(j);
    executa(dm, "update cmorv000 set versao = '3.0.30'");
    // The constraint goes first, since Firebird does not drop a table that a foreign key still
    // refers to. With the table gone, the internal tables step has something to fail on, while
    // `resultado` stays true and the upgrade proper succeeds.
    executa(dm, "alter table bloqueiofuncoes drop constraint fkbloqueiofuncoes_1");
    executa(dm, "drop table semaforofuncoes");
    AtualizacaoDeTeste atualizacao;

    MessageRecorder mensagens;
    ModalAnswerer respostas;
    respostas.click("suiBtnGravar");
    janela.FormActivate();
    QCOMPARE(mensagens.texts(), QStringList{"ATENÇÃO : \rErro ao atualizar tabelas de domínio"});
    QVERIFY(aplicacao::TerminacaoSolicitada());
    // Compare with failedUpgradeKeepsTheSettingsAside, where the structure's failure does create
    // this file.
    QVERIFY(!QFileInfo::exists(j.inst.pasta() + "kuve.ini"));
    QVERIFY(logErros(j.inst).contains("uDlgExecProcessos - Executa - 5000800 - Erro ao atualizar tabelas de dom"));
}

// What the upgrade removed, or the key that refused the register's rows,
// goes into the start's message, between its own sentences.
void TstExecProcessos::upgradeMessagesSayWhatWasRemovedOrRefused()
{
    // Both texts are set in both rounds, so the comparison also proves the choice between them:
    // the notice goes with a success, the cause with a failure, and neither appears in the other's
    // message.
    for (const bool sucesso : {true, false}) {
        // init() runs once per test function, not per round, so the request left by the first
        // round is cleared here.
        aplicacao::LimpaTerminacao();
        AMBIENTE(j);
        AtualizacaoDeTeste atualizacao;
        atualizacao.aviso =
            "Na atualização, 2 registros sem correspondência foram excluídos (listados em gkuve_erro.log).";
        atualizacao.causa = "Não foi possível criar a chave FKLMORV037_1 da tabela LMORV037: há registros sem "
                            "correspondência (detalhes em gkuve_erro.log).";
        executa(dm, "update cmorv000 set versao = '3.0.30'");
        atualizacao.resultado = sucesso;
        MessageRecorder mensagens;
        ModalAnswerer respostas;
        respostas.click("suiBtnGravar");
        janela.FormActivate();
        QCOMPARE(mensagens.texts(),
                 QStringList{sucesso ? "Atualização de versão processada com sucesso.\r"
                                       "Na atualização, 2 registros sem correspondência foram excluídos (listados em "
                                       "gkuve_erro.log).\rReinicie o sistema para que as alterações tenham efeito."
                                     : "ATENÇÃO : \rErro ao alterar estrutura do banco de dados\rNão foi possível criar "
                                       "a chave FKLMORV037_1 da tabela LMORV037: há registros sem correspondência "
                                       "(detalhes em gkuve_erro.log)."});
    }
}

// Runs jobs with the movement module at hand, on one installation: an export, two refused
// deletions, imports that succeed and fail, and a base load that cannot start. Later parts build
// on the rows and triggers left by earlier ones, so their order matters.
void TstExecProcessos::movementJobsRunWithTheMovementModule()
{
    Instalacao inst;
    QVERIFY2(inst.ok(), qPrintable(inst.erro()));
    TdmMain& dm = inst.dm();
    dm.SetaSimplificado(true);
    dm.SetaUsuarioAtual("MORV");
    dm.SetaNomeSistema("GKUVE SIMPLIFICADO");
    ModulosMovimento modulos(inst);
    TdmMov& mov = modulos.mov;
    reports::GeradorProtocoloRelatorio gerador;
    protocolo::instalaGerador(&gerador);
    // Withdraws the generator on any way out, also when a failing check returns early. It is
    // declared after `gerador` and so destroyed before it, which leaves no installed pointer to a
    // dead object.
    struct Desinstala {
        ~Desinstala() { protocolo::instalaGerador(nullptr); }
    } desinstala;

    // The establishment form's export of its establishment.
    const QString id = valor(dm, "select first 1 unidade_id from lmorv004");
    // The establishment and its links get status '2', the one abreCompetenciaValidada uses for
    // validated rows; qorFilesAskFirstAndTellWhyNothingWasWritten sets '1' to get the opposite.
    executa(dm, "update lmorv004 set statusmov = '2'");
    executa(dm, "update lmorv021 set statusmov = '2'");
    QVERIFY(inst.consultas().CarregaEstabelecimento(id, 1, modulos.simplificado.Estabelecimento()));
    const QString pasta = inst.pasta() + "arquivos_de_exportacao";
    QVERIFY(QDir().mkpath(pasta));
    const TInfoExport info = TdmMov::InfoExportacaoEstabelecimento(id, pasta);
    {
        TfrmDlgExecProcessos dlg(dm, &mov);
        dlg.Prepara(3001000);
        // The export takes its parameters from this structure and not from Prepara, so it has to
        // be set before the run.
        dlg.SetInfoExport(info);
        ModalAnswerer respostas;
        respostas.click("suiBtnGravar");
        QCOMPARE(dlg.exec(), int(ui::mrOk));
        QString erro;
        QVERIFY2(dlg.GetErro(erro), qPrintable(erro));
        TInfoExport volta;
        // The same structure brings the result back: the counters, and in texto_11 the base name
        // of the files written. For a texto_11 of "X" the folder holds exp_X.qrp and X.bck and no
        // other file.
        dlg.GetInfoExport(volta);
        QCOMPARE(volta.valor_2, 0);
        QCOMPARE(volta.valor_1, 1);
        QCOMPARE(QDir(pasta).entryList(QDir::Files),
                 (QStringList{"exp_" + volta.texto_11 + ".qrp", volta.texto_11 + ".bck"}));
        QCOMPARE(dlg.findChild<QLabel*>("lblInfo1")->text(), QString("Gerando arquivo de exportação :"));
        QCOMPARE(dlg.findChild<QLabel*>("lblInfo2")->text(),
                 QString("Atualizando status de exportação - lmorv037."));
        QVERIFY(!dlg.findChild<QWidget*>("Gauge1")->isVisibleTo(&dlg));
        const QString saida = testsupport::binaryDir() + "/tests/frontend/output";
        QDir().mkpath(saida);
        // The picture is for looking at; no check depends on it or on its being saved.
        dlg.grab().save(saida + "/exportacao_processo.png");
    }
    QCOMPARE(logErros(inst), QString());

    // The two deletions keep their error texts when the database refuses.
    executa(dm, "update lmorv004 set kuve = '1234567'");
    // Committed on its own before the triggers that name it. Each trigger then refuses the
    // deletion of a row from inside the database, as a real constraint would, after the job has
    // already begun.
    executa(dm, "create exception e_teste 'falha de teste'");
    executa(dm, "create trigger t_teste_4 for lmorv004 before delete as begin exception e_teste; end");
    executa(dm, "create trigger t_teste_18 for lmorv018 before delete as begin exception e_teste; end");
    // Gives the second deletion a professional without a link to work on. With no row to delete,
    // the trigger would not fire and the job would succeed.
    executa(dm, "insert into lmorv018 (prof_id, cpf_prof, nome_prof) values ('0000000000000002', '00000000272',"
                " 'Sem Vínculo')");
    const struct {
        int codigo;
        QString p1;
        QString erro;
    } casos[] = {{5000200, "355030", "Erro ao excluir Município"},
                 {5000300, "", "Erro ao excluir profissionais sem vínculo"}};
    for (const auto& c : casos) {
        TfrmDlgExecProcessos dlg(dm, &mov);
        dlg.Prepara(c.codigo, c.p1);
        dlg.Executa();
        QString erro;
        QVERIFY(!dlg.GetErro(erro));
        QCOMPARE(erro, c.erro);
    }
    // The refused deletions left their rows in place: the establishment and the professional are
    // both still there.
    QCOMPARE(valor(dm, "select count(*) from lmorv004"), QString("1"));
    QCOMPARE(valor(dm, "select count(*) from lmorv018 where prof_id = '0000000000000002'"), QString("1"));
    QVERIFY(logErros(inst).contains("uDlgExecProcessos - Executa - 5000200 - Erro ao excluir Município"));

    // An import reads its file from the temporary folder; one that fails
    // does not read as a success: its error text carries the cause.
    {
        QFile f(dm.PastaTemporaria() + "coopercbo.TXT");
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The first line is a heading and is skipped. The second is cut by position: 355030, then
        // 2077485, then 225125, then the name. The query below joins the second and third parts,
        // giving 2077485225125.
        f.write("CABECALHO\r\n3550302077485225125COOPERATIVA\r\n");
    }
    {
        TfrmDlgExecProcessos dlg(dm, &mov);
        dlg.Prepara(5003100, "Importação de cooperativas");
        MessageRecorder mensagens;
        dlg.Executa();
        QString erro;
        QVERIFY2(dlg.GetErro(erro), qPrintable(erro));
        QVERIFY(mensagens.texts().isEmpty());
        QCOMPARE(valor(dm, "select kuve || cod_cbo from lmorv062"), QString("2077485225125"));
        QVERIFY(dlg.findChild<QLabel*>("lblInfo1")->text().startsWith("Carregando arquivo : Cooperativas Brasil"));
        const QString saida = testsupport::binaryDir() + "/tests/frontend/output";
        QDir().mkpath(saida);
        dlg.grab().save(saida + "/importacao_processo.png");
    }
    {
        TfrmDlgExecProcessos dlg(dm, &mov);
        dlg.Prepara(5003300, "Importação");
        MessageRecorder mensagens;
        dlg.Executa();
        QString erro;
        QVERIFY(!dlg.GetErro(erro));
        // Nothing has yet written this job's input, so the run ends at the search for the file.
        // The text has the job's own sentence first and the cause after the carriage return.
        QVERIFY2(erro.startsWith("Erro ao importar a gerência/administração de contratos:\rArquivo não encontrado"),
                 qPrintable(erro));
        QVERIFY(erro.endsWith("GERENTEADMINCONTRATOS.TXT"));
        // No caller tells it: the dialog does, once, when the run is over.
        QCOMPARE(mensagens.texts(), QStringList{erro});
        QCOMPARE(mensagens.messages().first().kind, int(ui::kindPare));
    }
    // A value its column cannot take: the error text names the file, the
    // line and the field.
    {
        QFile f(dm.PastaTemporaria() + "GerenteAdminContratos.txt");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("CNPJ\r\n11222333000181" + QByteArray(190, ' ') + "3550308\r\n");
    }
    {
        TfrmDlgExecProcessos dlg(dm, &mov);
        dlg.Prepara(5003300, "Importação");
        MessageRecorder mensagens;
        dlg.Executa();
        QString erro;
        QVERIFY(!dlg.GetErro(erro));
        QCOMPARE(mensagens.texts(), QStringList{erro});
        QCOMPARE(erro, QString("Erro ao importar a gerência/administração de contratos:\rArquivo GerenteAdminContratos.txt, "
                               "linha 2, campo CO_MUNICIPIO: texto de 7 caracteres, o campo aceita 6 (\"3550308\")"));
    }
    // Takes both inputs away so that the jobs that follow do not start with leftovers in the
    // temporary folder.
    QFile::remove(dm.PastaTemporaria() + "GerenteAdminContratos.txt");
    QFile::remove(dm.PastaTemporaria() + "coopercbo.TXT");

    // A base load that cannot make the new databases (no template here)
    // keeps the databases it found and says why.
    {
        const QString antes = valor(dm, "select count(*) from lmorv004");
        TfrmDlgExecProcessos dlg(dm, &mov);
        dlg.Prepara(5001100);
        MessageRecorder mensagens;
        dlg.Executa();
        QString erro;
        QVERIFY(!dlg.GetErro(erro));
        QCOMPARE(erro, QString("Erro ao carregar base Municipal:\rErro ao criar a base nova a partir do modelo"));
        QCOMPARE(mensagens.texts(), QStringList{erro});
        QCOMPARE(valor(dm, "select count(*) from lmorv004"), antes);
    }
}

namespace {

// A base load line of a table: the named fields at their places.
QString linhaCarga(const QString& tabela, const QList<std::pair<QString, QString>>& valores)
{
    // Looks up the table's layout, makes one empty field per column and fills in the named ones,
    // joined by tabs: with columns A, B, C and just B given as x, the line is an empty field, x,
    // and an empty field. Each name has to exist in the layout, as indexOf would otherwise give -1
    // and index out of the list. An unknown table gives an empty string.
    for (const carga::Layout& l : carga::Layouts()) {
        if (l.tabela != tabela)
            continue;
        QStringList campos(l.campos.size());
        for (const auto& [nome, texto] : valores)
            campos[l.campos.indexOf(nome)] = texto;
        return campos.join('\t');
    }
    return {};
}

// The last seven digits of `id` serve as the KUVE number: 3550302000001 gives 2000001, the value
// the load test looks for at its end. `natureza` and `esfera` are left to the caller because their
// combination decides whether the line is accepted.
QString estabelecimentoCarga(const QString& id, const QString& natureza, const QString& esfera)
{
    return linhaCarga("LMORV004", {{"UNIDADE_ID", id},
                                   {"KUVE", id.right(7)},
                                   {"NOME_FANTA", "CARGA " + id.right(7)},
                                   {"TP_UNID_ID", "22"},
                                   {"COD_ATIV", "04"},
                                   {"COD_NATORG", natureza},
                                   {"COD_ESFADM", esfera},
                                   {"CODMUNGEST", "355030"}});
}

// Truncation lets one path be written several times in a test without remains of a longer earlier
// content. The file is closed on return, before the job opens it. A failing QVERIFY leaves this
// helper and not its caller, though the test is still marked as failed.
void escreveArquivo(const QString& caminho, const QByteArray& bytes)
{
    QFile f(caminho);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

}  // namespace

// Checks that a job which loads nothing changes nothing, and that one which loads a part says so.
// The order goes from empty input through a load refused whole to a partial one, which replaces
// the base and so has to come last.
void TstExecProcessos::loadsAndImportsTellWhatTheyDid()
{
    Instalacao inst;
    QVERIFY2(inst.ok(), qPrintable(inst.erro()));
    TdmMain& dm = inst.dm();
    ModulosMovimento modulos(inst);
    TdmMov& mov = modulos.mov;
    // The base load makes its new databases from this archive. Without it the load fails earlier,
    // as the end of movementJobsRunWithTheMovementModule shows.
    testsupport::copyTemplateArchive(inst.pasta());
    const QString relatorio = dm.PastaRelatorios() + "RelatorioDeCarga.txt";
    // Joins four counts into one text such as 1/1/1/1, so a single comparison covers the tables at
    // once. rdb$database is Firebird's table with exactly one row, which makes the query return
    // one line.
    const QString contagens = "select (select count(*) from lmorv004) || '/' || (select count(*) from lmorv018) ||"
                              " '/' || (select count(*) from lmorv021) || '/' || (select count(*) from nmorv101)"
                              " from rdb$database";
    // A row the import could empty: with the list already empty, the unchanged counts below would
    // prove nothing.
    executa(dm, "insert into nmorv101 (nu_cnpj_adm, no_empresarial) values ('11222333000181', 'ANTIGA')");
    const QString antes = valor(dm, contagens);

    // An input file that arrived empty, or blank, empties no list.
    for (const QByteArray& bytes : {QByteArray(), QByteArray("\r\n  \r\n")}) {
        escreveArquivo(dm.PastaTemporaria() + "GERENTEADMINCONTRATOS.TXT", bytes);
        TfrmDlgExecProcessos dlg(dm, &mov);
        dlg.Prepara(5003300, "Importação");
        MessageRecorder mensagens;
        dlg.Executa();
        QString erro;
        QVERIFY(!dlg.GetErro(erro));
        QCOMPARE(erro, QString("Erro ao importar a gerência/administração de contratos:\rArquivo "
                               "GERENTEADMINCONTRATOS.TXT vazio (nenhuma linha preenchida): nada foi alterado."));
        QCOMPARE(mensagens.texts(), QStringList{erro});
        QCOMPARE(valor(dm, contagens), antes);
    }
    QFile::remove(dm.PastaTemporaria() + "GERENTEADMINCONTRATOS.TXT");

    // Every establishment line refused: the base stays, and the dialog says
    // why and where the refusals are listed.
    const QString pasta = dm.PastaTemporaria();
    // The two lines are refused for different values: 07 with 99 in the first, 99 with 04 in the
    // second. The partial load further down uses 07 with 04, which is accepted.
    escreveArquivo(pasta + "LMORV004.TXT", (estabelecimentoCarga("3550302000001", "07", "99") + "\r\n" +
                                            estabelecimentoCarga("3550302000002", "99", "04") + "\r\n")
                                               .toLatin1());
    {
        TfrmDlgExecProcessos dlg(dm, &mov);
        dlg.Prepara(5001100);
        MessageRecorder mensagens;
        dlg.Executa();
        QString erro;
        QVERIFY(!dlg.GetErro(erro));
        QCOMPARE(erro, "Erro ao carregar base Municipal:\rNenhum estabelecimento foi carregado: a base atual foi "
                       "mantida.\r2 linhas dos arquivos de carga foram recusadas; veja o relatório " +
                           relatorio + ".");
        QCOMPARE(mensagens.texts(), QStringList{erro});
        QCOMPARE(mensagens.messages().first().kind, int(ui::kindPare));
        // The counts are those from before the empty files as well, so neither kind of failure has
        // touched the base. The input file also stays, so it can be corrected and loaded again.
        QCOMPARE(valor(dm, contagens), antes);
        QVERIFY(QFileInfo::exists(relatorio));
        QVERIFY(QFileInfo::exists(pasta + "LMORV004.TXT"));
    }

    // One refused, one loaded: a success that tells how many lines were
    // refused and where they are listed.
    escreveArquivo(pasta + "LMORV004.TXT", (estabelecimentoCarga("3550302000001", "07", "04") + "\r\n" +
                                            estabelecimentoCarga("3550302000002", "07", "99") + "\r\n")
                                               .toLatin1());
    {
        TfrmDlgExecProcessos dlg(dm, &mov);
        dlg.Prepara(5001100);
        MessageRecorder mensagens;
        dlg.Executa();
        QString erro;
        // Refused lines do not make the load a failure once an establishment has been loaded:
        // GetErro answers true, and the refusals are told through Aviso, shown as a warning and
        // not with the kind used for errors.
        QVERIFY2(dlg.GetErro(erro), qPrintable(erro + logErros(inst)));
        const QString aviso = "Base Municipal carregada.\r1 linha dos arquivos de carga foi recusada; veja o "
                              "relatório " +
            relatorio + ".";
        QCOMPARE(dlg.Aviso(), aviso);
        QCOMPARE(mensagens.texts(), QStringList{aviso});
        QCOMPARE(mensagens.messages().first().kind, int(ui::kindAtencao));
        // The first line's establishment is in the base under the number taken from its id,
        // 3550302000001.
        QCOMPARE(valor(dm, "select kuve from lmorv004"), QString("2000001"));
    }
}

// Generates main(), and the include after it brings in the meta-object code, needed because the
// Q_OBJECT class is declared in a .cpp. The test functions defined further down still run: the
// class declares them, and the slots are found through that declaration.
QTEST_MAIN(TstExecProcessos)
#include "tst_exec_processos.moc"

void TstExecProcessos::historyJobsRunWithTheMovementModule()
{
    // Runs the synchronisation and the close one after the other on a single competence, then
    // checks what both left behind: the calendar of competences, the backup archive and the
    // version's date.
    Instalacao inst;
    QVERIFY2(inst.ok(), qPrintable(inst.erro()));
    TdmMain& dm = inst.dm();
    ModulosMovimento modulos(inst);
    TdmMov& mov = modulos.mov;
    // A base that carries another version's date gets this version's.
    executa(dm, "update cmorv000 set dt_versao = ''");
    abreCompetenciaValidada(dm, "202405");

    // The synchronisation, then the close of the open competence.
    for (int codigo : {5000900, 7000100}) {
        // One dialog per code, each with the movement module. Both jobs work on the same base, so
        // the close starts from what the synchronisation left.
        TfrmDlgExecProcessos dlg(dm, &mov);
        dlg.Prepara(codigo);
        MessageRecorder mensagens;
        dlg.Executa();
        QString erro;
        QVERIFY2(dlg.GetErro(erro), qPrintable(erro + logErros(inst)));
        QCOMPARE(dlg.modalResult(), int(ui::mrOk));
    }
    // Closing 202405 fills its dt_geracao and opens 202406 with the column null. The two queries
    // check both sides, since either alone would pass on a close that stopped halfway.
    QCOMPARE(valor(dm, "select count(*) from kuvehist where competencia = '202406' and dt_geracao is null"),
             QString("1"));
    QCOMPARE(valor(dm, "select count(*) from kuvehist where competencia = '202405' and dt_geracao is not null"),
             QString("1"));
    QVERIFY(QFile::exists(dm.PastaBackup() + "GKUVE_Compet_202405.zip"));
    // The date was blanked at the start, so finding it here shows that a job wrote it and that it
    // was not simply left from the installation.
    QCOMPARE(inst.consultas().LeDataVersao(), QString("22/08/2014"));
    QCOMPARE(logErros(inst), QString());
}

// Two closes through the runner, neither given a reference month: a row
// changed between them has its old version ended the month before its new
// one starts, and no versioned table holds two versions of one row valid in
// one competence.
void TstExecProcessos::closesWithoutReferenceNeverOverlapVersions()
{
    Instalacao inst;
    QVERIFY2(inst.ok(), qPrintable(inst.erro()));
    TdmMain& dm = inst.dm();
    ModulosMovimento modulos(inst);
    TdmMov& mov = modulos.mov;
    // December is chosen so that the next competence falls in another year: 202412 has to be
    // followed by 202501 and not by 202413.
    abreCompetenciaValidada(dm, "202412");
    const QString id = valor(dm, "select first 1 unidade_id from lmorv004 order by unidade_id");
    QVERIFY(!id.isEmpty());
    // Closes whichever competence is open and returns the job's outcome. No reference month is
    // passed to Prepara, which is the case under test.
    auto fecha = [&] {
        TfrmDlgExecProcessos dlg(dm, &mov);
        dlg.Prepara(7000100);
        MessageRecorder mensagens;
        dlg.Executa();
        QString erro;
        return dlg.GetErro(erro);
    };

    QVERIFY2(fecha(), qPrintable(logErros(inst)));
    // Edited and validated again after the close; the year turns.
    executa(dm, "update lmorv004 set r_social = 'NOME NOVO', statusmov = '2',"
                " dt_validacao = dateadd(1 day to current_timestamp) where unidade_id = '" + id + "'");
    QVERIFY2(fecha(), qPrintable(logErros(inst)));
    // A plus marks a closed competence and a minus the open one. Two closes from 202412 leave
    // 202412 and 202501 closed and 202502 open.
    QCOMPARE(valor(dm, "select list(competencia || iif(dt_geracao is null, '-', '+'), ' ') from"
                       " (select competencia, dt_geracao from kuvehist order by competencia)"),
             QString("202412+ 202501+ 202502-"));

    db::Transaction t(dm.ibDbHistorico());
    t.start();
    // The edited row has two versions: the old one ends in 202412, the month before the new one
    // starts, and the new one runs to 999912, the end carried by the version still in force.
    QCOMPARE(db::Query::scalar(t, "select list(cmpt_ini || '-' || cmpt_fim, ' ') from"
                                  " (select cmpt_ini, cmpt_fim from lmorv004 where unidade_id = ? order by cmpt_ini)",
                               {id})
                 .toString(),
             QString("202412-202412 202501-999912"));
    for (const versoes::TabelaVersionada& tabela : versoes::tabelas()) {
        QStringList mesmaChave;
        // "Is not distinct from" takes two nulls as equal. With a plain equals sign, rows with a
        // null in their key would never pair up, and an overlap among them would go unseen.
        for (const QString& k : tabela.chave)
            mesmaChave << QString("a.%1 is not distinct from b.%1").arg(k);
        // Comparing the record keys with "less than" counts each pair once and keeps a row from
        // pairing with itself. Two periods overlap when each starts no later than the other ends.
        // For 202412-202412 and 202501-999912 the second condition, 202501 <= 202412, is false;
        // had the old version ended in 202501, it would be true and the pair counted.
        const int sobrepostas =
            db::Query::scalar(t, QString("select count(*) from %1 a join %1 b on %2 and a.rdb$db_key < b.rdb$db_key"
                                         " where a.cmpt_ini <= b.cmpt_fim and b.cmpt_ini <= a.cmpt_fim")
                                     .arg(tabela.nome, mesmaChave.join(" and ")))
                .toInt();
        QVERIFY2(sobrepostas == 0, qPrintable(tabela.nome));
    }
    QCOMPARE(logErros(inst), QString());
}

// Looks at the ways the file generators can end without a file: declined by the user, nothing fit
// to write, or an input missing. For the generators given the output folder, that folder is
// checked to be still empty.
void TstExecProcessos::qorFilesAskFirstAndTellWhyNothingWasWritten()
{
    Instalacao inst;
    QVERIFY2(inst.ok(), qPrintable(inst.erro()));
    TdmMain& dm = inst.dm();
    ModulosMovimento modulos(inst);
    TdmMov& mov = modulos.mov;
    const QString pasta = inst.pasta() + "qor/";
    QVERIFY(QDir().mkpath(pasta));
    // Without this authorization the generator asks one question more, so the number of expected
    // messages below depends on the test data.
    const bool semHabilitacao = !inst.consultas().ExisteHabilitacaoTipo1();

    // Declined at the first question: nothing asked after it, nothing written.
    {
        TfrmDlgExecProcessos dlg(dm, &mov);
        dlg.Prepara(6000410, "", "", "0", pasta);
        // The recorder answers with the result it is given, so the first question is declined
        // here. A count of one shows that the refusal ended the job before the second question.
        MessageRecorder mensagens(ui::mrCancel);
        dlg.Executa();
        QString erro;
        QVERIFY(!dlg.GetErro(erro));
        QCOMPARE(erro, QString("Procedimento cancelado."));
        QCOMPARE(mensagens.texts().size(), 1);
        QVERIFY(mensagens.texts().first().startsWith("ATENÇÃO : \rSomente os KUVE válidos"));
        QVERIFY(QDir(pasta).entryList(QDir::Files).isEmpty());
    }
    // Confirmed, with no consisted establishment: the generator's reason.
    executa(dm, "update lmorv004 set statusmov = '1'");
    {
        TfrmDlgExecProcessos dlg(dm, &mov);
        dlg.Prepara(6000410, "", "", "0", pasta);
        MessageRecorder mensagens(ui::mrOk);
        dlg.Executa();
        QString erro;
        QVERIFY(!dlg.GetErro(erro));
        // Questions only: the reason in `erro` is not among the recorded texts, as the last of
        // them is still the question about the competence. For this code the caller tells the
        // reason, unlike the merge below, where the dialog does.
        QCOMPARE(mensagens.texts().size(), semHabilitacao ? 3 : 2);
        QVERIFY(mensagens.texts().last().contains("SOMENTE para Competência : 07/2014"));
        // Either reason is accepted, because which condition stops the generator first depends on
        // the tables the installation comes with.
        QVERIFY2(erro.startsWith("Nenhum estabelecimento atende") || erro.startsWith("Tabela de competência"),
                 qPrintable(erro));
        QVERIFY(QDir(pasta).entryList(QDir::Files).isEmpty());
    }
    // The merge of the national authorizations reads its files from the
    // temporary folder; the first one missing ends it with its cause before
    // any member starts.
    {
        TfrmDlgExecProcessos dlg(dm, &mov);
        dlg.Prepara(5002200, "Habilitações");
        MessageRecorder mensagens;
        dlg.Executa();
        QString erro;
        QVERIFY(!dlg.GetErro(erro));
        QCOMPARE(mensagens.texts(), QStringList{erro});
        QVERIFY2(erro.startsWith("Erro ao importar as habilitações nacionais:\rArquivo não encontrado"), qPrintable(erro));
        // The label still names the file being checked when the job stopped, which shows that it
        // ended at the first of its inputs.
        QCOMPARE(dlg.findChild<QLabel*>("lblInfo1")->text(), QString("Verificando arquivo : TermosAdesaoKuve.txt"));
    }
    // The primary-care file asks nothing; with no consisted team it says so.
    executa(dm, "update lmorv037 set statusmov = '1'");
    {
        TfrmDlgExecProcessos dlg(dm, &mov);
        dlg.Prepara(6000500, "", "", "0", pasta);
        // Set to accept, so a question would be recorded and not block the test; the empty list
        // below then proves that none was asked and that the dialog leaves the telling of the
        // reason to its caller.
        MessageRecorder mensagens(ui::mrOk);
        dlg.Executa();
        QString erro;
        QVERIFY(!dlg.GetErro(erro));
        QVERIFY(mensagens.texts().isEmpty());
        QVERIFY2(erro.startsWith("Nenhum estabelecimento atende às condições para geração do TXT DRAQ."), qPrintable(erro));
        QVERIFY(QDir(pasta).entryList(QDir::Files).isEmpty());
    }
}
