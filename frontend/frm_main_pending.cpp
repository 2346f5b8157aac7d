// The main window's commands whose subsystem comes later: the register
// forms, the consistency library's dialog and the
// manager wizard. Each is wired to the dispatcher already and tells the
// user, until its subsystem exists, that it is not available. Replace the
// body here when the subsystem lands.

#include "foundation/version_upgrade.h"
#include "frontend/chamadas_consiste.h"
#include "frontend/dlg_cad_gestor.h"
#include "frontend/dlg_exec_processos.h"
#include "frontend/frm_estabelecimento.h"
#include "frontend/function_codes.h"
#include "frontend/frm_main.h"
#include "frontend/main_window_texts.h"
#include "platform/ui/mensagem.h"
#include "reports/lancador_relatorios.h"

#include <algorithm>

void TFrmMain::FuncaoNaoDisponivel()
{
    Mensagem(ui::kindInformacao, textos::kFuncaoNaoDisponivel);
}

void TFrmMain::CriaCadastros(TDmSimplificado& simplificado, TDmCadastros& cadastros, TdmMov& mov)
{
    m_cadastros = &cadastros;
    if (m_frmEstabelecimento)
        return;
    m_frmEstabelecimento = new TFrmEstabelecimento({m_dm, m_consultas, simplificado, cadastros}, this);
    m_frmEstabelecimento->setMarcadorCadastro([this](const QString& m) {
        QString nada;
        CadastroAberto(m, nada);
    });
    m_frmEstabelecimento->setImprimeFicha([this](const QString& unidadeId, const QString& nomeFantasia) {
        lancador().ChamaRlModBasico(unidadeId, QString(), QString(), nomeFantasia, true);
    });
    m_frmEstabelecimento->setExporta([this, &mov](TInfoExport& info, QString& erro) {
        TfrmDlgExecProcessos dlg(m_dm, &mov, m_frmEstabelecimento);
        dlg.Prepara(codigos::kExportacao);
        dlg.SetInfoExport(info);
        if (dlg.exec() != ui::mrOk)
            return false;
        dlg.GetInfoExport(info);
        dlg.GetErro(erro);
        return true;
    });
    m_frmEstabelecimento->setVisualizaRelatorio(&reports::LancadorRelatorios::VisualizaRelatorioSalvo);
    DefineCadastro(TFrmEstabelecimento::kCodigoFuncao, m_frmEstabelecimento);
}

void TFrmMain::DefineCadastro(int codigo, QWidget* formulario)
{
    formulario->setParent(this, Qt::Window);
    formulario->hide();
    m_formsCadastro.insert(codigo, formulario);
}

bool TFrmMain::FechaCadastros()
{
    QList<int> codigos = m_formsCadastro.keys();
    std::sort(codigos.begin(), codigos.end());
    for (int codigo : codigos) {
        QWidget* form = m_formsCadastro.value(codigo);
        if (!form || !form->isVisible())
            continue;
        // The form's close is its "Sair": it hides unless the clerk keeps
        // the edit under way.
        form->close();
        if (form->isVisible())
            return false;
    }
    return true;
}

void TFrmMain::MostraCadastro(int codigo)
{
    // 1001000 establishments, 1002000 professionals: show the register form
    // created hidden at creation, maximized and in front.
    QWidget* form = m_formsCadastro.value(codigo);
    if (!form) {
        FuncaoNaoDisponivel();
        return;
    }
    form->showMaximized();
    form->raise();
    form->activateWindow();
}

void TFrmMain::ChamaAbreFormConsist()
{
    ::ChamaAbreFormConsist();
}

void TFrmMain::CadastroGestor()
{
    if (!m_cadastros) {
        FuncaoNaoDisponivel();
        return;
    }
    TfrmDlgCadGestor dlg(m_dm, m_consultas, *m_cadastros, this);
    dlg.exec();
}

bool TFrmMain::VersaoConhecida(const QString& versao) const
{
    // Until the version upgrade is installed, its stand-in knows no earlier
    // version: every other version is refused and nothing is changed.
    return atualizacaoVersao().IdentificaVersao(versao);
}
