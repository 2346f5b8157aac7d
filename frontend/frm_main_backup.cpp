// The main window's backup and restore commands, and the process dialog
// that runs them and the version upgrade.

#include <QDateTime>
#include <QFileInfo>

#include "foundation/dm_consultas.h"
#include "foundation/dm_main.h"
#include "foundation/types/gestor.h"
#include "frontend/dlg_exec_processos.h"
#include "frontend/frm_main.h"
#include "frontend/function_codes.h"
#include "frontend/main_window_texts.h"
#include "platform/sys/workstation.h"
#include "platform/ui/mensagem.h"

namespace {

const QString kFiltroBackup = QStringLiteral("Arquivo Backup ( zip )|*.zip");

}  // namespace

bool TFrmMain::ExecutaProcesso(int codigo, const QString& arquivo, QString& erro)
{
    TfrmDlgExecProcessos dlg(m_dm, this);
    dlg.Prepara(codigo, arquivo);
    erro.clear();
    if (dlg.exec() != ui::mrOk)
        return false;
    dlg.GetErro(erro);
    return true;
}

bool TFrmMain::GeraCopiaSeguranca()
{
    // A workstation attached to a server cannot reach the database files:
    // the backup is made where they are kept. Nothing failed here, so
    // nothing goes to the error log.
    if (!m_dm.ServidorLocal()) {
        Mensagem(ui::kindInformacao, textos::kBackupNoServidor);
        return false;
    }
    TGestor gestor;
    m_consultas.GetGestor(gestor);
    if (Mensagem(ui::kindPergunta, textos::kPerguntaBackup) != ui::mrOk)
        return false;

    PedidoArquivo pedido;
    pedido.salvar = true;
    pedido.titulo = QStringLiteral("Geração de cópia de segurança");
    pedido.filtro = kFiltroBackup;
    pedido.pasta = m_dm.PastaBackup();
    pedido.nomeProposto =
        NomeArquivoBackup(gestor.sigla_est, sys::workstationId(), QDateTime::currentDateTime());
    const QString arquivo = escolheArquivo(pedido);
    if (arquivo.isEmpty())
        return false;

    // The outcome is told on the process dialog's own message box; a
    // failure was told there already, with its cause.
    TfrmDlgExecProcessos dlg(m_dm, this);
    dlg.Prepara(codigos::kBackup, arquivo);
    if (dlg.exec() == ui::mrOk) {
        QString erro;
        if (dlg.GetErro(erro))
            dlg.Mensagem(ui::kindInformacao, textos::BackupOk(arquivo, dlg.ArquivoGerado()));
    }
    return true;
}

bool TFrmMain::RestauraCopiaSeguranca()
{
    if (Mensagem(ui::kindPergunta, textos::kPerguntaRestauracao) != ui::mrOk)
        return false;

    PedidoArquivo pedido;
    pedido.titulo = QStringLiteral("Restauração de cópia de segurança");
    pedido.filtro = kFiltroBackup;
    pedido.pasta = m_dm.PastaBackup();
    const QString arquivo = escolheArquivo(pedido);
    if (arquivo.isEmpty() || !QFileInfo(arquivo).isFile())
        return false;

    QString erro;
    const bool fechouOk = ExecutaProcesso(codigos::kRestauracao, arquivo, erro);
    if (fechouOk && erro.isEmpty()) {
        Mensagem(ui::kindInformacao, textos::kRestauracaoOk);
        solicitaTerminacao();
        return true;
    }
    if (!erro.isEmpty())
        Mensagem(ui::kindAtencao, QStringLiteral("ATENÇÃO : \r") + erro);
    return false;
}
