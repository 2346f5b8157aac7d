#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <algorithm>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#include <QtTest>

#include "foundation/cipher.h"
#include "foundation/dm_main.h"
#include "frontend/application_end.h"
#include "frontend/frm_main.h"
#include "frontend/programa.h"
#include "frontend/startup_checks.h"
#include "platform/db/query.h"
#include "platform/ui/message_recorder.h"
#include "support/test_databases.h"
#include "support/test_support.h"
#include "test_installation.h"

using frontend_teste::Instalacao;
using frontend_teste::QuandoPronta;
using ui::testing::MessageRecorder;

namespace {

// Stores the version table's dates as the upgrade and the writer do.
void gravaDatas(Instalacao& inst, const QString& dataVersao, const QString& ultimaUtilizacao)
{
    QString usuario;
    QVERIFY(inst.dm().IniciaTransacao(usuario));
    db::Query::exec(inst.dm().ibtUpdates(),
                    "update CMORV000 set dt_versao = ?, dt_ultima_atu_sist = ?",
                    {db::Value(Encripta(dataVersao)), db::Value(Encripta(ultimaUtilizacao))});
    inst.dm().FinalizaTransacao(true);
}

QString logErros(const QString& pasta)
{
    QFile f(pasta + "gkuve_erro.log");
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
}

// An installation folder without data modules of the test's own (the
// engine lets one process alone open a database file).
struct PastaInstalacao {
    PastaInstalacao(const QByteArray& ini)
    {
        testsupport::copyDatabases(dir.path(), testsupport::DatabaseSet::Sample);
        QFile f(dir.filePath("GKUVE.INI"));
        f.open(QIODevice::WriteOnly);
        f.write(ini);
        f.close();
        qputenv("GKUVE_HOME", dir.path().toUtf8());
        aplicacao::LimpaTerminacao();
    }
    ~PastaInstalacao()
    {
        qunsetenv("GKUVE_HOME");
        aplicacao::LimpaTerminacao();
    }
    QString pasta() const { return dir.path() + "/"; }
    QTemporaryDir dir;
};

}  // namespace

class TstStartup : public QObject {
    Q_OBJECT
private slots:
    void clockBehindTheLastUseEndsTheProgram();
    void clockBehindBothDatesShowsBothMessages();
    void closingTheMainWindowClosesPreviewsAndDetaches();
    void initTestCase();
    void terminationSignalEndsTheRunCleanly_data();
    void terminationSignalEndsTheRunCleanly();
    void damagedSettingsFileIsToldAndEndsWithAnError();
    void silentServerIsToldOnceWithinABoundedWait();
    void secondInstanceIsToldInPortuguese();
    void leftoversOfAnInterruptedBackupGoAtStart();
    void anEmptyPostalCodeBaseIsToldOnceAtStart();
};

void TstStartup::clockBehindTheLastUseEndsTheProgram()
{
    Instalacao inst;
    QVERIFY2(inst.ok(), qPrintable(inst.erro()));
    gravaDatas(inst, "22/08/2014", "31/12/2099");
    MessageRecorder mensagens;
    Programa programa;
    programa.setEsperaSplash(0);
    QCOMPARE(programa.executa(*qApp), 1);
    QCOMPARE(mensagens.texts(), QStringList{inicio::kMsgDataInferiorUltimaUtilizacao});
    QVERIFY(mensagens.messages().first().plain);
    QVERIFY(aplicacao::TerminacaoSolicitada());
    QVERIFY(!programa.janelaPrincipal());
    QVERIFY(!programa.bancosConectados());
}

void TstStartup::clockBehindBothDatesShowsBothMessages()
{
    Instalacao inst;
    QVERIFY2(inst.ok(), qPrintable(inst.erro()));
    gravaDatas(inst, "01/01/2099", "31/12/2099");
    MessageRecorder mensagens;
    Programa programa;
    programa.setEsperaSplash(0);
    QCOMPARE(programa.executa(*qApp), 1);
    QCOMPARE(mensagens.texts(), (QStringList{inicio::kMsgDataInferiorVersao,
                                             inicio::kMsgDataInferiorUltimaUtilizacao}));
}


void TstStartup::closingTheMainWindowClosesPreviewsAndDetaches()
{
    Instalacao inst;
    QVERIFY2(inst.ok(), qPrintable(inst.erro()));
    Programa programa;
    programa.setEsperaSplash(0);
    QPointer<QWidget> previa;
    bool conectadoAntes = false;
    QuandoPronta(programa, [&]() {
        conectadoAntes = programa.bancosConectados();
        // A report preview is a window of its own, without a parent.
        previa = new QWidget;
        previa->setAttribute(Qt::WA_DeleteOnClose);
        previa->setWindowTitle("Visualização de Relatórios");
        previa->show();
        programa.janelaPrincipal()->close();
    });
    QCOMPARE(programa.executa(*qApp), 0);
    QVERIFY(conectadoAntes);
    QVERIFY(previa.isNull());
    QVERIFY(!programa.bancosConectados());
    QVERIFY(QApplication::topLevelWidgets().isEmpty() ||
            std::none_of(QApplication::topLevelWidgets().cbegin(), QApplication::topLevelWidgets().cend(),
                         [](QWidget* w) { return w->isVisible(); }));
}

void TstStartup::initTestCase()
{
    // The program leaves SIGHUP ignored when it was started so (nohup).
    signal(SIGHUP, SIG_DFL);
}

void TstStartup::terminationSignalEndsTheRunCleanly_data()
{
    QTest::addColumn<int>("sinal");
    QTest::addColumn<bool>("esperaPeloCliente");
    // The terminal the program was started from closed: the database client
    // does nothing on SIGHUP, nor does the program wait for it.
    QTest::newRow("SIGHUP") << SIGHUP << false;
    QTest::newRow("SIGTERM") << SIGTERM << true;
}

void TstStartup::terminationSignalEndsTheRunCleanly()
{
    QFETCH(int, sinal);
    QFETCH(bool, esperaPeloCliente);
    Instalacao inst;
    QVERIFY2(inst.ok(), qPrintable(inst.erro()));
    Programa programa;
    programa.setEsperaSplash(0);
    QString titulo;
    QuandoPronta(programa, [&]() {
        // The title is the caption alone, without the program's name added.
        titulo = programa.janelaPrincipal()->windowTitle();
        raise(sinal);
    });
    QCOMPARE(programa.executa(*qApp), 0);
    QVERIFY(!programa.bancosConectados());
    QCOMPARE(programa.fimDoCliente().has_value(), esperaPeloCliente);
    QVERIFY(!titulo.contains(QString::fromUtf8("—")));
    QVERIFY(titulo.startsWith("GKUVE"));
}

void TstStartup::damagedSettingsFileIsToldAndEndsWithAnError()
{
    PastaInstalacao inst(QByteArray("\x00\x01\xff\xfeMZ\x90\x00garbage\x00", 16));
    MessageRecorder mensagens;
    Programa programa;
    programa.setEsperaSplash(0);
    QCOMPARE(programa.executa(*qApp), 1);
    QCOMPARE(mensagens.texts().size(), 1);
    const QString esperado = "O arquivo de configurações " + inst.pasta() + "GKUVE.INI está danificado";
    QVERIFY2(mensagens.texts().first().startsWith(esperado), qPrintable(mensagens.texts().first()));
    QVERIFY(logErros(inst.pasta()).contains("GKUVE.INI"));

    // Text without any section: the same refusal.
    QFile f(inst.pasta() + "GKUVE.INI");
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("isto nao e um arquivo de configuracoes\n");
    f.close();
    mensagens.clear();
    aplicacao::LimpaTerminacao();
    Programa outro;
    outro.setEsperaSplash(0);
    QCOMPARE(outro.executa(*qApp), 1);
    QCOMPARE(mensagens.texts().size(), 1);
    QVERIFY(mensagens.texts().first().startsWith(esperado));
}

void TstStartup::silentServerIsToldOnceWithinABoundedWait()
{
    // A server that takes the connection and never answers.
    QTcpServer mudo;
    QVERIFY(mudo.listen(QHostAddress::LocalHost, 0));
    const QByteArray maquina = "127.0.0.1/" + QByteArray::number(mudo.serverPort());
    PastaInstalacao inst("[Servidor]\r\nMaquina=" + maquina + "\r\n[PastaBD]\r\nPasta=/dados\r\n");
    QStringList textos;
    bool conectandoVisivel = false;
    const ui::MessageResponder anterior = ui::setMessageResponder([&](const ui::MessageRequest& r) {
        textos << r.text;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "lblConectando" && w->isVisible())
                conectandoVisivel = true;
        return int(ui::mrOk);
    });
    QElapsedTimer relogio;
    relogio.start();
    Programa programa;
    programa.setEsperaSplash(0);
    const int codigo = programa.executa(*qApp);
    ui::setMessageResponder(anterior);
    QCOMPARE(codigo, 1);
    QVERIFY2(relogio.elapsed() < 60000, qPrintable(QString::number(relogio.elapsed())));
    QCOMPARE(textos.size(), 1);
    QVERIFY2(textos.first().startsWith("O servidor de banco de dados não respondeu ao abrir " + maquina +
                                       ":/dados/KUVE.GDB."),
             qPrintable(textos.first()));
    QVERIFY(conectandoVisivel);
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY(!(w->objectName() == "lblConectando" && w->isVisible()));
}

void TstStartup::secondInstanceIsToldInPortuguese()
{
    PastaInstalacao inst("[Servidor]\r\nMaquina=localhost\r\n");
    // Another process holds the main database with its own engine.
    QProcess outro;
    outro.start("isql-fb", {"-q", inst.pasta() + "KUVE.GDB"});
    QVERIFY(outro.waitForStarted());
    // Attached, it leaves a mark and waits.
    const QString marca = inst.pasta() + "conectado";
    outro.write(("select 1 from rdb$database;\nshell touch '" + marca + "';\nshell sleep 60;\n").toUtf8());
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(marca) || outro.state() == QProcess::NotRunning, 20000);
    QVERIFY(outro.state() == QProcess::Running);
    MessageRecorder mensagens;
    Programa programa;
    programa.setEsperaSplash(0);
    QCOMPARE(programa.executa(*qApp), 1);
    outro.kill();
    outro.waitForFinished(10000);
    QCOMPARE(mensagens.texts().size(), 1);
    QVERIFY2(mensagens.texts().first().startsWith("O GKUVE já está aberto nestes bancos de dados"),
             qPrintable(mensagens.texts().first()));
    QVERIFY(!mensagens.texts().first().contains("engine"));
    QVERIFY(logErros(inst.pasta()).contains("already opened"));
}

void TstStartup::leftoversOfAnInterruptedBackupGoAtStart()
{
    Instalacao inst;
    QVERIFY2(inst.ok(), qPrintable(inst.erro()));
    const auto cria = [](const QString& caminho) {
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        f.write("parcial");
    };
    // A killed run's work folder with a partial backup, the zip writer's
    // unfinished archive and a restore's staging database.
    const pid_t morto = fork();
    if (morto == 0)
        _exit(0);
    int status = 0;
    waitpid(morto, &status, 0);
    QByteArray modelo = QFile::encodeName(QDir::tempPath() + QString("/gkuve-%1-XXXXXX").arg(qint64(morto)));
    const QString abandonada = QFile::decodeName(mkdtemp(modelo.data()));
    cria(abandonada + "/KUVE.GBK");
    cria(inst.pasta() + "GKUVE_SIMP_SP0000000017122026103040.zip.Xy12Ab");
    cria(inst.pasta() + "GKUVE_SIMP_SP0000000017122026103040.zip.Ab12Cd.Ef34Gh");
    cria(inst.pasta() + "KUVE_RESTAURADO.GDB");
    QVERIFY(QDir().mkdir(inst.pasta() + "KUVE_RESTAURADO.Ab12Cd"));
    cria(inst.pasta() + "KUVE_RESTAURADO.Ab12Cd/KUVEH_RESTAURADO.GDB");
    cria(inst.pasta() + "copia.zip");
    // An export killed before it delivered: its partial archive and
    // protocol beside an archive delivered earlier.
    const QString exportacao = inst.pasta() + "arquivos_de_exportacao/";
    QVERIFY(QDir().mkpath(exportacao));
    for (const char* nome : {"KUVES1.bck.parcial", "exp_KUVES1.qrp.parcial", "KUVES0.bck"})
        cria(exportacao + nome);
    Programa programa;
    programa.setEsperaSplash(0);
    QuandoPronta(programa, [&]() { programa.janelaPrincipal()->close(); });
    QCOMPARE(programa.executa(*qApp), 0);
    QVERIFY(!QFileInfo::exists(abandonada));
    QVERIFY(!QFileInfo::exists(inst.pasta() + "GKUVE_SIMP_SP0000000017122026103040.zip.Xy12Ab"));
    QVERIFY(!QFileInfo::exists(inst.pasta() + "GKUVE_SIMP_SP0000000017122026103040.zip.Ab12Cd.Ef34Gh"));
    QVERIFY(!QFileInfo::exists(inst.pasta() + "KUVE_RESTAURADO.GDB"));
    QVERIFY(!QFileInfo::exists(inst.pasta() + "KUVE_RESTAURADO.Ab12Cd"));
    QVERIFY(QFileInfo::exists(inst.pasta() + "copia.zip"));  // a finished archive stays
    QCOMPARE(QDir(exportacao).entryList(QDir::Files), QStringList{"KUVES0.bck"});
}

// A postal-code base with no postal code is told once at start, in one
// sentence naming the tool that loads it, and logged; a loaded one is not.
void TstStartup::anEmptyPostalCodeBaseIsToldOnceAtStart()
{
    QString cep;
    Instalacao inst({}, testsupport::DatabaseSet::Sample, [&](const testsupport::TestDatabases& bancos) {
        cep = bancos.cep;
        testsupport::execOnFile(bancos.cep, {"delete from lmorv001"});
    });
    QVERIFY2(inst.ok(), qPrintable(inst.erro()));
    for (const bool vazia : {true, false}) {
        if (!vazia)
            testsupport::execOnFile(cep, {"insert into lmorv001 (cod_cep, uf, cod_mun) values ('01001000', 'SP', '355030')"});
        aplicacao::LimpaTerminacao();
        MessageRecorder mensagens;
        Programa programa;
        programa.setEsperaSplash(0);
        QuandoPronta(programa, [&]() { programa.janelaPrincipal()->close(); });
        QCOMPARE(programa.executa(*qApp), 0);
        QCOMPARE(mensagens.texts(), vazia ? QStringList{inicio::kMsgBaseCepVazia} : QStringList());
        QCOMPARE(logErros(inst.pasta()).count("BaseCepVazia"), 1);
    }
    QVERIFY(inicio::kMsgBaseCepVazia.contains("gkuve_cep --help"));
}

QTEST_MAIN(TstStartup)
#include "tst_startup.moc"
