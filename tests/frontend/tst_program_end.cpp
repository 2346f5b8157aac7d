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
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <csignal>
#include <QtTest>

#include "dialogs/dlg_sel_var.h"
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

using frontend_teste::Instalacao;
using frontend_teste::QuandoPronta;
using ui::testing::MessageRecorder;

namespace {

const QString kPergunta = QStringLiteral("Cancelar a edição de dados e fechar o cadastro de estabelecimentos ?");
const QString kTelefone = QStringLiteral("1199998888");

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

QString idDoEstabelecimento(const Instalacao& inst)
{
    const QList<QStringList> l =
        testsupport::selectOnFile(inst.pasta() + "KUVE.GDB", "select first 1 unidade_id from lmorv004");
    return l.isEmpty() ? QString() : l.first().value(0);
}

// The establishment form, shown from the main window's menu, in an edit
// of the sample establishment ("Alterar") with a telephone typed in.
TFrmEstabelecimento* estabelecimentoEmEdicao(TFrmMain& janela, const QString& id)
{
    janela.acao("menutestabelecimento")->trigger();
    TFrmEstabelecimento* form = janela.cadastroEstabelecimento();
    form->setEscolheEstabelecimento([id](QString& escolhido, QString& nome) {
        escolhido = id;
        nome = QStringLiteral("CLINICA DE AMOSTRA");
        return true;
    });
    form->findChild<QToolButton*>("suiBtnAlt")->click();
    form->findChild<QLineEdit*>("edtTelefone")->setText(kTelefone);
    return form;
}

bool emEdicao(const TFrmEstabelecimento* form)
{
    return form->findChild<QLineEdit*>("edtNoKuve")->isEnabled();
}

// Whether the form still held its edit when it was hidden (the run frees
// it with the main window).
struct EdicaoAoOcultar : QObject {
    explicit EdicaoAoOcultar(TFrmEstabelecimento* f) : form(f) { form->installEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == form && e->type() == QEvent::Hide)
            edicao = emEdicao(form);
        return false;
    }
    TFrmEstabelecimento* form;
    bool edicao = true;
};

}  // namespace

class TstProgramEnd : public QObject {
    Q_OBJECT
private slots:
    void keptEditKeepsTheProgramAndOkEndsIt();
    void terminationSignalWithAModalOpenEndsUnsaved_data();
    void terminationSignalWithAModalOpenEndsUnsaved();
    void terminationSignalEndsBothFormsInAnEditAndAPreview();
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
    aplicacao::LimpaTerminacao();
    Programa outro;
    outro.setEsperaSplash(0);
    bool conectado = false;
    QuandoPronta(outro, [&]() {
        conectado = outro.bancosConectados();
        outro.janelaPrincipal()->close();
    });
    QCOMPARE(outro.executa(*qApp), 0);
    QVERIFY(conectado);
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

QTEST_MAIN(TstProgramEnd)
#include "tst_program_end.moc"
