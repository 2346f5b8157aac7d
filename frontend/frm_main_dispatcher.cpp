// The dispatcher of function codes.

#include "foundation/dm_main.h"
#include "frontend/dlg_cfg_acesso_web.h"
#include "frontend/frm_main.h"
#include "frontend/function_codes.h"
#include "frontend/main_window_texts.h"
#include "platform/ui/mensagem.h"

namespace {

// Holds an exclusive command's row of SemaforoFuncoes while its action
// runs and gives it back however the action ends.
class BloqueioFuncao {
public:
    BloqueioFuncao(TdmMain& dm, int codigo) : m_dm(dm), m_codigo(codigo) {}
    ~BloqueioFuncao()
    {
        if (m_obtido)
            m_dm.BloqueiaFuncao(m_codigo, 3);
    }
    BloqueioFuncao(const BloqueioFuncao&) = delete;
    BloqueioFuncao& operator=(const BloqueioFuncao&) = delete;

    bool obtem()
    {
        m_obtido = m_dm.BloqueiaFuncao(m_codigo, 1);
        return m_obtido;
    }

private:
    TdmMain& m_dm;
    int m_codigo;
    bool m_obtido = false;
};

}  // namespace

void TFrmMain::ExecutaFuncao(QObject* sender)
{
    const int codigo = CodigoDoRemetente(sender);

    if (!codigos::EhRelatorio(codigo) && !m_dm.FuncaoPermitida(codigo)) {
        Mensagem(ui::kindAtencao, textos::kAcessoNaoAutorizado);
        return;
    }

    BloqueioFuncao bloqueio(m_dm, codigo);
    if (codigos::EhExclusivo(codigo)) {
        if (!m_dm.NenhumaFuncaoBloqueada()) {
            Mensagem(ui::kindAtencao, textos::kBancoBloqueado);
            return;
        }
        if (!bloqueio.obtem()) {
            Mensagem(ui::kindPare, textos::kFalhaAcessoExclusivo);
            return;
        }
    }

    executaAcao(codigo);
}

void TFrmMain::executaAcao(int codigo)
{
    if (codigos::EhRelatorio(codigo)) {
        ChamaRelatorio(codigo);
        return;
    }
    switch (codigo) {
    case codigos::kConsistencia:
        ChamaAbreFormConsist();
        break;
    case codigos::kGestor:
        CadastroGestor();
        break;
    case codigos::kBackup:
        GeraCopiaSeguranca();
        break;
    case codigos::kEstabelecimentos:
    case codigos::kProfissionais:
        MostraCadastro(codigo);
        break;
    case codigos::kVisualizaRelatorio:
        VisualizaRelatorio();
        break;
    case codigos::kLeituraArquivoExportacao:
        LeituraArquivoExportacao();
        break;
    case codigos::kGlossarioMensagens:
        GlossarioMensagens();
        break;
    case codigos::kAcessoWeb: {
        TfrmDlgCfgAcessoWeb dlg(m_dm, this);
        dlg.exec();
        break;
    }
    default:
        break;
    }
}
