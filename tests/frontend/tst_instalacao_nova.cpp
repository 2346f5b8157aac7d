// A clinic's own installation, laid out by scripts/install with the empty
// databases of a new installation, its register brought in as the README
// says (the two database files of another installation; a backup restored
// through the main window's restore), and its establishment and
// professional saved through the real forms while the postal-code base is
// the empty one the installation ships. The start says once that the base
// is empty.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "dialogs/dlg_sel_var.h"
#include "foundation/dm_main.h"
#include "frontend/application_end.h"
#include "frontend/frm_estabelecimento.h"
#include "frontend/frm_main.h"
#include "frontend/frm_profissionais.h"
#include "frontend/programa.h"
#include "frontend/startup_checks.h"
#include "platform/ui/message_recorder.h"
#include "platform/ui/modal_answerer.h"
#include "support/test_databases.h"
#include "support/test_paths.h"
#include "support/test_support.h"
#include "test_installation.h"

using frontend_teste::QuandoPronta;
using ui::testing::MessageRecorder;
using ui::testing::ModalAnswerer;

namespace {

// The clinic and the professional of the register brought in (the sample set).
const QString kClinica = QStringLiteral("0000000000000000011222333000181");
const QString kProfissional = QStringLiteral("0000052998224725");
// Postal codes no base knows.
const QString kCepClinica = QStringLiteral("12345678");
const QString kCepResidencia = QStringLiteral("87654321");

// An installation folder laid out by scripts/install from this build, the
// program's folder (GKUVE_HOME) while the object lives.
struct InstalacaoNova {
    InstalacaoNova()
    {
        pasta = dir.path() + "/gkuve/";
        QProcess p;
        p.start("bash", {testsupport::sourceDir() + "/scripts/install", testsupport::binaryDir(), pasta});
        p.waitForFinished(120000);
        saida = QString::fromLocal8Bit(p.readAllStandardError());
        ok = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        qputenv("GKUVE_HOME", pasta.toUtf8());
        aplicacao::LimpaTerminacao();
    }
    ~InstalacaoNova()
    {
        qunsetenv("GKUVE_HOME");
        aplicacao::LimpaTerminacao();
    }
    int contagem(const char* banco, const QString& tabela) const
    {
        return testsupport::selectOnFile(pasta + banco, "select count(*) from " + tabela).value(0).value(0).toInt();
    }
    QString valor(const QString& sql) const
    {
        return testsupport::selectOnFile(pasta + "KUVE.GDB", sql).value(0).value(0);
    }
    QTemporaryDir dir;
    QString pasta, saida;
    bool ok = false;
};

// What a run of the program through its forms saw.
struct Gravacoes {
    bool estabelecimento = false, profissional = false;
    QStringList textos;
};

// Starts the program on the installation; once it is up, saves the
// clinic with an unknown postal code, then the professional with an
// unknown residence code, each through its form from the main window's
// menu, and closes the main window.
Gravacoes gravaPelosFormularios()
{
    Gravacoes g;
    MessageRecorder mensagens;
    Programa programa;
    programa.setEsperaSplash(0);
    QuandoPronta(programa, [&]() {
        TFrmMain* janela = programa.janelaPrincipal();
        janela->acao("menutestabelecimento")->trigger();
        TFrmEstabelecimento* estab = janela->cadastroEstabelecimento();
        estab->setEscolheEstabelecimento([](QString& id, QString& nome) {
            id = kClinica;
            nome = QStringLiteral("CLINICA DE AMOSTRA");
            return true;
        });
        estab->findChild<QToolButton*>("suiBtnAlt")->click();
        // The municipality code is shown from the postal-code base, empty
        // here: the clerk types the clinic's.
        estab->findChild<QLineEdit*>("edtCdMun")->setText("355030");
        estab->findChild<QLineEdit*>("edtCep")->setText(kCepClinica);
        const int antes = mensagens.texts().size();
        estab->findChild<QAbstractButton*>("suiBtnGravar")->click();
        g.estabelecimento = mensagens.texts().mid(antes).contains("Gravação efetuada.");
        estab->findChild<QToolButton*>("ToolButton6")->click();

        janela->acao("mnuitemCadProf")->trigger();
        auto* prof = janela->findChild<TFrmProfissionais*>();
        ModalAnswerer consulta;
        consulta.then([](QWidget* w) {
            auto* selVar = qobject_cast<TfrmDlgSelVar*>(w);
            if (!selVar)
                return;
            QAbstractItemModel* m = selVar->grade()->model();
            for (int r = 0; r < m->rowCount(); ++r)
                if (m->index(r, 1).data().toString() == QLatin1String("PROFISSIONAL DE AMOSTRA"))
                    selVar->grade()->setCurrentIndex(m->index(r, 1));
            selVar->DBGrid1DblClick();
        });
        prof->findChild<QToolButton*>("suiBtnAlt")->click();
        // The sample professional has neither a document nor an address.
        const auto e = [prof](const char* nome) { return prof->controle<QLineEdit>(QString::fromLatin1(nome)); };
        e("edtNoCtps")->setText("1234567");
        e("edtSerieCtps")->setText("001");
        e("edtUfCtps")->setText("SP");
        prof->SelecionaCodigo(prof->controle<QComboBox>(QStringLiteral("cmbTpLogradouro")), "081");
        e("edtLogradouroRes")->setText("RUA DA AMOSTRA");
        e("edtBairroRes")->setText("CENTRO");
        e("edtCepRes")->setText(kCepResidencia);
        e("edtCdMunRes")->setText("355030");
        const int antesProf = mensagens.texts().size();
        // The form's own "Gravar" (its lookup dialog has a button of that name too).
        prof->controle<QPushButton>(QStringLiteral("suiBtnGravar"))->click();
        g.profissional = mensagens.texts().mid(antesProf).contains("Gravação efetuada.");
        janela->close();
    });
    programa.executa(*qApp);
    g.textos = mensagens.texts();
    return g;
}

}  // namespace

class TstInstalacaoNova : public QObject {
    Q_OBJECT
private slots:
    void init() { qputenv("LANG", "pt_BR.UTF-8"); }
    void doisBancosDeOutraInstalacao();
    void copiaDeSegurancaRestaurada();
};

// The two database files of another installation copied into the new one,
// beside its empty postal-code base.
void TstInstalacaoNova::doisBancosDeOutraInstalacao()
{
    InstalacaoNova inst;
    QVERIFY2(inst.ok, qPrintable(inst.saida));
    QCOMPARE(inst.contagem("CEP.GDB", "lmorv001"), 0);
    const QString outra = testsupport::builtDatabasesFolder(testsupport::DatabaseSet::Sample);
    for (const char* nome : {"KUVE.GDB", "KUVEH.GDB"}) {
        QVERIFY(QFile::remove(inst.pasta + nome));
        QVERIFY(QFile::copy(outra + "/" + nome, inst.pasta + nome));
        QFile::setPermissions(inst.pasta + nome, QFile::ReadOwner | QFile::WriteOwner);
    }
    const int profissionais = inst.contagem("KUVE.GDB", "lmorv018");

    const Gravacoes g = gravaPelosFormularios();
    QVERIFY2(g.estabelecimento, qPrintable(g.textos.join(" | ")));
    QVERIFY2(g.profissional, qPrintable(g.textos.join(" | ")));
    QCOMPARE(g.textos.count(inicio::kMsgBaseCepVazia), 1);
    QCOMPARE(g.textos.first(), inicio::kMsgBaseCepVazia);
    QCOMPARE(inst.valor("select cod_cep from lmorv004 where unidade_id = '" + kClinica + "'"), kCepClinica);
    QCOMPARE(inst.valor("select cod_cep || '|' || cod_mun_res from lmorv018 where prof_id = '" + kProfissional + "'"),
             kCepResidencia + "|355030");
    QCOMPARE(inst.contagem("KUVE.GDB", "lmorv018"), profissionais);
    QCOMPARE(inst.contagem("CEP.GDB", "lmorv001"), 0);
}

// A backup of another installation restored through the main window's
// restore (which ends the program), then the program started again.
void TstInstalacaoNova::copiaDeSegurancaRestaurada()
{
    QTemporaryDir copias;
    const QString arquivo = copias.path() + "/GKUVE_SIMP_CLINICA.zip";
    {
        frontend_teste::Instalacao outra;
        QVERIFY2(outra.ok(), qPrintable(outra.erro()));
        QString causa;
        QVERIFY2(outra.dm().Backup(arquivo, &causa), qPrintable(causa));
    }
    InstalacaoNova inst;
    QVERIFY2(inst.ok, qPrintable(inst.saida));
    QCOMPARE(inst.contagem("KUVE.GDB", "lmorv004"), 0);

    {
        MessageRecorder mensagens;
        Programa programa;
        programa.setEsperaSplash(0);
        bool restaurou = false;
        QuandoPronta(programa, [&]() {
            TFrmMain* janela = programa.janelaPrincipal();
            janela->setSeletorArquivo([&](QWidget*, const PedidoArquivo&) { return arquivo; });
            ModalAnswerer respostas;
            respostas.click("suiBtnGravar");
            restaurou = janela->RestauraCopiaSeguranca();
        });
        programa.executa(*qApp);
        QVERIFY2(restaurou, qPrintable(mensagens.texts().join(" | ")));
        QCOMPARE(mensagens.texts().count(inicio::kMsgBaseCepVazia), 1);
    }
    aplicacao::LimpaTerminacao();
    QCOMPARE(inst.contagem("KUVE.GDB", "lmorv004"), 1);

    const Gravacoes g = gravaPelosFormularios();
    QVERIFY2(g.estabelecimento, qPrintable(g.textos.join(" | ")));
    QVERIFY2(g.profissional, qPrintable(g.textos.join(" | ")));
    QCOMPARE(g.textos.count(inicio::kMsgBaseCepVazia), 1);
    QCOMPARE(inst.valor("select cod_cep from lmorv004 where unidade_id = '" + kClinica + "'"), kCepClinica);
    QCOMPARE(inst.valor("select cod_cep from lmorv018 where prof_id = '" + kProfissional + "'"), kCepResidencia);
}

QTEST_MAIN(TstInstalacaoNova)
#include "tst_instalacao_nova.moc"
