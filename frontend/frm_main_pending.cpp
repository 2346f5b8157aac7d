// The main window's commands whose subsystem comes later: the register
// forms, the consistency library's dialog and the
// manager wizard. Each is wired to the dispatcher already and tells the
// user, until its subsystem exists, that it is not available. Replace the
// body here when the subsystem lands.

#include "foundation/version_upgrade.h"
#include "frontend/chamadas_consiste.h"
#include "frontend/frm_main.h"
#include "frontend/main_window_texts.h"
#include "platform/ui/mensagem.h"

void TFrmMain::FuncaoNaoDisponivel()
{
    Mensagem(ui::kindInformacao, textos::kFuncaoNaoDisponivel);
}

void TFrmMain::MostraCadastro(int /*codigo*/)
{
    // 1001000 establishments, 1002000 professionals: show the register form
    // created hidden at creation, maximized and in front.
    FuncaoNaoDisponivel();
}

void TFrmMain::ChamaAbreFormConsist()
{
    ::ChamaAbreFormConsist();
}

void TFrmMain::CadastroGestor()
{
    FuncaoNaoDisponivel();
}

bool TFrmMain::VersaoConhecida(const QString& versao) const
{
    // Until the version upgrade is installed, its stand-in knows no earlier
    // version: every other version is refused and nothing is changed.
    return atualizacaoVersao().IdentificaVersao(versao);
}
