#include "frontend/dlg_cfg_acesso_web.h"

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <thread>

#include "foundation/cipher.h"
#include "foundation/dm_main.h"
#include "foundation/error_log.h"
#include "foundation/ini_file.h"
#include "foundation/settings.h"
#include "frontend/application_end.h"
#include "frontend/ftp_server_setting.h"
#include "frontend/system_proxy.h"
#include "platform/sys/file_lookup.h"
#include "platform/sys/workstation.h"
#include "platform/ui/mensagem.h"
#include "platform/web/ftp_probe.h"

namespace {

const QString kSecao = QStringLiteral("Web");

QLineEdit* novaEdicao(const char* nome, QWidget* pai)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    return e;
}

}  // namespace

TfrmDlgCfgAcessoWeb::TfrmDlgCfgAcessoWeb(TdmMain& dmMain, QWidget* parent)
    : ui::TfrmDlgPadrao(parent), m_dm(dmMain), m_ini(std::make_unique<IniFile>())
{
    setObjectName(QStringLiteral("frmDlgCfgAcessoWeb"));
    setWindowTitle(QStringLiteral("Configuração do acesso à Web"));

    auto* layout = new QVBoxLayout(clientArea());
    m_painel = new QGroupBox(QStringLiteral("Acesso à Web"), clientArea());
    m_painel->setObjectName(QStringLiteral("pnlAcessoWeb"));
    layout->addWidget(m_painel);

    auto* painel = new QVBoxLayout(m_painel);
    m_chkbAcessaWeb =
        new QCheckBox(QStringLiteral("Habilitar o acesso ao Servidor KUVE no Ventrix"), m_painel);
    m_chkbAcessaWeb->setObjectName(QStringLiteral("chkbAcessaWeb"));
    painel->addWidget(m_chkbAcessaWeb);
    m_chkbProxy = new QCheckBox(QStringLiteral("Proxy"), m_painel);
    m_chkbProxy->setObjectName(QStringLiteral("chkbProxy"));
    painel->addWidget(m_chkbProxy);

    auto* campos = new QFormLayout;
    m_edtEndereco = novaEdicao("edtEndereco", m_painel);
    m_edtPorta = novaEdicao("edtPorta", m_painel);
    m_edtUsuario = novaEdicao("edtUsuario", m_painel);
    m_edtSenha = novaEdicao("edtSenha", m_painel);
    m_edtSenha->setEchoMode(QLineEdit::Password);
    m_edtSenha->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    campos->addRow(QStringLiteral("Endereço: "), m_edtEndereco);
    campos->addRow(QStringLiteral("Porta: "), m_edtPorta);
    campos->addRow(QStringLiteral("Usuário: "), m_edtUsuario);
    campos->addRow(QStringLiteral("Senha: "), m_edtSenha);
    painel->addLayout(campos);

    m_btnTestaAcesso = new QPushButton(QStringLiteral("Testar acesso"), m_painel);
    m_btnTestaAcesso->setObjectName(QStringLiteral("suiBtnTestaAcesso"));
    painel->addWidget(m_btnTestaAcesso, 0, Qt::AlignRight);
    painel->addStretch();

    m_listaProxy = []() { return proxy::ListaProxySistema(); };

    connect(m_chkbProxy, &QCheckBox::clicked, this, &TfrmDlgCfgAcessoWeb::chkbProxyClick);
    connect(m_chkbAcessaWeb, &QCheckBox::clicked, this, &TfrmDlgCfgAcessoWeb::chkbAcessaWebClick);
    connect(m_btnTestaAcesso, &QPushButton::clicked, this,
            &TfrmDlgCfgAcessoWeb::suiBtnTestaAcessoClick);
    connect(suiBtnGravar(), &QPushButton::clicked, this, &TfrmDlgCfgAcessoWeb::suiBtnGravarClick);

    QString erro;
    if (!FormCreate(erro)) {
        // The dialog says why and closes as soon as it is shown.
        GravaLogErro(QStringLiteral("uDlgCfgAcessoWeb - FormCreate - 001 - ") + erro);
        QTimer::singleShot(0, this, [this, erro]() {
            Mensagem(ui::kindPare,
                     QStringLiteral("Erro ao ler o arquivo de configurações: ") + erro);
            setModalResult(ui::mrCancel);
        });
    }
}

TfrmDlgCfgAcessoWeb::~TfrmDlgCfgAcessoWeb() = default;

bool TfrmDlgCfgAcessoWeb::FormCreate(QString& erro)
{
    mostraBotoes(true);
    m_btnTestaAcesso->setEnabled(false);
    chkbProxyClick();

    m_caminhoIni =
        sys::findFileNoCase(sys::programFolder(), QLatin1String(kArquivoConfiguracoes));
    if (!QFile::exists(m_caminhoIni))
        return true;
    if (!m_ini->load(m_caminhoIni, &erro))
        return false;
    if (m_ini->hasSection(kSecao)) {
        m_edtEndereco->setText(m_ini->value(kSecao, QStringLiteral("Proxy_Endereco")));
        m_edtPorta->setText(m_ini->value(kSecao, QStringLiteral("Proxy_Porta")));
        m_edtUsuario->setText(m_ini->value(kSecao, QStringLiteral("Proxy_Usuario")));
        const QString senha = m_ini->value(kSecao, QStringLiteral("Proxy_Senha"));
        if (!senha.isEmpty()) {
            const QString clara = Decripta(senha, &erro);
            if (!erro.isEmpty()) {
                erro = QStringLiteral("senha do proxy ilegível (") + erro + QLatin1Char(')');
                return false;
            }
            m_edtSenha->setText(clara);
        }
        m_chkbProxy->setChecked(m_ini->value(kSecao, QStringLiteral("Proxy")) == QLatin1String("SIM"));
        m_chkbAcessaWeb->setChecked(m_ini->value(kSecao, QStringLiteral("Acesso")) ==
                                    QLatin1String("SIM"));
    }
    chkbProxyClick();
    m_btnTestaAcesso->setEnabled(m_chkbAcessaWeb->isChecked());
    return true;
}

void TfrmDlgCfgAcessoWeb::chkbProxyClick()
{
    const bool ativo = m_chkbProxy->isChecked();
    for (QLineEdit* e : {m_edtEndereco, m_edtPorta, m_edtUsuario, m_edtSenha})
        e->setEnabled(ativo);
}

void TfrmDlgCfgAcessoWeb::chkbAcessaWebClick()
{
    if (m_edtEndereco->text().trimmed().isEmpty()) {
        const QString lista = m_listaProxy ? m_listaProxy() : QString();
        if (!lista.isEmpty()) {
            QString endereco, porta;
            if (proxy::ExtraiEnderecoPorta(lista, endereco, porta)) {
                m_edtEndereco->setText(endereco);
                m_edtPorta->setText(porta);
            }
        }
    }
    m_btnTestaAcesso->setEnabled(m_chkbAcessaWeb->isChecked());
}

void TfrmDlgCfgAcessoWeb::suiBtnTestaAcessoClick()
{
    web::FtpTarget alvo = ftp::AlvoFabricante(*m_ini);
    alvo.connectTimeoutMs = 5000;
    const bool viaProxy = m_chkbProxy->isChecked();
    const QString endereco = m_edtEndereco->text();
    const auto falha = [&](const QString& texto) {
        if (viaProxy)
            ui::MensagemSimples(QStringLiteral("Erro ao acessar o Servidor FTP Ventrix via o Proxy ") +
                                    endereco + QStringLiteral(".\rErro: ") + texto,
                                this);
        else
            ui::MensagemSimples(QStringLiteral("Erro ao acessar o Servidor FTP Ventrix: ") + texto,
                                this);
    };

    if (viaProxy) {
        bool ok = false;
        const int porta = m_edtPorta->text().trimmed().toInt(&ok);
        if (!ok) {
            falha(QStringLiteral("'%1' não é um valor inteiro válido").arg(m_edtPorta->text()));
            return;
        }
        alvo.proxy.enabled = true;
        alvo.proxy.host = endereco.trimmed();
        alvo.proxy.port = porta;
        alvo.proxy.user = m_edtUsuario->text();
        alvo.proxy.password = m_edtSenha->text();
    }
    if (alvo.host.isEmpty()) {
        falha(ftp::ServidorNaoConfigurado());
        return;
    }
    // The check may wait for a silent server: it runs in a thread of its
    // own while the dialog keeps painting, with the busy cursor; the user's
    // input waits for it.
    web::FtpCheckResult r;
    m_btnTestaAcesso->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    {
        QEventLoop laco;
        std::thread verificacao([&r, &laco, alvo]() {
            r = web::VerificaAcessoFtp(alvo);
            QMetaObject::invokeMethod(&laco, &QEventLoop::quit, Qt::QueuedConnection);
        });
        laco.exec(QEventLoop::ExcludeUserInputEvents);
        verificacao.join();
    }
    QApplication::restoreOverrideCursor();
    m_btnTestaAcesso->setEnabled(m_chkbAcessaWeb->isChecked());
    if (r.ok) {
        ui::MensagemSimples(QStringLiteral("Servidor FTP Ventrix acessado."), this);
        return;
    }
    if (!r.detail.isEmpty())
        GravaLogErro(QStringLiteral("uDlgCfgAcessoWeb - TestaAcesso - ") + r.error + QStringLiteral(" - ") + r.detail);
    falha(r.error);
}

void TfrmDlgCfgAcessoWeb::suiBtnGravarClick()
{
    const bool acesso = m_chkbAcessaWeb->isChecked();
    const bool usaProxy = m_chkbProxy->isChecked();
    const QString senha = m_edtSenha->text().trimmed();
    QString cifrada;
    bool ok = true;
    if (!senha.isEmpty()) {
        cifrada = EncriptaPChar(senha);
        ok = !cifrada.isEmpty();
    }
    ok = ok && GravaConfiguracoesWeb(acesso, usaProxy, m_edtEndereco->text(), m_edtPorta->text(),
                                     m_edtUsuario->text(), cifrada);
    // The core module holds the proxy password enciphered, as it reads it
    // from the settings file.
    m_dm.ConfiguraProxy(usaProxy ? QStringLiteral("SIM") : QStringLiteral("NAO"),
                        m_edtEndereco->text(), m_edtPorta->text(), m_edtUsuario->text(), cifrada);
    if (ok)
        Mensagem(ui::kindInformacao,
                 QStringLiteral("Operação bem sucedida. Reinicie o sistema para que as alterações "
                                "tenham efeito."));
    else
        Mensagem(ui::kindPare, QStringLiteral("Erro ao atualizar arquivo de configurações"));
    aplicacao::SolicitaTerminacao();
}
