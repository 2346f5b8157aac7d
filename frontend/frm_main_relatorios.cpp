// The main window's reports: its report menu items go to the launcher, and
// its "Serviços/Classificação por Grupo de CBO" asks its own dialog first.
// The launcher's option dialogs search through the window's one lookup
// dialog.

#include "foundation/dm_consultas.h"
#include "dialogs/dlg_sel_var.h"
#include "frontend/frm_main.h"
#include "reports/lancador_relatorios.h"

reports::LancadorRelatorios& TFrmMain::lancador()
{
    if (!m_lancador) {
        auto pesquisa = [this](int tipo, const QString& filtro, reports::ResultadoPesquisa& r) {
            if (!m_dlgSelVar)
                m_dlgSelVar = std::make_unique<TfrmDlgSelVar>(m_consultas, this);
            TfrmDlgSelVar& dlg = *m_dlgSelVar;
            dlg.Prepara(tipo);
            if (!filtro.isEmpty())
                dlg.DefineFiltros(filtro, QString(), QString());
            if (dlg.exec() != ui::mrOk)
                return false;
            r.codigo = dlg.GetCodigo();
            r.nome = dlg.GetNome();
            dlg.CarregaInfo(tipo, r.info);
            return true;
        };
        m_lancador = std::make_unique<reports::LancadorRelatorios>(m_consultas, pesquisa);
    }
    return *m_lancador;
}

void TFrmMain::ChamaRelatorio(int codigo)
{
    lancador().ChamaRelatorio(codigo);
}

void TFrmMain::ChamaRlEquipesSrvClas()
{
    lancador().ChamaRlEquipesSrvClasMenu();
}
