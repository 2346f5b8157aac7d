// SIGTERM during the establishment form's "Consistência": on a large
// register between two professionals, and during the base-wide team checks
// that follow them. The pass stops and the establishment, approved by its
// own rules before its professionals and those checks were through, is
// written back as not approved before the program lets its databases go;
// the program then ends without waiting for the database client, whose own
// shutdown on the signal the pass refused. In a process of its own, with
// the program's handler installed before the first attachment as at the
// program's start (the database client then chains it and, unless told
// otherwise, ends every attachment on the signal itself).
#include <QLabel>
#include <QProcess>
#include <QtTest>

#include "consistency/consiste.h"
#include "foundation/dm_main.h"
#include "frontend/application_end.h"
#include "frontend/process_environment.h"
#include "passagem_longa.h"

using frontend_teste::Instalacao;
using frontend_teste::QuandoPronta;
using namespace frontend_teste::passagem;

namespace {

// One value read in another process: after the signal the engine of this
// process may take no new attachment.
QString consulta(const QString& banco, const QString& sql)
{
    QProcess isql;
    isql.start("isql-fb", {"-q", banco});
    if (!isql.waitForStarted())
        return QStringLiteral("<isql-fb não iniciou>");
    isql.write(("set heading off;\n" + sql + ";\n").toUtf8());
    isql.closeWriteChannel();
    isql.waitForFinished(60000);
    return QString::fromUtf8(isql.readAllStandardOutput() + isql.readAllStandardError()).trimmed();
}

}  // namespace

class TstPassagemPorSinal : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { processo::TrataSinaisTerminacao([]() { aplicacao::SolicitaTerminacao(); }); }
    void sigtermDuringTheFormsPassLeavesTheEstablishmentNotApproved();
    void sigtermDuringTheTeamChecksLeavesTheEstablishmentNotApproved();
};

void TstPassagemPorSinal::sigtermDuringTheFormsPassLeavesTheEstablishmentNotApproved()
{
    constexpr int kProfissionais = 40000;
    Instalacao inst;
    QVERIFY2(inst.ok(), qPrintable(inst.erro()));
    const QString id = idDoEstabelecimento(inst);
    cresceCadastro(inst, id, kProfissionais);
    inst.dm().DesconectaBd();
    const QString banco = inst.pasta() + "KUVE.GDB";
    MessageRecorder mensagens;
    Programa programa;
    programa.setEsperaSplash(0);
    FechaDuranteAPassagem sinal(programa, mensagens, 100, true);
    QuandoPronta(programa, [&]() {
        estabelecimentoEmEdicao(*programa.janelaPrincipal(), id);
        programa.janelaPrincipal()->cadastroEstabelecimento()->findChild<QToolButton*>("suiBtnPendencia")->click();
    });
    QCOMPARE(programa.executa(*qApp), 0);
    const qint64 ate = sinal.desde.elapsed();
    QVERIFY(sinal.emAndamento);
    QVERIFY2(ate < 5000, qPrintable(QString::number(ate)));
    QVERIFY(!sinal.previa);
    QVERIFY(!programa.bancosConectados());
    QCOMPARE(programa.fimDoCliente() ? int(*programa.fimDoCliente()) : -1, int(db::FimDoDesligamento::Recusado));
    const int vistos =
        consulta(banco, "select count(*) from lmorv018 where prof_id starting with '7' and statusmov <> '7'").toInt();
    QVERIFY2(vistos > 0 && vistos < kProfissionais, qPrintable(QString::number(vistos)));
    // Not approved by a pass that did not see all its professionals.
    QCOMPARE(consulta(banco, "select statusmov from lmorv004 where unidade_id = '" + id + "'"), QString("1"));
    QFile arquivoLog(inst.pasta() + "gkuve_erro.log");
    QVERIFY(arquivoLog.open(QIODevice::ReadOnly));
    const QString log = QString::fromLatin1(arquivoLog.readAll());
    QVERIFY2(!log.contains("não marcado como não aprovado"), qPrintable(log));
}

namespace {

// Raises SIGTERM as the pass's gauge moves for the base-wide checks, once
// its professionals are through (the label then asks to wait for the
// report).
struct SinalNasVerificacoesDaBase : QObject {
    SinalNasVerificacoesDaBase() { qApp->installEventFilter(this); }
    ~SinalNasVerificacoesDaBase() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show && o->objectName() == "FrmAcompanhaConsiste") {
            auto* janela = static_cast<QWidget*>(o);
            auto* barra = janela->findChild<QProgressBar*>("PrgConsiste");
            auto* rotulo = janela->findChild<QLabel*>("lblStatus");
            if (barra && rotulo && !ligado) {
                ligado = true;
                connect(barra, &QProgressBar::valueChanged, this, [this, rotulo]() {
                    if (enviado || rotulo->text() != "AGUARDE A VISUALIZAÇÃO DO RELATÓRIO")
                        return;
                    enviado = true;
                    raise(SIGTERM);
                });
            }
        }
        if (e->type() == QEvent::Show && o->objectName() == "frmDlgPreviewRls")
            previa = true;
        return false;
    }
    bool ligado = false;
    bool enviado = false;
    bool previa = false;
};

}  // namespace

void TstPassagemPorSinal::sigtermDuringTheTeamChecksLeavesTheEstablishmentNotApproved()
{
    Instalacao inst;
    QVERIFY2(inst.ok(), qPrintable(inst.erro()));
    const QString id = idDoEstabelecimento(inst);
    inst.dm().DesconectaBd();
    const QString banco = inst.pasta() + "KUVE.GDB";
    MessageRecorder mensagens;
    Programa programa;
    programa.setEsperaSplash(0);
    SinalNasVerificacoesDaBase sinal;
    QuandoPronta(programa, [&]() {
        estabelecimentoEmEdicao(*programa.janelaPrincipal(), id);
        programa.janelaPrincipal()->cadastroEstabelecimento()->findChild<QToolButton*>("suiBtnPendencia")->click();
    });
    QCOMPARE(programa.executa(*qApp), 0);
    QVERIFY(sinal.enviado);
    QVERIFY(!sinal.previa);
    QVERIFY(!programa.bancosConectados());
    // Not approved by a pass whose service check never ran.
    QCOMPARE(consulta(banco, "select statusmov from lmorv004 where unidade_id = '" + id + "'"), QString("1"));
    // The pass refused the client's shutdown: the end did not wait for it.
    QCOMPARE(programa.fimDoCliente() ? int(*programa.fimDoCliente()) : -1, int(db::FimDoDesligamento::Recusado));
    QFile arquivoLog(inst.pasta() + "gkuve_erro.log");
    QVERIFY(arquivoLog.open(QIODevice::ReadOnly));
    const QString log = QString::fromLatin1(arquivoLog.readAll());
    QVERIFY2(log.contains("passagem interrompida"), qPrintable(log));
    QVERIFY2(!log.contains("não marcado como não aprovado"), qPrintable(log));
}

QTEST_MAIN(TstPassagemPorSinal)
#include "tst_passagem_por_sinal.moc"
