#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTimer>
#include <QtTest>

#include "foundation/cipher.h"
#include "foundation/dm_main.h"
#include "foundation/ini_file.h"
#include "frontend/application_end.h"
#include "frontend/dlg_cfg_acesso_web.h"
#include "platform/ui/message_recorder.h"
#include "platform/ui/modal_answerer.h"
#include "test_installation.h"

using frontend_teste::Instalacao;
using ui::testing::MessageRecorder;
using ui::testing::ModalAnswerer;

namespace {

template <class W>
W* campo(QWidget* dlg, const char* nome)
{
    W* w = dlg->findChild<W*>(QString::fromLatin1(nome));
    if (!w)
        qFatal("widget %s not found", nome);
    return w;
}

void digita(QWidget* dlg, const char* nome, const QString& texto)
{
    QLineEdit* e = campo<QLineEdit>(dlg, nome);
    e->clear();
    for (QChar c : texto)
        QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

IniFile leIni(const Instalacao& inst)
{
    IniFile ini;
    ini.load(inst.pasta() + "GKUVE.INI");
    return ini;
}

const QString kOk =
    "Operação bem sucedida. Reinicie o sistema para que as alterações tenham efeito.";

}  // namespace

class TstWebSettings : public QObject {
    Q_OBJECT
private slots:
    void savesTheWebSectionWithThePasswordEnciphered();
    void reopenedShowsThePasswordAndABlankOneIsWrittenEmpty();
    void editsFollowTheirCheckBoxes();
    void accessBoxTakesTheSystemProxy();
    void accessTestReportsItsFailure();
    void accessTestToASilentServerKeepsTheDialogAlive();
    void cancelWritesNothing();
};

void TstWebSettings::savesTheWebSectionWithThePasswordEnciphered()
{
    Instalacao inst;
    QVERIFY2(inst.ok(), qPrintable(inst.erro()));
    TfrmDlgCfgAcessoWeb dlg(inst.dm());
    QCOMPARE(dlg.windowTitle(), QString("Configuração do acesso à Web"));
    MessageRecorder mensagens;
    ModalAnswerer respostas;
    respostas.then([](QWidget* w) {
        campo<QCheckBox>(w, "chkbAcessaWeb")->click();
        campo<QCheckBox>(w, "chkbProxy")->click();
        digita(w, "edtEndereco", "proxy.clinica.local");
        digita(w, "edtPorta", "3128");
        digita(w, "edtUsuario", "recepção");
        digita(w, "edtSenha", " sênha;secreta ");
        campo<QPushButton>(w, "suiBtnGravar")->click();
    });
    QCOMPARE(dlg.exec(), int(ui::mrOk));
    QCOMPARE(mensagens.texts(), QStringList{kOk});
    QVERIFY(aplicacao::TerminacaoSolicitada());

    const IniFile ini = leIni(inst);
    QCOMPARE(ini.value("Web", "Acesso"), QString("SIM"));
    QCOMPARE(ini.value("Web", "Proxy"), QString("SIM"));
    QCOMPARE(ini.value("Web", "Proxy_Endereco"), QString("proxy.clinica.local"));
    QCOMPARE(ini.value("Web", "Proxy_Porta"), QString("3128"));
    QCOMPARE(ini.value("Web", "Proxy_Usuario"), QString("recepção"));
    const QString cifrada = ini.value("Web", "Proxy_Senha");
    QVERIFY(!cifrada.isEmpty());
    QVERIFY(!ini.text().contains("secreta"));
    QCOMPARE(Decripta(cifrada), QString("sênha;secreta"));
    // The keys in the order the dialog writes them, the rest of the file kept.
    const QString texto = ini.text();
    int anterior = texto.indexOf("Maquina=localhost");
    QVERIFY(anterior >= 0);
    for (const char* chave : {"Acesso=", "Proxy=", "Proxy_Endereco=", "Proxy_Porta=",
                              "Proxy_Usuario=", "Proxy_Senha="}) {
        const int pos = texto.indexOf(QString::fromLatin1(chave));
        QVERIFY2(pos > anterior, chave);
        anterior = pos;
    }
    // The core module holds the proxy as it would read it from the file.
    QVERIFY(inst.dm().ProxyAtivo());
    QCOMPARE(inst.dm().ProxyEndereco(), QString("proxy.clinica.local"));
    QCOMPARE(Decripta(inst.dm().ProxySenha()), QString("sênha;secreta"));
}

void TstWebSettings::reopenedShowsThePasswordAndABlankOneIsWrittenEmpty()
{
    Instalacao inst({"[Web]", "Acesso=SIM", "Proxy=NAO", "Proxy_Endereco=gw", "Proxy_Porta=8080",
                     "Proxy_Usuario=u", "Proxy_Senha=" + Encripta("segredo")});
    QVERIFY2(inst.ok(), qPrintable(inst.erro()));
    MessageRecorder mensagens;
    TfrmDlgCfgAcessoWeb dlg(inst.dm());
    QLineEdit* senha = campo<QLineEdit>(&dlg, "edtSenha");
    QCOMPARE(senha->text(), QString("segredo"));
    QCOMPARE(senha->echoMode(), QLineEdit::Password);
    QCOMPARE(campo<QLineEdit>(&dlg, "edtEndereco")->text(), QString("gw"));
    QVERIFY(campo<QCheckBox>(&dlg, "chkbAcessaWeb")->isChecked());
    QVERIFY(!campo<QCheckBox>(&dlg, "chkbProxy")->isChecked());
    QVERIFY(!senha->isEnabled());
    QVERIFY(campo<QPushButton>(&dlg, "suiBtnTestaAcesso")->isEnabled());

    ModalAnswerer respostas;
    respostas.then([](QWidget* w) {
        campo<QCheckBox>(w, "chkbProxy")->click();
        digita(w, "edtSenha", "   ");
        campo<QPushButton>(w, "suiBtnGravar")->click();
    });
    QCOMPARE(dlg.exec(), int(ui::mrOk));
    const IniFile ini = leIni(inst);
    QVERIFY(ini.hasKey("Web", "Proxy_Senha"));
    QCOMPARE(ini.value("Web", "Proxy_Senha"), QString());
    QCOMPARE(ini.value("Web", "Proxy"), QString("SIM"));
}

void TstWebSettings::editsFollowTheirCheckBoxes()
{
    Instalacao inst;
    QVERIFY2(inst.ok(), qPrintable(inst.erro()));
    TfrmDlgCfgAcessoWeb dlg(inst.dm());
    QCheckBox* proxy = campo<QCheckBox>(&dlg, "chkbProxy");
    QCheckBox* acesso = campo<QCheckBox>(&dlg, "chkbAcessaWeb");
    QPushButton* testa = campo<QPushButton>(&dlg, "suiBtnTestaAcesso");
    dlg.setListaProxySistema([] { return QString(); });
    const char* edicoes[] = {"edtEndereco", "edtPorta", "edtUsuario", "edtSenha"};
    for (const char* e : edicoes)
        QVERIFY(!campo<QLineEdit>(&dlg, e)->isEnabled());
    QVERIFY(!testa->isEnabled());
    proxy->click();
    for (const char* e : edicoes)
        QVERIFY(campo<QLineEdit>(&dlg, e)->isEnabled());
    acesso->click();
    QVERIFY(testa->isEnabled());
    acesso->click();
    QVERIFY(!testa->isEnabled());
    proxy->click();
    for (const char* e : edicoes)
        QVERIFY(!campo<QLineEdit>(&dlg, e)->isEnabled());
}

void TstWebSettings::accessBoxTakesTheSystemProxy()
{
    Instalacao inst;
    QVERIFY2(inst.ok(), qPrintable(inst.erro()));
    TfrmDlgCfgAcessoWeb dlg(inst.dm());
    dlg.setListaProxySistema([] { return QString("http=web.gw:8080;ftp=ftp.gw.clinica.local:2121"); });
    QCheckBox* acesso = campo<QCheckBox>(&dlg, "chkbAcessaWeb");
    acesso->click();
    QCOMPARE(campo<QLineEdit>(&dlg, "edtEndereco")->text(), QString("ftp.gw.clinica.local"));
    QCOMPARE(campo<QLineEdit>(&dlg, "edtPorta")->text(), QString("2121"));

    // With an address already there, the edits stay as they are.
    campo<QLineEdit>(&dlg, "edtEndereco")->setText("meu.proxy");
    campo<QLineEdit>(&dlg, "edtPorta")->setText("1");
    acesso->click();
    acesso->click();
    QCOMPARE(campo<QLineEdit>(&dlg, "edtEndereco")->text(), QString("meu.proxy"));
    QCOMPARE(campo<QLineEdit>(&dlg, "edtPorta")->text(), QString("1"));
}

void TstWebSettings::accessTestReportsItsFailure()
{
    const int porta = frontend_teste::PortaFechada();
    Instalacao inst({"[Web]", "Acesso=SIM", QString("Servidor_FTP=127.0.0.1:%1").arg(porta)});
    QVERIFY2(inst.ok(), qPrintable(inst.erro()));
    TfrmDlgCfgAcessoWeb dlg(inst.dm());
    MessageRecorder mensagens;
    QPushButton* testa = campo<QPushButton>(&dlg, "suiBtnTestaAcesso");
    testa->click();
    QCOMPARE(mensagens.texts().size(), 1);
    QVERIFY2(mensagens.texts().first().startsWith("Erro ao acessar o Servidor FTP Ventrix: "),
             qPrintable(mensagens.texts().first()));
    QVERIFY(mensagens.messages().first().plain);

    mensagens.clear();
    campo<QCheckBox>(&dlg, "chkbProxy")->click();
    campo<QLineEdit>(&dlg, "edtEndereco")->setText("proxy.local");
    campo<QLineEdit>(&dlg, "edtPorta")->setText("abc");
    testa->click();
    QCOMPARE(mensagens.texts(),
             QStringList{"Erro ao acessar o Servidor FTP Ventrix via o Proxy proxy.local.\rErro: "
                         "'abc' não é um valor inteiro válido"});
}

// A server that takes the connection and never says a word: the wait is
// bounded, the window's events go on meanwhile, and the one message has
// one prefix and a Portuguese cause.
void TstWebSettings::accessTestToASilentServerKeepsTheDialogAlive()
{
    QTcpServer mudo;
    QVERIFY(mudo.listen(QHostAddress::LocalHost, 0));
    Instalacao inst({"[Web]", "Acesso=SIM", QString("Servidor_FTP=127.0.0.1:%1").arg(mudo.serverPort())});
    QVERIFY2(inst.ok(), qPrintable(inst.erro()));
    TfrmDlgCfgAcessoWeb dlg(inst.dm());
    MessageRecorder mensagens;
    int batidas = 0;
    bool cursorOcupado = false;
    QTimer relogio;
    connect(&relogio, &QTimer::timeout, [&]() {
        ++batidas;
        cursorOcupado = cursorOcupado || (QApplication::overrideCursor() &&
                                          QApplication::overrideCursor()->shape() == Qt::WaitCursor);
    });
    relogio.start(100);
    QElapsedTimer duracao;
    duracao.start();
    campo<QPushButton>(&dlg, "suiBtnTestaAcesso")->click();
    QVERIFY(duracao.elapsed() < 30000);
    QVERIFY2(batidas >= 5, qPrintable(QString::number(batidas)));
    QVERIFY(cursorOcupado);
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(mensagens.texts().size(), 1);
    const QString texto = mensagens.texts().first();
    QCOMPARE(texto.count("Erro ao acessar"), 1);
    QVERIFY2(texto.startsWith("Erro ao acessar o Servidor FTP Ventrix: o servidor não respondeu no tempo limite"),
             qPrintable(texto));
}

void TstWebSettings::cancelWritesNothing()
{
    Instalacao inst;
    QVERIFY2(inst.ok(), qPrintable(inst.erro()));
    const QString antes = leIni(inst).text();
    TfrmDlgCfgAcessoWeb dlg(inst.dm());
    ModalAnswerer respostas;
    respostas.then([](QWidget* w) {
        campo<QCheckBox>(w, "chkbAcessaWeb")->click();
        campo<QPushButton>(w, "suiBtnCancelar")->click();
    });
    QCOMPARE(dlg.exec(), int(ui::mrCancel));
    QCOMPARE(leIni(inst).text(), antes);
    QVERIFY(!aplicacao::TerminacaoSolicitada());
}

QTEST_MAIN(TstWebSettings)
#include "tst_web_settings.moc"
