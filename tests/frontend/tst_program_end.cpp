// How the program ends with register forms in an edit: the main window's
// close asks the forms first (a kept edit keeps the program), and once the
// end is asked for (the main window accepted, SIGTERM) nothing can refuse
// it: open questions and dialogs close, edits are dropped unsaved, the run
// returns and lets its databases go.
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <csignal>
#include <QtTest>

#include "consistency/consiste.h"
#include "dialogs/dlg_sel_var.h"
#include "foundation/dm_main.h"
#include "frontend/application_end.h"
#include "frontend/frm_estabelecimento.h"
#include "frontend/frm_main.h"
#include "frontend/frm_profissionais.h"
#include "frontend/programa.h"
#include "platform/ui/message_recorder.h"
#include "reports/lancador_relatorios.h"
#include "reports/preview_dialog.h"
#include "schema/catalogue.h"
#include "support/test_support.h"
#include "test_installation.h"
#include "passagem_longa.h"

using frontend_teste::Instalacao;
using frontend_teste::QuandoPronta;
using namespace frontend_teste::passagem;
using ui::testing::MessageRecorder;

namespace {

const QString kPergunta = QStringLiteral("Cancelar a edição de dados e fechar o cadastro de estabelecimentos ?");

// Every table of a database as sorted rows of "|"-joined values.
QMap<QString, QStringList> retrato(const QString& banco, schema::DatabaseId base)
{
    QMap<QString, QStringList> todas;
    for (const schema::Table& tb : schema::tables(base)) {
        QStringList colunas;
        for (const QString& c : tb.columnNames())
            colunas << "coalesce(cast(" + c + " as varchar(2000)), '<null>')";
        QStringList linhas;
        for (const QStringList& l :
             testsupport::selectOnFile(banco, "select " + colunas.join(" || '|' || ") + " from " + tb.name))
            linhas << l.value(0);
        linhas.sort();
        todas.insert(tb.name, linhas);
    }
    return todas;
}

// Both databases of the installation. The establishment form writes its
// run markers into LOGCONSIST on its first activation; nothing else may
// change.
QMap<QString, QStringList> retratoDaInstalacao(const Instalacao& inst)
{
    QMap<QString, QStringList> r = retrato(inst.pasta() + "KUVE.GDB", schema::DatabaseId::Main);
    r.remove("LOGCONSIST");
    const QMap<QString, QStringList> h = retrato(inst.pasta() + "KUVEH.GDB", schema::DatabaseId::History);
    for (auto it = h.cbegin(); it != h.cend(); ++it)
        r.insert("KUVEH." + it.key(), it.value());
    return r;
}

QStringList diferencas(const QMap<QString, QStringList>& antes, const QMap<QString, QStringList>& depois)
{
    QStringList d;
    for (auto it = antes.cbegin(); it != antes.cend(); ++it)
        if (depois.value(it.key()) != it.value())
            d << it.key();
    return d;
}

QList<QWidget*> janelasVisiveis()
{
    QList<QWidget*> r;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible())
            r << w;
    return r;
}

// Ends a run that does not end by itself (the fault under test), so that a
// failing test fails instead of hanging: the dialogs are closed and every
// loop told to end.
struct Vigia {
    explicit Vigia(int ms)
    {
        QTimer::singleShot(ms, &alvo, [this]() {
            disparou = true;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
                    d->reject();
            QCoreApplication::exit(99);
        });
    }
    QObject alvo;
    bool disparou = false;
};

// Raises SIGTERM once a modal window (a question, a dialog) is up, from
// inside its loop.
struct SinalComModal {
    SinalComModal()
    {
        QObject::connect(&relogio, &QTimer::timeout, [this]() {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            relogio.stop();
            nomeDoModal = modal->objectName();
            desde.start();
            raise(SIGTERM);
        });
        relogio.start(20);
    }
    QTimer relogio;
    QString nomeDoModal;
    QElapsedTimer desde;
};


// A new run of the program, once the last one has ended: it opens its
// databases and ends with its main window closed.
bool novaExecucaoAbreOsBancos()
{
    aplicacao::LimpaTerminacao();
    Programa outro;
    outro.setEsperaSplash(0);
    bool conectado = false;
    QuandoPronta(outro, [&]() {
        conectado = outro.bancosConectados();
        outro.janelaPrincipal()->close();
    });
    return outro.executa(*qApp) == 0 && conectado;
}

}  // namespace

class TstProgramEnd : public QObject {
    Q_OBJECT
private slots:
    void keptEditKeepsTheProgramAndOkEndsIt();
    void terminationSignalWithAModalOpenEndsUnsaved_data();
    void terminationSignalWithAModalOpenEndsUnsaved();
    void terminationSignalEndsBothFormsInAnEditAndAPreview();
    void closingTheMainWindowDuringAPassEndsTheProgram_data();
    void closingTheMainWindowDuringAPassEndsTheProgram();
};

void TstProgramEnd::keptEditKeepsTheProgramAndOkEndsIt()
{
    Instalacao inst;
    QVERIFY2(inst.ok(), qPrintable(inst.erro()));
    const QString id = idDoEstabelecimento(inst);
    QVERIFY(!id.isEmpty());
    const auto antes = retratoDaInstalacao(inst);
    MessageRecorder mensagens;
    Programa programa;
    programa.setEsperaSplash(0);
    Vigia vigia(30000);

    struct {
        bool carregou = false, janelaVisivel = false, formVisivel = false, edicao = false, conectado = false,
             terminando = true;
        QString telefone;
        QStringList perguntas;
    } aposCancelar;
    QuandoPronta(programa, [&]() {
        TFrmMain* janela = programa.janelaPrincipal();
        TFrmEstabelecimento* form = estabelecimentoEmEdicao(*janela, id);
        aposCancelar.carregou = form->IdAtual() == id && emEdicao(form);

        mensagens.answerNext(ui::mrCancel);
        janela->close();
        aposCancelar.janelaVisivel = janela->isVisible();
        aposCancelar.formVisivel = form->isVisible();
        aposCancelar.edicao = emEdicao(form);
        aposCancelar.telefone = form->findChild<QLineEdit*>("edtTelefone")->text();
        aposCancelar.conectado = programa.bancosConectados();
        aposCancelar.terminando = aplicacao::TerminacaoSolicitada();
        aposCancelar.perguntas = mensagens.texts();

        mensagens.answerNext(ui::mrOk);
        janela->close();
    });
    QCOMPARE(programa.executa(*qApp), 0);
    QVERIFY(!vigia.disparou);
    QVERIFY(aposCancelar.carregou);

    // "Cancelar": nothing ends, the edit and what was typed stay.
    QCOMPARE(aposCancelar.perguntas, QStringList{kPergunta});
    QVERIFY(aposCancelar.janelaVisivel);
    QVERIFY(aposCancelar.formVisivel);
    QVERIFY(aposCancelar.edicao);
    QCOMPARE(aposCancelar.telefone, kTelefone);
    QVERIFY(aposCancelar.conectado);
    QVERIFY(!aposCancelar.terminando);

    // "OK": the program ends, unsaved, its databases let go.
    QCOMPARE(mensagens.texts(), (QStringList{kPergunta, kPergunta}));
    QVERIFY(!programa.bancosConectados());
    QVERIFY(janelasVisiveis().isEmpty());
    QCOMPARE(diferencas(antes, retratoDaInstalacao(inst)), QStringList());
}

void TstProgramEnd::terminationSignalWithAModalOpenEndsUnsaved_data()
{
    // How the modal window comes up over the form's edit.
    QTest::addColumn<bool>("pelaJanelaPrincipal");
    QTest::addColumn<QString>("modal");
    // The form's question, a message box, asked by the main window's close.
    QTest::newRow("pergunta ao fechar") << true << QString(ui::kMessageBoxName);
    // The base dialog's own modal loop: the municipality lookup.
    QTest::newRow("pesquisa de município") << false << QStringLiteral("frmDlgSelVar");
}

void TstProgramEnd::terminationSignalWithAModalOpenEndsUnsaved()
{
    QFETCH(bool, pelaJanelaPrincipal);
    QFETCH(QString, modal);
    Instalacao inst;
    QVERIFY2(inst.ok(), qPrintable(inst.erro()));
    const QString id = idDoEstabelecimento(inst);
    const auto antes = retratoDaInstalacao(inst);
    Programa programa;
    programa.setEsperaSplash(0);
    Vigia vigia(30000);
    SinalComModal sinal;
    std::unique_ptr<EdicaoAoOcultar> ocultado;
    QuandoPronta(programa, [&]() {
        TFrmMain* janela = programa.janelaPrincipal();
        TFrmEstabelecimento* form = estabelecimentoEmEdicao(*janela, id);
        ocultado = std::make_unique<EdicaoAoOcultar>(form);
        if (pelaJanelaPrincipal)
            janela->close();
        else
            form->findChild<QPushButton*>("btnPesqMun")->click();
    });
    QCOMPARE(programa.executa(*qApp), 0);
    const qint64 ate = sinal.desde.elapsed();
    QVERIFY(!vigia.disparou);
    QCOMPARE(sinal.nomeDoModal, modal);
    QVERIFY2(ate < 5000, qPrintable(QString::number(ate)));
    // No question left waiting, no window left over.
    QVERIFY(janelasVisiveis().isEmpty());
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(!programa.bancosConectados());
    // The edit was dropped, not saved.
    QVERIFY(ocultado && !ocultado->edicao);
    QCOMPARE(diferencas(antes, retratoDaInstalacao(inst)), QStringList());

    // A new run on the same installation starts and ends as usual.
    QVERIFY(novaExecucaoAbreOsBancos());
    QVERIFY(!vigia.disparou);
}

void TstProgramEnd::terminationSignalEndsBothFormsInAnEditAndAPreview()
{
    Instalacao inst;
    QVERIFY2(inst.ok(), qPrintable(inst.erro()));
    const QString id = idDoEstabelecimento(inst);
    const auto antes = retratoDaInstalacao(inst);
    MessageRecorder mensagens;
    Programa programa;
    programa.setEsperaSplash(0);
    Vigia vigia(30000);
    QPointer<QWidget> previa;
    bool preparado = false;
    QElapsedTimer desde;
    QuandoPronta(programa, [&]() {
        TFrmMain* janela = programa.janelaPrincipal();
        TFrmEstabelecimento* estab = estabelecimentoEmEdicao(*janela, id);
        janela->acao("mnuitemCadProf")->trigger();
        auto* prof = janela->findChild<TFrmProfissionais*>();
        prof->findChild<QToolButton*>("suiBtnInc")->click();
        prof->findChild<QLineEdit*>("edtNmProf")->setText("PROFISSIONAL EM EDICAO");
        janela->lancador().ChamaRlModBasico(id, QString(), QString(), QStringLiteral("CLINICA DE AMOSTRA"), true);
        for (QWidget* w : janelasVisiveis())
            if (qobject_cast<reports::TfrmDlgPreviewRls*>(w))
                previa = w;
        preparado = emEdicao(estab) && prof->isVisible() &&
                    prof->findChild<QLineEdit*>("edtCpf")->isEnabled() && previa && previa->isVisible();
        desde.start();
        raise(SIGTERM);
    });
    QCOMPARE(programa.executa(*qApp), 0);
    const qint64 ate = desde.elapsed();
    QVERIFY(!vigia.disparou);
    QVERIFY(preparado);
    QVERIFY2(ate < 5000, qPrintable(QString::number(ate)));
    // Nobody was asked: the end cannot be refused.
    QCOMPARE(mensagens.texts(), QStringList());
    QVERIFY(!previa || !previa->isVisible());
    QVERIFY(janelasVisiveis().isEmpty());
    QVERIFY(!programa.bancosConectados());
    QCOMPARE(diferencas(antes, retratoDaInstalacao(inst)), QStringList());
}

void TstProgramEnd::closingTheMainWindowDuringAPassEndsTheProgram_data()
{
    QTest::addColumn<bool>("advertencia");
    // The form's "Consistência": the save, then the library's pass.
    QTest::newRow("consistência") << false;
    // The library's warning pass of the establishment (no button of this
    // edition starts it; its entry is called as a form would).
    QTest::newRow("advertência") << true;
}

void TstProgramEnd::closingTheMainWindowDuringAPassEndsTheProgram()
{
    QFETCH(bool, advertencia);
    constexpr int kProfissionais = 40000;
    Instalacao inst;
    QVERIFY2(inst.ok(), qPrintable(inst.erro()));
    const QString id = idDoEstabelecimento(inst);
    cresceCadastro(inst, id, kProfissionais);
    const QString banco = inst.pasta() + "KUVE.GDB";
    MessageRecorder mensagens;
    Programa programa;
    programa.setEsperaSplash(0);
    Vigia vigia(180000);
    FechaDuranteAPassagem fecha(programa, mensagens, 100);
    consiste::Resultado resultado = consiste::Resultado::Limpo;
    QuandoPronta(programa, [&]() {
        TFrmMain* janela = programa.janelaPrincipal();
        TFrmEstabelecimento* form = estabelecimentoEmEdicao(*janela, id);
        if (advertencia) {
            TEstabelecimento e;
            e.unidade_id = id;
            resultado = AdverteEstabIndivDll(e);
        } else {
            form->findChild<QToolButton*>("suiBtnPendencia")->click();
        }
    });
    QCOMPARE(programa.executa(*qApp), 0);
    const qint64 ate = fecha.desde.elapsed();
    qInfo() << "terminou" << ate << "ms depois do fechamento";
    QVERIFY(!vigia.disparou);
    QVERIFY(fecha.emAndamento);
    // The pass stopped at once: the program ended within seconds of the
    // close, with part of the register checked, no report shown.
    QVERIFY2(ate < 5000, qPrintable(QString::number(ate)));
    QCOMPARE(mensagens.texts(), QStringList{kPergunta});
    QVERIFY(!fecha.previa);
    QVERIFY(janelasVisiveis().isEmpty());
    QVERIFY(!programa.bancosConectados());
    if (advertencia) {
        QCOMPARE(resultado, consiste::Resultado::Recusado);
    } else {
        const int vistos = checados(inst);
        QVERIFY2(vistos > 0 && vistos < kProfissionais, qPrintable(QString::number(vistos)));
        // Those it checked were clean: only the stop keeps the establishment
        // from being approved.
        QCOMPARE(testsupport::selectOnFile(banco, "select count(*) from lmorv018 where statusmov = '1'")
                     .value(0)
                     .value(0),
                 QString("0"));
        // Not approved by a pass that did not see all its professionals.
        QCOMPARE(testsupport::selectOnFile(banco, "select statusmov from lmorv004 where unidade_id = ?", {id})
                     .value(0)
                     .value(0),
                 QString("1"));
    }
    // No lock row of the pass is left to refuse the next one.
    QCOMPARE(testsupport::selectOnFile(banco, "select count(*) from logconsist where versao = ?",
                                       {inst.dm().Estacao()})
                 .value(0)
                 .value(0),
             QString("0"));

    // A new run on the same installation opens its databases at once.
    QVERIFY(novaExecucaoAbreOsBancos());
}

QTEST_MAIN(TstProgramEnd)
#include "tst_program_end.moc"
