#pragma once
// TfrmDlgCfgAcessoWeb: "Configuração do acesso à Web". Edits the section
// Web of GKUVE.INI: whether the program may reach the register owner's
// servers, and the proxy to use; tests the connection against the maker's
// public FTP server. Saving writes the section and ends the program, since
// the settings are read only at start.

#include <functional>
#include <memory>

#include "platform/ui/base_dialog.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TdmMain;
class IniFile;

class TfrmDlgCfgAcessoWeb : public ui::TfrmDlgPadrao {
    Q_OBJECT
public:
    explicit TfrmDlgCfgAcessoWeb(TdmMain& dmMain, QWidget* parent = nullptr);
    ~TfrmDlgCfgAcessoWeb() override;

    void chkbProxyClick();
    void chkbAcessaWebClick();
    void suiBtnTestaAcessoClick();
    void suiBtnGravarClick();

    // The system proxy list the access box reads (a test seam; the default
    // is the desktop session's, see system_proxy.h).
    void setListaProxySistema(std::function<QString()> f) { m_listaProxy = std::move(f); }

private:
    bool FormCreate(QString& erro);

    TdmMain& m_dm;
    std::unique_ptr<IniFile> m_ini;
    QString m_caminhoIni;
    std::function<QString()> m_listaProxy;
    QGroupBox* m_painel = nullptr;
    QCheckBox* m_chkbAcessaWeb = nullptr;
    QCheckBox* m_chkbProxy = nullptr;
    QLineEdit* m_edtEndereco = nullptr;
    QLineEdit* m_edtPorta = nullptr;
    QLineEdit* m_edtUsuario = nullptr;
    QLineEdit* m_edtSenha = nullptr;
    QPushButton* m_btnTestaAcesso = nullptr;
};
