#include <QApplication>
#include <QtTest>

#include "foundation/cipher.h"
#include "foundation/dm_main.h"
#include "frontend/application_end.h"
#include "frontend/frm_main.h"
#include "frontend/programa.h"
#include "frontend/startup_checks.h"
#include "platform/db/query.h"
#include "platform/ui/message_recorder.h"
#include "test_installation.h"

using frontend_teste::Instalacao;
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

}  // namespace

class TstStartup : public QObject {
    Q_OBJECT
private slots:
    void clockBehindTheLastUseEndsTheProgram();
    void clockBehindBothDatesShowsBothMessages();
};

void TstStartup::clockBehindTheLastUseEndsTheProgram()
{
    Instalacao inst;
    QVERIFY2(inst.ok(), qPrintable(inst.erro()));
    gravaDatas(inst, "22/08/2014", "31/12/2099");
    MessageRecorder mensagens;
    Programa programa;
    programa.setEsperaSplash(0);
    QCOMPARE(programa.executa(*qApp), 0);
    QCOMPARE(mensagens.texts(), QStringList{inicio::kMsgDataInferiorUltimaUtilizacao});
    QVERIFY(mensagens.messages().first().plain);
    QVERIFY(aplicacao::TerminacaoSolicitada());
    QVERIFY(!programa.janelaPrincipal()->isVisible());
}

void TstStartup::clockBehindBothDatesShowsBothMessages()
{
    Instalacao inst;
    QVERIFY2(inst.ok(), qPrintable(inst.erro()));
    gravaDatas(inst, "01/01/2099", "31/12/2099");
    MessageRecorder mensagens;
    Programa programa;
    programa.setEsperaSplash(0);
    QCOMPARE(programa.executa(*qApp), 0);
    QCOMPARE(mensagens.texts(), (QStringList{inicio::kMsgDataInferiorVersao,
                                             inicio::kMsgDataInferiorUltimaUtilizacao}));
}

QTEST_MAIN(TstStartup)
#include "tst_startup.moc"
