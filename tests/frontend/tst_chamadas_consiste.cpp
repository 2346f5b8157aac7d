// The program's calls into the real libconsiste.so: the library shows its
// own boxes and preview (answered here as a user would), and the program
// never takes a refused or failed run for a consisted record.
#include <QAbstractButton>
#include <QLabel>
#include <QtTest>

#include "frontend/chamadas_consiste.h"
#include "platform/db/query.h"
#include "foundation/dm_main.h"
#include "platform/ui/message_recorder.h"
#include "platform/ui/modal_answerer.h"
#include "test_installation.h"

using frontend_teste::Instalacao;
using ui::testing::MessageRecorder;
using ui::testing::ModalAnswerer;

namespace {

QString valor(TdmMain& dm, const QString& sql)
{
    db::Transaction t(dm.ibDbMain());
    t.start();
    return db::Query::scalar(t, sql).toString().trimmed();
}

TProfissional profissional()
{
    TProfissional p;
    p.prof_id = "0000011144477735";
    p.cpf_prof = "11144477735";
    p.nome_prof = "JOSE RIBEIRO";
    p.statusmov = "1";
    return p;
}

}  // namespace

class TstChamadasConsiste : public QObject {
    Q_OBJECT
private slots:
    void dialogEntryOpensTheConsistencyDialog();
    void cleanProfessionalIsConsistedAndTheCatalogueIsLoaded();
    void findingsShowTheReportAndAnswerFalse();
    void failedRunIsNotApproved();
};

void TstChamadasConsiste::dialogEntryOpensTheConsistencyDialog()
{
    Instalacao inst;
    QVERIFY2(inst.ok(), qPrintable(inst.erro()));
    QString titulo;
    QString estacoes;
    bool modal = false;
    ModalAnswerer respostas;
    respostas.then([&](QWidget* w) {
        titulo = w->windowTitle();
        modal = w->isModal();
        // While the dialog is open its run holds this workstation's lock row.
        estacoes = valor(inst.dm(), "select count(*) from logconsist");
        if (auto* sair = w->findChild<QAbstractButton*>("suiBtnCancelar"))
            sair->click();
    });
    ChamaAbreFormConsist();
    QCOMPARE(respostas.pending(), 0);
    QCOMPARE(titulo, QString("Consistência Versão 3.0.40"));
    QVERIFY(modal);
    QCOMPARE(estacoes, QString("1"));
    // "Sair" asks for no report, and the lock row is gone.
    QCOMPARE(respostas.seen().size(), 1);
    QCOMPARE(valor(inst.dm(), "select count(*) from logconsist"), QString("0"));
}

void TstChamadasConsiste::cleanProfessionalIsConsistedAndTheCatalogueIsLoaded()
{
    Instalacao inst;
    QVERIFY2(inst.ok(), qPrintable(inst.erro()));
    MessageRecorder mensagens;
    QVERIFY(ChamaConsisteProfIndiv(profissional()));
    QVERIFY(mensagens.texts().isEmpty());
    // The catalogue the glossary lists was written by the library's call.
    QCOMPARE(valor(inst.dm(), "select count(*) from mensagem"), QString("1155"));
    QCOMPARE(valor(inst.dm(), "select count(*) from logconsist"), QString("0"));
}

void TstChamadasConsiste::findingsShowTheReportAndAnswerFalse()
{
    Instalacao inst;
    QVERIFY2(inst.ok(), qPrintable(inst.erro()));
    TProfissional p = profissional();
    p.cpf_prof = "11144477734";
    QStringList janelas;
    ModalAnswerer respostas;
    respostas.then([&](QWidget* w) {
        janelas << w->objectName();
        w->close();
    });
    QVERIFY(!ChamaConsisteProfIndiv(p));
    QCOMPARE(respostas.pending(), 0);
    QCOMPARE(valor(inst.dm(), "select count(*) from trmorv02 where ocorrencia = '0120' and unidade_no = '0000011144477735'"),
             QString("1"));
}

void TstChamadasConsiste::failedRunIsNotApproved()
{
    Instalacao inst;
    QVERIFY2(inst.ok(), qPrintable(inst.erro()));
    MessageRecorder mensagens;
    TProfissional p = profissional();
    p.data_nasc = "31/02/1980";
    QVERIFY(!ChamaConsisteProfIndiv(p));
    QCOMPARE(mensagens.texts(), QStringList{"Erro 3 Controle Interno"});
}

QTEST_MAIN(TstChamadasConsiste)
#include "tst_chamadas_consiste.moc"
